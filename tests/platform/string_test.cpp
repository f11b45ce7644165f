// CString: Windows-1252 bytes, buffers and the widget boundary.
#include "platform/core/String.h"
#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>

TEST(CString, LiteralsAreWindows1252Bytes)
{
    // The source literals hold UTF-8, yet each accented letter or euro sign becomes a single
    // Windows-1252 byte in the string.
    EXPECT_EQ(CString("é").str(), "\xE9");
    EXPECT_EQ(CString("€").str(), "\x80");
}

TEST(CString, EveryByteCrossesTheWidgetBoundaryUnchanged)
{
    std::string all;
    // Bytes 1 to 255; the zero byte is left out of this text.
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    const CString text(all);
    // Into a QString and back must give the same 255 bytes.
    EXPECT_EQ(CString::FromQString(text.toQString()).str(), all);
    EXPECT_EQ(CString("Télescope €").toQString(), QStringLiteral("Télescope €"));
}

TEST(CString, CharactersOutsideWindows1252AreRecognised)
{
    const QString french = QString::fromUtf16(u"Été – « ok » € œ");
    const QString saturnSign = QString::fromUtf16(u"Saturne \u2644");
    const QString omega = QString::fromUtf16(u"\u03A9");
    EXPECT_TRUE(cp1252::canEncode(french));
    // A planet symbol and a Greek capital omega lie outside Windows-1252, while the French text,
    // dash and guillemets included, all fits.
    EXPECT_FALSE(cp1252::canEncode(saturnSign));
    EXPECT_FALSE(cp1252::canEncode(omega));
}

TEST(CString, GetBufferGivesRoomAndKeepsTheText)
{
    CString text("Intérieur");
    char* room = text.GetBuffer(1024);
    EXPECT_EQ(text, "Intérieur");
    EXPECT_GE(text.GetAllocLength(), 1024);
    // An assignment that fits stays in the reserved room.
    text = "FL";
    // A shorter assignment reuses the reserved storage, so the pointer GetBuffer returned still
    // points at the text.
    EXPECT_EQ(text.c_str(), room);
    EXPECT_EQ(text, "FL");
}

TEST(CString, SubstringsClampTheirPositions)
{
    const CString s("Salon#0471");
    // A negative start is taken as 0 and a count past the end is cut; a start past the end or a
    // negative count gives an empty string.
    EXPECT_EQ(s.Mid(-3, 2), "Sa");
    EXPECT_EQ(s.Mid(6, 100), "0471");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Mid(2, -1), "");
    EXPECT_EQ(s.Left(100), "Salon#0471");
    EXPECT_EQ(s.Right(4), "0471");
}

TEST(CString, ReplaceChangesEveryOccurrence)
{
    CString s("a\nb\n\nc");
    // The count returned is the number of replacements: all three LFs, the two adjacent ones
    // included.
    EXPECT_EQ(s.Replace("\n", "\r\n"), 3);
    EXPECT_EQ(s, "a\r\nb\r\n\r\nc");
}

TEST(CString, FormatAndConcatenation)
{
    CString s;
    s.Format("Error while accessing device %d / %d\n", 1137, 785);
    EXPECT_EQ(s, "Error while accessing device 1137 / 785\n");
    EXPECT_EQ("Le fichier " + CString("x.txt") + "existe", "Le fichier x.txtexiste");
}

TEST(CString, MovingLeavesTheSourceEmptyAndKeepsReservedRoom)
{
    CString source("Newton 200");
    CString moved(std::move(source));
    EXPECT_EQ(moved, "Newton 200");
    EXPECT_TRUE(source.IsEmpty()); // NOLINT(bugprone-use-after-move): a moved-from string is empty
    EXPECT_STREQ(source.c_str(), "");

    // Room reserved for the camera library stays where it is.
    CString reserved;
    reserved.GetBuffer(1024);
    const char* room = reserved.c_str();
    reserved = CString("Automatique");
    EXPECT_EQ(reserved, "Automatique");
    // Assigning from a temporary keeps the reserved room rather than taking the temporary's
    // storage.
    EXPECT_EQ(reserved.c_str(), room);
    EXPECT_GE(reserved.GetAllocLength(), 1024);

    CString small("a");
    small = CString(std::string(100, 'x'));
    EXPECT_EQ(small.GetLength(), 100);
}

TEST(CString, AppendingStaysInPlaceAndMayTakeItsOwnText)
{
    CString s("ab");
    s += s;
    EXPECT_EQ(s, "abab");
    // c_str() + 1 is "bab", read from the string's own storage while it grows: "abab" + "bab"
    // gives "ababbab".
    s += s.c_str() + 1; // a piece of its own text
    EXPECT_EQ(s, "ababbab");
    s += '\0';
    s += CString("z");
    // The NUL character counts as one byte, so 7 + 1 + 1 gives 9.
    EXPECT_EQ(s.GetLength(), 9);
    EXPECT_EQ(s.view(), std::string_view("ababbab\0z", 9));

    // Room reserved beforehand is where the appended text goes.
    CString reserved("Manuel");
    reserved.GetBuffer(1024);
    const char* room = reserved.c_str();
    reserved += " (R:40%,B:60%)";
    EXPECT_EQ(reserved.c_str(), room);
    EXPECT_EQ(reserved, "Manuel (R:40%,B:60%)");

    // Built a piece at a time, with every growth of its room on the way.
    CString built;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        // Every third piece, starting at i = 0, ends with CR LF and the others with '#'.
        const std::string piece = std::to_string(i) + (i % 3 ? "#" : "\r\n");
        built += piece.c_str();
        expected += piece;
    }
    EXPECT_EQ(built.str(), expected);
    EXPECT_EQ(built.GetLength(), int(expected.size()));
}
