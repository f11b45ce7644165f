// Reading a log back: which bytes are an entry, the values they give, and the
// round trip through the log writer.
#include "noctilog/log/ObservationEntryReader.h"

#include "tests/noctilog/log/WorkedExample.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// The values a file's bytes should give: the worked example changed by edit, or
// no entry at all.
struct ReadCase {
    // Shown by SCOPED_TRACE when the case fails.
    const char* name;
    std::string bytes;
    std::function<void(ObservationValues&)> edit; // empty: the bytes are no entry
};

// An empty std::function; TableOfFiles checks edit for emptiness and then expects no entry.
const auto kNoEntry = std::function<void(ObservationValues&)>();
// Expects the worked example's values unchanged.
const auto kAsExample = [](ObservationValues&) {};

// Wraps SameLoggedValues so that a failure prints both sets of values as log entries, which shows
// the line that differs.
testing::AssertionResult sameEntry(const ObservationValues& got, const ObservationValues& expected)
{
    if (SameLoggedValues(got, expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "read back as\n"
                                       << FormatObservationEntry(got) << "\ninstead of\n"
                                       << FormatObservationEntry(expected);
}

std::vector<ReadCase> readCases()
{
    const std::string example = kWorkedExampleBytes;
    // What the writer gives for values left empty on 1/1/2004: bare texts after their labels,
    // numbers 0, flags Non, and the comment heading with its CR LF ending the entry. As in
    // kWorkedExampleBytes, a literal is split after a hex escape that a hex-digit letter follows.
    const std::string emptyValues = "****  ****\r\nLe 1/1/2004 \xE0 0:0:0\r\n== AVI ==\r\n\r\n== Mat\xE9riel ==\r\n"
                                    "T\xE9lescope : \r\nOculaire : \r\nBarlow : \r\nRenvoi coud\xE9 : Non\r\n"
                                    "Filtre : \r\nR\xE9"
                                    "ducteur : \r\nWebCam : \r\n== Capture ==\r\n"
                                    "Temps de pose : \r\nNombre d'images : 0\r\nLuminosit\xE9 : 0%\r\n"
                                    "Constraste : 0%\r\nGamma : 0%\r\nGain : 0%\r\nSaturation : 0%\r\n"
                                    "Noir et Blanc : Non\r\nBalance des blancs : \r\nSharpness : 0%\r\n"
                                    "== M\xE9t\xE9o ==\r\nTurbulence : \r\nNuage : \r\nVent : \r\n"
                                    "Temp\xE9rature : 0\r\nSeeing : \r\nHumidit\xE9 : 0\r\n== Commentaire ==\r\n";
    // Reset first, then zero each number, because new values hold each row's initial value, which
    // need not be 0.
    const auto emptied = [](ObservationValues& v) {
        v = ObservationValues();
        v.date.SetDateTime(2004, 1, 1, 0, 0, 0);
        v.time.SetDateTime(2004, 1, 1, 0, 0, 0);
        v.brightness = v.contrast = v.gamma = v.gain = v.saturation = 0;
        v.framesPerSecond = v.sharpness = v.temperature = v.humidity = 0;
    };
    // The example cut just before the frame count line, so the file ends after the exposure line's
    // CR LF; together with the two cuts below, only a file that reaches past the comment heading's
    // CR LF gives an entry.
    const std::string halfway = example.substr(0, example.find("Nombre d'images"));
    // Accepted: CR LF or LF line ends, a lost blank after an empty value's colon, literal % signs
    // and backslashes, the two ends of int, and comments whose lines end in CR CR LF or LF, both
    // of which read as CR LF. Date parts of -1 or a day that does not exist, such as 31/2, give an
    // invalid date rather than no entry. Rejected: a missing, swapped or misspelled line or
    // heading, a bad number or flag, a missing % sign, a title without its stars, and files of
    // other formats.
    return {
        {"the worked example", example, kAsExample},
        {"the worked example with LF ends", WithLfEnds(example), kAsExample},
        {"every text empty, every number 0", emptyValues, emptied},
        {"the same with LF ends", WithLfEnds(emptyValues), emptied},
        {"an empty value whose blank was lost", Replaced(example, "ducteur : \r\n", "ducteur :\r\n"), kAsExample},
        {"a percent sign and a backslash in values",
         Replaced(Replaced(example, "**** Jupiter", "**** 100% Saturne \\ %s"), "Filtre : Rouge",
                  "Filtre : Rouge 25% \\n"),
         [](ObservationValues& v) {
             // % and sequences such as %s or backslash n come back as the same characters, not as
             // format directives or escapes.
             v.title = "100% Saturne \\ %s";
             v.filter = "Rouge 25% \\n";
         }},
        {"a manual white balance with its percent signs",
         Replaced(example, "blancs : Automatique", "blancs : Manuel (R:50%,B:39%)"),
         [](ObservationValues& v) { v.whiteBalance = "Manuel (R:50%,B:39%)"; }},
        {"numbers at the ends of their range and flags set",
         Replaced(Replaced(Replaced(Replaced(example, "rature : -2", "rature : -2147483648"), "Gain : 60%",
                                    "Gain : 2147483647%"),
                           "coud\xE9 : Non", "coud\xE9 : Oui"),
                  "Blanc : Non", "Blanc : Oui"),
         [](ObservationValues& v) {
             // -2147483648 is INT_MIN and 2147483647 is INT_MAX; one past, 2147483648, is rejected
             // further down.
             v.temperature = INT_MIN;
             v.gain = INT_MAX;
             // Oui reads as TRUE for both flags.
             v.diagonal = v.blackAndWhite = TRUE;
         }},
        {"a comment of several lines, as saved (CR CR LF)",
         Replaced(example, "Bonne nuit", "ligne 1\r\r\nligne 2\r\r\n"),
         [](ObservationValues& v) { v.comment = "ligne 1\r\nligne 2\r\n"; }},
        {"a comment of several lines with LF ends", WithLfEnds(Replaced(example, "Bonne nuit", "ligne 1\r\nligne 2")),
         [](ObservationValues& v) { v.comment = "ligne 1\r\nligne 2"; }},
        {"an empty comment", Replaced(example, "\r\nBonne nuit", "\r\n"), [](ObservationValues& v) { v.comment = ""; }},
        {"a date of -1 parts", Replaced(example, "Le 6/12/2003", "Le -1/-1/-1"),
         [](ObservationValues& v) { v.date.SetStatus(COleDateTime::invalid); }},
        {"a time of -1 parts", Replaced(example, "22:5:0", "-1:-1:-1"),
         [](ObservationValues& v) { v.time.SetStatus(COleDateTime::invalid); }},
        {"a date that does not exist", Replaced(example, "Le 6/12/2003", "Le 31/2/2003"),
         [](ObservationValues& v) { v.date.SetStatus(COleDateTime::invalid); }},
        {"a file that stops halfway", halfway, kNoEntry},
        {"a file that stops before the comment's head", example.substr(0, example.find("== Commentaire")), kNoEntry},
        {"the comment's head without its line end", example.substr(0, example.find("Bonne nuit") - 2), kNoEntry},
        {"a line missing", Replaced(example, "Oculaire : Plossl 25\r\n", ""), kNoEntry},
        {"two lines swapped", Replaced(example, "Gamma : 50%\r\nGain : 60%", "Gain : 60%\r\nGamma : 50%"), kNoEntry},
        {"a label spelled otherwise", Replaced(example, "Constraste", "Contraste"), kNoEntry},
        {"a section head spelled otherwise", Replaced(example, "== Capture ==", "== Captures =="), kNoEntry},
        {"a number that is none", Replaced(example, "Gamma : 50%", "Gamma : cinquante%"), kNoEntry},
        {"a percentage without its sign", Replaced(example, "Gamma : 50%", "Gamma : 50"), kNoEntry},
        {"a number past the range of int", Replaced(example, "rature : -2", "rature : 2147483648"), kNoEntry},
        {"a flag that is neither Oui nor Non", Replaced(example, "Blanc : Non", "Blanc : Peut-\xEAtre"), kNoEntry},
        {"a date part that is no number",
         Replaced(example, "Le 6/12/2003",
                  "Le 6/d\xE9"
                  "c/2003"),
         kNoEntry},
        {"a title without its stars", Replaced(example, "**** Jupiter ****", "Jupiter"), kNoEntry},
        {"an equipment list", "Newton 200\r\n*Lunette 80/600\r\nDobson 300\r\n", kNoEntry},
        {"a capture program's settings file",
         "[Camera]\r\nName=Cam1\r\nGain=60\r\nExposure=0.04\r\nFrames=250\r\n[Observation]\r\nTarget=Jupiter\r\n",
         kNoEntry},
        {"an empty file", "", kNoEntry},
        {"the stars of a title alone", "**** ", kNoEntry},
    };
}

} // namespace

TEST(ObservationEntryReader, TableOfFiles)
{
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<ObservationValues> read = ParseObservationEntry(c.bytes);
        // A case with no edit must not read as an entry.
        if (!c.edit) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        // ASSERT ends the whole test when it fails, so the cases after a file that does not read
        // are not run.
        ASSERT_TRUE(read.has_value());
        ObservationValues expected = WorkedExampleValues();
        // The expected values are the worked example changed by the case's edit.
        c.edit(expected);
        EXPECT_TRUE(sameEntry(*read, expected));
        // No line of the entry holds saveFile, so a read leaves it empty.
        EXPECT_TRUE(read->saveFile.IsEmpty());
    }
}

TEST(ObservationEntryReader, DateAndTimeMakeOneMoment)
{
    const std::optional<ObservationValues> read = ParseObservationEntry(kWorkedExampleBytes);
    ASSERT_TRUE(read.has_value());
    // Both come from the one line that holds the date and the time: date at midnight of the day,
    // time as the full moment on that same day.
    EXPECT_EQ(read->date, COleDateTime(2003, 12, 6, 0, 0, 0));
    EXPECT_EQ(read->time, COleDateTime(2003, 12, 6, 22, 5, 0));

    // An invalid date leaves the time of day valid, and the other way round.
    const auto undated = ParseObservationEntry(Replaced(kWorkedExampleBytes, "Le 6/12/2003", "Le -1/-1/-1"));
    ASSERT_TRUE(undated.has_value());
    EXPECT_EQ(undated->date.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(undated->time.GetHour(), 22);
    const auto untimed = ParseObservationEntry(Replaced(kWorkedExampleBytes, "22:5:0", "-1:-1:-1"));
    ASSERT_TRUE(untimed.has_value());
    EXPECT_EQ(untimed->date.GetDay(), 6);
    EXPECT_EQ(untimed->time.GetStatus(), COleDateTime::invalid);
}

// What the writer saves, the reader gives back: from the file on disk and from
// the entry's text with LF ends.
TEST(ObservationEntryReader, RoundTripThroughTheWriter)
{
    ScopedWorkDir dir;
    std::vector<std::pair<const char*, ObservationValues>> forms;
    forms.emplace_back("the worked example", WorkedExampleValues());
    ObservationValues empty;
    empty.date.SetDateTime(2004, 1, 1, 0, 0, 0);
    empty.time.SetDateTime(2004, 1, 1, 0, 0, 0);
    // New values with only their date and time set, so each number keeps its row's initial value.
    forms.emplace_back("the initial values", empty);
    ObservationValues odd = WorkedExampleValues();
    // The title holds a percent sign, a backslash, a lone CR, a control byte and stars like its
    // own frame, all of which must come back inside the title.
    odd.title = "% \\ \r \x1A **** fin ****";
    odd.aviFile = "";
    // Blanks at both ends of a value must survive the read.
    odd.reducer = " 0,5x ";
    odd.whiteBalance = "Manuel (R:50%,B:39%)";
    odd.comment = "ligne 1\r\n\r\nligne 3\r\n";
    odd.temperature = INT_MIN;
    odd.humidity = INT_MAX;
    // 7 is a set flag other than TRUE; the entry writes flags as Oui or Non, so the round trip
    // passes only if flags compare as set or not set.
    odd.diagonal = 7;
    odd.date.SetStatus(COleDateTime::invalid);
    forms.emplace_back("odd values and an invalid date", odd);
    ObservationValues lastSecond = WorkedExampleValues();
    // Year 9999 is the last that a COleDateTime carries; time gets a valid moment first and is
    // then marked invalid.
    lastSecond.date.SetDateTime(9999, 12, 31, 0, 0, 0);
    lastSecond.time.SetDateTime(1999, 1, 1, 23, 59, 59);
    lastSecond.time.SetStatus(COleDateTime::invalid);
    forms.emplace_back("the last year and an invalid time", lastSecond);

    for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name);
        const CString entry = FormatObservationEntry(form);
        // The callback returns true for every CString it gets; the save must report Saved before
        // the file is read back.
        ASSERT_EQ(SaveObservationEntry("log.txt", entry, [](const CString&) { return true; }), SaveResult::Saved);
        const std::optional<ObservationValues> fromFile = ParseObservationEntry(readBytes("log.txt"));
        ASSERT_TRUE(fromFile.has_value());
        EXPECT_TRUE(sameEntry(*fromFile, form));
        // The entry in memory is read as well, without going through the file.
        const std::optional<ObservationValues> fromText = ParseObservationEntry(entry.view());
        ASSERT_TRUE(fromText.has_value());
        EXPECT_TRUE(sameEntry(*fromText, form));
    }
}

TEST(ObservationEntryReader, SameLoggedValuesLooksAtEveryValue)
{
    const ObservationValues example = WorkedExampleValues();
    EXPECT_TRUE(SameLoggedValues(example, example));
    ObservationValues other = example;
    other.saveFile = "ailleurs.txt"; // no part of the entry
    // Only the day of date counts: 12:00 instead of midnight still compares equal.
    other.date.SetDateTime(2003, 12, 6, 12, 0, 0);
    EXPECT_TRUE(SameLoggedValues(example, other));
    // Each change alone must make the values differ: a text, a number, a flag, one second of time
    // or one day of date.
    const std::vector<std::function<void(ObservationValues&)>> changes = {
        [](ObservationValues& v) { v.title += "x"; },
        [](ObservationValues& v) { v.comment += "x"; },
        [](ObservationValues& v) { v.seeing += "x"; },
        [](ObservationValues& v) { v.humidity += 1; },
        [](ObservationValues& v) { v.blackAndWhite = 1; },
        [](ObservationValues& v) { v.sharpness += 1; },
        [](ObservationValues& v) { v.time.SetDateTime(2003, 12, 6, 22, 5, 1); },
        [](ObservationValues& v) { v.date.SetDateTime(2003, 12, 7, 0, 0, 0); },
    };
    // Each change starts from a fresh copy of the example, and i names it in the failure message.
    for (size_t i = 0; i < changes.size(); ++i) {
        ObservationValues changed = example;
        changes[i](changed);
        EXPECT_FALSE(SameLoggedValues(example, changed)) << "change " << i;
    }
}
