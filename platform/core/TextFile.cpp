#include "platform/core/TextFile.h"

#include "platform/core/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kEndOfFileByte = 0x1A;

// A plain file opened for reading, or nullptr. A pipe would hold the program
// until something writes into it and a device may never end (/dev/zero), so
// anything else is refused: looked at before opening, then opened without
// waiting and looked at again, in case it was swapped in between. A file larger
// than largestSize bytes (unless kAnyFileSize) is refused on the size the open
// file has.
std::FILE* openPlainFile(const std::string& path, long long largestSize)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (largestSize >= 0 && st.st_size > largestSize)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace

std::string NativePath(const char* path) { return QFile::encodeName(cp1252::toUnicode(path)).toStdString(); }

CStdioFile::~CStdioFile() { Close(); }

bool CStdioFile::Open(const char* path, UINT flags, long long largestSize)
{
    if (m_file || !path || flags != modeRead)
        return false;
    m_readError = m_atEnd = false;
    m_pushedBack = -1;
    m_file = openPlainFile(NativePath(path), largestSize);
    return m_file != nullptr;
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
    const int b = getc_unlocked(m_file); // the stream is this reader's alone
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

bool CStdioFile::ReadString(CString& line)
{
    std::string text;
    if (m_file) {
        while (text.size() < size_t(CString::kMaxLength)) {
            const int b = readTextByte();
            if (b == EOF)
                break;
            text.push_back(char(b));
            if (b == '\n')
                break;
        }
    }
    line = std::string_view(text);
    return !text.empty();
}

void CStdioFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool ReadRawFile(const char* programPath, CString& content, long long largestSize)
{
    const long long largest =
        largestSize >= 0 ? std::min<long long>(largestSize, CString::kMaxLength) : CString::kMaxLength;
    content.Empty();
    std::FILE* f = openPlainFile(NativePath(programPath), largest);
    if (!f)
        return false;
    std::string bytes;
    char block[4096];
    size_t n;
    bool tooLarge = false;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        // The file may have grown since it was opened.
        if (bytes.size() + n > size_t(largest)) {
            tooLarge = true;
            break;
        }
        bytes.append(block, n);
    }
    const bool ok = !std::ferror(f) && !tooLarge;
    std::fclose(f);
    if (ok)
        content = CString(bytes);
    return ok;
}

bool FileCanBeRead(const char* path)
{
    std::FILE* f = openPlainFile(NativePath(path), kAnyFileSize);
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

FileKind KindOfFile(const char* path)
{
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) != 0)
        return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}
