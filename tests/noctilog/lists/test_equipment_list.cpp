// Reading the equipment list files.
#include "lists/EquipmentList.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Writes list.txt inside the test's ScopedWorkDir and reads it back. A failed read is recorded,
// but the list is still returned for the later checks.
EquipmentList read(const std::string& bytes)
{
    writeBytes("list.txt", bytes);
    EquipmentList list;
    EXPECT_TRUE(ReadEquipmentList("list.txt", list));
    return list;
}

// Converts each value to std::string, so whole lists compare in file order and print on failure.
std::vector<std::string> values(const EquipmentList& list)
{
    std::vector<std::string> result;
    for (const CString& v : list.values)
        result.push_back(v.str());
    return result;
}

} // namespace

TEST(EquipmentList, AllLineEndsGiveTheSameValues)
{
    ScopedWorkDir dir;
    // These are CR CR LF, CR LF and LF. All must give the same three values, with no extra empty
    // value after the final line end.
    for (const char* end : {"\r\r\n", "\r\n", "\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const std::string e(end);
        const EquipmentList list = read("C8" + e + "*ETX 90" + e + "Newton 200" + e);
        EXPECT_EQ(values(list), (std::vector<std::string>{"C8", "ETX 90", "Newton 200"}));
        EXPECT_EQ(list.defaultValue, "ETX 90");
    }
}

TEST(EquipmentList, MarksAndBlanks)
{
    ScopedWorkDir dir;
    // One case: the name used in failure traces, the file bytes, the values expected in file
    // order, and the expected default.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> values;
        std::string defaultValue;
    };
    // In "two stars keep one" only the first star marks the line. A lone CR is kept inside the
    // value. Nothing after byte 1A is read.
    const std::vector<Case> cases = {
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
        {"byte 1A ends the list",
         std::string("A\r\n\x1A"
                     "B\r\n"),
         {"A"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquipmentList list = read(c.bytes);
        EXPECT_EQ(values(list), c.values);
        EXPECT_EQ(list.defaultValue.str(), c.defaultValue);
    }
}

// Here a line of 1023 'a' followed at once by "*tail" comes back as two values, the second marked,
// so the default becomes "tail" and not the whole line.
TEST(EquipmentList, LongLinesArriveInPiecesOf1023Characters)
{
    ScopedWorkDir dir;
    // A piece that starts with "*" counts as a marked line of its own.
    const std::string first(1023, 'a');
    const EquipmentList list = read(first + "*tail\r\r\n");
    EXPECT_EQ(values(list), (std::vector<std::string>{first, "tail"}));
    EXPECT_EQ(list.defaultValue, "tail");
}

// Without the file the read returns false. The error text is the French message with the file name
// appended.
TEST(EquipmentList, MissingFileIsReported)
{
    ScopedWorkDir dir;
    EquipmentList list;
    EXPECT_FALSE(ReadEquipmentList("telescope.txt", list));
    EXPECT_EQ(EquipmentListOpenError("telescope.txt"), "Erreur lors de l'ouverture du fichier telescope.txt");
}
