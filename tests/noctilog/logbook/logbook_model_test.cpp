// The logbook's table: sorting, searching as the user types, logs put in, and
// the helpers the window relies on (a saved file's place in the folder, the
// observer an account gives).
#include "noctilog/logbook/LogbookExport.h"
#include "noctilog/logbook/LogbookModel.h"

#include "tests/noctilog/log/WorkedExample.h"
#include "tests/support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A day of 0 or less gives a record with an invalid date; any other day falls in January 2004, and
// the time stays the worked example's 22:05.
LogbookRecord entry(const char* title, int day, const QString& path, const char* comment = "")
{
    LogbookRecord r{WorkedExampleValues(), path};
    r.values.title = title;
    r.values.comment = comment;
    if (day > 0)
        r.values.date.SetDateTime(2004, 1, day, 0, 0, 0);
    else
        r.values.date.SetStatus(COleDateTime::invalid);
    return r;
}

// Reads one column of every row the model shows, so rows hidden by a search are not part of the
// result.
std::vector<QString> column(const LogbookModel& model, LogbookColumn c)
{
    std::vector<QString> shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.push_back(model.data(model.index(row, int(c))).toString());
    return shown;
}

std::vector<LogbookRecord> fourEntries()
{
    // The first title and the comment are Windows-1252 bytes; the model is expected to show them
    // as the Unicode text "Étoile".
    return {entry("Saturne", 12, u"b.txt"_s), entry("\xC9toile", 3, u"a.txt"_s, "ciel tr\xE8s \xE9lev\xE9"),
            entry("jupiter", 0, u"c.txt"_s), entry("Mars", 20, u"sous/d.txt"_s)};
}

} // namespace

// jupiter has no valid date, so it ends last in the starting order, newest first, and first when
// sorted by ascending date.
TEST(LogbookModel, SortsByMomentAndByFoldedText)
{
    LogbookModel model;
    model.setRecords(fourEntries());
    // The newest first at the start.
    EXPECT_EQ(column(model, LogbookColumn::Title),
              (std::vector<QString>{u"Mars"_s, u"Saturne"_s, u"Étoile"_s, u"jupiter"_s}));
    model.sort(int(LogbookColumn::Date), Qt::AscendingOrder);
    // An invalid date shows as an empty cell, and the time comes from the worked example's 22:05.
    EXPECT_EQ(column(model, LogbookColumn::Date),
              (std::vector<QString>{u""_s, u"03/01/2004 22:05"_s, u"12/01/2004 22:05"_s, u"20/01/2004 22:05"_s}));
    // Text as folded, whatever its case and accents.
    model.sort(int(LogbookColumn::Title), Qt::AscendingOrder);
    // "Étoile" sorts as "etoile", ahead of "jupiter"; a plain code-unit comparison would put
    // "Mars" and "Saturne" before it.
    EXPECT_EQ(column(model, LogbookColumn::Title),
              (std::vector<QString>{u"Étoile"_s, u"jupiter"_s, u"Mars"_s, u"Saturne"_s}));
    model.sort(int(LogbookColumn::Title), Qt::DescendingOrder);
    EXPECT_EQ(column(model, LogbookColumn::Title),
              (std::vector<QString>{u"Saturne"_s, u"Mars"_s, u"jupiter"_s, u"Étoile"_s}));
    model.sort(int(LogbookColumn::File), Qt::AscendingOrder);
    EXPECT_EQ(column(model, LogbookColumn::File),
              (std::vector<QString>{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"sous/d.txt"_s}));
    // Checks the header text with its accent, as the model gives it for the horizontal header.
    EXPECT_EQ(model.headerData(int(LogbookColumn::Telescope), Qt::Horizontal).toString(), u"Télescope"_s);
}

TEST(LogbookModel, SearchAsTheUserTypes)
{
    LogbookModel model;
    model.setRecords(fourEntries());
    // Sorting by file first makes each expected list below read in path order.
    model.sort(int(LogbookColumn::File), Qt::AscendingOrder);
    struct Step {
        QString typed;
        std::vector<QString> files;
    };
    const std::vector<QString> all = {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"sous/d.txt"_s};
    // Each step is a new search text; every step is checked against all four records, not against
    // what the step before it showed.
    const Step steps[] = {
        {u"e"_s, all},
        {u"el"_s, {u"a.txt"_s}}, // "ciel très élevé"
        {u"ele"_s, {u"a.txt"_s}},
        {u"elev"_s, {u"a.txt"_s}},
        {u"elevX"_s, {}},
        {u"elev"_s, {u"a.txt"_s}}, // a letter taken back: every entry looked at again
        {u"ÉLEVÉ"_s, {u"a.txt"_s}},
        {u"sous"_s, {u"sous/d.txt"_s}}, // the path
        {u"JUPITER1"_s, all},           // the AVI file of each
        {u"2004 newton"_s, {u"a.txt"_s, u"b.txt"_s, u"sous/d.txt"_s}},
        {u""_s, all},
    };

    // The total stays at 4 through every search; only the shown count follows the typed text.
    for (const Step& step : steps) {
        model.setSearch(step.typed);
        EXPECT_EQ(column(model, LogbookColumn::File), step.files) << step.typed.toStdString();
        EXPECT_EQ(model.totalCount(), 4);
        EXPECT_EQ(model.shownCount(), int(step.files.size()));
    }
    // The order holds through the search, and the export takes what is shown.
    model.setSearch(u"sat"_s);
    ASSERT_EQ(model.shownRecords().size(), 1u);
    EXPECT_EQ(model.shownRecords()[0]->path, u"b.txt"_s);
}

TEST(LogbookModel, ALogPutInTakesItsPlace)
{
    LogbookModel model;
    model.setRecords(fourEntries());
    // The search stays active: a record that is put in is filtered like the others.
    model.setSearch(u"saturne"_s);
    // Dated the 25th, it is the newest, so it goes first in the starting order; it matches
    // "saturne" and so is shown.
    model.putRecord(entry("Saturne et Titan", 25, u"e.txt"_s));
    EXPECT_EQ(column(model, LogbookColumn::File), (std::vector<QString>{u"e.txt"_s, u"b.txt"_s}));
    EXPECT_EQ(model.totalCount(), 5);
    // The same path again replaces the entry.
    model.putRecord(entry("Lune", 25, u"e.txt"_s));
    EXPECT_EQ(column(model, LogbookColumn::File), (std::vector<QString>{u"b.txt"_s}));
    EXPECT_EQ(model.totalCount(), 5);
    // rowOf counts shown rows only, so a record that is hidden gives -1.
    EXPECT_EQ(model.rowOf(u"b.txt"_s), 0);
    EXPECT_EQ(model.rowOf(u"e.txt"_s), -1);
}

TEST(LogbookFolder, PathInFolder)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(u"sous/dossier"_s));
    writeBytes(root.filePath(u"sous/dossier/log.txt"_s).toStdString(), "x");
    writeBytes(root.filePath(u"log.txt"_s).toStdString(), "x");
    // QFile::link makes "lien" a symbolic link to "sous", so that a path written through the link
    // can be checked.
    ASSERT_TRUE(QFile::link(root.filePath(u"sous"_s), root.filePath(u"lien"_s)));
    QTemporaryDir other;
    writeBytes(QDir(other.path()).filePath(u"log.txt"_s).toStdString(), "x");

    EXPECT_EQ(PathInFolder(dir.path(), root.filePath(u"sous/dossier/log.txt"_s)), u"sous/dossier/log.txt"_s);
    // Links are resolved: the file reached through "lien" gets its real place under "sous".
    EXPECT_EQ(PathInFolder(dir.path(), root.filePath(u"lien/dossier/log.txt"_s)), u"sous/dossier/log.txt"_s);
    // ".." is resolved before the file's place is taken relative to the folder.
    EXPECT_EQ(PathInFolder(dir.path(), root.filePath(u"sous/../log.txt"_s)), u"log.txt"_s);
    // A file outside the folder, or one that does not exist, gives an empty path.
    EXPECT_EQ(PathInFolder(dir.path(), QDir(other.path()).filePath(u"log.txt"_s)), u""_s);
    EXPECT_EQ(PathInFolder(dir.path(), root.filePath(u"missing.txt"_s)), u""_s);
    // The folder dir.path() + "x" does not exist, so no file can be placed in it.
    EXPECT_EQ(PathInFolder(dir.path() + u"x"_s, dir.path() + u"x/log.txt"_s), u""_s);
    // A path of the program's own working folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_EQ(PathInFolder(dir.path(), u"sous/dossier/log.txt"_s), u"sous/dossier/log.txt"_s);
    QDir::setCurrent(previous);
}

TEST(LogbookOal, ObserverFromAFullName)
{
    // Each case: full name, expected first name, expected name. The first word becomes the first
    // name and the rest becomes the name.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {u"Jean-Pierre Dupont"_s, u"Jean-Pierre"_s, u"Dupont"_s},
        {u"  Marie   de la Tour "_s, u"Marie"_s, u"de la Tour"_s},
        {u"Étienne"_s, u"Étienne"_s, u""_s},
        {u""_s, u""_s, u""_s},
    };
    // Spaces around the full name and between the first two words are dropped; one word gives an
    // empty name; an empty full name gives two empty fields.
    for (const auto& [full, first, name] : cases) {
        const OalObserver observer = ObserverFromFullName(full);
        EXPECT_EQ(observer.firstName, first) << full.toStdString();
        EXPECT_EQ(observer.name, name) << full.toStdString();
    }
}
