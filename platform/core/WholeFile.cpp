#include "platform/core/WholeFile.h"

#include "platform/core/TextFile.h"
#include "platform/core/WholeFileCalls.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

WholeFileCalls RealWholeFileCalls()
{
    WholeFileCalls calls{};
    calls.createAt = [](int folder, const char* name, int flags, mode_t mode) {
        return ::openat(folder, name, flags, mode);
    };
    calls.write = ::write;
    calls.pwrite = ::pwrite;
    calls.reserve = ::posix_fallocate;
    calls.fsync = ::fsync;
    calls.close = ::close;
    calls.renameAt = ::renameat;
    return calls;
}

WholeFileCalls& WholeFileSystemCalls()
{
    static WholeFileCalls calls = RealWholeFileCalls();
    return calls;
}

namespace {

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

// A write past the file-size limit raises SIGXFSZ, whose default action ends
// the program. While the writer works the signal is held for this thread, and
// the one its own writes raised is then discarded: the write's failure (EFBIG)
// is reported like any other.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld()
    {
        sigemptyset(&m_signal);
        sigaddset(&m_signal, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &m_signal, &m_previous);
        sigset_t pending;
        m_alreadyPending = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
    }
    ~FileSizeSignalHeld()
    {
        if (!m_alreadyPending) {
            const struct timespec now {
            };
            while (sigtimedwait(&m_signal, nullptr, &now) == SIGXFSZ) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t m_signal{};
    sigset_t m_previous{};
    bool m_alreadyPending = false;
};

// A file descriptor closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = other.release();
        }
        return *this;
    }
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Every byte, however many calls the system takes; false when one fails.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = WholeFileSystemCalls().write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool writeAllAt(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t n = WholeFileSystemCalls().pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
        offset += off_t(n);
    }
    return true;
}

// Flushes and closes; false when either fails (the descriptor is gone anyway).
bool syncAndClose(int fd)
{
    const bool synced = WholeFileSystemCalls().fsync(fd) == 0;
    return WholeFileSystemCalls().close(fd) == 0 && synced;
}

bool beyondSizeLimit(off_t size)
{
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur;
}

// Overwrites a plain file in place, for a folder that takes no new file. The
// room for the new content is found before a byte of the old one changes: a
// full disk, a quota or a size limit fail the save and leave the old file.
TextSaveResult writeInPlace(Descriptor file, std::string_view bytes)
{
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return TextSaveResult::WriteFailed;
    const off_t oldSize = st.st_size;
    const off_t newSize = off_t(bytes.size());
    size_t headSize = bytes.size(); // what is still to be written from the start
    if (newSize > oldSize) {
        const int error = WholeFileSystemCalls().reserve(file.get(), oldSize, newSize - oldSize);
        if (error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) {
            // Nothing to reserve room with here: the new tail goes first, past
            // the old content, and proves the room the same way.
            if (!writeAllAt(file.get(), bytes.substr(size_t(oldSize)), oldSize)) {
                [[maybe_unused]] const int cut = ::ftruncate(file.get(), oldSize);
                return TextSaveResult::WriteFailed;
            }
            headSize = size_t(oldSize);
        } else if (error != 0) {
            [[maybe_unused]] const int cut = ::ftruncate(file.get(), oldSize);
            return TextSaveResult::WriteFailed;
        }
    } else if (beyondSizeLimit(newSize)) {
        // The file does not grow, yet a file-size limit below its new size would
        // stop the overwrite half-way.
        return TextSaveResult::WriteFailed;
    }
    bool ok = writeAllAt(file.get(), bytes.substr(0, headSize), 0);
    ok = ok && (newSize >= oldSize || ::ftruncate(file.get(), newSize) == 0);
    ok = syncAndClose(file.release()) && ok;
    return ok ? TextSaveResult::Saved : TextSaveResult::WriteFailed;
}

// A short name of fixed length, whatever the target's: a long target name
// must not make the temporary name too long.
std::string temporaryName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned long counter = 0;
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        unsigned long mix =
            (unsigned long)(::getpid()) * 2654435761UL ^ (unsigned long)(std::time(nullptr)) ^ ++counter;
        for (unsigned char& r : random) {
            r = (unsigned char)(mix);
            mix = mix * 6364136223846793005UL + 1442695040888963407UL;
        }
    }
    std::string name = ".noctilog-";
    for (unsigned char r : random)
        name += kLetters[r % (sizeof kLetters - 1)];
    return name;
}

// Creates the temporary file in the folder, with the old file's owner and
// permissions when there is one. Returns its descriptor, or -errno.
int createTemporary(int folder, const struct stat* old, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName();
        const int fd = WholeFileSystemCalls().createAt(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                                       old ? 0600 : 0666);
        if (fd >= 0) {
            if (old) {
                // Only a privileged user can give the file to its old owner;
                // anyone else's stays theirs, as the old one was.
                [[maybe_unused]] const int given = ::fchown(fd, old->st_uid, old->st_gid);
                ::fchmod(fd, old->st_mode & 07777);
            }
            return fd;
        }
        if (errno != EEXIST)
            return -errno;
    }
    return -EEXIST;
}

// The errors of a folder that takes no new file while its files may still be
// written: no permission, or a read-only mount.
bool refusesNewFiles(int error) { return error == EACCES || error == EPERM || error == EROFS; }

} // namespace

TextSaveResult ReplaceFileContent(const char* programPath, std::string_view bytes)
{
    if (!programPath)
        return TextSaveResult::CannotOpen;
    const std::string target = resolveTarget(NativePath(programPath));
    const FileSizeSignalHeld held;

    // Something that is no plain file (a device, /dev/null) would swallow the
    // content, and a pipe or a folder takes none: refused, never opened.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return TextSaveResult::CannotOpen;

    // The folder is opened, and the file named in it, so that no path longer
    // than the target's is ever needed.
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string folderPath = slash == std::string::npos ? std::string(".")
                                   : slash == 0               ? std::string("/")
                                                              : target.substr(0, slash);
    if (name.empty())
        return TextSaveResult::CannotOpen;
    const Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return TextSaveResult::CannotOpen;

    // An existing file that could not be written in place (no write permission)
    // is refused before anything is written, so the user hears of it.
    Descriptor file;
    if (exists) {
        file = Descriptor(::openat(folder.get(), name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.get() < 0 || ::fstat(file.get(), &existing) != 0 || !S_ISREG(existing.st_mode))
            return TextSaveResult::CannotOpen;
    }

    std::string temporary;
    const int fd = createTemporary(folder.get(), exists ? &existing : nullptr, temporary);
    if (fd < 0) {
        const int error = -fd;
        if (refusesNewFiles(error) && exists)
            return writeInPlace(std::move(file), bytes);
        if (refusesNewFiles(error) || error == ENOENT || error == ENOTDIR)
            return TextSaveResult::CannotOpen;
        // No space, no inode, a quota, no descriptor left: a failed write, and
        // the old file as it was.
        return TextSaveResult::WriteFailed;
    }

    bool ok = writeAll(fd, bytes);
    ok = syncAndClose(fd) && ok;
    ok = ok && WholeFileSystemCalls().renameAt(folder.get(), temporary.c_str(), folder.get(), name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return TextSaveResult::WriteFailed;
    }
    return TextSaveResult::Saved;
}

std::string TextModeBytes(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (size_t start = 0; start < text.size();) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            bytes.append(text.substr(start));
            break;
        }
        bytes.append(text.substr(start, lf - start));
        bytes.append("\r\n");
        start = lf + 1;
    }
    return bytes;
}

TextSaveResult SaveTextFile(const char* path, const CString& text)
{
    // The text ends at its first NUL, as a C string does.
    return ReplaceFileContent(path, TextModeBytes(std::string_view(text.c_str())));
}
