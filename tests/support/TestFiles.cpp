#include "TestFiles.h"

#include <QDir>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

ScopedWorkDir::ScopedWorkDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }

ScopedWorkDir::~ScopedWorkDir() { QDir::setCurrent(m_previous); }

CString ScopedWorkDir::file(const char* name) const
{
    return CString::FromQString(QDir(m_dir.path()).filePath(QString::fromLatin1(name)));
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}
