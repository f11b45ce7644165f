// Reading an observation log back into values: the inverse of
// FormatObservationEntry.
#pragma once

#include "noctilog/log/ObservationLog.h"

#include <optional>
#include <string_view>

// The values of the one entry that these bytes (a log file's whole content)
// hold, or nothing when they are not an entry: the 32 lines of the log, labels
// and section heads in order, each value in the form the log writes it.
//
// Both the program's own files (every line ending with CR LF, so a line break
// of the comment is CR CR LF) and the same text with LF line ends (the entry as
// FormatObservationEntry gives it) are read; which one a file is, the end of
// its first line tells. The comment comes back with its line breaks as CR LF,
// as the form's text area holds them. A date or a time whose parts make no
// valid value (the log's "-1" parts) comes back invalid; the parts must still
// be integers. A text line whose value is empty may have lost the blank after
// its colon. The log file's path (saveFile) is left empty: it is not part of
// the entry.
//
// The calendar date is in date (at midnight); time holds the time of day, on
// the entry's date when that is valid (else on the day count's first day), so
// that time alone is the moment of the entry.
std::optional<ObservationValues> ParseObservationEntry(std::string_view bytes);

// True when the two values give the same entry: every value the log writes is
// the same (the date's calendar day, the time's time of day, a flag's being
// set or not). The log file's path is no part of it.
bool SameLoggedValues(const ObservationValues& a, const ObservationValues& b);
