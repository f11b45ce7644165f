// The observation log: the text of one entry and the writing of it.
#pragma once

#include "noctilog/log/FormFields.h"

#include "platform/core/String.h"

#include <functional>

// The entry for these values, with LF line ends, ending with the comment: each
// field the entry writes, in the log's order of the form's field table.
CString FormatObservationEntry(const ObservationValues& values);

// A field's value as the entry writes it, between its label and its "after"
// text (the field's log format).
CString LogValueText(const FormField& field, const ObservationValues& values);

// A field's name outside the log (the logbook's columns, the heads and the
// "Name : value" lines of its exports): its own name, else its label without
// " : " ("Télescope").
CString LogValueName(const FormField& field);

// A field's value as it reads after that name: what the entry writes after a
// "Name : " label, its "after" text included ("60%"); for a field with a name
// of its own, the value alone ("Jupiter", not "**** Jupiter ****").
CString NamedValueText(const FormField& field, const ObservationValues& values);

enum class SaveResult {
    Saved,
    NoPath,     // "Sauver sous" is empty or blank
    NotAFile,   // the path names a folder, a pipe, a device...
    Declined,   // the file exists and the user kept it
    CannotOpen, // the file cannot be created or replaced
    WriteFailed // writing failed; the previous file is left as it was
};

// Writes the entry as the whole content of the file at path, in text mode (each
// LF as CR LF). A path of blanks only counts as none, and a path that names
// something other than a plain file is refused before anything is asked or
// opened. When the file exists, askReplace is asked the question text and the
// file is replaced only when it answers true. The previous file stays intact
// until the new entry is completely written.
SaveResult SaveObservationEntry(const CString& path, const CString& entry,
                                const std::function<bool(const CString& question)>& askReplace);
