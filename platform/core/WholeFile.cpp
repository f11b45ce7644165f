#include "WholeFile.h"

#include "TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Every byte, however many calls the system takes; false when one fails.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Writes in place, truncating first: for what has no other way.
TextSaveResult writeInPlace(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return TextSaveResult::CannotOpen;
    const bool wrote = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    return wrote && closed ? TextSaveResult::Saved : TextSaveResult::WriteFailed;
}

} // namespace

TextSaveResult ReplaceFileContent(const char* programPath, std::string_view bytes)
{
    if (!programPath)
        return TextSaveResult::CannotOpen;
    const std::string path = NativePath(programPath);
    const std::string target = resolveTarget(path);
    struct stat existing {};
    const bool existedBefore = ::stat(target.c_str(), &existing) == 0;
    if (existedBefore && !S_ISREG(existing.st_mode)) {
        // Not a plain file (a device, a pipe): nothing to keep, write in place.
        return writeInPlace(path, bytes);
    }
    // Refuse what could not be opened for writing in place (a file without write
    // permission), so the user hears of it before anything is written.
    const int probe = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (probe < 0)
        return TextSaveResult::CannotOpen;
    const bool createdTarget = !existedBefore;
    struct stat st {};
    const bool hadMode = fstat(probe, &st) == 0;
    ::close(probe);

    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        // The folder takes no new file, though the file itself may be written:
        // write in place, as the only way left.
        return writeInPlace(target, bytes);
    }
    if (hadMode)
        fchmod(fd, st.st_mode & 07777);
    bool ok = writeAll(fd, bytes);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        if (createdTarget)
            ::unlink(target.c_str());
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
