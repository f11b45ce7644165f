// What a capture's files give the observation form: which fact fills which
// field, from the first source that gives it, and the comment's "Capture : "
// line for the facts that have no field.

#include "noctilog/capture/CaptureFields.h"

#include "formats/capture/CaptureTime.h"
#include "noctilog/res/Texts.h"

#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

// Turns an optional date into "YYYY-MM-DD hh:mm:ss", or "none", so that expectations and failure
// output are plain strings.
std::string shown(const std::optional<COleDateTime>& t)
{
    if (!t)
        return "none";
    // 19 characters plus the terminator fit in 32.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t->GetYear(), t->GetMonth(), t->GetDay(),
                  t->GetHour(), t->GetMinute(), t->GetSecond());
    return text;
}

// Builds SER ticks: 100 ns units counted from 0001-01-01. One millisecond is 10000 ticks, so one
// second is 10,000,000.
SerTicks ticks(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    // days is 64-bit, so the whole product is too. A 2022 date gives about 6.4e17, which an int
    // would overflow.
    const std::int64_t days = QDate(1, 1, 1).daysTo(QDate(year, month, day));
    return ((days * 86400 + hour * 3600 + minute * 60 + second) * 1000 + ms) * 10000;
}

// A wall-clock time with no zone, as the local start and the AVI digitised time are given.
ClockTime clock(int y, int mo, int d, int h, int mi, int s) { return ClockTime{QDate(y, mo, d), QTime(h, mi, s)}; }

// An instant in UTC, for the settings file's UTC start.
QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// ---------------------------------------------------------------- date and time

struct StartCase {
    // Label used both for the test name and by PrintTo.
    const char* name;
    CaptureFacts facts;
    // Expected value in shown's format, in Paris time.
    const char* start;
};
// Prints the label instead of the bytes of the facts when a case fails.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// The three sources in the order CaptureFacts takes them: SER header, AVI header, settings file.
// Any of them may be absent.
CaptureFacts facts(std::optional<SerFacts> ser, std::optional<AviFacts> avi, std::optional<SettingsFacts> settings)
{
    return CaptureFacts{std::move(ser), std::move(avi), std::move(settings)};
}

SettingsFacts settingsWith(std::optional<ClockTime> local, std::optional<QDateTime> utcStart)
{
    SettingsFacts s;
    s.localStart = local;
    s.utcStart = utcStart;
    return s;
}

SerFacts serWith(std::optional<SerTicks> local, std::optional<SerTicks> utcStart)
{
    SerFacts s;
    s.localStart = local;
    s.utcStart = utcStart;
    return s;
}

AviFacts aviWith(std::optional<ClockTime> digitized)
{
    AviFacts a;
    a.digitized = digitized;
    return a;
}

// In Paris (TZ=Europe/Paris).
const StartCase kStartCases[] = {
    {"SettingsLocalFirst",
     facts(serWith(ticks(2022, 7, 26, 22, 0, 0), ticks(2022, 7, 26, 20, 0, 0)), std::nullopt,
           settingsWith(clock(2022, 7, 26, 22, 6, 48), utc(2022, 7, 26, 20, 6, 48))),
     "2022-07-26 22:06:48"},
    {"SerLocalBeforeAnyUtc",
     facts(serWith(ticks(2022, 7, 26, 22, 0, 0, 900), ticks(2022, 7, 26, 19, 0, 0)), std::nullopt,
           settingsWith(std::nullopt, utc(2022, 7, 26, 20, 6, 48))),
     "2022-07-26 22:00:00"},
    {"SerUtcInLocalTime", facts(serWith(std::nullopt, ticks(2022, 7, 26, 20, 6, 48)), std::nullopt, std::nullopt),
     "2022-07-26 22:06:48"},
    // A summer capture after 22:00 UTC began on the next day in Paris.
    {"SerUtcPastMidnight", facts(serWith(std::nullopt, ticks(2022, 7, 26, 22, 30, 5)), std::nullopt, std::nullopt),
     "2022-07-27 00:30:05"},
    {"SettingsUtcPastMidnight",
     facts(std::nullopt, std::nullopt, settingsWith(std::nullopt, utc(2022, 12, 31, 23, 15, 0))),
     "2023-01-01 00:15:00"},
    // The night the clocks go back, 02:30 comes twice: UTC tells which.
    {"SummerTimeEnding", facts(serWith(std::nullopt, ticks(2022, 10, 30, 0, 30, 0)), std::nullopt, std::nullopt),
     "2022-10-30 02:30:00"},
    {"WinterTimeBegun", facts(serWith(std::nullopt, ticks(2022, 10, 30, 1, 30, 0)), std::nullopt, std::nullopt),
     "2022-10-30 02:30:00"},
    {"SummerTimeBegun", facts(serWith(std::nullopt, ticks(2022, 3, 27, 1, 0, 0)), std::nullopt, std::nullopt),
     "2022-03-27 03:00:00"},
    {"AviDateLast", facts(std::nullopt, aviWith(clock(2022, 7, 26, 20, 6, 48)), settingsWith(std::nullopt, {})),
     "2022-07-26 20:06:48"},
    // A time the date field cannot show is no value: the next source counts.
    {"DateBeforeTheField",
     facts(serWith(ticks(1700, 1, 1, 0, 0, 0), ticks(2022, 7, 26, 20, 6, 48)), std::nullopt, std::nullopt),
     "2022-07-26 22:06:48"},
    {"NoTimeAnywhere", facts(SerFacts{}, std::nullopt, SettingsFacts{}), "none"},
};

class CaptureStart : public testing::TestWithParam<StartCase> {};

// Traced order: the settings file's local start comes first, then the SER local start (its 900 ms
// are dropped, not rounded), then the UTC starts converted to local time, with the AVI digitised
// time last and taken as it stands. A time the field cannot hold, such as 1700, is skipped in
// favour of the next source.
TEST_P(CaptureStart, IsTheFirstSourcesInTheComputersLocalTime)
{
    // Sets the zone for this test only; Paris is UTC+2 in summer and UTC+1 in winter. So 20:06:48
    // UTC shows as 22:06:48, 01:30 UTC on 30 October as 02:30, and 01:00 UTC on 27 March as 03:00.
    const ScopedTimeZone paris("Europe/Paris");
    EXPECT_EQ(shown(CaptureStartOf(GetParam().facts)), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Sources, CaptureStart, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The facts are built before the zone changes, so only CaptureStartOf reads it. 02:00 UTC in New
// York's summer time (UTC−4) is 22:00 on the day before.
TEST(CaptureStartElsewhere, FollowsTheSystemZone)
{
    const CaptureFacts f = facts(serWith(std::nullopt, ticks(2022, 7, 27, 2, 0, 0)), std::nullopt, std::nullopt);
    const ScopedTimeZone newYork("America/New_York");
    EXPECT_EQ(shown(CaptureStartOf(f)), "2022-07-26 22:00:00");
}

// ---------------------------------------------------------------- frames per second

struct RateCase {
    // Label for the test name and PrintTo.
    const char* name;
    CaptureFacts facts;
    // std::nullopt when no source gives a usable rate.
    std::optional<int> rate;
};
void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

// A settings file with only the three facts a rate can come from: frames per second, frame count
// and duration.
SettingsFacts settingsRate(std::optional<Ratio> fps, std::optional<std::int64_t> frames, std::optional<Ratio> duration)
{
    SettingsFacts s;
    s.framesPerSecond = fps;
    s.frames = frames;
    s.duration = duration;
    return s;
}

// A SER header with its frame count and the first and last frame stamps of its trailer.
SerFacts serStamps(std::int32_t frames, SerTicks first, SerTicks last)
{
    SerFacts s;
    s.frameCount = frames;
    s.firstStamp = first;
    s.lastStamp = last;
    return s;
}

// An AVI with the stream's rate and the main header's microseconds per frame.
AviFacts aviRate(std::optional<Ratio> stream, std::optional<std::uint32_t> microSeconds)
{
    AviFacts a;
    a.streamRate = stream;
    a.microSecondsPerFrame = microSeconds;
    return a;
}

// The start shared by the rate cases and by serOf's stamps.
const SerTicks kStart = ticks(2022, 7, 26, 20, 6, 48);

const RateCase kRateCases[] = {
    {"SettingsAverageFirst",
     facts(serStamps(3000, kStart, kStart + 300 * kTicksPerSecond), std::nullopt,
           settingsRate(Ratio{9992, 100}, 3000, Ratio{30025, 1000})),
     100},
    {"FramesOverDuration", facts(std::nullopt, std::nullopt, settingsRate(std::nullopt, 3000, Ratio{30025, 1000})),
     100},
    {"HeaderFramesOverSettingsDuration",
     facts(serStamps(1500, kStart, kStart), std::nullopt, settingsRate(std::nullopt, std::nullopt, Ratio{60, 1})), 25},
    // 2999 intervals in 29.99 s: exactly 100 frames a second.
    {"SerTrailer", facts(serStamps(3000, kStart, kStart + 2999 * kTicksPerSecond / 100), std::nullopt, std::nullopt),
     100},
    {"SerTrailerOfOneFrame", facts(serStamps(1, kStart, kStart), std::nullopt, std::nullopt), std::nullopt},
    {"SerTrailerWithoutTime", facts(serStamps(3000, kStart, kStart), std::nullopt, std::nullopt), std::nullopt},
    {"AviStreamRate", facts(std::nullopt, aviRate(Ratio{30000, 1001}, 40000), std::nullopt), 30},
    {"AviMainHeader", facts(std::nullopt, aviRate(std::nullopt, 66666), std::nullopt), 15},
    {"HalvesRoundUp", facts(std::nullopt, aviRate(Ratio{25, 2}, std::nullopt), std::nullopt), 13},
    {"BelowOneHalf", facts(std::nullopt, aviRate(Ratio{2, 5}, std::nullopt), std::nullopt), 0},
    // Beyond the field's range, a source gives no value; the next may.
    {"BeyondTheRange", facts(std::nullopt, aviRate(Ratio{10005, 10}, 40000), std::nullopt), 25},
    {"OnlyBeyondTheRange", facts(std::nullopt, aviRate(Ratio{1001, 1}, 999), std::nullopt), std::nullopt},
    {"ZeroIsNoRate", facts(std::nullopt, std::nullopt, settingsRate(Ratio{0, 100}, 0, Ratio{30, 1})), std::nullopt},
    {"NoRate", facts(SerFacts{}, std::nullopt, SettingsFacts{}), std::nullopt},
};

class FramesPerSecond : public testing::TestWithParam<RateCase> {};

// Compares the optional int as a whole, so 0 and "no rate" are told apart.
TEST_P(FramesPerSecond, IsTheFirstSourcesRoundedWithinTheFieldsRange)
{
    EXPECT_EQ(FramesPerSecondOf(GetParam().facts), GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(Sources, FramesPerSecond, testing::ValuesIn(kRateCases),
                         [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- shutter speed

struct ShutterCase {
    // Exposure in seconds, as a fraction.
    Ratio seconds;
    // Text expected from ShutterSpeedOf.
    const char* text; // nullptr: none
};
// Prints the fraction instead of the struct's bytes.
void PrintTo(const ShutterCase& c, std::ostream* out) { *out << c.seconds.numerator << "/" << c.seconds.denominator; }

class ShutterSpeed : public testing::TestWithParam<ShutterCase> {};

// Both sides are turned into std::string, with "none" standing for no value, so one comparison
// covers both outcomes.
TEST_P(ShutterSpeed, IsWrittenAsTheVideoNodeRuleWritesIt)
{
    const auto text = ShutterSpeedOf(GetParam().seconds);
    EXPECT_EQ(text ? text->str() : "none", GetParam().text ? GetParam().text : "none");
}

// Traced: 60 µs gives 1e6/60 = 16666.7, shown as 1/16667. 0.4 s gives 1/2.5, shown as 1/3.
// Anything under one second, even 0.9999 s, stays a fraction. From one second up it becomes whole
// seconds: 1.2 gives "1 s", 1.5 gives "2 s". Zero gives no text.
INSTANTIATE_TEST_SUITE_P(Exposures, ShutterSpeed,
                         testing::Values(ShutterCase{{60, 1000000}, "1/16667"}, ShutterCase{{125, 10000}, "1/80"},
                                         ShutterCase{{1, 100}, "1/100"}, ShutterCase{{2, 5}, "1/3"},
                                         ShutterCase{{9999, 10000}, "1/1"}, ShutterCase{{1, 1}, "1 s"},
                                         ShutterCase{{12, 10}, "1 s"}, ShutterCase{{15, 10}, "2 s"},
                                         ShutterCase{{30, 1}, "30 s"}, ShutterCase{{0, 1}, nullptr}));

// ---------------------------------------------------------------- the comment's line

SettingsFacts fireCapture()
{
    // A settings file giving every fact. Shared by the note cases and the form tests, which
    // override parts of it.
    SettingsFacts s;
    s.program = "FireCapture v2.7";
    s.camera = CString("ZWO ASI290MM");
    s.filter = CString("Rouge");
    s.target = CString("Jupiter");
    s.localStart = clock(2022, 7, 26, 22, 6, 48);
    // Shown in the note as 20:07:03: the 900 ms are dropped, not rounded.
    s.utcMid = QTime(20, 7, 3, 900);
    s.frames = 3000;
    s.framesPerSecond = Ratio{9992, 100};
    s.duration = Ratio{30025, 1000};
    s.exposure = Ratio{60, 1000000};
    // Absent from this file's note, because the percentage is given too and fills the gain field.
    s.rawGain = 298;
    s.gainPercent = 49;
    // 270/10 is 27.0, written "27,0" with the French decimal comma.
    s.sensorTemperature = Ratio{270, 10};
    s.width = 640;
    s.height = 480;
    s.bitDepth = 8;
    return s;
}

// A SER header whose frames, size, depth and colour beat the settings file's in the note, and
// whose stamps give the middle time when no settings file does.
SerFacts serOf(std::int32_t colourId, const char* colour, std::int32_t depth)
{
    SerFacts s;
    s.colourId = colourId;
    s.colour = CString(colour);
    s.width = 1936;
    s.height = 1096;
    s.pixelDepth = depth;
    s.frameCount = 2000;
    s.instrument = CString("QHY5III462C");
    s.telescope = CString("C11");
    s.firstStamp = kStart;
    // The stamps span 40.5 s, so the middle is 20.25 s after 20:06:48. The note shows it without
    // the fraction.
    s.lastStamp = kStart + 40 * kTicksPerSecond + 5000000; // the middle: 20:07:08.25
    return s;
}

struct NoteCase {
    // Label for the test name and PrintTo.
    const char* name;
    CaptureFacts facts;
    // The expected line, in the program's single-byte text; an empty string means no note.
    const char* line;
};
// Prints the label instead of the facts.
void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name; }

// Takes s by value, applies the change and returns the copy. A capture-less lambda converts to the
// function pointer, so a case can set a few fields inline.
SettingsFacts with(SettingsFacts s, void (*change)(SettingsFacts&))
{
    change(s);
    return s;
}

// avih is the main header's count and dmlh the OpenDML count. Size 640x480 is fixed so the line
// always has a size.
AviFacts aviFrames(std::uint32_t avih, std::optional<std::uint32_t> dmlh)
{
    AviFacts a;
    a.totalFrames = avih;
    a.allFrames = dmlh;
    a.width = 640;
    a.height = 480;
    return a;
}

// Traced: the SER header's 2000 frames, size and 12 bits RGGB replace the settings file's, but the
// middle time comes from the settings file (20:07:03, not 20:07:08). The SER alone gives no
// duration. 0.05 s prints "0,1 s" and -5.05 prints "-5,1". The frame count is taken from OpenDML
// first, then the settings file, then the main header. One frame is written "1 image".
const NoteCase kNoteCases[] = {
    {"FireCapture", facts(std::nullopt, std::nullopt, fireCapture()),
     "Capture : 3000 images, 30,0 s, 640x480, 8 bits, capteur 27,0 \xB0"
     "C, milieu 20:07:03 TU, FireCapture v2.7"},
    // The file's own frames, size and samples come from its header.
    {"SerWithFireCapture", facts(serOf(8, "RGGB", 12), std::nullopt, fireCapture()),
     "Capture : 2000 images, 30,0 s, 1936x1096, 12 bits RGGB, capteur 27,0 \xB0"
     "C, milieu 20:07:03 TU, "
     "FireCapture v2.7"},
    {"SerAlone", facts(serOf(100, "RGB", 8), std::nullopt, std::nullopt),
     "Capture : 2000 images, 1936x1096, 8 bits RGB, milieu 20:07:08 TU"},
    {"RawGainAndNegativeTemperature",
     facts(std::nullopt, std::nullopt,
           with(SettingsFacts{},
                [](SettingsFacts& s) {
                    s.program = "SharpCap 4.0";
                    s.rawGain = 300;
                    s.sensorTemperature = Ratio{-505, 100};
                    s.colour = CString("mono");
                    s.duration = Ratio{5, 100};
                })),
     "Capture : 0,1 s, mono, gain 300, capteur -5,1 \xB0"
     "C, SharpCap 4.0"},
    {"OneFrame", facts(std::nullopt, aviFrames(1, std::nullopt), std::nullopt), "Capture : 1 image, 640x480"},
    // An OpenDML count holds every segment; the main header only the first.
    {"OpenDmlFramesFirst",
     facts(std::nullopt, aviFrames(9000, 27000), with(SettingsFacts{}, [](SettingsFacts& s) { s.frames = 26999; })),
     "Capture : 27000 images, 640x480"},
    {"SettingsFramesBeforeTheMainHeader",
     facts(std::nullopt, aviFrames(9000, std::nullopt),
           with(SettingsFacts{}, [](SettingsFacts& s) { s.frames = 26999; })),
     "Capture : 26999 images, 640x480"},
    {"NoFact", facts(std::nullopt, std::nullopt, SettingsFacts{}), ""},
};

class CaptureNote : public testing::TestWithParam<NoteCase> {};

TEST_P(CaptureNote, TellsTheFactsWithoutAFieldInTheirOrder)
{
    // Compared as CString, so the exact bytes of the line count.
    EXPECT_EQ(CaptureNoteLine(GetParam().facts), CString(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Facts, CaptureNote, testing::ValuesIn(kNoteCases),
                         [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

struct CommentCase {
    // The comment already in the form.
    const char* comment;
    // The comment after the note "Capture : 3 images" is merged in.
    const char* result;
};
// Prints the comment, quoted, so spaces are visible.
void PrintTo(const CommentCase& c, std::ostream* out) { *out << '"' << c.comment << '"'; }

class CommentLine : public testing::TestWithParam<CommentCase> {};

TEST_P(CommentLine, ReplacesTheLineOfAFormerReadingOrComesLast)
{
    // Traced: only a line beginning exactly with "Capture : " is replaced, and only the first such
    // line. Otherwise the note is added after "\r\n", reusing a trailing one. "\n" separators are
    // kept as they are. An empty comment becomes the note alone.
    EXPECT_EQ(CommentWithCaptureNote(GetParam().comment, "Capture : 3 images"), CString(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(Comments, CommentLine,
                         testing::Values(CommentCase{"", "Capture : 3 images"},
                                         CommentCase{"Bonne nuit", "Bonne nuit\r\nCapture : 3 images"},
                                         CommentCase{"Bonne nuit\r\n", "Bonne nuit\r\nCapture : 3 images"},
                                         CommentCase{"Capture : 2 images, 640x480", "Capture : 3 images"},
                                         CommentCase{"Bonne nuit\r\nCapture : 2 images\r\nSeeing 6",
                                                     "Bonne nuit\r\nCapture : 3 images\r\nSeeing 6"},
                                         CommentCase{"a\r\nCapture : 2 images", "a\r\nCapture : 3 images"},
                                         CommentCase{"Capture : 1\r\nCapture : 2", "Capture : 3 images\r\nCapture : 2"},
                                         CommentCase{"a\nCapture : 2 images\nb", "a\nCapture : 3 images\nb"},
                                         CommentCase{" Capture : 2", " Capture : 2\r\nCapture : 3 images"},
                                         CommentCase{"Capture: 2", "Capture: 2\r\nCapture : 3 images"},
                                         CommentCase{"Vu la Capture : 2", "Vu la Capture : 2\r\nCapture : 3 images"}));

// ---------------------------------------------------------------- the form's fields

TEST(CaptureFormValues, FillOnlyTheFieldsTheFilesGiveAValue)
{
    // The start is shown in the computer's zone, so the zone is fixed for the date and time
    // checks.
    const ScopedTimeZone paris("Europe/Paris");
    ObservationValues form;
    form.title = "Saturne";
    form.comment = "Bonne nuit";
    form.webcam = "Cam1";
    form.gain = 60;
    form.brightness = 42;
    // A copy taken before any change, to prove later which fields stayed untouched.
    const ObservationValues before = form;

    // Both date and time hold the whole settings-file start. 99.92 rounds to 100, and the 60 µs
    // exposure gives 1/16667. The gain is the 49 percent, not the raw 298. The note uses the SER's
    // 2000 frames and 8 bits mono, and goes after the existing comment with "\r\n".
    const CaptureFormValues values = CaptureFormValuesOf(facts(serOf(0, "mono", 8), std::nullopt, fireCapture()), form);
    EXPECT_EQ(shown(values.date), "2022-07-26 22:06:48");
    EXPECT_EQ(shown(values.time), "2022-07-26 22:06:48");
    EXPECT_EQ(values.framesPerSecond, 100);
    EXPECT_EQ(values.shutterSpeed, CString("1/16667"));
    EXPECT_EQ(values.gain, 49);
    EXPECT_EQ(values.webcam, CString("ZWO ASI290MM")); // the settings file's camera before the SER Instrument
    EXPECT_EQ(values.telescope, CString("C11"));       // the SER Telescope
    EXPECT_EQ(values.filter, CString("Rouge"));
    EXPECT_EQ(values.title, std::nullopt); // the title was not empty
    EXPECT_EQ(values.comment, CString("Bonne nuit\r\nCapture : 2000 images, 30,0 s, 1936x1096, 8 bits mono, "
                                      "capteur 27,0 \xB0"
                                      "C, milieu 20:07:03 TU, FireCapture v2.7"));

    // Only the fields that hold a value are written into the form; the rest keep what they had.
    ApplyCaptureFormValues(values, form);
    EXPECT_EQ(form.webcam, CString("ZWO ASI290MM"));
    EXPECT_EQ(form.gain, 49);
    EXPECT_EQ(form.title, before.title);
    EXPECT_EQ(form.brightness, before.brightness);
    EXPECT_EQ(form.eyepiece, before.eyepiece);
    EXPECT_EQ(form.aviFile, before.aviFile);
}

TEST(CaptureFormValues, TakeTheTargetAsTitleOnlyForAnEmptyTitle)
{
    // A title of spaces counts as empty, so both take the settings file's target.
    for (const char* title : {"", "  "}) {
        ObservationValues form;
        form.title = title;
        EXPECT_EQ(CaptureFormValuesOf(facts(std::nullopt, std::nullopt, fireCapture()), form).title, CString("Jupiter"))
            << '"' << title << '"';
    }
}

TEST(CaptureFormValues, TakeTheSerHeadersCameraAndTheSettingsFilesTelescopeWhenTheOtherHasNone)
{
    // With no SER telescope, the settings file's telescope is used. With no settings camera, the
    // SER instrument fills the webcam field.
    SerFacts ser = serOf(0, "mono", 8);
    ser.telescope.reset();
    SettingsFacts settings;
    settings.telescope = CString("Newton 200");
    const CaptureFormValues values = CaptureFormValuesOf(facts(ser, std::nullopt, settings), ObservationValues{});
    EXPECT_EQ(values.webcam, CString("QHY5III462C"));
    EXPECT_EQ(values.telescope, CString("Newton 200"));
}

TEST(CaptureFormValues, LeaveARawGainToTheComment)
{
    SettingsFacts settings;
    settings.rawGain = 300;
    // A raw gain is not a percentage, so it leaves the gain field empty and appears only in the
    // note.
    const CaptureFormValues values = CaptureFormValuesOf(facts(std::nullopt, std::nullopt, settings), {});
    EXPECT_EQ(values.gain, std::nullopt);
    EXPECT_EQ(values.comment, CString("Capture : gain 300"));
}

TEST(CaptureFormValues, AreEmptyWhenTheFilesGiveNothing)
{
    // A SER header or AVI with no facts gives no value for any field, and no note either.
    EXPECT_TRUE(CaptureFormValuesOf(facts(SerFacts{}, std::nullopt, SettingsFacts{}), {}).empty());
    EXPECT_TRUE(CaptureFormValuesOf(facts(std::nullopt, AviFacts{}, std::nullopt), {}).empty());
}

// The program's messages, in Windows-1252 ("«" AB, "»" BB, "é" E9).
TEST(CaptureMessages, NameThePathExactly)
{
    // With no path, the message names no file. The exact bytes are checked, including the marks
    // around the path.
    EXPECT_EQ(CaptureFailureMessage(CaptureStatus::NoPath, ""),
              CString("Vous devez choisir un fichier de capture dans \"AVI\""));
    EXPECT_EQ(CaptureFailureMessage(CaptureStatus::Unreadable, "/c/j.ser"),
              CString("Impossible de lire la capture \xAB /c/j.ser \xBB"));
    EXPECT_EQ(CaptureFailureMessage(CaptureStatus::NotACapture, "/c/j.ser"),
              CString("\xAB /c/j.ser \xBB n'est pas une capture SER ou AVI lisible"));
    EXPECT_EQ(NoCaptureSettingsMessage("/c/j.ser"), CString("Aucun r\xE9glage lisible dans \xAB /c/j.ser \xBB"));
    // A capture that was read gives an empty message.
    EXPECT_EQ(CaptureFailureMessage(CaptureStatus::Read, "/c/j.ser"), CString());
}

} // namespace
