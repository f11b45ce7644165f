// The files the program writes whole (the observation log, an equipment list,
// the webcam list) under file-system faults: every save ends with the old file
// intact or the new one complete, and nothing else in the folder.
//
// Each save runs in a child process, as the program runs: the default action
// of SIGXFSZ, a file-size limit of its own, and for a folder that refuses new
// files, no privilege that would let it write there anyway.
#include "formats/WebcamList.h"
#include "noctilog/log/ObservationLog.h"
#include "platform/core/WholeFile.h"
#include "platform/core/WholeFileCalls.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------- the writers

// One of the program's three writers: what it writes and how it is called.
struct Writer {
    const char* name;
    std::string content;                                         // the bytes a complete save leaves
    std::function<TextSaveResult(const std::string& path)> save; // the save itself
    bool tellsWhy;                                               // its result says which failure it was
};

std::vector<Writer> writers()
{
    ObservationValues form;
    form.title = "Jupiter";
    form.comment = CString('c', 600); // the entry well past every size limit below
    const CString entry = FormatObservationEntry(form);

    CString listText;
    for (int i = 0; i < 60; ++i)
        listText += CString(i == 7 ? "*Newton " : "Newton ") + CString('0' + char(i % 10)) + "\r\n";

    std::vector<WebcamEntry> cameras;
    std::string webcamBytes;
    for (int i = 0; i < 40; ++i) {
        cameras.push_back({i == 3 ? "*" : " ", "Salon", "0471", "0311"});
        webcamBytes += std::string(i == 3 ? "*" : " ") + "Salon#0471#0311\r\n";
    }

    return {
        {"observation log", TextModeBytes(entry.view()),
         [entry](const std::string& path) {
             switch (SaveObservationEntry(path.c_str(), entry, [](const CString&) { return true; })) {
             case SaveResult::Saved: return TextSaveResult::Saved;
             case SaveResult::CannotOpen: return TextSaveResult::CannotOpen;
             default: return TextSaveResult::WriteFailed;
             }
         },
         true},
        {"equipment list", TextModeBytes(listText.view()),
         [listText](const std::string& path) { return SaveTextFile(path.c_str(), listText); }, true},
        {"webcam list", webcamBytes,
         [cameras](const std::string& path) {
             return WriteWebcamList(cameras, path.c_str()) ? TextSaveResult::Saved : TextSaveResult::WriteFailed;
         },
         false},
    };
}

// ---------------------------------------------------------------- the faults

enum class Place {
    Folder,         // a file of a short name in a folder of the work folder
    LongName,       // a file name of 250 bytes
    NearPathMax,    // a path of PATH_MAX - 6 bytes
    ReadOnlyFolder, // a folder that refuses new files, the file itself writable
};

// A system call of the writer made to fail, with the error of the fault.
enum class Injected {
    Nothing,
    Create,       // creating the temporary file
    WriteHalfWay, // a write, after half of what it was given reached the file
    Sync,         // flushing the file to the disk
    Close,        // closing it (as a network file system reports a lost write)
    Rename,       // putting the new file in place of the old
    Reserve,      // reserving room for a file written in place
};

enum class Old { None, Small, Large }; // the file there before the save
enum class Outcome { OldKept, NewWritten, NoFile };

struct Fault {
    const char* name;
    Place place;
    rlim_t sizeLimit; // RLIM_INFINITY: none
    Injected injected;
    int error;
    Old old;
    Outcome outcome;
    TextSaveResult result;
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

constexpr rlim_t kNoLimit = RLIM_INFINITY;
constexpr rlim_t kFull = 256; // more than the old file, less than any new one
const std::string kSmallOld = "*the previous content\r\r\n";
const std::string kLargeOld = std::string(1500, 'o') + "\r\r\n"; // longer than any new content

const std::string& oldContent(Old old) { return old == Old::Large ? kLargeOld : kSmallOld; }

using I = Injected;
using R = TextSaveResult;
const Fault kFaults[] = {
    // Name, place, size limit, injected failure, its error, old file, outcome, result.
    {"a file-size limit", Place::Folder, kFull, I::Nothing, 0, Old::Small, Outcome::OldKept, R::WriteFailed},
    {"a file-size limit on a new file", Place::Folder, kFull, I::Nothing, 0, Old::None, Outcome::NoFile,
     R::WriteFailed},
    {"no inode for the temporary file", Place::Folder, kNoLimit, I::Create, ENOSPC, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"no inode and no file yet", Place::Folder, kNoLimit, I::Create, ENOSPC, Old::None, Outcome::NoFile,
     R::WriteFailed},
    {"a quota reached", Place::Folder, kNoLimit, I::Create, EDQUOT, Old::Small, Outcome::OldKept, R::WriteFailed},
    {"no file descriptor left", Place::Folder, kNoLimit, I::Create, EMFILE, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"a name the file system finds too long", Place::Folder, kNoLimit, I::Create, ENAMETOOLONG, Old::Small,
     Outcome::OldKept, R::WriteFailed},
    {"a write that fails half-way", Place::Folder, kNoLimit, I::WriteHalfWay, ENOSPC, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"a failing flush to the disk", Place::Folder, kNoLimit, I::Sync, EIO, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"a lost write reported on closing", Place::Folder, kNoLimit, I::Close, EDQUOT, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"a replacement that cannot be put in place", Place::Folder, kNoLimit, I::Rename, EIO, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"a failing write of a new file", Place::Folder, kNoLimit, I::WriteHalfWay, ENOSPC, Old::None, Outcome::NoFile,
     R::WriteFailed},
    {"a 250-byte name and a failing write", Place::LongName, kFull, I::Nothing, 0, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"a 250-byte name", Place::LongName, kNoLimit, I::Nothing, 0, Old::Small, Outcome::NewWritten, R::Saved},
    {"a path near PATH_MAX and a failing write", Place::NearPathMax, kFull, I::Nothing, 0, Old::Small, Outcome::OldKept,
     R::WriteFailed},
    {"a path near PATH_MAX", Place::NearPathMax, kNoLimit, I::Nothing, 0, Old::Small, Outcome::NewWritten, R::Saved},
    {"a read-only folder, a writable file, a full disk", Place::ReadOnlyFolder, kFull, I::Nothing, 0, Old::Small,
     Outcome::OldKept, R::WriteFailed},
    {"a read-only folder, a full disk, no room reservation", Place::ReadOnlyFolder, kFull, I::Reserve, EOPNOTSUPP,
     Old::Small, Outcome::OldKept, R::WriteFailed},
    {"a read-only folder, a disk full when room is reserved", Place::ReadOnlyFolder, kNoLimit, I::Reserve, ENOSPC,
     Old::Small, Outcome::OldKept, R::WriteFailed},
    {"a read-only folder, a size limit below the old file", Place::ReadOnlyFolder, kFull, I::Nothing, 0, Old::Large,
     Outcome::OldKept, R::WriteFailed},
    {"a read-only mount, a writable file, a full disk", Place::Folder, kFull, I::Create, EROFS, Old::Small,
     Outcome::OldKept, R::WriteFailed},
    {"a read-only folder, a writable file", Place::ReadOnlyFolder, kNoLimit, I::Nothing, 0, Old::Small,
     Outcome::NewWritten, R::Saved},
    {"a read-only folder, no room reservation", Place::ReadOnlyFolder, kNoLimit, I::Reserve, EOPNOTSUPP, Old::Small,
     Outcome::NewWritten, R::Saved},
    {"a read-only folder, a longer old file", Place::ReadOnlyFolder, kNoLimit, I::Nothing, 0, Old::Large,
     Outcome::NewWritten, R::Saved},
    {"a read-only mount, a writable file", Place::Folder, kNoLimit, I::Create, EROFS, Old::Small, Outcome::NewWritten,
     R::Saved},
    {"a read-only folder and no file yet", Place::ReadOnlyFolder, kNoLimit, I::Nothing, 0, Old::None, Outcome::NoFile,
     R::CannotOpen},
};

// ---------------------------------------------------------------- the injection

int g_error = 0;
bool g_halfWritten = false;

void inject(Injected injected, int error)
{
    g_error = error;
    WholeFileCalls& calls = WholeFileSystemCalls();
    switch (injected) {
    case Injected::Nothing: break;
    case Injected::Create:
        calls.createAt = [](int, const char*, int, mode_t) {
            errno = g_error;
            return -1;
        };
        break;
    case Injected::WriteHalfWay:
        calls.write = [](int fd, const void* bytes, size_t size) -> ssize_t {
            if (!g_halfWritten && size > 1) {
                g_halfWritten = true;
                return ::write(fd, bytes, size / 2);
            }
            errno = g_error;
            return -1;
        };
        break;
    case Injected::Sync:
        calls.fsync = [](int) {
            errno = g_error;
            return -1;
        };
        break;
    case Injected::Close:
        calls.close = [](int fd) {
            ::close(fd);
            errno = g_error;
            return -1;
        };
        break;
    case Injected::Rename:
        calls.renameAt = [](int, const char*, int, const char*) {
            errno = g_error;
            return -1;
        };
        break;
    case Injected::Reserve: calls.reserve = [](int, off_t, off_t) { return g_error; }; break;
    }
}

// ---------------------------------------------------------------- the set-up

// The folder and file name of the place, made under the work folder.
struct Target {
    std::string folder;
    std::string name;
    std::string path() const { return folder + "/" + name; }
};

Target makePlace(const std::string& work, Place place)
{
    Target t{work + "/saves", "file.txt"};
    EXPECT_EQ(::mkdir(t.folder.c_str(), 0777), 0);
    switch (place) {
    case Place::Folder: break;
    case Place::LongName: t.name = std::string(250, 'n'); break;
    case Place::NearPathMax:
        // Folders of 200 bytes down to a path of PATH_MAX - 6 bytes (with its NUL,
        // PATH_MAX - 5): the old temporary name, six bytes longer, no longer fits.
        while (t.folder.size() + 1 + 200 + 1 + 200 < size_t(PATH_MAX)) {
            t.folder += "/" + std::string(200, 'd');
            EXPECT_EQ(::mkdir(t.folder.c_str(), 0777), 0);
        }
        t.name = std::string(size_t(PATH_MAX) - 6 - t.folder.size() - 1, 'n');
        break;
    case Place::ReadOnlyFolder: break; // made read-only once the old file is in
    }
    return t;
}

// Runs the save in a child process that ends with the save's result.
int saveInChild(const Writer& writer, const Target& target, const Fault& fault)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (fault.place == Place::ReadOnlyFolder && ::geteuid() == 0) {
            // Root writes into any folder: save as nobody.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(100);
        }
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fault.sizeLimit;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(101);
        inject(fault.injected, fault.error);
        ::_exit(int(writer.save(target.path())));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

std::vector<std::string> entriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(QString::fromStdString(folder))
                                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.push_back(name.toStdString());
    return names;
}

class SavingUnderAFault : public testing::TestWithParam<Fault> {};

TEST_P(SavingUnderAFault, LeavesTheOldFileOrTheNewOneAndNothingElse)
{
    const Fault& fault = GetParam();
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        // What the faults are made for: a limit between the old content and the
        // new, a large old content longer than the new.
        ASSERT_LT(kSmallOld.size(), kFull);
        ASSERT_GT(writer.content.size(), kFull);
        ASSERT_LT(writer.content.size(), kLargeOld.size());
        ScopedWorkDir dir;
        const std::string work = dir.path().toStdString();
        ASSERT_EQ(::chmod(work.c_str(), 0755), 0); // within reach of an unprivileged save
        const Target target = makePlace(work, fault.place);
        if (fault.old != Old::None) {
            writeBytes(target.path(), oldContent(fault.old));
            ASSERT_EQ(::chmod(target.path().c_str(), 0666), 0);
        }
        if (fault.place == Place::ReadOnlyFolder) {
            ASSERT_EQ(::chmod(target.folder.c_str(), 0555), 0);
        }

        const int status = saveInChild(writer, target, fault);

        ::chmod(target.folder.c_str(), 0777);
        ASSERT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "stopped");
        ASSERT_LT(WEXITSTATUS(status), 100) << "the child could not set the fault up";
        const auto result = TextSaveResult(WEXITSTATUS(status));
        if (writer.tellsWhy) {
            EXPECT_EQ(result, fault.result);
        } else {
            EXPECT_EQ(result == TextSaveResult::Saved, fault.result == TextSaveResult::Saved);
        }
        switch (fault.outcome) {
        case Outcome::OldKept: EXPECT_EQ(readBytes(target.path()), oldContent(fault.old)); break;
        case Outcome::NewWritten: EXPECT_EQ(readBytes(target.path()), writer.content); break;
        case Outcome::NoFile: EXPECT_FALSE(fileExists(target.path())); break;
        }
        const std::vector<std::string> expected =
            fault.outcome == Outcome::NoFile ? std::vector<std::string>{} : std::vector<std::string>{target.name};
        EXPECT_EQ(entriesOf(target.folder), expected) << "nothing but the file itself is left in its folder";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SavingUnderAFault, testing::ValuesIn(kFaults));

} // namespace
