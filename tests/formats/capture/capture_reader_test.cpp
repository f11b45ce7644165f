// Reading a capture by its path: only regular files, never waited for and
// never changed; a capture of 4 GiB read from its header and trailer alone.

#include "formats/capture/CaptureReader.h"
#include "formats/capture/SerHeader.h"

#include "tests/formats/capture/CaptureFixtures.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fixture;

namespace {

// Writes files into a temporary folder for each test and checks what ReadCapture reports for them.
// It covers the status for empty, blank and missing paths, empty or foreign content, special files
// and a file that may not be opened; the SER, AVI and settings facts; and that neither the capture
// nor its settings file changes. The fixture gives each path in two forms: a native std::string
// for POSIX calls and file writes, and a CString as ReadCapture takes it. QTemporaryDir deletes
// the folder and its files when the fixture is destroyed.
class CaptureFile : public testing::Test {
protected:
    std::string nativePath(const char* name) const
    {
        return (m_dir.path() + u'/' + QString::fromLatin1(name)).toStdString();
    }
    CString path(const char* name) const
    {
        return CString::FromQString(m_dir.path() + u'/' + QString::fromLatin1(name));
    }
    void write(const char* name, const std::string& bytes) const { writeBytes(nativePath(name), bytes); }

    QTemporaryDir m_dir;
};

struct StatusCase {
    const char* name;
    const char* file; // written in the folder unless nullptr
    std::string bytes;
    const char* path; // the path read: a name in the folder, or as given when it begins with "!"
    CaptureStatus status;
};
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

// Content decides: an empty file, a 100-byte prefix of a SER header and an AVI with no main header
// are not captures.
const StatusCase kStatusCases[] = {
    {"EmptyPath", nullptr, "", "!", CaptureStatus::NoPath},
    {"BlankPath", nullptr, "", "! \t ", CaptureStatus::NoPath},
    {"Missing", nullptr, "", "absent.ser", CaptureStatus::Unreadable},
    {"EmptyFile", "empty.avi", "", "empty.avi", CaptureStatus::NotACapture},
    {"Text", "notes.avi", "Bonne nuit\r\n", "notes.avi", CaptureStatus::NotACapture},
    {"SerCutShort", "cut.ser", SerHeaderBytes{}.bytes().substr(0, 100), "cut.ser", CaptureStatus::NotACapture},
    {"AviWithoutMainHeader", "bare.avi", riff("AVI ", list("movi", "")), "bare.avi", CaptureStatus::NotACapture},
    {"Ser", "jupiter.ser", SerHeaderBytes{}.bytes(), "jupiter.ser", CaptureStatus::Read},
    // The name does not decide: the bytes do.
    {"SerNamedAvi", "jupiter.avi", SerHeaderBytes{}.bytes(), "jupiter.avi", CaptureStatus::Read},
    {"Avi", "mars.avi", riff("AVI ", list("hdrl", avih(40000, 10, 640, 480))), "mars.avi", CaptureStatus::Read},
};

class CaptureStatuses : public CaptureFile, public testing::WithParamInterface<StatusCase> {};

TEST_P(CaptureStatuses, SayWhyACaptureCannotBeRead)
{
    const StatusCase& c = GetParam();
    if (c.file)
        write(c.file, c.bytes);
    // The leading "!" is skipped by pointer, so "!" gives the empty path and "! \t " a blank one.
    const CString read = c.path[0] == '!' ? CString(c.path + 1) : path(c.path);
    EXPECT_EQ(ReadCapture(read).status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureStatuses, testing::ValuesIn(kStatusCases),
                         [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(CaptureFile, SomethingOtherThanAFileIsUnreadableAndNotWaitedFor)
{
    // Each kind is made in turn under a capture's name and holds a valid SER header, so only the
    // kind of file can make the read fail.
    for (SpecialFile kind : kSpecialFiles) {
        ScopedSpecialFile special(nativePath("jupiter.ser"), kind, SerHeaderBytes{}.bytes());
        ASSERT_TRUE(special.made()) << describe(kind);
        EXPECT_EQ(ReadCapture(path("jupiter.ser")).status, CaptureStatus::Unreadable) << describe(kind);
    }
}

TEST_F(CaptureFile, AFileThatCannotBeOpenedIsUnreadable)
{
    // Root bypasses permission bits, so the chmod below would not stop the open.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens every file";
    write("locked.ser", SerHeaderBytes{}.bytes());
    // Mode 0 removes every permission, so the open fails even though the bytes form a valid
    // header.
    ASSERT_EQ(::chmod(nativePath("locked.ser").c_str(), 0), 0);
    EXPECT_EQ(ReadCapture(path("locked.ser")).status, CaptureStatus::Unreadable);
}

TEST_F(CaptureFile, TheHeaderAndTheSettingsFileAreReadAndNothingIsChanged)
{
    write("jupiter.ser", SerHeaderBytes{}.bytes());
    // Shares the capture's base name and is read as its settings: the first line becomes the
    // program and Camera= the camera.
    write("jupiter.txt", "FireCapture v2.7\r\nCamera=ASI\r\n");
    struct stat before[2]{};
    ASSERT_EQ(::stat(nativePath("jupiter.ser").c_str(), &before[0]), 0);
    ASSERT_EQ(::stat(nativePath("jupiter.txt").c_str(), &before[1]), 0);

    const CaptureReading reading = ReadCapture(path("jupiter.ser"));
    ASSERT_EQ(reading.status, CaptureStatus::Read);
    ASSERT_TRUE(reading.facts.ser);
    EXPECT_FALSE(reading.facts.avi);
    EXPECT_EQ(reading.facts.ser->instrument, CString("ZWO ASI290MM"));
    ASSERT_TRUE(reading.facts.settings);
    EXPECT_EQ(describe(*reading.facts.settings), "program=FireCapture v2.7; camera=ASI");

    // Content and modification times to the nanosecond must match what was written, so any write
    // by the reader shows here.
    EXPECT_EQ(readBytes(nativePath("jupiter.ser")), SerHeaderBytes{}.bytes());
    EXPECT_EQ(readBytes(nativePath("jupiter.txt")), "FireCapture v2.7\r\nCamera=ASI\r\n");
    struct stat after[2]{};
    ASSERT_EQ(::stat(nativePath("jupiter.ser").c_str(), &after[0]), 0);
    ASSERT_EQ(::stat(nativePath("jupiter.txt").c_str(), &after[1]), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(after[i].st_mtim.tv_sec, before[i].st_mtim.tv_sec);
        EXPECT_EQ(after[i].st_mtim.tv_nsec, before[i].st_mtim.tv_nsec);
    }
}

// The form holds Windows-1252 text; the file system's names are UTF-8.
TEST_F(CaptureFile, APathWithAccentsIsFound)
{
    const QString full = m_dir.path() + QStringLiteral(u"/n\u00E9buleuse.avi");
    // encodeName gives the bytes the file system uses for the name.
    writeBytes(QFile::encodeName(full).toStdString(), riff("AVI ", list("hdrl", avih(40000, 10, 640, 480))));
    const CString shown = CString::FromQString(full);
    // FromQString must hold é as the single Windows-1252 byte 0xE9, so the file is found only if
    // that name is converted back to the file system's encoding.
    ASSERT_NE(shown.Find('\xE9'), -1);
    const CaptureReading reading = ReadCapture(shown);
    ASSERT_EQ(reading.status, CaptureStatus::Read);
    EXPECT_TRUE(reading.facts.avi);
}

// A SER file of 4 GiB of frames, sparse on disk: its trailer lies past the
// 4 GiB mark, and only the header and two stamps are read.
TEST_F(CaptureFile, AFourGibiByteCaptureIsReadFromItsHeaderAndTrailer)
{
    SerHeaderBytes header;
    header.width = 4096;
    header.height = 4096;
    header.frameCount = 256;
    // 4096 × 4096 × 256 = 2^32 frame bytes, so the stamps begin exactly 4 GiB past the header,
    // beyond any 32-bit offset.
    const std::uint64_t trailer = kSerHeaderSize + 4096ull * 4096ull * 256ull;
    const int fd = ::open(nativePath("big.ser").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string h = header.bytes();
    const std::string first = le64(std::uint64_t(ticks(2022, 7, 26, 20, 6, 48)));
    const std::string last = le64(std::uint64_t(ticks(2022, 7, 26, 20, 7, 13, 500)));
    // pwrite at these offsets leaves the gap unwritten, so the file is sparse; stamps are 8 bytes,
    // so the 256th lies at trailer + 255 × 8.
    const bool written = ::pwrite(fd, h.data(), h.size(), 0) == ssize_t(h.size()) &&
                         ::pwrite(fd, first.data(), 8, off_t(trailer)) == 8 &&
                         ::pwrite(fd, last.data(), 8, off_t(trailer + 255 * 8)) == 8;
    ::close(fd);
    // The descriptor is closed before this assertion, so a failed write does not leak it.
    ASSERT_TRUE(written);

    const CaptureReading reading = ReadCapture(path("big.ser"));
    ASSERT_EQ(reading.status, CaptureStatus::Read);
    ASSERT_TRUE(reading.facts.ser);
    EXPECT_EQ(reading.facts.ser->firstStamp, ticks(2022, 7, 26, 20, 6, 48));
    // The last stamp is 25.5 seconds after the first, so reading the wrong slot shows up.
    EXPECT_EQ(reading.facts.ser->lastStamp, ticks(2022, 7, 26, 20, 7, 13, 500));
}

} // namespace
