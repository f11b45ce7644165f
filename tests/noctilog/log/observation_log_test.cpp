// The observation log: the bytes of an entry and the save steps.
#include "noctilog/log/ObservationLog.h"
#include "noctilog/res/Texts.h"

#include "tests/support/FileSizeLimit.h"

#include "tests/noctilog/log/WorkedExample.h"
#include "tests/support/TestFiles.h"
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Returns an AssertionResult rather than a bool so that a failed EXPECT_TRUE prints both strings
// escaped by PrintToString. A tail longer than the bytes fails before any offset is computed,
// which keeps the subtraction from wrapping.
testing::AssertionResult endsWith(const std::string& bytes, const std::string& tail)
{
    if (bytes.size() >= tail.size() && bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(bytes) << " does not end with "
                                       << testing::PrintToString(tail);
}

// compare clamps the length to what the string holds, so a head longer than the bytes compares
// unequal and fails rather than throwing.
testing::AssertionResult startsWith(const std::string& bytes, const std::string& head)
{
    if (bytes.compare(0, head.size(), head) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(bytes) << " does not start with "
                                       << testing::PrintToString(head);
}

// Replace-question callback for saves that must never reach the question. It records a non-fatal
// failure and answers no, so the test goes on and no existing file is replaced.
bool neverAsked(const CString&)
{
    ADD_FAILURE() << "the replace question was asked";
    return false;
}

// Formats the form, saves it as entry.txt in the current folder, agrees to any replace question
// and returns the bytes on disk. Every caller opens a ScopedWorkDir first.
std::string saved(const ObservationValues& form)
{
    EXPECT_EQ(SaveObservationEntry("entry.txt", FormatObservationEntry(form), [](const CString&) { return true; }),
              SaveResult::Saved);
    return readBytes("entry.txt");
}

} // namespace

TEST(ObservationEntry, WorkedExampleComesOutByteForByte)
{
    ScopedWorkDir dir;
    ObservationValues form = WorkedExampleValues();
    // Only the date's calendar day and the time's time of day are written.
    form.date.SetDateTime(2003, 12, 6, 1, 2, 3);
    // The two values differ in every part. Writing the date's time would give 1:2:3, and writing
    // the time's date would give 1/1/1999, so either mix-up changes the bytes.
    form.time.SetDateTime(1999, 1, 1, 22, 5, 0);
    EXPECT_EQ(saved(form), kWorkedExampleBytes);
}

// Zero numbers and empty texts still produce every labelled line. The title line keeps its two
// spaces between the stars, and the file ends right after the comment heading.
TEST(ObservationEntry, EmptyFormStillGivesEveryLine)
{
    ScopedWorkDir dir;
    ObservationValues form;
    form.date.SetDateTime(2004, 1, 1, 0, 0, 0);
    form.time.SetDateTime(2004, 1, 1, 0, 0, 0);
    form.brightness = form.contrast = form.gamma = form.gain = form.saturation = 0;
    form.framesPerSecond = form.sharpness = form.temperature = form.humidity = 0;
    const std::string bytes = saved(form);
    EXPECT_TRUE(startsWith(bytes, "****  ****\r\nLe 1/1/2004 \xE0 0:0:0\r\n== AVI ==\r\n\r\n"));
    EXPECT_NE(bytes.find("\r\nWebCam : \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nLuminosit\xE9 : 0%\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nHumidit\xE9 : 0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nTemps de pose : \r\nNombre d'images : 0\r\n"), std::string::npos);
    EXPECT_TRUE(endsWith(bytes, "\r\nHumidit\xE9 : 0\r\n== Commentaire ==\r\n"));
    // Counts CR LF pairs, stepping two past each match so that no pair is counted twice. 31 is the
    // line count of an entry with an empty comment; the viewer test relies on the same count.
    size_t lines = 0;
    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 31u);
}

// Percent signs, backslashes and printf-style specifiers in texts come out unchanged, so no value
// is used as a format.
TEST(ObservationEntry, ValuesAreWrittenAsHeld)
{
    ScopedWorkDir dir;
    ObservationValues form;
    form.title = "100% Saturne \\ %s %d";
    form.temperature = -30;
    form.humidity = 100;
    // Each LF is written with a CR before it, even one that already has a CR, so this CR LF ends
    // up as CR CR LF in the file (see the last check).
    form.comment = "ligne 1\r\nligne 2";
    form.whiteBalance = "Manuel (R:50%,B:39%)";
    form.diagonal = 2; // any set state reads "Oui"
    const std::string bytes = saved(form);
    EXPECT_TRUE(startsWith(bytes, "**** 100% Saturne \\ %s %d ****\r\nLe "));
    EXPECT_NE(bytes.find("\r\nTemp\xE9rature : -30\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nHumidit\xE9 : 100\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nBalance des blancs : Manuel (R:50%,B:39%)\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nRenvoi coud\xE9 : Oui\r\n"), std::string::npos);
    EXPECT_TRUE(endsWith(bytes, "\r\n== Commentaire ==\r\nligne 1\r\r\nligne 2"));
}

// No file is saved here; only the formatted text is checked. Mid takes the 22 characters from the
// first "Le ", and every date and time field prints -1.
TEST(ObservationEntry, InvalidDateAndTimeGiveMinusOnes)
{
    ObservationValues form;
    form.date.SetStatus(COleDateTime::invalid);
    form.time.SetStatus(COleDateTime::invalid);
    const CString entry = FormatObservationEntry(form);
    EXPECT_EQ(entry.Mid(entry.Find("Le "), 22), "Le -1/-1/-1 à -1:-1:-1");
}

// Walks through the save's outcomes in order. Each step relies on the file left by the one before.
TEST(SaveObservationEntry, Steps)
{
    ScopedWorkDir dir;
    // An empty path is refused before any file is touched or any question is asked.
    EXPECT_EQ(SaveObservationEntry("", "entry", neverAsked), SaveResult::NoPath);

    // A new file is created without a question.
    EXPECT_EQ(SaveObservationEntry("log.txt", "first\n", neverAsked), SaveResult::Saved);
    // The LF that was given becomes CR LF on disk.
    EXPECT_EQ(readBytes("log.txt"), "first\r\n");

    // An existing file is replaced only when the user agrees.
    std::vector<CString> questions;
    // answer(yes) builds a callback that records each question and gives a fixed answer, so the
    // test can check both how often and what was asked.
    auto answer = [&questions](bool yes) {
        return [&questions, yes](const CString& q) {
            questions.push_back(q);
            return yes;
        };
    };
    EXPECT_EQ(SaveObservationEntry("log.txt", "second", answer(false)), SaveResult::Declined);
    EXPECT_EQ(readBytes("log.txt"), "first\r\n");
    EXPECT_EQ(SaveObservationEntry("log.txt", "second", answer(true)), SaveResult::Saved);
    EXPECT_EQ(readBytes("log.txt"), "second");
    // One question for the decline and one for the agreement, since the file existed both times.
    // The question embeds the path exactly as given.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Le fichier log.txtexiste déjà\nVoulez-vous l'écraser ?");

    // An empty existing file is asked about too.
    writeBytes("empty.txt", "");
    questions.clear();
    // A file of zero bytes still counts as existing, so the question is asked.
    EXPECT_EQ(SaveObservationEntry("empty.txt", "x", answer(true)), SaveResult::Saved);
    EXPECT_EQ(questions.size(), 1u);

    // Blanks only are no file name either; a name with blanks inside is one.
    EXPECT_EQ(SaveObservationEntry("  ", "x", neverAsked), SaveResult::NoPath);
    EXPECT_EQ(SaveObservationEntry(" \t", "x", neverAsked), SaveResult::NoPath);
    EXPECT_FALSE(fileExists("  "));
    EXPECT_EQ(SaveObservationEntry(" a b ", "x", neverAsked), SaveResult::Saved);
    EXPECT_EQ(readBytes(" a b "), "x");

    // A folder that does not exist makes the open fail, with no question asked.
    EXPECT_EQ(SaveObservationEntry("missing-folder/log.txt", "x", neverAsked), SaveResult::CannotOpen);
    EXPECT_EQ(CannotOpenMessage("missing-folder/log.txt"), "Impossible d'ouvrir missing-folder/log.txt");
}

TEST(SaveObservationEntry, WriteFailureIsReportedAndKeepsThePreviousLog)
{
    ScopedWorkDir dir;
    writeBytes("log.txt", "previous");
    ObservationValues form;
    SaveResult result;
    {
        // The 100-byte limit is far below an entry's size, so the write fails. The ASSERT stops
        // the test if the limit is not in force, and leaving the block lifts the limit before the
        // file is read back.
        ScopedFileSizeLimit full(100);
        ASSERT_TRUE(full.active());
        result = SaveObservationEntry("log.txt", FormatObservationEntry(form), [](const CString&) { return true; });
    }

    EXPECT_EQ(result, SaveResult::WriteFailed);
    // The old log is intact, so the failed write neither truncated nor replaced it.
    EXPECT_EQ(readBytes("log.txt"), "previous");
    EXPECT_EQ(WriteFailedMessage("log.txt"), "Impossible d'écrire log.txt");
}

TEST(SaveObservationEntry, WhatIsNoPlainFileIsRefusedBeforeAnyQuestion)
{
    ScopedWorkDir dir;
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_EQ(mkdir("folder", 0700), 0);
    // Devices, a FIFO, a folder with and without a trailing slash, and the current folder are all
    // refused as NotAFile before any question, which neverAsked enforces.
    for (const char* path : {"/dev/full", "/dev/null", "pipe", "folder", "folder/", "."}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SaveObservationEntry(path, "entry", neverAsked), SaveResult::NotAFile);
    }
    EXPECT_EQ(NotAFileMessage("folder"), "Impossible de sauvegarder dans folder : ce n'est pas un fichier.");
}
