// Text-mode files: what reaches the disk and what reading delivers.
#include "platform/core/TextFile.h"
#include "platform/core/WholeFile.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Every line of the file read whole, each with its LF when it had one.
std::vector<std::string> readWholeLines(const char* path)
{
    CStdioFile file;
    EXPECT_TRUE(file.Open(path, CStdioFile::modeRead));
    std::vector<std::string> lines;
    // Starts with stale text so the check below shows that the call meeting the end empties it.
    CString line("left over");
    while (file.ReadString(line))
        lines.push_back(line.str());
    EXPECT_TRUE(line.IsEmpty()) << "the end of the file gives no text";
    EXPECT_FALSE(file.ReadString(line)) << "the end of the file stays the end";
    file.Close();
    return lines;
}

// Only a result of Saved counts as written; any failure result gives false.
bool writeText(const char* path, const char* text) { return SaveTextFile(path, text) == TextSaveResult::Saved; }

} // namespace

TEST(TextModeFile, WritingPutsCrBeforeEveryLf)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(writeText("out.txt", "a\nb\r\n\nc"));
    // An LF already after a CR still gets its own CR, so the text's CR LF reaches the disk as CR
    // CR LF.
    EXPECT_EQ(readBytes("out.txt"), "a\r\nb\r\r\n\r\nc");
}

TEST(TextModeFile, ReadingTurnsCrLfIntoLfAndKeepsLoneCr)
{
    ScopedWorkDir dir;
    writeBytes("in.txt", "one\r\ntwo\rthree\n\r\r\nlast");
    // Only a CR directly before an LF is dropped: in "\r\r\n" the first CR stays, and the last
    // line has no line end.
    EXPECT_EQ(readWholeLines("in.txt"), (std::vector<std::string>{"one\n", "two\rthree\n", "\r\n", "last"}));
}

TEST(TextModeFile, Byte1AEndsTheFile)
{
    ScopedWorkDir dir;
    writeBytes("in.txt", std::string("kept\r\nalso\x1A", 11) + "never\r\n");
    // Reading stops at byte 1A, so "also" comes without an LF and "never" is not delivered.
    EXPECT_EQ(readWholeLines("in.txt"), (std::vector<std::string>{"kept\n", "also"}));
}

TEST(TextModeFile, WholeLinesOfAnyLengthKeepTheTextModeRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    std::string varied;
    // Grown to at least 5000 bytes on one line, with 0xE9 bytes in it.
    for (int i = 0; varied.size() < 5000; ++i)
        varied += "Newton " + std::to_string(i) + " \xE9t\xE9 ";
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"line ends", "one\r\ntwo\rthree\n\r\r\nlast", {"one\n", "two\rthree\n", "\r\n", "last"}},
        {"a line longer than any buffer", varied + "\r\nnext\r\n", {varied + "\n", "next\n"}},
        {"a long last line without line end", "a\n" + varied, {"a\n", varied}},
        {"CR LF right after 1023 characters", std::string(1023, 'y') + "\r\nz", {std::string(1023, 'y') + "\n", "z"}},
        {"CR at the very end", "a\r", {"a\r"}},
        {"byte 1A inside a long line", std::string(2000, 'k') + "\x1A" + "never\r\n", {std::string(2000, 'k')}},
        {"NUL is one more byte of the line", std::string("a\0b\nc", 5), {std::string("a\0b\n", 4), "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh working folder per case, so no file from one case is read in the next.
        ScopedWorkDir dir;
        writeBytes("in.txt", c.bytes);
        EXPECT_EQ(readWholeLines("in.txt"), c.lines);
    }
}

TEST(TextModeFile, OpenFailsForMissingFileAndUnwritablePlace)
{
    ScopedWorkDir dir;
    CStdioFile reader;
    EXPECT_FALSE(reader.Open("missing.txt", CStdioFile::modeRead));
    // Reading a missing file and saving into a missing folder both fail.
    EXPECT_FALSE(writeText("no/such/folder/out.txt", "x"));
}

TEST(WholeFile, ReplacementKeepsLinksAndPermissions)
{
    ScopedWorkDir dir;
    writeBytes("real.txt", "old");
    ASSERT_EQ(::chmod("real.txt", 0640), 0);
    ASSERT_EQ(::symlink("real.txt", "link.txt"), 0);

    // Written through the link: the target gets the content, the link stays a link and the target
    // keeps mode 0640.
    ASSERT_TRUE(writeText("link.txt", "new\n"));

    struct stat st {};
    ASSERT_EQ(::lstat("link.txt", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes("real.txt"), "new\r\n");
    ASSERT_EQ(::stat("real.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // QDir::System lets the symbolic link be counted; the two entries are the file and the link,
    // so nothing else is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2) << "no temporary file left";
}

TEST(WholeFile, FailedReplacementLeavesTheOldFileAndNoLeftovers)
{
    ScopedWorkDir dir;
    writeBytes("log.txt", "previous entry");
    bool written;
    {
        // The size limit is lifted when this scope ends, before the checks below read the file.
        ScopedFileSizeLimit full(64); // the write of the new content fails
        ASSERT_TRUE(full.active());
        written = writeText("log.txt", std::string(500, 'x').c_str());
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes("log.txt"), "previous entry");
    // Only log.txt remains: the failed write leaves no other file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(WholeFile, FailedFirstWriteLeavesNoFileBehind)
{
    ScopedWorkDir dir;
    bool written;
    {
        ScopedFileSizeLimit full(8);
        ASSERT_TRUE(full.active());
        written = writeText("new.txt", "longer than eight bytes");
    }

    EXPECT_FALSE(written);
    // A failed save of a file that did not exist must not leave a partial one behind.
    EXPECT_FALSE(fileExists("new.txt"));
}

TEST(RawFile, ReadsEveryByteUntranslated)
{
    ScopedWorkDir dir;
    // Paired CRs and byte 1A, which the text-mode reader changes or stops at, come back unchanged
    // here, and so does the NUL.
    const std::string bytes("a\r\r\nb\x1A\0c", 8);
    writeBytes("raw.bin", bytes);
    CString content;
    ASSERT_TRUE(ReadRawFile("raw.bin", content));
    EXPECT_EQ(content.str(), bytes);
    EXPECT_FALSE(ReadRawFile("missing.bin", content));
}

TEST(TextModeFile, PathsWithAccentsNameTheFilesTheUserSees)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(QDir().mkdir(QString::fromUtf16(u"Été")));
    // The path is given as Windows-1252 bytes, yet the file must be the one Qt names from the
    // UTF-16 text.
    const CString path("Été/Jupiter à 22h.txt"); // Windows-1252 bytes, as the form holds it
    ASSERT_TRUE(writeText(path, "entry"));
    EXPECT_TRUE(QFile::exists(QString::fromUtf16(u"Été/Jupiter à 22h.txt")));
    EXPECT_TRUE(FileCanBeRead(path));
    CString content;
    ASSERT_TRUE(ReadRawFile(path, content));
    EXPECT_EQ(content, "entry");
}

TEST(RawFile, DevicesAndPipesAreNotRead)
{
    CString content;
    // Reading /dev/zero would never end and opening a FIFO with no writer would wait, so both are
    // refused.
    EXPECT_FALSE(ReadRawFile("/dev/zero", content));
    ScopedWorkDir dir;
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    EXPECT_FALSE(ReadRawFile("pipe", content));
}

TEST(TextModeFile, AFileLargerThanTheReadersLimitIsRefusedUnread)
{
    ScopedWorkDir dir;
    constexpr long long kGiB = 1LL << 30;
    const struct {
        long long size;
        long long largest;
        bool opens;
    } cases[] = {
        {0, 0, true},
        {1, 0, false},
        {4096, 4096, true},
        {4097, 4096, false},
        {2 * kGiB, 4096, false}, // sparse files: refused on their size, never read
        {4 * kGiB + 1, 64LL << 20, false},
        {4 * kGiB + 1, kAnyFileSize, true}, // line by line, any size is read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, at most " << c.largest);
        // This is a sparse file of that size with "A\r\n" in it; the third argument of Open and
        // ReadRawFile is the largest size accepted, so a file of exactly that size is accepted and
        // one byte more is refused.
        ASSERT_TRUE(writeSparseFile("list.txt", c.size, "A\r\n"));
        CStdioFile file;
        EXPECT_EQ(file.Open("list.txt", CStdioFile::modeRead, c.largest), c.opens);
        file.Close();
        // Above 1 MiB only Open is checked; the whole-file read below runs on the small cases.
        if (c.size > (1LL << 20))
            continue; // only small files are read whole here
        CString content("stale");
        EXPECT_EQ(ReadRawFile("list.txt", content, c.largest), c.opens);
        // A refusal leaves the content empty, not "stale"; an accepted file gives its full size,
        // for example 4096 bytes.
        EXPECT_EQ(content.GetLength(), c.opens ? int(c.size) : 0);
    }
}

TEST(RawFile, AFileLargerThanATextCanHoldIsRefusedUnread)
{
    ScopedWorkDir dir;
    // All three sizes are refused, 2^31 − 1 (the largest 32-bit int) included, and the content is
    // emptied each time.
    for (long long size : {(1LL << 31) - 1, 1LL << 31, (1LL << 32) + 1}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(writeSparseFile("log.txt", size, "Titre : Jupiter\r\n"));
        CString content("stale");
        EXPECT_FALSE(ReadRawFile("log.txt", content));
        EXPECT_TRUE(content.IsEmpty());
    }
}

TEST(SaveTextFile, LineBreaksReachTheDiskAsCrCrLf)
{
    ScopedWorkDir dir;
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"C8\r\n*ETX 90\r\n", "C8\r\r\n*ETX 90\r\r\n"},
        {"Mak 127\r\nC8", "Mak 127\r\r\nC8"},
        {"", ""},
        {"\xE9t\xE9", "\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        writeBytes("list.txt", "old content that is longer than the new one\r\n");
        // Each LF gets a CR before it, so a CR LF in the text reaches the disk as CR CR LF; the
        // longer old content must not survive past the new end.
        EXPECT_EQ(SaveTextFile("list.txt", c.text), TextSaveResult::Saved);
        EXPECT_EQ(readBytes("list.txt"), c.bytes) << c.text;
    }
}

TEST(SaveTextFile, FailuresLeaveTheOldFile)
{
    ScopedWorkDir dir;
    EXPECT_EQ(SaveTextFile("no-such-folder/list.txt", "A"), TextSaveResult::CannotOpen);
    // The failed save creates no folder.
    EXPECT_FALSE(fileExists("no-such-folder"));

    writeBytes("list.txt", "*C8\r\r\n");
    TextSaveResult result;
    {
        ScopedFileSizeLimit full(16); // as if the disk were full after 16 bytes
        ASSERT_TRUE(full.active());
        // 100 bytes of 'x' go past the 16-byte limit, so the write fails and the old content
        // stays.
        result = SaveTextFile("list.txt", CString('x', 100));
    }

    EXPECT_EQ(result, TextSaveResult::WriteFailed);
    EXPECT_EQ(readBytes("list.txt"), "*C8\r\r\n");
}

TEST(TextModeFile, OnlyPlainFilesAreOpenedForReading)
{
    ScopedWorkDir dir;
    writeBytes("plain.txt", "A\r\n");
    // Each kind of special file is put under one name in turn; the reader, the file check and the
    // raw read all refuse it.
    for (SpecialFile kind : kSpecialFiles) {
        SCOPED_TRACE(describe(kind));
        ScopedSpecialFile special("list.txt", kind);
        ASSERT_TRUE(special.made());
        CStdioFile reader;
        EXPECT_FALSE(reader.Open("list.txt", CStdioFile::modeRead));
        CString content;
        EXPECT_FALSE(ReadRawFile("list.txt", content));
        EXPECT_FALSE(FileCanBeRead("list.txt"));
        // The same reader still opens a plain file afterwards.
        EXPECT_TRUE(reader.Open("plain.txt", CStdioFile::modeRead));
    }
}

TEST(WholeFile, WhatIsNoPlainFileIsRefusedWithoutWaiting)
{
    ScopedWorkDir dir;
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    ASSERT_EQ(::mkdir("folder", 0700), 0);
    ASSERT_EQ(::symlink("/dev/null", "null-link"), 0);
    // A device would swallow the content while the save seemed to succeed.
    const char* const paths[] = {"pipe", "folder", "/dev/null", "null-link", "/dev/full"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // A FIFO opened for writing with no reader would wait; both writers must refuse at once
        // with CannotOpen, through a link too.
        EXPECT_EQ(SaveTextFile(path, "entry\n"), TextSaveResult::CannotOpen);
        EXPECT_EQ(ReplaceFileContent(path, "entry\r\n"), TextSaveResult::CannotOpen);
    }
    // Afterwards only the three entries made here are left, so no refused save leaves a temporary
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("folder"), QStringLiteral("null-link"), QStringLiteral("pipe")}));
}
