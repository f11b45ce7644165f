// Writing a file whole: the new content replaces the old one completely or not
// at all.
//
// The new content is written to a temporary file of a short, fixed-length name
// beside the file and put in its place only once it is complete and on the
// disk, so a failed write never leaves the old file half-overwritten, and no
// failure leaves the temporary file behind. A symbolic link keeps pointing at
// the replaced file, and the file keeps its permissions (and its owner, where
// the user may give files away). A folder that takes no new file (no
// permission, a read-only mount) still lets a writable file be written in
// place, once room for the new content is reserved. No space, no inode, a quota
// or a file-size limit fail the save and leave the old file as it was; they
// never end the program. Something that is no plain file (a device such as
// /dev/null, a link to one, a pipe, a folder) is refused as a file that cannot
// be opened: the content would be lost there while the save seemed to succeed.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <string_view>

enum class TextSaveResult {
    Saved,
    CannotOpen, // the file cannot be created or replaced, or is no plain file; it is left as it was
    WriteFailed // writing failed (no space, a quota...); the previous file is left as it was
};

// Replaces the file's whole content with these bytes, untranslated.
PLATFORM_API TextSaveResult ReplaceFileContent(const char* path, std::string_view bytes);

// The text in text mode: each LF reaches the disk as CR LF (so a CR LF line
// break of a text area becomes CR CR LF).
PLATFORM_API std::string TextModeBytes(std::string_view text);

// Writes text as the file's whole content, in text mode.
PLATFORM_API TextSaveResult SaveTextFile(const char* path, const CString& text);
