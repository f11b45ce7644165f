/*
 * Finds observation logs on disk by walking folders through descriptors. Each folder is opened
 * relative to its parent with openat and listed with fdopendir, so the thing checked is the thing
 * then opened, and no link is taken below the working folder. FolderReader carries the walk's
 * shared state (records, files counted, the stop flag) through its recursion, and readLog reads
 * one file with care. ReadLogFolder starts the walk and collects the result with take().
 * ReadLogFile replays the same opening for one relative path, and PathInFolder goes the other way,
 * from a file to its relative path.
 */
#include "noctilog/logbook/LogbookFolder.h"

#include "noctilog/log/ObservationEntryReader.h"
#include "noctilog/res/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes the descriptor already held before taking fd, so reassigning releases the old one;
    // ReadLogFile relies on this to drop each parent folder once the child is open.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The whole-file writer's temporary files, never the user's.
bool isWritersTemporary(std::string_view name)
{
    constexpr std::string_view prefix = ".noctilog-";
    // Only a name of exactly the prefix's length plus six matches: with this 10-character prefix,
    // ".noctilog-a1b2c3" (16) is skipped but ".noctilog-notes.txt" is read.
    return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix;
}

// The file name in folder read as a log, or nothing. Opened without following a
// link and without waiting, then looked at: only a plain file that is not too
// large is read, and the rest of a file is read only when its first bytes can
// begin a log.
std::optional<ObservationValues> readLog(int folder, const char* name)
{
    // O_NONBLOCK keeps a pipe with no writer from blocking the open, and O_NOFOLLOW makes a link
    // fail here rather than be read.
    Descriptor file(::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    struct stat st {};
    // fstat on the open descriptor tests the very file that will be read, whatever the name points
    // to later.
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLogbookMaxFileSize)
        return std::nullopt;
    constexpr size_t kMax = size_t(kLogbookMaxFileSize);
    constexpr size_t kHead = 4096;
    const std::string_view titleHead(LogText::kTitleBefore);
    // One byte more than the file holds, to see it grow.
    std::string bytes(std::min(size_t(st.st_size) + 1, kHead), '\0');
    size_t have = 0;
    bool headSeen = false;
    while (true) {
        if (have == bytes.size()) {
            // The buffer stops growing at kMax+1 bytes, so filling a buffer of that size means the
            // file grew past the limit while being read, and it is refused.
            if (have > kMax)
                return std::nullopt;
            // The new size is at least the stated size plus one and at least double what is held:
            // a 10000-byte file starts at 4096 and grows to max(10001, 8192) = 10001, and the read
            // of 0 at byte 10000 ends the loop.
            bytes.resize(std::min(std::max(size_t(st.st_size) + 1, have * 2), kMax + 1));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        have += size_t(n);
        // The title check runs once, as soon as enough bytes are in, so a file that is not a log
        // stops after its first read; a file shorter than the title's opening never meets the
        // check and goes to ParseObservationEntry as it is.
        if (!headSeen && have >= titleHead.size()) {
            if (std::string_view(bytes.data(), titleHead.size()) != titleHead)
                return std::nullopt;
            headSeen = true;
        }
    }
    bytes.resize(have);
    return ParseObservationEntry(bytes);
}

class FolderReader {
public:
    explicit FolderReader(const LogbookProgress& progress) : m_progress(progress) {}

    // Takes ownership of folder: closedir closes it at the end, or it is closed directly when
    // fdopendir fails. Names are all gathered and sorted by bytes before any is opened, so the
    // order of visits does not depend on the file system.
    void read(int folder, const QString& prefix, int depth)
    {
        DIR* listing = ::fdopendir(folder);
        if (!listing) {
            ::close(folder);
            return;
        }
        std::vector<std::pair<std::string, unsigned char>> names;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view name(entry->d_name);
            if (name != "." && name != "..")
                names.emplace_back(std::string(name), entry->d_type);
        }
        std::sort(names.begin(), names.end());
        const int fd = ::dirfd(listing);
        for (auto& [name, type] : names) {
            if (m_stopped)
                break;
            // Some file systems leave d_type unknown. fstatat, without following links, decides
            // instead, and anything that is neither a plain file nor a folder is marked a link so
            // it is passed over below.
            if (type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
            }
            const QString path = prefix + QFile::decodeName(QByteArray::fromRawData(name.data(), int(name.size())));
            if (type == DT_DIR) {
                // The working folder is depth 0, so a folder at depth 8 is listed but opens no
                // sub-folder; ReadLogFile's limit of nine names matches this.
                if (depth < kLogbookFolderDepth) {
                    // The sub-folder's descriptor goes to the recursive call, which closes it.
                    const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (sub >= 0)
                        read(sub, path + QLatin1Char('/'), depth + 1);
                }
                continue;
            }
            if (type != DT_REG || isWritersTemporary(name))
                continue;
            if (std::optional<ObservationValues> values = readLog(fd, name.c_str()))
                m_records.push_back(LogbookRecord{std::move(*values), path});
            ++m_filesSeen;
            // The callback is asked every 64 files. A false answer sets m_stopped, which ends this
            // loop and, on return, the loop of each enclosing folder.
            if (m_progress && m_filesSeen % 64 == 0 && !m_progress(m_filesSeen))
                m_stopped = true;
        }
        ::closedir(listing);
    }

    std::vector<LogbookRecord> take()
    {
        if (m_progress && !m_stopped)
            m_progress(m_filesSeen);
        // Sorted again by whole path because per-folder byte order is not path order: folder "a"
        // is visited before file "a-x", yet "a-x" sorts before "a/y" since '-' comes before '/'.
        std::sort(m_records.begin(), m_records.end(),
                  [](const LogbookRecord& a, const LogbookRecord& b) { return a.path < b.path; });
        return std::move(m_records);
    }

private:
    const LogbookProgress& m_progress;
    std::vector<LogbookRecord> m_records;
    int m_filesSeen = 0;
    bool m_stopped = false;
};

} // namespace

std::vector<LogbookRecord> ReadLogFolder(const QString& folder, const LogbookProgress& progress)
{
    FolderReader reader(progress);
    // The working folder itself may be reached through a link; if it cannot be opened, take still
    // reports 0 files and returns an empty list.
    const int top = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top >= 0)
        reader.read(top, QString(), 0);
    return reader.take();
}

std::optional<LogbookRecord> ReadLogFile(const QString& folder, const QString& relativePath)
{
    const QStringList names = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Empty parts are dropped, so "/a//b.txt" is read as a/b.txt and returned under that joined
    // path.
    if (names.isEmpty() || names.size() > kLogbookFolderDepth + 1 || names.contains(QStringLiteral("..")))
        return std::nullopt;
    Descriptor current(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Each openat receives the parent descriptor before reset closes it, since the argument is
    // evaluated first; a failed step leaves -1 and ends the loop.
    for (int i = 0; current.get() >= 0 && i + 1 < names.size(); ++i)
        current.reset(::openat(current.get(), QFile::encodeName(names[i]).constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (current.get() < 0)
        return std::nullopt;
    std::optional<ObservationValues> values = readLog(current.get(), QFile::encodeName(names.last()).constData());
    if (!values)
        return std::nullopt;
    return LogbookRecord{std::move(*values), names.join(QLatin1Char('/'))};
}

QString PathInFolder(const QString& folder, const QString& file)
{
    const QString top = QDir(folder).canonicalPath();
    const QString path = QFileInfo(file).canonicalFilePath();
    if (top.isEmpty() || path.isEmpty())
        return QString();
    // The trailing slash keeps /logs2/x from counting as inside /logs; the root folder "/" already
    // ends with one.
    const QString prefix = top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/');
    return path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
}
