// Reading files: text-mode streams (CStdioFile) and whole-file raw reading.
//
// Text mode is ours: on reading, CR LF arrives as LF, a lone CR arrives unchanged
// and a byte 1A ends the file (on writing, see WholeFile.h, each LF reaches the
// disk as CR LF).
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstdio>
#include <string>

// Paths are Windows-1252 text, like every text of the program; they reach the
// file system in its own encoding.
std::string NativePath(const char* path); // for the platform's own file code
// A reader's largest file, in bytes, or no limit.
inline constexpr long long kAnyFileSize = -1;

class PLATFORM_API CStdioFile {
public:
    enum OpenFlags : UINT { modeRead = 0x0000 };

    CStdioFile() = default;
    ~CStdioFile();
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;

    // Opens a plain file for reading in text mode. Returns false when it cannot
    // be opened or is no plain file (a folder, a pipe, a device), without
    // waiting for it, or when it holds more than largestSize bytes, without
    // reading it. (Files are written whole, by SaveTextFile.)
    bool Open(const char* path, UINT flags, long long largestSize = kAnyFileSize);

    // Reads one whole line: up to and including the first LF, or the rest of the
    // file. The LF stays at the end of the line, so callers tell a last line
    // without line end from the others; every byte read is kept, a NUL too. A
    // line longer than a text can hold (CString::kMaxLength) comes in pieces of
    // that length. Returns false, with an empty line, at the end of the file (or
    // on a read error, which ends the reading as the end of the file does).
    bool ReadString(CString& line);

    void Close();

private:
    int readByte();
    int readTextByte();

    std::FILE* m_file = nullptr;
    bool m_readError = false;
    bool m_atEnd = false;
    int m_pushedBack = -1;
};

// Whole content of a plain file as raw bytes, with no line-end translation.
// Returns false when the file cannot be opened or read, or is no plain file (a
// device or a pipe, which may never end), or holds more than largestSize bytes
// or more than a text can hold (CString::kMaxLength); a file too large is
// refused without being read. content is empty after a failure.
PLATFORM_API bool ReadRawFile(const char* path, CString& content, long long largestSize = kAnyFileSize);

// True when the path names a plain file that can be opened for reading.
PLATFORM_API bool FileCanBeRead(const char* path);

// What a path names, looked at without opening it (symbolic links followed).
enum class FileKind { Missing, Regular, Other };
PLATFORM_API FileKind KindOfFile(const char* path);
