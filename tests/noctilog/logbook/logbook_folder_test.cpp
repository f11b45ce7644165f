// Reading the working folder: which files are listed, how far down, and what
// is passed over without being read.
#include "noctilog/logbook/LogbookFolder.h"

#include "noctilog/log/ObservationEntryReader.h"
#include "tests/noctilog/log/WorkedExample.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps only each record's path, in the order ReadLogFolder gave, so whole listings can be
// compared with EXPECT_EQ.
std::vector<QString> pathsOf(const std::vector<LogbookRecord>& records)
{
    std::vector<QString> paths;
    for (const LogbookRecord& r : records)
        paths.push_back(r.path);
    return paths;
}

// QFile::encodeName gives the path's bytes in the local 8-bit encoding, as the POSIX calls below
// (symlink, chmod, mkfifo) and writeBytes expect them; accented names such as "nuit d'été.txt"
// depend on it.
std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Creates every missing parent folder first, so one call can place a file several levels down,
// e.g. "capture/jupiter.txt". ASSERT_TRUE in a void helper only leaves the helper, so a failed
// mkpath still fails the test.
void makeFile(const QDir& root, const QString& relative, const std::string& bytes)
{
    const QString path = root.filePath(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    writeBytes(native(path), bytes);
}

// A log of the given size (its comment filled up to it).
std::string logOfSize(size_t size)
{
    // std::string::resize pads with 'x' up to size, and it would cut the worked example short if
    // size were smaller than it.
    std::string bytes = kWorkedExampleBytes;
    bytes.resize(size, 'x');
    return bytes;
}

// The paths read by a user for whom the folder's permissions count: the test
// runs as root, for whom they do not, so the reading runs in a child process
// as nobody.
std::vector<QString> pathsReadByAUser(const QString& folder)
{
    // Without root rights the folder's permissions already apply to this process, so the folder is
    // read directly with no child process.
    if (::geteuid() != 0)
        return pathsOf(ReadLogFolder(folder));
    // The child writes the paths it finds into channel[1] and the parent reads them from
    // channel[0], since the child's memory is not shared after fork.
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    // Both processes continue from here: fork returns 0 in the child and the child's id in the
    // parent.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The group is changed before the user, because once setuid has dropped root the process
        // may no longer change its group. Exit code 3 tells the parent the switch failed, and the
        // parent's exit-status check reports it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        // One path per line, so the parent can split the text on '\n' back into the listing.
        QByteArray out;
        for (const LogbookRecord& r : ReadLogFolder(folder))
            out += r.path.toUtf8() + '\n';
        // _exit ends the child at once, without running the exit handlers or flushing the buffers
        // inherited from the test process.
        [[maybe_unused]] const ssize_t n = ::write(channel[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    // The write end is closed in the parent, so read returns 0 once the child has exited, which
    // ends the loop; a read error (-1) also ends it.
    std::string got;
    char block[4096];
    for (ssize_t n; (n = ::read(channel[0], block, sizeof block)) > 0;)
        got.append(block, size_t(n));
    ::close(channel[0]);
    // Waiting also reaps the child; the status tells a normal exit with code 0 apart from a failed
    // user switch (3) or a crash.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reading as another user failed";
    std::vector<QString> paths;
    // SkipEmptyParts drops the empty piece after the last '\n', and gives an empty list when the
    // child found nothing.
    for (const QString& line : QString::fromUtf8(got).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        paths.push_back(line);
    return paths;
}

} // namespace

// Each file below is one case the reading must pass over; only three paths may come back, in the
// order given in expected.
TEST(LogbookFolder, ListsTheLogsOfEveryFolderAndPassesOverTheRest)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    makeFile(root, u"jupiter.txt"_s, kWorkedExampleBytes);
    // Same log with LF line ends instead of the worked example's own; it must still give the
    // worked example's values.
    makeFile(root, u"Saturne/nuit d'été.txt"_s, WithLfEnds(kWorkedExampleBytes));
    // The first 200 bytes of a log: a file cut short is not listed.
    makeFile(root, u"Saturne/halfway.txt"_s, kWorkedExampleBytes.substr(0, 200));
    makeFile(root, u"telescope.txt"_s, "Newton 200\r\n*Lunette 80/600\r\n");
    makeFile(root, u"capture/jupiter.txt"_s, "[Camera]\r\nGain=60\r\nExposure=0.04\r\n");
    makeFile(root, u"capture/jupiter.avi"_s, std::string(4096, '\0'));
    makeFile(root, u"empty.txt"_s, "");
    // The name alone keeps this file out, since its bytes are a complete log.
    makeFile(root, u".noctilog-Ab12Cd"_s, kWorkedExampleBytes); // a save under way
    // Links are not followed, to a file or to a folder.
    ASSERT_EQ(::symlink(native(root.filePath(u"jupiter.txt"_s)).c_str(), native(root.filePath(u"link.txt"_s)).c_str()),
              0);
    // If this link were followed, "Saturne/nuit d'été.txt" would be listed a second time under
    // "linked folder".
    ASSERT_EQ(::symlink(native(root.filePath(u"Saturne"_s)).c_str(), native(root.filePath(u"linked folder"_s)).c_str()),
              0);
    // The largest log is read, a file one byte larger is not, whatever it holds.
    makeFile(root, u"largest.txt"_s, logOfSize(size_t(kLogbookMaxFileSize)));
    // This file begins as a valid log; only its size, kLogbookMaxFileSize + 1, keeps it out.
    makeFile(root, u"too large.txt"_s, logOfSize(size_t(kLogbookMaxFileSize) + 1));

    const std::vector<LogbookRecord> records = ReadLogFolder(dir.path());
    // Listing order puts "Saturne/..." before "jupiter.txt": uppercase letters come before
    // lowercase ones in code-unit order.
    const std::vector<QString> expected = {u"Saturne/nuit d'été.txt"_s, u"jupiter.txt"_s, u"largest.txt"_s};
    EXPECT_EQ(pathsOf(records), expected);
    for (const LogbookRecord& r : records) {
        // largest.txt has a comment padded with 'x' up to the limit, so its values differ from the
        // worked example and are not compared.
        if (r.path != u"largest.txt"_s) {
            EXPECT_TRUE(SameLoggedValues(r.values, WorkedExampleValues())) << r.path.toStdString();
        }
    }
}

TEST(LogbookFolder, ReadsEightLevelsOfSubFolders)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    QString folder;
    std::vector<QString> expected;
    // Creates levels 1 to kLogbookFolderDepth + 1, one log per level; only the deepest one is left
    // out of expected, so the depth limit is checked at its exact edge.
    for (int level = 1; level <= kLogbookFolderDepth + 1; ++level) {
        folder += QStringLiteral("level%1/").arg(level);
        makeFile(root, folder + u"log.txt"_s, kWorkedExampleBytes);
        if (level <= kLogbookFolderDepth)
            expected.push_back(folder + u"log.txt"_s);
    }
    // std::sort on QString orders by code units, which is the order ReadLogFolder is expected to
    // return.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pathsOf(ReadLogFolder(dir.path())), expected);
    // Also pins kLogbookFolderDepth itself: expected holds exactly kLogbookFolderDepth paths, so
    // this fails if the constant is not 8.
    EXPECT_EQ(expected.size(), 8u);
}

TEST(LogbookFolder, SpecialFilesAreNeitherListedNorWaitedFor)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    makeFile(root, u"log.txt"_s, kWorkedExampleBytes);
    // The special files are kept alive, and so in place, until the end of the test; each
    // unique_ptr removes its file when destroyed.
    std::vector<std::unique_ptr<ScopedSpecialFile>> specials;
    const std::pair<SpecialFile, QString> kinds[] = {{SpecialFile::PipeWithWriter, u"pipe.txt"_s},
                                                     {SpecialFile::DeviceThatEnds, u"null.txt"_s},
                                                     {SpecialFile::EndlessDevice, u"zero.txt"_s}};
    for (const auto& [kind, name] : kinds) {
        specials.push_back(std::make_unique<ScopedSpecialFile>(native(root.filePath(name)), kind, kWorkedExampleBytes));
        // Some kinds of special file may not be creatable where the test runs; describe(kind)
        // names which one failed.
        ASSERT_TRUE(specials.back()->made()) << describe(kind);
    }
    // A pipe of its own, without a writer: opening it to read could wait forever.
    ASSERT_EQ(::mkfifo(native(root.filePath(u"silent pipe"_s)).c_str(), 0600), 0);
    // Only the real log is listed, and the listing must come back at all: any wait on one of the
    // pipes would hang the test instead of failing it.
    const std::vector<QString> expected = {u"log.txt"_s};
    EXPECT_EQ(pathsOf(ReadLogFolder(dir.path())), expected);
    // ReadLogFile must give nothing for a pipe with no writer, for an endless device and for a
    // pipe with a writer, without blocking on any of them.
    EXPECT_FALSE(ReadLogFile(dir.path(), u"silent pipe"_s).has_value());
    EXPECT_FALSE(ReadLogFile(dir.path(), u"zero.txt"_s).has_value());
    EXPECT_FALSE(ReadLogFile(dir.path(), u"pipe.txt"_s).has_value());
}

TEST(LogbookFolder, AnUnreadableSubFolderIsPassedOver)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    makeFile(root, u"log.txt"_s, kWorkedExampleBytes);
    makeFile(root, u"locked/log.txt"_s, kWorkedExampleBytes);
    makeFile(root, u"open/log.txt"_s, kWorkedExampleBytes);
    // Everything readable by anyone but the locked folder.
    for (const QString& path : {u""_s, u"open"_s, u"log.txt"_s, u"open/log.txt"_s, u"locked/log.txt"_s})
        ASSERT_EQ(::chmod(native(root.filePath(path)).c_str(), path.endsWith(u".txt"_s) ? 0644 : 0755), 0);
    // Mode 0: the other user can neither list nor enter "locked", while root still could, which is
    // why the reading goes through pathsReadByAUser.
    ASSERT_EQ(::chmod(native(root.filePath(u"locked"_s)).c_str(), 0), 0);
    const std::vector<QString> expected = {u"log.txt"_s, u"open/log.txt"_s};
    // The locked folder is passed over without stopping the reading: the logs before and after it
    // are still listed.
    EXPECT_EQ(pathsReadByAUser(dir.path()), expected);
    ::chmod(native(root.filePath(u"locked"_s)).c_str(), 0700);
}

TEST(LogbookFolder, OneFileReadByTheSameRules)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    makeFile(root, u"a/b/log.txt"_s, kWorkedExampleBytes);
    makeFile(root, u"a/list.txt"_s, "Newton 200\r\n");
    // A relative link "a/c" pointing at "b", so "a/c/log.txt" reaches the same log through a link.
    ASSERT_EQ(::symlink("b", native(root.filePath(u"a/c"_s)).c_str()), 0);
    const std::optional<LogbookRecord> found = ReadLogFile(dir.path(), u"a/b/log.txt"_s);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, u"a/b/log.txt"_s);
    EXPECT_TRUE(SameLoggedValues(found->values, WorkedExampleValues()));
    // Each of these must give no record: a file that is not a log, a path through a link, a path
    // with ".." even though it resolves to the valid log, a missing file, and an empty path.
    for (const QString& none : {u"a/list.txt"_s, u"a/c/log.txt"_s, u"a/../a/b/log.txt"_s, u"missing.txt"_s, u""_s})
        EXPECT_FALSE(ReadLogFile(dir.path(), none).has_value()) << none.toStdString();
}

TEST(LogbookFolder, ProgressIsToldAndCanStopTheReading)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    // 300 logs, named log000.txt to log299.txt.
    for (int i = 0; i < 300; ++i)
        makeFile(root, QStringLiteral("log%1.txt").arg(i, 3, 10, QLatin1Char('0')), kWorkedExampleBytes);
    std::vector<int> told;
    // Returning true lets the reading go on; each call records how many logs had been seen so far.
    const auto tell = [&told](int seen) {
        told.push_back(seen);
        return true;
    };
    EXPECT_EQ(ReadLogFolder(dir.path(), tell).size(), 300u);
    ASSERT_FALSE(told.empty());
    // The last count told is the full total, and the counts never go down between calls.
    EXPECT_EQ(told.back(), 300);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));

    // The callback returns false once 100 logs have been seen, so at least 100 records are kept
    // and not all 300 are read; the exact number is not fixed by the test.
    const size_t stopped = ReadLogFolder(dir.path(), [](int seen) { return seen < 100; }).size();
    EXPECT_GE(stopped, 100u);
    EXPECT_LT(stopped, 300u);
}

TEST(LogbookFolder, AMissingFolderHasNoLog)
{
    QTemporaryDir dir;
    // Reading a folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(ReadLogFolder(QDir(dir.path()).filePath(u"missing"_s)).empty());
}
