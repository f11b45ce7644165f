#include "TextFile.h"

#include "Windows1252.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kEndOfFileByte = 0x1A;

// A path as the system's file functions take it: the Windows-1252 text of the
// program in the file system's own encoding (UTF-8 on Linux), so that a folder
// named with accents is the folder the user chose.
std::string nativePath(const char* path)
{
    return QFile::encodeName(cp1252::toUnicode(path)).toStdString();
}

// The file that a path finally designates: symbolic links followed, so that a
// replacement lands where the link points and the link itself stays.
std::string resolveTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string link(size_t(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = readlink(current.c_str(), link.data(), link.size());
        if (n < 0)
            return current;
        link.resize(size_t(n));
        if (!link.empty() && link[0] == '/') {
            current = link;
        } else {
            const auto slash = current.rfind('/');
            current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
        }
    }
    return current;
}

} // namespace

CStdioFile::~CStdioFile()
{
    if (m_file)
        Abort();
}

bool CStdioFile::Open(const char* programPath, UINT flags)
{
    if (m_file || !programPath)
        return false;
    const std::string native = nativePath(programPath);
    const char* path = native.c_str();
    m_writing = (flags & modeWrite) != 0;
    m_writeError = m_readError = m_atEnd = false;
    m_pushedBack = -1;
    m_tempPath.Empty();
    m_targetPath.Empty();
    m_createdTarget = false;
    if (!m_writing) {
        m_file = std::fopen(path, "rb");
        return m_file != nullptr;
    }
    if (!(flags & modeReplaceWhole)) {
        m_file = std::fopen(path, "wb");
        return m_file != nullptr;
    }
    const std::string target = resolveTarget(path);
    struct stat existing {};
    const bool existedBefore = ::stat(target.c_str(), &existing) == 0;
    if (existedBefore && !S_ISREG(existing.st_mode)) {
        // Not a plain file (a device, a pipe): nothing to keep, write in place.
        m_file = std::fopen(path, "wb");
        return m_file != nullptr;
    }
    // Refuse what could not be opened for writing in place (a file without write
    // permission), so the user hears of it before anything is written.
    const int probe = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (probe < 0)
        return false;
    m_createdTarget = !existedBefore;
    struct stat st {};
    const bool hadMode = fstat(probe, &st) == 0;
    ::close(probe);
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        // The folder takes no new file, though the file itself may be written:
        // write in place, as the only way left.
        m_createdTarget = false;
        m_file = std::fopen(target.c_str(), "wb");
        return m_file != nullptr;
    }
    if (hadMode)
        fchmod(fd, st.st_mode & 07777);
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        ::unlink(temp.c_str());
        if (m_createdTarget)
            ::unlink(target.c_str());
        return false;
    }
    m_targetPath = target.c_str();
    m_tempPath = temp.c_str();
    return true;
}

int CStdioFile::readByte()
{
    if (m_pushedBack >= 0) {
        const int b = m_pushedBack;
        m_pushedBack = -1;
        return b;
    }
    if (m_atEnd)
        return EOF;
    const int b = std::fgetc(m_file);
    if (b == EOF) {
        if (std::ferror(m_file))
            m_readError = true;
        m_atEnd = true;
        return EOF;
    }
    if (b == kEndOfFileByte) {
        m_atEnd = true;
        return EOF;
    }
    return b;
}

// One byte as text mode delivers it: CR LF as LF, a lone CR unchanged.
int CStdioFile::readTextByte()
{
    const int b = readByte();
    if (b == '\r') {
        const int next = readByte();
        if (next == '\n')
            return '\n';
        if (next != EOF)
            m_pushedBack = next;
    }
    return b;
}

char* CStdioFile::ReadString(char* buffer, int bufferSize)
{
    if (!m_file || m_writing || !buffer || bufferSize <= 0)
        return nullptr;
    int n = 0;
    while (n < bufferSize - 1) {
        const int b = readTextByte();
        if (b == EOF)
            break;
        buffer[n++] = char(b);
        if (b == '\n')
            break;
    }
    buffer[n] = '\0';
    return n > 0 ? buffer : nullptr;
}

bool CStdioFile::ReadString(CString& line)
{
    std::string text;
    if (m_file && !m_writing) {
        for (int b = readTextByte(); b != EOF; b = readTextByte()) {
            text.push_back(char(b));
            if (b == '\n')
                break;
        }
    }
    line = std::string_view(text);
    return !text.empty();
}

bool CStdioFile::WriteString(const char* text)
{
    if (!m_file || !m_writing || !text)
        return false;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n' && std::fputc('\r', m_file) == EOF)
            m_writeError = true;
        if (std::fputc(*p, m_file) == EOF)
            m_writeError = true;
    }
    return !m_writeError;
}

bool CStdioFile::Close()
{
    if (!m_file)
        return false;
    bool ok = !m_writeError;
    if (m_writing) {
        ok = std::fflush(m_file) == 0 && ok;
        if (!m_tempPath.IsEmpty())
            ok = fsync(fileno(m_file)) == 0 && ok;
    }
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (!m_tempPath.IsEmpty()) {
        ok = ok && std::rename(m_tempPath, m_targetPath) == 0;
        if (!ok)
            discardTemp();
        m_tempPath.Empty();
    }
    return ok;
}

void CStdioFile::Abort()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    if (!m_tempPath.IsEmpty())
        discardTemp();
    m_tempPath.Empty();
}

void CStdioFile::discardTemp()
{
    std::remove(m_tempPath);
    if (m_createdTarget)
        std::remove(m_targetPath);
}

bool ReadRawFile(const char* programPath, CString& content)
{
    const std::string path = nativePath(programPath);
    // Only plain files: a device would never end (/dev/zero) and a pipe would
    // hold the program until something writes into it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string bytes;
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        bytes.append(block, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    content = CString(bytes.data(), int(bytes.size()));
    return ok;
}

bool FileCanBeRead(const char* path)
{
    std::FILE* f = std::fopen(nativePath(path).c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

FileKind KindOfFile(const char* path)
{
    struct stat st {};
    if (::stat(nativePath(path).c_str(), &st) != 0)
        return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}
