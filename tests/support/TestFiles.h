// Files and folders for tests.
#pragma once

#include "platform/core/String.h"

#include <QTemporaryDir>
#include <string>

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
