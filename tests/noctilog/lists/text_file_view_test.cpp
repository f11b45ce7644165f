// Text files shown in a text area: LoadTextFile.
#include "noctilog/lists/TextFileView.h"

#include "formats/ListFiles.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes written to the file and the exact text LoadTextFile must return for them.
struct LoadCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

// Writes list.txt in the test's work folder and returns what LoadTextFile gives as std::string.
std::string loaded(const std::string& bytes)
{
    writeBytes("list.txt", bytes);
    return LoadTextFile("list.txt").str();
}

} // namespace

// The trailing run of at most two line-end characters is dropped and CR LF appended, unless
// nothing is left. "A\n\n\n" loses "\n\n" and becomes "A\n\r\n". "\r\r\n" loses "\r\n" and becomes
// "\r\r\n" again. "\r\n" alone leaves nothing, so the result is "". A NUL ends the text where it
// stands.
TEST(LoadTextFile, RawBytesWithTheLastLineEndMadeCrLf)
{
    ScopedWorkDir dir;
    const LoadCase cases[] = {
        {"editor list", "C8\r\r\n*ETX 90\r\r\n", "C8\r\r\n*ETX 90\r\r\n"},
        {"CR LF list", "C8\r\n*ETX 90\r\n", "C8\r\n*ETX 90\r\n"},
        {"LF list", "C8\n*ETX 90\n", "C8\n*ETX 90\r\n"},
        {"no final line end", "C8\r\r\nMak 127", "C8\r\r\nMak 127\r\n"},
        {"at most two characters go", "A\n\n\n", "A\n\r\n"},
        {"CR CR LF alone keeps a CR", "\r\r\n", "\r\r\n"},
        {"a lone CR at the end", "A\r", "A\r\n"},
        {"LF CR at the end", "A\n\r", "A\r\n"},
        {"empty file", "", ""},
        {"line ends only", "\r\n", ""},
        {"NUL cuts", std::string("A\r\r\nB\0C\r\r\n", 10), "A\r\r\nB\r\n"},
        {"NUL first", std::string("\0A\r\n", 4), ""},
        {"byte 1A is an ordinary byte",
         "A\x1A"
         "B",
         "A\x1A"
         "B\r\n"},
        {"Windows-1252 bytes", "\xE9t\xE9 \x80\x81\x9D\xA0\xFF", "\xE9t\xE9 \x80\x81\x9D\xA0\xFF\r\n"},
    };
    for (const LoadCase& c : cases)
        EXPECT_EQ(loaded(c.bytes), c.shown) << c.name;
}

TEST(LoadTextFile, LongFilesAreReadWhole)
{
    ScopedWorkDir dir;
    // Line ends fall on and around every multiple of 1024 bytes.
    std::string bytes;
    // Line i has 1021 + i%5 letters plus three line-end bytes, so 1024 to 1028 bytes. The first
    // line ends exactly at byte 1024.
    for (int i = 0; bytes.size() < 10000; ++i)
        bytes += std::string(size_t(1021 + i % 5), char('a' + i % 26)) + "\r\r\n";
    EXPECT_EQ(loaded(bytes), bytes);
    // Without a final line end, "fin" gets CR LF added and all the earlier bytes come back
    // unchanged.
    EXPECT_EQ(loaded(bytes + "fin"), bytes + "fin\r\n");
}

// A missing file, a folder, a device, a FIFO and a link to a device all give "" instead of
// blocking or reading without end. A link to a regular file is followed.
TEST(LoadTextFile, WhatCannotBeReadGivesEmptyText)
{
    ScopedWorkDir dir;
    EXPECT_EQ(LoadTextFile("absent.txt"), "");
    EXPECT_EQ(LoadTextFile("."), ""); // a folder
    // Neither an endless device nor a pipe that nobody writes to holds it up.
    EXPECT_EQ(LoadTextFile("/dev/zero"), "");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    EXPECT_EQ(LoadTextFile("pipe"), "");
    ASSERT_EQ(symlink("/dev/zero", "zero.txt"), 0);
    EXPECT_EQ(LoadTextFile("zero.txt"), "");
    writeBytes("real.txt", "A");
    ASSERT_EQ(symlink("real.txt", "link.txt"), 0);
    EXPECT_EQ(LoadTextFile("link.txt"), "A\r\n");
}

TEST(LoadTextFile, AFileLargerThanItsLimitGivesEmptyTextUnread)
{
    ScopedWorkDir dir;
    // Sparse files: gigabytes made at once, a line of 2 GiB and more among them.
    for (long long size : {kLargestListFile + 1, 1LL << 31, (1LL << 32) + 1}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(writeSparseFile("telescope.txt", size, "*C8\r\r\n"));
        ASSERT_EQ(LoadTextFile("telescope.txt", kLargestListFile), "");
    }
    // The same name with only six bytes loads in full, so the refusals came from size alone.
    writeBytes("telescope.txt", "*C8\r\r\n");
    EXPECT_EQ(LoadTextFile("telescope.txt", kLargestListFile), "*C8\r\r\n");
}
