// The observation log: the text of one entry and the writing of it.
#pragma once

#include "platform/core/String.h"

#include <functional>

class CNoctilogDlg;

// The entry for the form's values, with LF line ends, ending with the comment.
CString FormatObservationEntry(const CNoctilogDlg& form);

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

// The texts the save command shows.
CString ReplaceQuestion(const CString& path);
inline constexpr const char* kMissingSavePath = "Vous devez renseigner le fichier de sauvegarde !!!";
CString CannotOpenMessage(const CString& path);
CString NotAFileMessage(const CString& path);
CString WriteFailedMessage(const CString& path);
