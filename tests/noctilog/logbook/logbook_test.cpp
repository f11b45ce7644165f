// The logbook's logic: columns, search with folded case and accents,
// statistics and what "Reprendre" gives the form.
#include "noctilog/logbook/Logbook.h"

#include "platform/core/Windows1252.h"
#include "tests/noctilog/log/WorkedExample.h"
#include "tests/noctilog/logbook/RecordPointers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Converts Unicode test text into the CString form that ObservationValues fields hold.
CString text(const QString& unicode) { return CString::FromQString(unicode); }

// An invalid QDate gives a record with an invalid date; otherwise the day is set and the worked
// example's 22:05 time is kept.
LogbookRecord record(const QString& title, const QDate& date, const QString& path = u"log.txt"_s)
{
    LogbookRecord r{WorkedExampleValues(), path};
    r.values.title = text(title);
    if (date.isValid())
        r.values.date.SetDateTime(date.year(), date.month(), date.day(), 0, 0, 0);
    else
        r.values.date.SetStatus(COleDateTime::invalid);
    return r;
}

} // namespace

TEST(Logbook, ColumnsShowTheEntry)
{
    // The path has an accent and a sub-folder, to show that the File column gives the path as it
    // stands.
    LogbookRecord r{WorkedExampleValues(), QStringLiteral(u"2003/décembre/jupiter.txt")};
    const std::vector<std::pair<LogbookColumn, QString>> expected = {
        {LogbookColumn::Date, u"06/12/2003 22:05"_s},
        {LogbookColumn::Title, u"Jupiter"_s},
        {LogbookColumn::Telescope, u"Newton 200"_s},
        {LogbookColumn::Webcam, u"Cam1"_s},
        {LogbookColumn::Filter, u"Rouge"_s},
        {LogbookColumn::Turbulence, u"Faible (2)"_s},
        {LogbookColumn::Seeing, u"Bon (7)"_s},
        {LogbookColumn::Avi, u"C:\\Captures\\jupiter1.avi"_s},
        {LogbookColumn::File, u"2003/décembre/jupiter.txt"_s},
    };
    // If a column is added, this fails until the new column is given an expected text here.
    ASSERT_EQ(expected.size(), size_t(kLogbookColumnCount));
    for (const auto& [column, shown] : expected)
        EXPECT_EQ(LogbookColumnText(r, column), shown) << int(column);
    const QString heads[] = {u"Date"_s,       u"Titre"_s,  u"Télescope"_s, u"WebCam"_s, u"Filtre"_s,
                             u"Turbulence"_s, u"Seeing"_s, u"AVI"_s,       u"Fichier"_s};
    // heads is indexed by each column's value, so the enum order must match the header order.
    for (int c = 0; c < kLogbookColumnCount; ++c)
        EXPECT_EQ(LogbookColumnHead(LogbookColumn(c)), heads[c]);

    // No valid date: nothing in the column, whatever the time.
    r.values.date.SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(LogbookColumnText(r, LogbookColumn::Date).isEmpty());
    EXPECT_FALSE(LogbookMoment(r.values).isValid());
    // A valid date with an invalid time is the day at midnight.
    r.values.date.SetDateTime(2003, 12, 6, 0, 0, 0);
    // A valid date with an invalid time still gives a moment: the day at 00:00.
    r.values.time.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(LogbookColumnText(r, LogbookColumn::Date), u"06/12/2003 00:00"_s);
}

TEST(Logbook, FoldingIgnoresCaseAndAccents)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {QStringLiteral(u"Élevé"), "eleve"},
        {QStringLiteral(u"JUPITER"), "jupiter"},
        {QStringLiteral(u"Œil de bœuf"), "oeil de boeuf"},
        {QStringLiteral(u"Ça déçoit"), "ca decoit"},
        {QStringLiteral(u"Straße"), "strasse"},
        {QStringLiteral(u"Ÿ ÿ Ñ"), "y y n"},
        {QStringLiteral(u"Vénus 50%"), "venus 50%"},
    };
    // Each case is checked both as Unicode text and as Windows-1252 bytes, and both must fold the
    // same way; "Œ" and "ß" become two letters each.
    for (const auto& [unicode, folded] : cases) {
        EXPECT_EQ(FoldForSearch(unicode), folded) << unicode.toStdString();
        EXPECT_EQ(FoldForSearch(cp1252::fromUnicode(unicode)), folded) << unicode.toStdString();
    }
    // Every Windows-1252 byte folds as its character does.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, char(b));
        EXPECT_EQ(FoldForSearch(one), FoldForSearch(cp1252::toUnicode(one))) << b;
    }
}

TEST(Logbook, SearchFindsEveryColumnAndTheComment)
{
    LogbookRecord r{WorkedExampleValues(), QStringLiteral(u"2003/Élevé.txt")};
    r.values.comment = text(QStringLiteral(u"Tache rouge très élevée\r\nBelle nuit"));
    // Built once and matched against every case, as the search text is built once per record and
    // then reused for every search.
    const std::string searchText = LogbookSearchText(r);
    struct Case {
        QString typed;
        bool found;
    };
    const Case cases[] = {
        {u"jupiter"_s, true},
        {u"JUPITER"_s, true},
        {u"eleve"_s, true},
        {u"ÉLEVÉE"_s, true},
        {u"newton"_s, true},
        {u"cam1"_s, true},
        {u"rouge"_s, true},
        {u"faible (2)"_s, true},
        {u"bon (7)"_s, true},
        {u"jupiter1.avi"_s, true},
        {u"06/12/2003"_s, true},
        {u"22:05"_s, true},
        {u"belle nuit"_s, true},
        {u"2003/eleve"_s, true},
        {u"jupiter newton"_s, true},
        {u""_s, true},
        {u"   "_s, true},
        {u"saturne"_s, false},
        {u"jupiter saturne"_s, false},
        {u"plossl"_s, false},      // the eyepiece is no column
        {u"automatique"_s, false}, // nor the white balance
    };
    // Every typed word must appear in the search text: "jupiter saturne" fails because of
    // "saturne" alone, while an empty or blank search gives no words and matches everything.
    for (const Case& c : cases)
        EXPECT_EQ(MatchesSearch(searchText, LogbookSearchWords(c.typed)), c.found) << c.typed.toStdString();
}

TEST(Logbook, StatisticsPerTitleAndPerMonth)
{
    // Spelling, case, a trailing space and accents differ, but each of the two titles is counted
    // as one; the records with no date still count toward their title.
    const std::vector<LogbookRecord> records = {
        record(u"Jupiter"_s, QDate(2003, 12, 6)),
        record(u"jupiter "_s, QDate(2003, 11, 2)),
        record(QStringLiteral(u"Vénus"), QDate(2004, 1, 15)),
        record(u"JUPITER"_s, QDate(2004, 1, 3)),
        record(u"Venus"_s, QDate()),
        record(u"Jupiter"_s, QDate()),
    };
    // The titles come back as "Jupiter" then "Vénus". First and last are taken only from valid
    // dates, with the worked example's 22:05 time, in UTC.
    const LogbookStatistics s = ComputeLogbookStatistics(RecordPointers(records));
    ASSERT_EQ(s.titles.size(), 2u);
    EXPECT_EQ(s.titles[0].title, u"Jupiter"_s);
    EXPECT_EQ(s.titles[0].count, 4);
    EXPECT_EQ(s.titles[0].first, QDateTime(QDate(2003, 11, 2), QTime(22, 5), Qt::UTC));
    EXPECT_EQ(s.titles[0].last, QDateTime(QDate(2004, 1, 3), QTime(22, 5), Qt::UTC));
    EXPECT_EQ(s.titles[1].title, QStringLiteral(u"Vénus"));
    EXPECT_EQ(s.titles[1].count, 2);
    EXPECT_EQ(s.titles[1].first, QDateTime(QDate(2004, 1, 15), QTime(22, 5), Qt::UTC));
    EXPECT_EQ(s.titles[1].last, s.titles[1].first);

    // Months are in ascending order, with year 0 and month 0 holding the two undated records,
    // placed last.
    ASSERT_EQ(s.months.size(), 4u);
    const int expected[][3] = {{2003, 11, 1}, {2003, 12, 1}, {2004, 1, 2}, {0, 0, 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.months[i].year, expected[i][0]);
        EXPECT_EQ(s.months[i].month, expected[i][1]);
        EXPECT_EQ(s.months[i].count, expected[i][2]);
    }

    // Only what is given is counted.
    const std::vector<const LogbookRecord*> shown = {&records[2]};
    const LogbookStatistics one = ComputeLogbookStatistics(shown);
    ASSERT_EQ(one.titles.size(), 1u);
    EXPECT_EQ(one.titles[0].count, 1);
    ASSERT_EQ(one.months.size(), 1u);
    EXPECT_EQ(one.months[0].month, 1);
    EXPECT_TRUE(ComputeLogbookStatistics({}).titles.empty());
}

TEST(Logbook, ResumingKeepsTheFormsPathDateAndTime)
{
    ObservationValues form;
    form.saveFile = "ce soir.txt";
    form.date.SetDateTime(2024, 3, 1, 0, 0, 0);
    form.time.SetDateTime(2024, 3, 1, 21, 30, 0);
    form.title = "autre";
    ObservationValues entry = WorkedExampleValues();
    entry.saveFile = "jupiter.txt";
    entry.diagonal = TRUE;
    // ResumedValues takes everything from the entry except the form's save file, date and time,
    // which are kept.
    const ObservationValues resumed = ResumedValues(entry, form);
    EXPECT_EQ(resumed.saveFile, "ce soir.txt");
    EXPECT_EQ(resumed.date, form.date);
    EXPECT_EQ(resumed.time, form.time);
    ObservationValues expected = entry;
    expected.date = form.date;
    expected.time = form.time;
    // Comparing the formatted entries covers every field, including the diagonal flag set to TRUE
    // above.
    EXPECT_EQ(FormatObservationEntry(resumed), FormatObservationEntry(expected));
}
