/*
 * Gives the capture readers their bytes in one of two ways: from a string in memory, or from a
 * regular file opened once and read with pread at each offset asked for. Because pread moves no
 * shared file position, read can stay const. Both kinds of read refuse any range that does not lie
 * wholly inside the size known when the bytes were set up, which for a file is the size taken at
 * open. ReadSmallRegularFile builds on RegularFile to read a whole file at once.
 */
#include "formats/capture/CaptureBytes.h"

#include "platform/core/Windows1252.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool MemoryBytes::read(std::uint64_t offset, void* into, std::size_t count) const
{
    // Offset is checked first, then count against what remains, so offset + count is never formed
    // and cannot wrap. For example, an offset of 10 and a count of 2^64-5 in 20 bytes fail the
    // second test.
    if (offset > m_bytes.size() || count > m_bytes.size() - offset)
        return false;
    // A read of no bytes succeeds without copying, so neither into nor the data need point
    // anywhere.
    if (count > 0)
        std::memcpy(into, m_bytes.data() + offset, count);
    return true;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RegularFile::open(const std::string& nativePath)
{
    // A second open on the same object is refused, so the descriptor it already holds is never
    // lost.
    if (m_fd >= 0 || nativePath.empty())
        return false;
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_size = std::uint64_t(st.st_size);
    return true;
}

bool RegularFile::read(std::uint64_t offset, void* into, std::size_t count) const
{
    if (m_fd < 0 || offset > m_size || count > m_size - offset)
        return false;
    auto* bytes = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < count) {
        // pread may give fewer bytes than asked, so the loop goes on from where the last call
        // stopped.
        const ssize_t n = ::pread(m_fd, bytes + done, count - done, off_t(offset + done));
        // A call cut short by a signal is tried again rather than taken as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) // an error, or the file became shorter than it was
            return false;
        done += std::size_t(n);
    }
    return true;
}

std::optional<std::string> ReadSmallRegularFile(const std::string& nativePath, std::uint64_t maxSize)
{
    RegularFile file;
    if (!file.open(nativePath) || file.size() > maxSize)
        return std::nullopt;
    std::string content(std::size_t(file.size()), '\0');
    if (!file.read(0, content.data(), content.size()))
        return std::nullopt;
    return content;
}

std::string NativeCapturePath(const CString& path)
{
    // The path is decoded from Windows-1252 to Unicode, then encoded as Qt spells file names on
    // this system.
    return QFile::encodeName(cp1252::toUnicode(path.str())).toStdString();
}
