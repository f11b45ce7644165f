// A text file shown in a multi-line text area, and a text area written back.
#pragma once

#include "platform/core/String.h"

// The text to show for a file: its bytes, raw and whole, up to the first NUL;
// up to two final CR or LF characters removed and CR LF added ("" when nothing
// is left, or when the file cannot be opened or read, or is not a plain file).
CString LoadTextFile(const char* fileName);

enum class TextSaveResult {
    Saved,
    CannotOpen, // the file cannot be created or replaced; it is left as it was
    WriteFailed // writing failed; the previous file is left as it was
};

// Writes a text area's text as the whole content of the file, in text mode (each
// LF as CR LF, so each CR LF line break reaches the disk as CR CR LF). The
// previous content stays until the new text is completely written.
TextSaveResult SaveTextFile(const char* fileName, const CString& text);
