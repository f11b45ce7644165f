// Reading the equipment list files.
#include "noctilog/lists/EquipmentList.h"
#include "noctilog/res/Texts.h"

#include "formats/ListFiles.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Writes the bytes to list.txt in the current folder and reads them back. A failed read is
// recorded as a test failure, but the list is still returned, so the callers' checks show what was
// read. Each test creates a ScopedWorkDir first, so list.txt lands inside it.
EquipmentList read(const std::string& bytes)
{
    writeBytes("list.txt", bytes);
    EquipmentList list;
    EXPECT_TRUE(ReadEquipmentList("list.txt", list));
    return list;
}

// Converts each CString value to std::string, so one EXPECT_EQ compares the whole list in file
// order and prints both lists on a mismatch.
std::vector<std::string> values(const EquipmentList& list)
{
    std::vector<std::string> result;
    for (const CString& v : list.values)
        result.push_back(v.str());
    return result;
}

// A list file's bytes and what reading them gives.
struct ReadCase {
    const char* name;
    std::string bytes;
    // Expected values in file order. A marked line appears here without its first star.
    std::vector<std::string> values;
    // Expected default value. It is empty when no line is marked or when the last marked line is
    // empty.
    std::string defaultValue;
};

// Every case rewrites the same list.txt, so each read sees only its own bytes. SCOPED_TRACE puts
// the case name on any failure.
void expectReads(const std::vector<ReadCase>& cases)
{
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EquipmentList list = read(c.bytes);
        EXPECT_EQ(values(list), c.values);
        EXPECT_EQ(list.defaultValue.str(), c.defaultValue);
    }
}

} // namespace

TEST(EquipmentList, AllLineEndsGiveTheSameValues)
{
    ScopedWorkDir dir;
    // These are the editor's CR CR LF, plain CR LF and bare LF. Each must give three values, with
    // no empty fourth value after the final line end.
    for (const char* end : {"\r\r\n", "\r\n", "\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const std::string e(end);
        const EquipmentList list = read("C8" + e + "*ETX 90" + e + "Newton 200" + e);
        EXPECT_EQ(values(list), (std::vector<std::string>{"C8", "ETX 90", "Newton 200"}));
        // The marked line is kept in values without its star and is also the default.
        EXPECT_EQ(list.defaultValue, "ETX 90");
    }
}

TEST(EquipmentList, MarksAndBlanks)
{
    ScopedWorkDir dir;
    // In "NUL ends its value" the length 10 keeps the NUL: "A\0B" gives "A", the rest of that line
    // is dropped, and reading goes on with "C". In "two stars keep one" only the first star counts
    // as the mark. After byte 1A nothing more is read.
    const std::vector<ReadCase> cases = {
        {"empty file", "", {}, ""},
        {"no marked line", "A\r\r\nB\r\r\n", {"A", "B"}, ""},
        {"last mark wins", "*A\r\r\nB\r\r\n*C\r\r\n", {"A", "B", "C"}, "C"},
        {"empty marked line clears the default", "*A\r\r\n*\r\r\n", {"A", ""}, ""},
        {"blank line is an empty value", "A\r\r\n\r\r\nB", {"A", "", "B"}, ""},
        {"last line without line end", "A\r\r\n*Mak 127", {"A", "Mak 127"}, "Mak 127"},
        {"two stars keep one", "**Star\r\r\n", {"*Star"}, "*Star"},
        {"star inside a value", "A*B\r\n", {"A*B"}, ""},
        {"blanks belong to the value", " Dobson \r\n", {" Dobson "}, ""},
        {"lone CR stays in the value", "A\rB\r\n", {"A\rB"}, ""},
        {"NUL ends its value", std::string("A\0B\r\r\nC\r\r\n", 10), {"A", "C"}, ""},
        {"byte 1A ends the list",
         std::string("A\r\n\x1A"
                     "B\r\n"),
         {"A"},
         ""},
    };
    expectReads(cases);
}

TEST(EquipmentList, ALongLineIsOneValue)
{
    ScopedWorkDir dir;
    // Varied text, so that any cut or any doubled piece shows.
    std::string longValue;
    for (int i = 0; longValue.size() < 3000; ++i)
        longValue += "Lunette " + std::to_string(i) + " f/7 \xE9tanche ";
    // 1023 'a' put the star at index 1023.
    const std::string upToStar(1023, 'a'); // a "*" right after: the 1024th character
    // A star inside a line, even at the 1024th character, is text and not a mark, so "C8" stays
    // the default. With 1022 'b' the bytes 1022 and 1023 are CR CR and the LF is byte 1024, so the
    // line end spans the first 1024 bytes and the value must still come out whole, without a CR.
    const std::vector<ReadCase> cases = {
        {"3000 characters", "C8\r\r\n" + longValue + "\r\r\nMak 127\r\r\n", {"C8", longValue, "Mak 127"}, ""},
        {"marked", "C8\r\r\n*" + longValue + "\r\r\n", {"C8", longValue}, longValue},
        {"1024th character is a star", upToStar + "*tail\r\r\n", {upToStar + "*tail"}, ""},
        {"star past the old buffer does not take the mark",
         "*C8\r\r\n" + upToStar + "*tail\r\r\n",
         {"C8", upToStar + "*tail"},
         "C8"},
        {"editor's line end right after 1022 characters",
         std::string(1022, 'b') + "\r\r\nC8\r\r\n",
         {std::string(1022, 'b'), "C8"},
         ""},
        {"last line without line end, LF line ends", "C8\n*" + longValue, {"C8", longValue}, longValue},
    };
    expectReads(cases);
}

// ReadEquipmentList returns false for a file that does not exist. The message is the fixed French
// text followed by the file name as given.
TEST(EquipmentList, MissingFileIsReported)
{
    ScopedWorkDir dir;
    EquipmentList list;
    EXPECT_FALSE(ReadEquipmentList("telescope.txt", list));
    EXPECT_EQ(EquipmentListOpenError("telescope.txt"), "Erreur lors de l'ouverture du fichier telescope.txt");
}

TEST(EquipmentList, WhatIsNoPlainFileCannotBeOpened)
{
    ScopedWorkDir dir;
    // Each special kind is made at telescope.txt holding a readable marked line, so a refusal
    // cannot come from empty content. ASSERT on made() stops the test if a kind cannot be created.
    for (SpecialFile kind : kSpecialFiles) {
        SCOPED_TRACE(describe(kind));
        ScopedSpecialFile special("telescope.txt", kind, "*Piped\r\r\n");
        ASSERT_TRUE(special.made());
        EquipmentList list;
        EXPECT_FALSE(ReadEquipmentList("telescope.txt", list));
    }
}

TEST(EquipmentList, AFileLargerThanAnyListIsRefusedUnread)
{
    ScopedWorkDir dir;
    // Sparse files: gigabytes made at once, a line of 2 GiB and more among them.
    for (long long size : {kLargestListFile + 1, 1LL << 31, (1LL << 32) + 1}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(writeSparseFile("telescope.txt", size, "*C8\r\r\n"));
        EquipmentList list;
        // A value set before the call shows whether a refused read wrote anything into the list.
        list.defaultValue = "stale";
        ASSERT_FALSE(ReadEquipmentList("telescope.txt", list)); // the first size read would stop it all
        EXPECT_EQ(list.defaultValue, "stale");                  // untouched, as for any file that cannot be opened
    }
}
