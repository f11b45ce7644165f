// The webcam list file: cutting lines into records, reading, writing and the
// default record.

#include "formats/ListFiles.h"
#include "formats/WebcamList.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Each test gets its own new directory under the system temporary directory and the list path
// "ListeWebCam.txt" inside it; TearDown deletes the whole directory, so no test sees another's
// file.
class ListFile : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing "XXXXXX" in place, so it needs a writable buffer: the
        // string's own data, not a copy.
        std::string pattern = (std::filesystem::temp_directory_path() / "webcamlist-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // After a successful mkdtemp the pattern holds the name of the directory that was made.
        m_dir = pattern;
        m_path = m_dir + "/ListeWebCam.txt";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void writeBytes(const std::string& bytes)
    {
        // Binary mode writes "\r\n" and every other byte exactly as given, and any earlier content
        // of the file is truncated.
        std::ofstream file(m_path, std::ios::binary);
        file << bytes;
    }
    std::string readBytes() const
    {
        std::ifstream file(m_path, std::ios::binary);
        // Reads the whole file as raw bytes so that line ends can be compared exactly; a file that
        // cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // EXPECT rather than ASSERT: a failed read is recorded, but the caller still gets the entries
    // for its own checks.
    std::vector<WebcamEntry> read()
    {
        std::vector<WebcamEntry> entries;
        EXPECT_TRUE(ReadWebcamList(entries, m_path.c_str()));
        return entries;
    }

    std::string m_dir;
    std::string m_path;
};

// One parameter row: a raw line and the mark, label, vendorId and productId it must be cut into.
struct Cut {
    const char* line;
    const char* mark;
    const char* label;
    const char* vendorId;
    const char* productId;
};

class CuttingALine : public testing::TestWithParam<Cut> {};

TEST_P(CuttingALine, GivesFourClampedFields)
{
    const WebcamEntry entry = CutWebcamLine(GetParam().line);
    EXPECT_EQ(entry.mark, GetParam().mark);
    EXPECT_EQ(entry.label, GetParam().label);
    EXPECT_EQ(entry.vendorId, GetParam().vendorId);
    EXPECT_EQ(entry.productId, GetParam().productId);
}

// The rows fix the cutting rule: the first character is the mark, the label runs to the first '#',
// the productId follows the last '#', and the vendorId is everything between. So " A#B#0471#0311"
// gives vendorId "B#0471". With one '#' the vendorId is empty. With no '#' the whole line, first
// character included, is the productId ("Salon" gives mark "S", product "Salon").
INSTANTIATE_TEST_SUITE_P(Lines, CuttingALine,
                         testing::Values(Cut{"*Salon#0471#0311", "*", "Salon", "0471", "0311"},
                                         Cut{" A#B#0471#0311", " ", "A", "B#0471", "0311"},
                                         Cut{" Salon#0471", " ", "Salon", "", "0471"},
                                         Cut{"Salon", "S", "", "", "Salon"},
                                         Cut{" Salon#04#71#0311", " ", "Salon", "04#71", "0311"},
                                         Cut{"*#0471#0311", "*", "", "0471", "0311"}, Cut{"##", "#", "", "", ""},
                                         Cut{"x", "x", "", "", "x"}));

// Fields are joined by '#' with no escaping, so the label "A#B" is written as it is, and every
// record ends with CRLF.
TEST_F(ListFile, WritingGivesOneCrLfLinePerRecordWithTheMarkBeforeTheLabel)
{
    ASSERT_TRUE(WriteWebcamList(
        {{"*", "Salon", "0471", "0311"}, {" ", "Jardin", "0x046D", "0x08B0"}, {" ", "A#B", "1", "2"}}, m_path.c_str()));
    EXPECT_EQ(readBytes(), "*Salon#0471#0311\r\n Jardin#0x046D#0x08B0\r\n A#B#1#2\r\n");
}

// Writing an empty list truncates the old content to zero bytes, and FindDefaultWebcam gives -1 on
// an empty list.
TEST_F(ListFile, WritingNothingLeavesAnEmptyFileThatReadsAsNoRecords)
{
    writeBytes("*Old#1#2\r\n");
    ASSERT_TRUE(WriteWebcamList({}, m_path.c_str()));
    EXPECT_EQ(readBytes(), "");
    const std::vector<WebcamEntry> entries = read();
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(FindDefaultWebcam(entries), -1);
}

// The 1500-character label must come out whole, with nothing cut at any fixed buffer length.
TEST_F(ListFile, LongFieldsAreWrittenWhole)
{
    const std::string longLabel(1500, 'L');
    ASSERT_TRUE(WriteWebcamList({{" ", longLabel.c_str(), "0471", "0311"}}, m_path.c_str()));
    EXPECT_EQ(readBytes(), " " + longLabel + "#0471#0311\r\n");
}

// The same two records are written once with CRLF and once with LF and no final line end; both
// must read alike, and the ids stay text as written ("8b0" is not widened or converted).
TEST_F(ListFile, LfAndCrLfFilesReadAlikeAndTheLastLineNeedsNoLineEnd)
{
    writeBytes("*Salon#0471#0311\r\n Jardin#46d#8b0\r\n");
    const std::vector<WebcamEntry> withCrLf = read();
    writeBytes("*Salon#0471#0311\n Jardin#46d#8b0");
    const std::vector<WebcamEntry> withLf = read();

    ASSERT_EQ(withCrLf.size(), 2u);
    ASSERT_EQ(withLf.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(withLf[i].mark, withCrLf[i].mark);
        EXPECT_EQ(withLf[i].label, withCrLf[i].label);
        EXPECT_EQ(withLf[i].vendorId, withCrLf[i].vendorId);
        EXPECT_EQ(withLf[i].productId, withCrLf[i].productId);
    }
    EXPECT_EQ(withLf[1].productId, "8b0");
}

// The byte 0xE9 in the label and the "0x" prefix and upper case in the ids must survive a write
// and a read unchanged.
TEST_F(ListFile, ReadingBackWhatWasWrittenGivesTheSameRecords)
{
    const std::vector<WebcamEntry> written = {{"*", "Caf\xE9", "0471", "0311"}, {" ", "Two", "0x046D", "0x08B0"}};
    ASSERT_TRUE(WriteWebcamList(written, m_path.c_str()));
    const std::vector<WebcamEntry> entries = read();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].label, "Caf\xE9");
    EXPECT_EQ(entries[1].vendorId, "0x046D");
    EXPECT_EQ(entries[1].productId, "0x08B0");
}

TEST_F(ListFile, EveryRecordReadIsWrittenSoThatItReadsBackTheSame)
{
    // Hand-edited lines, "#" as the mark among them: a save must not change a
    // record, let alone make it grow at every save.
    const char* const files[] = {
        "#0471#0311\r\n",
        "##\r\n",
        "#Salon#0471#0311\r\n",
        "#\r\n#Salon\r\n",
        " Salon#0471\r\nSalon\r\n*A#B#0471#0311\r\n\r\r\n",
    };
    // Each file is read once and then saved and reread twice; the second round catches a record
    // that changes or grows only on a later save.
    for (const char* file : files) {
        SCOPED_TRACE(testing::PrintToString(std::string(file)));
        writeBytes(file);
        const std::vector<WebcamEntry> first = read();
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(WriteWebcamList(first, m_path.c_str()));
            const std::vector<WebcamEntry> again = read();
            ASSERT_EQ(again.size(), first.size());
            for (size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(again[i].mark, first[i].mark);
                EXPECT_EQ(again[i].label, first[i].label);
                EXPECT_EQ(again[i].vendorId, first[i].vendorId);
                EXPECT_EQ(again[i].productId, first[i].productId);
            }
        }
    }
    // A line marked with "#" is written back as it was read.
    writeBytes("#0471#0311\r\n##\r\n#Salon#0471#0311\r\n");
    // The records read are written straight back, and the bytes must equal the input, not just
    // read the same.
    ASSERT_TRUE(WriteWebcamList(read(), m_path.c_str()));
    EXPECT_EQ(readBytes(), "#0471#0311\r\n##\r\n#Salon#0471#0311\r\n");
}

// Both records at index 0 and 2 carry "*"; the later one, index 2, must be the default, not the
// first.
TEST_F(ListFile, TheLaterOfTwoMarkedRecordsIsTheDefault)
{
    writeBytes("*First#1#2\r\n Middle#3#4\r\n*Second#5#6\r\n Last#7#8\r\n");
    const std::vector<WebcamEntry> entries = read();
    ASSERT_EQ(FindDefaultWebcam(entries), 2);
    EXPECT_EQ(entries[2].label, "Second");
}

// The lone "\r\n" and "\n" lines give no record, and the 1504-character line (mark, 1499 'x',
// "#1#2") must stay one record, not split into pieces.
TEST_F(ListFile, EmptyLinesAreSkippedAndALongLineIsOneRecord)
{
    const std::string longLine = " " + std::string(1499, 'x') + "#1#2";
    writeBytes("\r\n*A#1#2\r\n\n" + longLine + "\r\n");
    const std::vector<WebcamEntry> entries = read();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].label, "A");
    EXPECT_EQ(entries[1].mark, " ");
    EXPECT_EQ(entries[1].label, std::string(1499, 'x').c_str());
    EXPECT_EQ(entries[1].vendorId, "1");
    EXPECT_EQ(entries[1].productId, "2");
}

// Varied text, so that any cut or any doubled piece shows.
std::string longText(size_t length, const std::string& word)
{
    // Appends the word, a running counter and a blank until the text is at least the requested
    // length, then cuts it. Example: longText(10, "ab") builds "ab0 ab1 ab2 " (12 characters) and
    // returns "ab0 ab1 ab".
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += word + std::to_string(i) + " ";
    return text.substr(0, length);
}

// Each case gives exact file bytes, the number of records and the default index expected; after
// reading, the records are written back and the bytes must match the input exactly.
TEST_F(ListFile, LongRecordsAreReadAndWrittenBackByteForByte)
{
    struct Case {
        const char* name;
        std::string bytes;
        size_t records;
        int defaultRecord;
    };
    // 1500 characters with 0xE9 bytes in them, so that a cut or repeat anywhere shows in the byte
    // comparison.
    const std::string label = longText(1500, "Cam\xE9ra ");
    const std::vector<Case> cases = {
        {"marked, 1500-character label", " Salon#046d#08b0\r\n*" + label + "#0471#0311\r\n", 2, 1},
        {"star as the 1024th character", "*Salon#046d#08b0\r\n " + std::string(1022, 'x') + "*X#0471#0308\r\n", 2, 0},
        {"1500-character ids", " Salon#" + longText(1500, "0x") + "#" + longText(1500, "08b") + "\r\n", 1, -1},
        {"three long records", "*" + label + "#1#2\r\n " + label + "#3#4\r\n " + label + "#5#6\r\n", 3, 0},
    };
    // In the second case the second line is a blank, 1022 'x' and then "*", so the star is its
    // 1024th character; it must stay inside that label, giving 2 records and default 0, not start
    // a marked record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.bytes);
        const std::vector<WebcamEntry> entries = read();
        EXPECT_EQ(entries.size(), c.records);
        EXPECT_EQ(FindDefaultWebcam(entries), c.defaultRecord);
        ASSERT_TRUE(WriteWebcamList(entries, m_path.c_str()));
        EXPECT_EQ(readBytes(), c.bytes);
    }
}

// The vector comes in with a stale record: a failed read must empty it, and must not create the
// file as a side effect.
TEST_F(ListFile, MissingFileCannotBeReadAndIsNotCreated)
{
    std::vector<WebcamEntry> entries = {{"*", "stale", "1", "2"}};
    EXPECT_FALSE(ReadWebcamList(entries, m_path.c_str()));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(ListFile, WhatIsNoPlainFileCannotBeRead)
{
    // For each special kind from kSpecialFiles, a non-regular file holding a valid record is made
    // at the list path; the read must still fail and empty the vector.
    for (SpecialFile kind : kSpecialFiles) {
        SCOPED_TRACE(describe(kind));
        ScopedSpecialFile special(m_path, kind, "*Piped#0471#0311\r\n");
        ASSERT_TRUE(special.made());
        std::vector<WebcamEntry> entries = {{"*", "stale", "1", "2"}};
        EXPECT_FALSE(ReadWebcamList(entries, m_path.c_str()));
        EXPECT_TRUE(entries.empty());
    }
}

TEST_F(ListFile, AFileLargerThanAnyListIsRefusedUnread)
{
    // Sparse: gigabytes made at once, a line of 2 GiB and more among them.
    for (long long size : {kLargestListFile + 1, 1LL << 31, (1LL << 32) + 1}) {
        SCOPED_TRACE(size);
        // Each file is made sparse at the given size with a valid record in it, and the read must
        // fail and leave no records.
        ASSERT_TRUE(writeSparseFile(m_path, size, "*Salon#0471#0311\r\n"));
        std::vector<WebcamEntry> entries = {{"*", "stale", "1", "2"}};
        ASSERT_FALSE(ReadWebcamList(entries, m_path.c_str())); // the first size read would stop it all
        EXPECT_TRUE(entries.empty());
    }
}

TEST_F(ListFile, WritingWhereNoFileCanBeMadeFails)
{
    // The parent directory does not exist, so the file cannot be created and the write must report
    // failure.
    const std::string path = m_dir + "/missing-directory/ListeWebCam.txt";
    EXPECT_FALSE(WriteWebcamList({{"*", "Salon", "0471", "0311"}}, path.c_str()));
}

TEST_F(ListFile, WritingIntoADeviceFails)
{
    // The records would be lost there while the save seemed to succeed.
    ASSERT_EQ(::symlink("/dev/null", m_path.c_str()), 0);
    // Tried both on the device itself and through the symlink to it, so that following the link
    // does not turn the device into a plain write target.
    for (const char* path : {"/dev/null", m_path.c_str()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(WriteWebcamList({{"*", "Salon", "0471", "0311"}}, path));
    }
}

// 3000 records, one marked "*" at index 1234 and each productId equal to its index in decimal, so
// any reordering, loss or doubling shows in the byte comparison.
TEST_F(ListFile, ManyRecordsAreWrittenInOrder)
{
    std::vector<WebcamEntry> entries;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string label = "Cam\xE9ra " + std::to_string(i);
        entries.push_back({i == 1234 ? "*" : " ", label.c_str(), "0471", std::to_string(i).c_str()});
        expected += (i == 1234 ? "*" : " ") + label + "#0471#" + std::to_string(i) + "\r\n";
    }
    ASSERT_TRUE(WriteWebcamList(entries, m_path.c_str()));
    EXPECT_EQ(readBytes(), expected);
}

// One scan case: the two id texts, the count of values ScanWebcamIds must report as assigned, and
// the vendor and product values expected afterwards.
struct IdScan {
    const char* vendorId;
    const char* productId;
    int scanned;
    unsigned int vendor;
    unsigned int product;
};

class ScanningIds : public testing::TestWithParam<IdScan> {};

TEST_P(ScanningIds, AssignsWhatScans)
{
    const IdScan& scan = GetParam();
    // Sentinel values: any output the scan does not assign must still hold 0xDEAD or 0xBEEF
    // afterwards.
    unsigned int vendor = 0xDEAD;
    unsigned int product = 0xBEEF;
    EXPECT_EQ(ScanWebcamIds({"*", "label", scan.vendorId, scan.productId}, vendor, product), scan.scanned);
    EXPECT_EQ(vendor, scan.vendor);
    EXPECT_EQ(product, scan.product);
}

// Ids are read as hex, with or without a "0x" or "0X" prefix, in either case, and leading blanks
// are skipped. Trailing junk after the vendor ("0471 ", "0471g") or an unreadable product gives 1,
// with only the vendor assigned. An empty or non-hex vendor gives 0, and then the product is not
// assigned either.
INSTANTIATE_TEST_SUITE_P(
    Ids, ScanningIds,
    testing::Values(IdScan{"0471", "0311", 2, 0x0471, 0x0311}, IdScan{"0x0471", "0X0311", 2, 0x0471, 0x0311},
                    IdScan{"08b0", "08B0", 2, 0x08B0, 0x08B0}, IdScan{" 46d", " 8b0", 2, 0x046D, 0x08B0},
                    IdScan{"0471 ", "0311", 1, 0x0471, 0xBEEF}, // the space stops before the comma
                    IdScan{"0471g", "0311", 1, 0x0471, 0xBEEF}, IdScan{"0471", "zz", 1, 0x0471, 0xBEEF},
                    IdScan{"", "0311", 0, 0xDEAD, 0xBEEF}, IdScan{"Salon", "0311", 0, 0xDEAD, 0xBEEF}));

} // namespace
