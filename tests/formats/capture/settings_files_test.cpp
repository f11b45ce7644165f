// The settings files beside a capture: FireCapture's and SharpCap's "Key=Value"
// files and oaCapture's "Label: value" file, each told by its first line.

#include "formats/capture/FactText.h"
#include "formats/capture/SettingsFiles.h"

#include "tests/formats/capture/CaptureFixtures.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Bytes of a settings file and the facts text expected, or nullptr when the parser should refuse
// the file.
struct SettingsCase {
    const char* name;
    std::string bytes;
    const char* facts; // nullptr: not a file of this kind
};
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

// An optional with no value is shown as "(not this kind)", the same text the cases use for
// nullptr.
std::string describeOrNone(const std::optional<SettingsFacts>& facts)
{
    return facts ? describe(*facts) : std::string("(not this kind)");
}

// Shared by the FireCapture, SharpCap and oaCapture suites; each passes its own parser's result to
// check.
class SettingsCases : public testing::TestWithParam<SettingsCase> {
protected:
    void check(const std::optional<SettingsFacts>& facts)
    {
        EXPECT_EQ(describeOrNone(facts), GetParam().facts ? GetParam().facts : "(not this kind)");
    }
};

// Names each instance after its case.
std::string caseName(const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; }

// ---------------------------------------------------------------- FireCapture

const std::string kFireCapture = "FireCapture v2.7  Settings\r\n"
                                 "------------------------------------\r\n"
                                 "Observer=Jean\r\n"
                                 "Camera=ZWO ASI290MM\r\n"
                                 "Profile=Jupiter\r\n"
                                 "Filter=Rouge\r\n"
                                 "Date=080619\r\n"
                                 "Date_format=ddMMyy\r\n"
                                 "Start=233959.875\r\n"
                                 "Mid=234014.890\r\n"
                                 "End=234029.900\r\n"
                                 "Start(UT)=213959.875\r\n"
                                 "Mid(UT)=214014.890\r\n"
                                 "End(UT)=214029.900\r\n"
                                 "Duration=30.025s\r\n"
                                 "Date_format=yyMMdd\r\n"
                                 "Frames captured=3000\r\n"
                                 "File type=SER\r\n"
                                 "Binning=no\r\n"
                                 "ROI=640x480\r\n"
                                 "FPS (avg.)=99.92\r\n"
                                 "Shutter=0.060ms\r\n"
                                 "Gain=298 (49%)\r\n"
                                 "Sensor temperature=27.0 C\r\n"
                                 "Bit depth=8\r\n";
// The date 080619 reads as 2019-06-08 through the first format, ddMMyy, not the later yyMMdd.
// Values become exact fractions: 99.92 fps is 2498/25, 30.025 s is 1201/40, 0.060 ms is 3/50000.
// "298 (49%)" gives both raw gain and percent. Of the UT times only the mid-point time of day is
// kept.
const char* const kFireCaptureFacts =
    "program=FireCapture v2.7; camera=ZWO ASI290MM; filter=Rouge; target=Jupiter; localStart=2019-06-08 "
    "23:39:59.875; localMid=2019-06-08 23:40:14.890; utcMid=21:40:14.890; frames=3000; fps=2498/25; "
    "duration=1201/40; exposure=3/50000; rawGain=298; gain%=49; temperature=27; width=640; height=480; depth=8";

class FireCaptureFile : public SettingsCases {};

// Returns none unless the first line starts, unindented, with FireCapture.
TEST_P(FireCaptureFile, GivesItsKeys) { check(ParseFireCaptureSettings(GetParam().bytes)); }

// Scope is telescope; -4.55 with a degree byte is -91/20; a start without a fraction shows .000.
// Byte 0x81 becomes "?" while 0xAB, 0xBB and 0xB0 stay. Malformed values are dropped. Start
// 23:59:50 to end 00:00:10.5 is 20.5 s, 41/2. A date with no format, or an impossible 31 June,
// gives no time.
INSTANTIATE_TEST_SUITE_P(
    Cases, FireCaptureFile,
    testing::Values(
        SettingsCase{"Whole", kFireCapture, kFireCaptureFacts},
        SettingsCase{"LineFeedsOnly",
                     "FireCapture v2.6\nCamera=QHY5III462C\nScope=C11 @ f/10\nShutter=12.5ms\nGain=300\n"
                     "Sensor temperature=-4.55\xB0"
                     "C\nDate=2019.06.08\nDate_format=yyyy.MM.dd\nStart=200648\n",
                     "program=FireCapture v2.6; camera=QHY5III462C; telescope=C11 @ f/10; localStart=2019-06-08 "
                     "20:06:48.000; exposure=1/80; rawGain=300; temperature=-91/20"},
        SettingsCase{"SecondsAndLatinText",
                     "FireCapture v2.7 Settings\r\nShutter=1.2s\r\nFilter=Baader \xAB"
                     "bleu\xBB 10\xB0\r\n"
                     "Camera=\tDMK 21 \x81\r\n",
                     "program=FireCapture v2.7; camera=DMK 21 ?; filter=Baader \xAB"
                     "bleu\xBB 10\xB0; exposure=6/5"},
        // Keys are matched exactly, case included, after trimming blanks.
        SettingsCase{"KeysAsWritten",
                     "FireCapture\r\n  Camera =  ASI462MC  \r\ncamera=Other\r\nFILTER=R\r\nFilter\r\n"
                     "Frames captured=3 000\r\nFPS (avg.)=1.2.3\r\nShutter=12\r\nGain=lots\r\nROI=640*480\r\n"
                     "Duration=30 min\r\nBit depth=8 bytes\r\nMid(UT)=25:00:00\r\n",
                     "program=FireCapture; camera=ASI462MC"},
        // Without a duration, the capture lasts from its start to its end,
        // past midnight too.
        SettingsCase{"PastMidnight", "FireCapture v2.7\r\nStart=235950.000\r\nEnd=000010.500\r\n",
                     "program=FireCapture v2.7; duration=41/2"},
        SettingsCase{"DateWithoutItsFormat", "FireCapture v2.7\r\nDate=080619\r\nStart=200648\r\n",
                     "program=FireCapture v2.7"},
        SettingsCase{"ImpossibleDate",
                     "FireCapture v2.7\r\nDate=310619\r\nDate_format=ddMMyy\r\nStart=200648\r\nMid=200700\r\n",
                     "program=FireCapture v2.7"},
        SettingsCase{"FirstLineOfAnotherProgram", "oaCapture 1.9\r\nCamera=ASI\r\n", nullptr},
        SettingsCase{"FirstLineIndented", " FireCapture v2.7\r\nCamera=ASI\r\n", nullptr},
        SettingsCase{"Empty", "", nullptr}),
    caseName);

// ---------------------------------------------------------------- SharpCap

const std::string kSharpCap = "\xEF\xBB\xBF[ZWO ASI290MM]\r\n"
                              "Debayer Preview=Off\r\n"
                              "Pan=0\r\n"
                              "Colour Space=MONO16\r\n"
                              "Capture Area=1936x1096\r\n"
                              "Temperature=27,45\r\n"
                              "Exposure=10,0000ms\r\n"
                              "Gain=300\r\n"
                              "Analogue Gain=150\r\n"
                              "FrameCount=3000\r\n"
                              "ActualFrameRate=99,93\r\n"
                              "StartCapture=2022-07-26T20:06:48.1234567Z\r\n"
                              "MidCapture=2022-07-26T20:07:03.5Z\r\n"
                              "EndCapture=2022-07-26T20:07:18.3734567Z\r\n"
                              "TimeZone=+2.00\r\n"
                              "SharpCapVersion=4.0.9268.0\r\n";

// The first line must be a bracketed camera name, optionally after one UTF-8 byte-order mark.
class SharpCapFile : public SettingsCases {};

// SharpCapVersion is appended to the program name when present.
TEST_P(SharpCapFile, GivesItsKeys) { check(ParseSharpCapSettings(GetParam().bytes)); }

// Commas and points both work as decimal signs: 27,45 is 549/20. Times need a trailing Z and keep
// milliseconds, so .1234567 shows .123. Duration is end minus start, 30.25 s or 121/4. Gain wins
// over Analogue Gain, which is used alone when Gain is absent. MONO16, RGB24 and RAW12 give depth
// and colour. TimeZone +2.00 is 120 minutes and -3.50 is -210. An end before the start gives no
// duration, and an unknown colour space, unitless exposure or a +25 offset is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharpCapFile,
    testing::Values(
        SettingsCase{"Whole", kSharpCap,
                     "program=SharpCap 4.0.9268.0; camera=ZWO ASI290MM; utcStart=2022-07-26 20:06:48.123Z; "
                     "utcMid=20:07:03.500; frames=3000; fps=9993/100; duration=121/4; exposure=1/100; "
                     "rawGain=300; temperature=549/20; width=1936; height=1096; depth=16; colour=mono; "
                     "utcOffset=120"},
        SettingsCase{"PointsAndAnalogueGain",
                     "[QHY5III462C]\nExposure=250.5us\nAnalogue Gain=150\nActualFrameRate=29.97\n"
                     "Colour Space=RGB24\nTimeZone=-3.50\n",
                     "program=SharpCap; camera=QHY5III462C; fps=2997/100; exposure=501/2000000; rawGain=150; "
                     "depth=8; colour=RGB; utcOffset=-210"},
        SettingsCase{"RawColourSpace", "[Cam]\r\nColour Space=RAW12\r\nExposure=1.5s\r\n",
                     "program=SharpCap; camera=Cam; exposure=3/2; depth=12"},
        // UTF-8 without a mark: a character Windows-1252 cannot hold is one "?".
        SettingsCase{"Utf8Text",
                     "[Cam\xC3\xA9ra \xE2\x98\x85 \xF0\x9F\x94\xAD \x65\xCC\x81]\r\nSharpCapVersion=4.1\r\n",
                     "program=SharpCap 4.1; camera=Cam\xE9ra ? ? \xE9"},
        SettingsCase{"OneByteText", "[Cam\xE9ra]\r\n", "program=SharpCap; camera=Cam\xE9ra"},
        SettingsCase{"TimesNotUtcOrTooFine",
                     "[Cam]\r\nStartCapture=2022-07-26T20:06:48\r\nMidCapture=2022-07-26T20:07:03.123456789Z\r\n"
                     "EndCapture=2022-07-26 20:07:18Z\r\nExposure=10\r\nTimeZone=+25.00\r\nColour Space=YUV\r\n",
                     "program=SharpCap; camera=Cam"},
        SettingsCase{"EndBeforeStart",
                     "[Cam]\r\nStartCapture=2022-07-26T20:06:48Z\r\nEndCapture=2022-07-26T20:06:47Z\r\n",
                     "program=SharpCap; camera=Cam; utcStart=2022-07-26 20:06:48.000Z"},
        SettingsCase{"NotBracketed", "ZWO ASI290MM\r\nExposure=10ms\r\n", nullptr},
        SettingsCase{"TwoMarks", "\xEF\xBB\xBF\xEF\xBB\xBF[ZWO ASI290MM]\r\n", nullptr},
        SettingsCase{"FireCaptureFile", kFireCapture, nullptr}),
    caseName);

// ---------------------------------------------------------------- oaCapture

class OaCaptureFile : public SettingsCases {};

// The first line must start with oaCapture; values follow "Label: ".
TEST_P(OaCaptureFile, GivesItsLabels) { check(ParseOaCaptureSettings(GetParam().bytes)); }

// A unit may sit in the label, as "(ms)" or a UTF-8 "(µs)", or after the value, as "250 us"; with
// neither, or an unknown "(min)", the exposure is dropped. Labels match exactly, so CAMERA is
// ignored. Time needs a space, not a T, and an empty target or negative frame count is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, OaCaptureFile,
    testing::Values(
        SettingsCase{"Whole",
                     "oaCapture 1.9.0\n"
                     "Camera: ZWO ASI120MC\n"
                     "Time: 2022-07-26 20:06:48\n"
                     "Target: Mars\n"
                     "Filter: IR 685\n"
                     "Frames captured: 1000\n"
                     "Frames per second (average): 29.97\n"
                     "Duration (seconds): 33.4\n"
                     "Image size: 1280 x 960\n"
                     "Gain: 50\n"
                     "Exposure (ms): 12.5\n",
                     "program=oaCapture 1.9.0; camera=ZWO ASI120MC; filter=IR 685; target=Mars; "
                     "localStart=2022-07-26 20:06:48.000; frames=1000; fps=2997/100; duration=167/5; "
                     "exposure=1/80; rawGain=50; width=1280; height=960"},
        SettingsCase{"UnitInTheValue", "oaCapture 1.8\nExposure: 250 us\n", "program=oaCapture 1.8; exposure=1/4000"},
        SettingsCase{"MicroSecondsInUtf8", "oaCapture 1.8\nExposure (\xC2\xB5s): 250\n",
                     "program=oaCapture 1.8; exposure=1/4000"},
        SettingsCase{"NoUnitAnywhere", "oaCapture 1.8\nExposure: 250\nExposure (min): 2\n", "program=oaCapture 1.8"},
        SettingsCase{"LabelsAsWritten",
                     "oaCapture\nCAMERA: X\nTime: 2022-07-26T20:06:48\nTarget:\nFrames captured: -4\n",
                     "program=oaCapture"},
        SettingsCase{"FireCaptureFile", kFireCapture, nullptr}),
    caseName);

// ---------------------------------------------------------------- values

struct SecondsCase {
    // The number with any unit written after it.
    const char* text;
    // Unit used only when the text carries none; empty means none was given.
    const char* unit;
    // Expected exact fraction of seconds as shown() writes it.
    const char* seconds; // nullptr: none
};
// Quotes both strings so blanks around the text are visible in a failure.
void PrintTo(const SecondsCase& c, std::ostream* out) { *out << '"' << c.text << "\" with \"" << c.unit << '"'; }

class Seconds : public testing::TestWithParam<SecondsCase> {};

TEST_P(Seconds, AreReadWithTheirUnitWhateverTheDecimalSign)
{
    // Gives an exact rational, so 0.060 ms comes out as 3/50000 with no floating-point error.
    const auto seconds = ParseSeconds(GetParam().text, GetParam().unit);
    EXPECT_EQ(seconds ? shown(*seconds) : "none", GetParam().seconds ? GetParam().seconds : "none");
}

// Blanks around the text are trimmed, and µs may be the single byte 0xB5. A unit in the text, like
// "2 h", is not replaced by the given unit. Digits are needed on both sides of a decimal sign, and
// negatives, unitless numbers, a very long count and a very fine one are refused.
INSTANTIATE_TEST_SUITE_P(Texts, Seconds,
                         testing::Values(SecondsCase{"0.060ms", "", "3/50000"}, SecondsCase{"12,5 ms", "", "1/80"},
                                         SecondsCase{"1.2s", "", "6/5"}, SecondsCase{"250\xB5s", "", "1/4000"},
                                         SecondsCase{"  30.025s ", "", "1201/40"}, SecondsCase{"30", "s", "30"},
                                         SecondsCase{"2", "ms", "1/500"}, SecondsCase{"2 h", "s", nullptr},
                                         SecondsCase{"-1ms", "", nullptr}, SecondsCase{"12", "", nullptr},
                                         SecondsCase{".5s", "", nullptr}, SecondsCase{"5.s", "", nullptr},
                                         SecondsCase{"1234567890123456789ms", "", nullptr},
                                         SecondsCase{"0.0000000000001us", "", nullptr}));

TEST(FactTexts, AreTrimmedAndKeepNoControlCharacter)
{
    // Blanks and tabs are trimmed from both ends.
    EXPECT_EQ(FactText(" \tC11\t "), CString("C11"));
    // CR, LF, DEL and 0x9D each become one "?", so a fact never breaks a line.
    EXPECT_EQ(FactText("a\rb\nc\x7F"
                       "d\x9D"),
              CString("a?b?c?d?"));
    // Bytes 0xE9 and 0x80 are kept as they are.
    EXPECT_EQ(FactText("Ros\xE9 \x80"), CString("Ros\xE9 \x80"));
    // Text that is all blank gives no fact at all, not an empty one.
    EXPECT_EQ(FactText(" \t "), std::nullopt);
}

// ---------------------------------------------------------------- the file beside the capture

class SettingsBeside : public testing::Test {
protected:
    // Joins the temporary folder and a file name into a native path string.
    std::string path(const char* name) const { return (m_dir.path() + u'/' + QString::fromUtf8(name)).toStdString(); }
    // Writes the bytes under that name, replacing any earlier file, as the tests that rewrite
    // jupiter.txt need.
    void write(const char* name, const std::string& bytes) const { writeBytes(path(name), bytes); }
    // Reads the settings found beside the capture, which need not exist itself.
    std::string found(const char* capture = "jupiter.ser") const
    {
        return describeOrNone(ReadSettingsBeside(path(capture)));
    }

    // Each test gets its own folder, removed when the fixture is destroyed, so files from one test
    // never reach another.
    QTemporaryDir m_dir;
};

TEST_F(SettingsBeside, AreLookedForUnderTheCapturesNameWithoutItsLastExtension)
{
    // Only the last extension is dropped, so jupiter.run1.ser looks for jupiter.run1.txt first,
    // then the SharpCap name.
    const auto candidates = SettingsFilesBeside("/data/2022-07-26/jupiter.run1.ser");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].nativePath, "/data/2022-07-26/jupiter.run1.txt");
    EXPECT_FALSE(candidates[0].sharpCap);
    EXPECT_EQ(candidates[1].nativePath, "/data/2022-07-26/jupiter.run1.CameraSettings.txt");
    EXPECT_TRUE(candidates[1].sharpCap);
    // A dot in a folder name is not an extension, so a capture without one just gains .txt.
    EXPECT_EQ(SettingsFilesBeside("/data/v1.2/capture")[0].nativePath, "/data/v1.2/capture.txt");
    // A name that is only a leading dot and extension keeps it whole: .avi becomes .avi.txt.
    EXPECT_EQ(SettingsFilesBeside("/data/.avi")[0].nativePath, "/data/.avi.txt");
}

TEST_F(SettingsBeside, FireCaptureAndOaCaptureFilesAreTheCapturesTextFile)
{
    // With both files present, the plain text file is read and the SharpCap file is ignored.
    write("jupiter.txt", "FireCapture v2.7\r\nCamera=A\r\n");
    write("jupiter.CameraSettings.txt", "[B]\r\n");
    EXPECT_EQ(found(), "program=FireCapture v2.7; camera=A");
    // Rewriting the same file as oaCapture shows the text file may be either kind.
    write("jupiter.txt", "oaCapture 1.9\nCamera: C\n");
    EXPECT_EQ(found(), "program=oaCapture 1.9; camera=C");
}

TEST_F(SettingsBeside, AnotherTextFileLeavesTheSharpCapFile)
{
    // A text file of no known kind does not stop the search; the SharpCap file is read next.
    write("jupiter.txt", "Notes de la soirée\r\n");
    write("jupiter.CameraSettings.txt", "[B]\r\nFrameCount=12\r\n");
    EXPECT_EQ(found(), "program=SharpCap; camera=B; frames=12");
}

TEST_F(SettingsBeside, EachNameTakesItsOwnKindOnly)
{
    // Each file is tried only as its own kind, so swapped contents give nothing.
    write("jupiter.txt", "[B]\r\n");
    write("jupiter.CameraSettings.txt", "FireCapture v2.7\r\nCamera=A\r\n");
    EXPECT_EQ(found(), "(not this kind)");
}

TEST_F(SettingsBeside, AFileOverOneMiBIsPassedOver)
{
    const std::string head = "FireCapture v2.7\r\nCamera=A\r\n";
    // A file of exactly kLargestSettingsFile bytes is still read.
    write("jupiter.txt", head + std::string(kLargestSettingsFile - head.size(), '\n'));
    EXPECT_EQ(found(), "program=FireCapture v2.7; camera=A");
    // One byte more and the file is skipped; with no SharpCap file beside it, nothing is found.
    write("jupiter.txt", head + std::string(kLargestSettingsFile - head.size() + 1, '\n'));
    EXPECT_EQ(found(), "(not this kind)");
}

TEST_F(SettingsBeside, SomethingOtherThanAFileIsPassedOverWithoutWaiting)
{
    write("jupiter.CameraSettings.txt", "[B]\r\n");
    // Each special file at the text file's name holds FireCapture text, but must be skipped so the
    // SharpCap file is read; reading it and waiting for data would stall the test.
    for (SpecialFile kind : kSpecialFiles) {
        ScopedSpecialFile special(path("jupiter.txt"), kind, "FireCapture v2.7\r\nCamera=Piped\r\n");
        ASSERT_TRUE(special.made()) << describe(kind);
        EXPECT_EQ(found(), "program=SharpCap; camera=B") << describe(kind);
    }
}

// With no settings file beside the capture, the result is none.
TEST_F(SettingsBeside, NoneIsNone) { EXPECT_EQ(found(), "(not this kind)"); }

} // namespace
