// Files and folders for tests.
#pragma once

#include "platform/core/String.h"

#include <QTemporaryDir>
#include <string>
#include <thread>

// A fresh temporary folder made the current directory for the test's lifetime,
// since the program opens its list files by bare names.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    QString path() const { return m_dir.path(); }
    // The full path of a file in the folder, as Windows-1252 text.
    CString file(const char* name) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Whole-file helpers working on raw bytes.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// A file of size bytes that begins with head, the rest a hole that reads as
// zeros: a file of gigabytes made at once, taking no room on the disk.
bool writeSparseFile(const std::string& path, long long size, const std::string& head = "");

// Something other than a plain file, put where a reader expects its file.
enum class SpecialFile {
    Folder,         // a folder of that name
    PipeWithWriter, // a named pipe whose writer waits for a reader, then writes a line
    DeviceThatEnds, // a link to /dev/null
    EndlessDevice,  // a link to /dev/zero
};
const char* describe(SpecialFile kind);
inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::Folder, SpecialFile::PipeWithWriter,
                                                SpecialFile::DeviceThatEnds, SpecialFile::EndlessDevice};

// Makes one at path for the object's lifetime. The pipe's writer hands its line
// to whatever opens the pipe and waits, so a reader that should have refused
// the pipe reads it at once instead of hanging; the writer is let go at the end.
class ScopedSpecialFile {
public:
    ScopedSpecialFile(std::string path, SpecialFile kind, std::string line = "*Piped#0471#0311\r\n");
    ~ScopedSpecialFile();
    ScopedSpecialFile(const ScopedSpecialFile&) = delete;
    ScopedSpecialFile& operator=(const ScopedSpecialFile&) = delete;
    bool made() const { return m_made; }

private:
    std::string m_path;
    SpecialFile m_kind;
    bool m_made = false;
    std::thread m_writer;
};
