// A text file shown in a multi-line text area (a text area is written back with
// SaveTextFile, platform/core/WholeFile.h).
#pragma once

#include "platform/core/String.h"
#include "platform/core/TextFile.h"

// The text to show for a file: its bytes, raw and whole, up to the first NUL;
// up to two final CR or LF characters removed and CR LF added ("" when nothing
// is left, or when the file cannot be opened or read, or is not a plain file,
// or holds more than largestSize bytes, which are then not read).
CString LoadTextFile(const char* fileName, long long largestSize = kAnyFileSize);
