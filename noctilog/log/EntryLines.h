// The 32 lines of an observation entry as one table: what each line holds and
// how, in the order of the log. The entry reader follows it line by line, and
// the exports take the log's values in its order from it.
#pragma once

#include "noctilog/log/ObservationLog.h"

#include <array>

enum class EntryLineKind {
    Title,    // "**** " title " ****"
    DateTime, // "Le " d/m/y " à " h:m:s, each part an integer
    Section,  // a section head, alone on its line
    Bare,     // a text value alone on its line (the AVI file)
    Text,     // label, then the text as held
    Integer,  // label, then a decimal integer
    Percent,  // label, a decimal integer, then "%"
    YesNo,    // label, then "Oui" or "Non"
    Comment,  // the rest of the entry, with no line end after it
};

struct EntryLine {
    EntryLineKind kind;
    const char* label;                          // the section head for a section, else the text before the value
    CString ObservationValues::*text = nullptr; // Title, Bare, Text, Comment
    int ObservationValues::*number = nullptr;   // Integer, Percent, YesNo (a flag)
};

inline constexpr int kEntryLineCount = 32;
extern const std::array<EntryLine, kEntryLineCount> kEntryLines;

// True for a line that carries a value (all but the section heads).
inline bool HoldsValue(const EntryLine& line) { return line.kind != EntryLineKind::Section; }

// The value of a line as the log writes it after its label ("50%" for a
// percentage, "Oui" for a set flag). The date line gives "".
CString LoggedValueText(const EntryLine& line, const ObservationValues& values);

// The name of a line's value, for column heads and "Label : value" lines: the
// label without its " : " ("Télescope"), or the name the log does not write for
// the title, the AVI file and the comment.
CString EntryLineName(const EntryLine& line);
