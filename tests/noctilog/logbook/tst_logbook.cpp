// The logbook window, opened with "Journal" from the form on the offscreen
// platform: what it lists, sorting by date, searching with accents,
// "Reprendre" into the form, the statistics and both exports, and a log the
// form saves meanwhile.
#include "common/NoctilogDlg.h"
#include "noctilog/form/FormMembers.h"
#include "noctilog/log/LogFileDlg.h"
#include "noctilog/log/ObservationEntryReader.h"
#include "noctilog/logbook/LogbookDlg.h"
#include "noctilog/logbook/LogbookExport.h"
#include "noctilog/logbook/LogbookModel.h"
#include "noctilog/res/resource.h"
#include "platform/core/WholeFile.h"

#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/noctilog/log/WorkedExample.h"
#include "tests/noctilog/logbook/ExportChecks.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A log as the program writes it, with these changes to the worked example.
void writeLog(const QString& path, const std::function<void(ObservationValues&)>& change)
{
    // Starts from the worked example, applies the change, creates the parent folder if needed, and
    // writes the entry with the line ends TextModeBytes gives.
    ObservationValues v = WorkedExampleValues();
    change(v);
    QDir().mkpath(QFileInfo(path).path());
    writeBytes(path.toStdString(), TextModeBytes(FormatObservationEntry(v).view()));
}

// The working folder of the tests: three logs, two of them in a sub-folder,
// one with no valid date, and files that are no log.
void writeFolder()
{
    // The files of telescopes, eyepieces, webcams and filters are not logs and are not listed.
    writeBytes("telescope.txt", "Newton 200\r\n*Lunette 80\r\n");
    writeBytes("oculaire.txt", "*Plossl 25\r\n");
    writeBytes("webcam.txt", "*Cam1\r\n");
    writeBytes("filtre.txt", "*Rouge\r\n");
    writeLog(u"jupiter.txt"_s, [](ObservationValues&) {});
    // Differs from the worked example in almost every field; its comment holds Windows-1252
    // accents and a CRLF line break, and its AVI path is unchanged.
    writeLog(u"2004/saturne.txt"_s, [](ObservationValues& v) {
        v.title = "Saturne";
        v.date.SetDateTime(2004, 1, 15, 0, 0, 0);
        v.time.SetDateTime(2004, 1, 15, 1, 30, 0);
        v.telescope = "Lunette 80";
        v.webcam = "ToUCam";
        v.filter = "IR";
        v.turbulence = "Forte (5)";
        v.seeing = "Pauvre (2)";
        v.comment = "Anneaux tr\xE8s \xE9lev\xE9s\r\nbelle division";
        v.diagonal = TRUE;
        v.blackAndWhite = TRUE;
        v.brightness = 12;
        v.sharpness = 77;
        v.reducer = "0,5x";
    });
    // No valid date and no AVI file: it shows last in the starting order and cannot go into the
    // OpenAstronomyLog export.
    writeLog(u"2004/lune.txt"_s, [](ObservationValues& v) {
        v.title = "Lune";
        v.date.SetStatus(COleDateTime::invalid);
        v.aviFile = "";
    });
    // A text file that is not a log: the list holds three entries, not four.
    writeBytes("notes.txt", "Rien \xE0 voir\r\n");
}

// The table, found by its control id, as in the resource file.
QTableView* table(CLogbookDlg& logbook) { return control<QTableView>(logbook, IDC_LOGBOOK_ENTRIES); }

// The texts of one column as the window shows them.
QStringList column(CLogbookDlg& logbook, LogbookColumn c)
{
    QStringList shown;
    QAbstractItemModel* model = table(logbook)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->data(model->index(row, int(c))).toString();
    return shown;
}

// The label that shows how many entries are shown out of the total.
QString countText(CLogbookDlg& logbook) { return control<QLabel>(logbook, IDC_LOGBOOK_COUNT)->text(); }

// Opens the logbook from the form, as the user does, and waits for its list.
CLogbookDlg* openLogbook(FormDriver& f)
{
    // The folder is read after the window opens; waiting up to 10 s for IsReading to turn false
    // lets the tests see a complete list. A null result, whether no window or a timeout, fails the
    // caller's QVERIFY.
    f.click(IDC_LOGBOOK);
    CLogbookDlg* logbook = OpenLogbookOf(f.form);
    if (!logbook)
        return nullptr;
    if (!QTest::qWaitFor([logbook] { return !logbook->IsReading(); }, 10000))
        return nullptr;
    return logbook;
}

void selectRowOf(CLogbookDlg& logbook, const QString& path)
{
    // rowOf counts shown rows only, so the path must be visible under the current search and sort.
    const int row = logbook.Model().rowOf(path);
    QVERIFY2(row >= 0, qPrintable(path));
    table(logbook)->selectRow(row);
}

void clickHeader(CLogbookDlg& logbook, LogbookColumn c)
{
    QHeaderView* header = table(logbook)->horizontalHeader();
    // Clicks 10 pixels into the column's header section, halfway down, in viewport coordinates, as
    // a user would to sort by that column.
    const QPoint at(header->sectionViewportPosition(int(c)) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Each private slot is one Qt Test case; each one writes its own files into a new working folder
// from ScopedWorkDir.
class TestLogbook : public QObject {
    Q_OBJECT

private slots:
    void listsEveryLogBesideAFormThatStaysUsable();
    void sortsByDate();
    void searchesWithoutCaseOrAccents();
    void resumePutsTheEntryIntoTheForm();
    void statisticsCountWhatIsShown();
    void exportsBothFormats();
    void anExportThatCannotBeWrittenSaysSo();
    void followsTheLogsTheFormSaves();
    void showsTheEntryInTheLogViewer();
};

void TestLogbook::listsEveryLogBesideAFormThatStaysUsable()
{
    ScopedWorkDir dir;
    writeFolder();
    RecordingPrompter prompter;
    FormDriver f(prompter);
    auto* button = f.control<QPushButton>(IDC_LOGBOOK);
    QCOMPARE(button->text(), u"Journal"_s);
    QCOMPARE(button->accessibleName(), u"Journal"_s);

    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    QCOMPARE(logbook->windowTitle(), u"Journal des observations"_s);
    QVERIFY(logbook->isVisible());
    QVERIFY(!logbook->isModal());
    // The folder is compared after canonicalPath, since the window may keep the working folder as
    // a different spelling of the same path.
    QCOMPARE(QDir(logbook->Folder()).canonicalPath(), QDir(dir.path()).canonicalPath());

    // Newest first: saturne (15/01/2004), jupiter (06/12/2003), then lune, which has no date.
    QCOMPARE(column(*logbook, LogbookColumn::File),
             (QStringList{u"2004/saturne.txt"_s, u"jupiter.txt"_s, u"2004/lune.txt"_s}));
    QCOMPARE(column(*logbook, LogbookColumn::Date), (QStringList{u"15/01/2004 01:30"_s, u"06/12/2003 22:05"_s, u""_s}));
    QStringList heads;
    for (int c = 0; c < kLogbookColumnCount; ++c)
        heads << table(*logbook)->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(heads, (QStringList{u"Date"_s, u"Titre"_s, u"Télescope"_s, u"WebCam"_s, u"Filtre"_s, u"Turbulence"_s,
                                 u"Seeing"_s, u"AVI"_s, u"Fichier"_s}));
    QStringList saturne;
    for (int c = 0; c < kLogbookColumnCount; ++c)
        saturne << table(*logbook)->model()->index(0, c).data().toString();
    // Row 0 is saturne: each column shows the value written by writeFolder, and the AVI path is
    // still the worked example's.
    QCOMPARE(saturne,
             (QStringList{u"15/01/2004 01:30"_s, u"Saturne"_s, u"Lunette 80"_s, u"ToUCam"_s, u"IR"_s, u"Forte (5)"_s,
                          u"Pauvre (2)"_s, u"C:\\Captures\\jupiter1.avi"_s, u"2004/saturne.txt"_s}));
    QCOMPARE(countText(*logbook), u"Entrées affichées : 3 sur 3"_s);

    // The form is not blocked: its fields take typing and its buttons work.
    QVERIFY(QApplication::activeModalWidget() != logbook);
    f.edit(IDC_TITLE)->setFocus();
    typeText(f.edit(IDC_TITLE), u"Mars"_s);
    QCOMPARE(f.text(IDC_TITLE), u"Mars"_s);
    f.click(IDC_NOW);
    QVERIFY(logbook->isVisible());
    // "Journal" again brings the same window up.
    f.click(IDC_LOGBOOK);
    QCOMPARE(OpenLogbookOf(f.form), logbook);
    // No message box was shown while opening, reading or working beside the form.
    QVERIFY(prompter.messages.empty());
}

void TestLogbook::sortsByDate()
{
    ScopedWorkDir dir;
    writeFolder();
    writeLog(u"2003/mars.txt"_s, [](ObservationValues& v) {
        v.title = "Mars";
        v.date.SetDateTime(2003, 8, 27, 0, 0, 0);
        v.time.SetDateTime(2003, 8, 27, 23, 59, 0);
    });
    RecordingPrompter prompter;
    FormDriver f(prompter);
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    // The newest first; then a click on the title sorts by title, one on the
    // date by date, oldest first (no date before all), and again newest first.
    QCOMPARE(column(*logbook, LogbookColumn::Title), (QStringList{u"Saturne"_s, u"Jupiter"_s, u"Mars"_s, u"Lune"_s}));
    // The first click on a column header sorts ascending by that column.
    clickHeader(*logbook, LogbookColumn::Title);
    QCOMPARE(column(*logbook, LogbookColumn::Title), (QStringList{u"Jupiter"_s, u"Lune"_s, u"Mars"_s, u"Saturne"_s}));
    clickHeader(*logbook, LogbookColumn::Date);
    // Dates sort as dates, not as their text (27/08 would come after 15/01).
    QCOMPARE(column(*logbook, LogbookColumn::Date),
             (QStringList{u""_s, u"27/08/2003 23:59"_s, u"06/12/2003 22:05"_s, u"15/01/2004 01:30"_s}));
    // A second click on the same header reverses the order: newest first, with the undated entry
    // last.
    clickHeader(*logbook, LogbookColumn::Date);
    QCOMPARE(column(*logbook, LogbookColumn::Date),
             (QStringList{u"15/01/2004 01:30"_s, u"06/12/2003 22:05"_s, u"27/08/2003 23:59"_s, u""_s}));
}

void TestLogbook::searchesWithoutCaseOrAccents()
{
    ScopedWorkDir dir;
    writeFolder();
    RecordingPrompter prompter;
    FormDriver f(prompter);
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    auto* search = control<QLineEdit>(*logbook, IDC_LOGBOOK_SEARCH);
    QCOMPARE(search->accessibleName(), u"Rechercher"_s);
    search->setFocus();
    // Typed key by key: the list follows every key.
    typeText(search, u"eleve"_s);
    QCOMPARE(column(*logbook, LogbookColumn::File), (QStringList{u"2004/saturne.txt"_s}));
    QCOMPARE(countText(*logbook), u"Entrées affichées : 1 sur 3"_s);
    search->clear();
    typeText(search, u"JUPITER"_s); // the title of one, the AVI file of two
    QCOMPARE(column(*logbook, LogbookColumn::File), (QStringList{u"2004/saturne.txt"_s, u"jupiter.txt"_s}));
    search->clear();
    // The whole word "lune.txt" is needed: saturne's "Lunette 80" contains "lune" but not
    // "lune.txt".
    typeText(search, u"lUnE.TxT"_s); // not "Lunette 80"
    QCOMPARE(column(*logbook, LogbookColumn::File), (QStringList{u"2004/lune.txt"_s}));
    // Enter in the search field neither closes the window nor touches the form.
    const QString title = f.text(IDC_TITLE);
    // Return in the search field must not be taken as the window's default button, which could
    // close the window or resume an entry.
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(logbook->isVisible());
    QVERIFY(!logbook->IsEnded());
    QCOMPARE(f.text(IDC_TITLE), title);
    search->clear();
    // No log contains "venus", so no row is shown; clearing the field shows all three again.
    typeText(search, u"Vénus"_s);
    QCOMPARE(logbook->Model().shownCount(), 0);
    QCOMPARE(countText(*logbook), u"Entrées affichées : 0 sur 3"_s);
    search->clear();
    QCOMPARE(logbook->Model().shownCount(), 3);
}

void TestLogbook::resumePutsTheEntryIntoTheForm()
{
    ScopedWorkDir dir;
    writeFolder();
    RecordingPrompter prompter;
    FormDriver f(prompter);
    // What the form shows of the path, date and time, typed but not saved.
    f.edit(IDC_SAVE_FILE)->setText(u"ce-soir.txt"_s);
    auto* datePicker = f.control<QDateTimeEdit>(IDC_DATE);
    auto* timePicker = f.control<QDateTimeEdit>(IDC_TIME);
    datePicker->setDate(QDate(2024, 3, 9));
    timePicker->setTime(QTime(21, 30, 15));
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    auto* resume = control<QPushButton>(*logbook, IDC_LOGBOOK_RESUME);
    // Resume has nothing to act on until a row is selected.
    QVERIFY(!resume->isEnabled()); // nothing chosen yet

    selectRowOf(*logbook, u"2004/saturne.txt"_s);
    QVERIFY(resume->isEnabled());
    resume->click();

    // The expected values are read back from the file on disk, so they include whatever writing
    // and reading the file changed.
    const std::optional<ObservationValues> saturne = ParseObservationEntry(readBytes("2004/saturne.txt"));
    QVERIFY(saturne);
    ObservationValues expected = *saturne;
    expected.saveFile = "ce-soir.txt";
    expected.date.SetDateTime(2024, 3, 9, 0, 0, 0);
    expected.time.SetDateTime(2024, 3, 9, 21, 30, 15);
    // The members...
    const ObservationValues members = ObservationValuesOf(f.form);
    QCOMPARE(FormatObservationEntry(members), FormatObservationEntry(expected));
    QCOMPARE(members.saveFile, expected.saveFile);
    // ...and what the form shows, read back as a save would.
    QVERIFY(f.form.UpdateData(TRUE));
    QCOMPARE(FormatObservationEntry(ObservationValuesOf(f.form)), FormatObservationEntry(expected));
    QCOMPARE(f.text(IDC_TITLE), u"Saturne"_s);
    QVERIFY(f.control<QCheckBox>(IDC_DIAGONAL)->isChecked());
    QCOMPARE(f.text(IDC_SAVE_FILE), u"ce-soir.txt"_s);

    // A double-click takes another entry.
    const int row = logbook->Model().rowOf(u"jupiter.txt"_s);
    QTableView* view = table(*logbook);
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    // The single click selects the row under the pointer before the double-click resumes it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(f.text(IDC_TITLE), u"Jupiter"_s);
    QCOMPARE(f.form.m_turbulence, CString("Faible (2)"));
    // And Enter in the list, another.
    view->setFocus();
    selectRowOf(*logbook, u"2004/lune.txt"_s);
    // Return in the list resumes the selected entry and leaves the window open.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(f.text(IDC_TITLE), u"Lune"_s);
    QVERIFY(logbook->isVisible());
    // Unchecked: lune's values, taken from the worked example, replace saturne's diagonal, while
    // the form's save file and date stay as typed.
    QVERIFY(!f.control<QCheckBox>(IDC_DIAGONAL)->isChecked());
    QCOMPARE(f.text(IDC_SAVE_FILE), u"ce-soir.txt"_s);
    QCOMPARE(datePicker->date(), QDate(2024, 3, 9));
    QVERIFY(prompter.messages.empty());
}

void TestLogbook::statisticsCountWhatIsShown()
{
    ScopedWorkDir dir;
    writeFolder();
    // A fourth log, dated 02/01/2004, whose lowercase title gives its own row in the statistics.
    writeLog(u"jupiter2.txt"_s, [](ObservationValues& v) {
        v.title = "jupiter";
        v.date.SetDateTime(2004, 1, 2, 0, 0, 0);
    });
    RecordingPrompter prompter;
    FormDriver f(prompter);
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    // "2004" matches jupiter2 and saturne by date and lune by its "2004/" path; jupiter.txt is
    // dated 2003 and is left out.
    typeText(control<QLineEdit>(*logbook, IDC_LOGBOOK_SEARCH), u"2004"_s); // the three dated in 2004 or filed there

    QList<QStringList> titles, months;
    QString caption;
    // Runs when the statistics window opens modally: it reads both tables, then closes the window
    // with Cancel so the click below returns.
    ModalWatch<CLogbookStatisticsDlg> watch([&](CLogbookStatisticsDlg& window) {
        caption = window.windowTitle();
        const auto rowsOf = [](QTableWidget* t) {
            QList<QStringList> rows;
            for (int r = 0; r < t->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < t->columnCount(); ++c)
                    row << (t->item(r, c) ? t->item(r, c)->text() : QString());
                rows << row;
            }
            return rows;
        };
        titles = rowsOf(control<QTableWidget>(window, IDC_STATISTICS_TITLES));
        months = rowsOf(control<QTableWidget>(window, IDC_STATISTICS_MONTHS));
        control<QPushButton>(window, IDCANCEL)->click();
    });
    control<QPushButton>(*logbook, IDC_LOGBOOK_STATISTICS)->click();
    QVERIFY(watch.opened());
    QCOMPARE(caption, u"Statistiques du journal"_s);
    // One row per title: title, count, first date, last date; lune has no date, so its two date
    // cells are empty.
    QCOMPARE(titles, (QList<QStringList>{{u"jupiter"_s, u"1"_s, u"02/01/2004"_s, u"02/01/2004"_s},
                                         {u"Lune"_s, u"1"_s, u""_s, u""_s},
                                         {u"Saturne"_s, u"1"_s, u"15/01/2004"_s, u"15/01/2004"_s}}));
    // Months in order: January 2004 holds jupiter2 and saturne, and lune counts under "sans date".
    QCOMPARE(months, (QList<QStringList>{{u"01/2004"_s, u"2"_s}, {u"sans date"_s, u"1"_s}}));
}

void TestLogbook::exportsBothFormats()
{
    ScopedWorkDir dir;
    writeFolder();
    RecordingPrompter prompter;
    FormDriver f(prompter);
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    // Sorts by file ascending; the CSV must keep the order shown: lune, saturne, jupiter.
    clickHeader(*logbook, LogbookColumn::File); // the order shown is the order written

    // The prompter gives this path to the next file chooser; its extension picks the CSV format.
    prompter.choose(dir.file("export/journal.csv"));
    QDir().mkpath(u"export"_s);
    control<QPushButton>(*logbook, IDC_LOGBOOK_EXPORT)->click();
    QCOMPARE(prompter.choosers.size(), size_t(1));
    // The chooser is for saving, with both formats offered.
    QVERIFY(!prompter.choosers[0].openFile);
    QCOMPARE(prompter.choosers[0].filter, CString("Tableur CSV (*.csv)|*.csv|OpenAstronomyLog 2.1 (*.xml)|*.xml||"));
    const QByteArray csvBytes = QByteArray::fromStdString(readBytes("export/journal.csv"));
    // The file starts with three marker bytes, which are skipped before the CSV is parsed.
    QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
    const CsvText csv = ReadCsv(csvBytes.mid(3));
    QCOMPARE(csv.fault, std::string());
    // One header row and one row per shown entry, all of the same width.
    QCOMPARE(csv.rows.size(), size_t(4));
    QCOMPARE(csv.rows[0].front(), u"Titre"_s);
    QCOMPARE(csv.rows[0].back(), u"Fichier"_s);
    QStringList files, titles;
    for (size_t r = 1; r < csv.rows.size(); ++r) {
        QCOMPARE(csv.rows[r].size(), csv.rows[0].size());
        titles << csv.rows[r].front();
        files << csv.rows[r].back();
    }
    QCOMPARE(files, (QStringList{u"2004/lune.txt"_s, u"2004/saturne.txt"_s, u"jupiter.txt"_s}));
    QCOMPARE(titles, (QStringList{u"Lune"_s, u"Saturne"_s, u"Jupiter"_s}));
    // Row 2 is saturne: its date and time are written in ISO form, and its comment, in column 27,
    // keeps its accents and its CRLF.
    QCOMPARE(csv.rows[2][1], u"2004-01-15"_s);
    QCOMPARE(csv.rows[2][2], u"01:30:00"_s);
    QCOMPARE(csv.rows[2][27], u"Anneaux très élevés\r\nbelle division"_s);

    // OpenAstronomyLog: the observer asked, filled in from the account.
    prompter.choose(dir.file("export/journal.xml"));
    // The next text request is answered with these two values, which take the place of the
    // account's defaults.
    prompter.answerTexts({u"Étienne"_s, u"Dupré"_s});
    control<QPushButton>(*logbook, IDC_LOGBOOK_EXPORT)->click();
    QCOMPARE(prompter.textRequests.size(), size_t(1));
    const TextFieldsRequest& asked = prompter.textRequests[0];
    QCOMPARE(asked.caption, CString("Observateur"));
    QCOMPARE(asked.labels, (std::vector<CString>{"Pr\xE9nom", "Nom"}));
    const OalObserver account = ObserverOfThisAccount();
    // The request was filled in beforehand with the observer ObserverOfThisAccount gives.
    QCOMPARE(asked.values, (QStringList{account.firstName, account.name}));
    const QByteArray xml = QByteArray::fromStdString(readBytes("export/journal.xml"));
    // SchemaComplaints gives an empty text when the XML passes the schema check.
    QCOMPARE(SchemaComplaints(xml), std::string());
    QVERIFY(xml.contains("<name>\xC3\x89tienne</name>"));
    QVERIFY(xml.contains("<surname>Dupr\xC3\xA9</surname>"));
    // Only the two dated logs become observations; lune is left out and is counted in the message
    // below.
    QCOMPARE(xml.count("<observation id="), 2); // the log with no date cannot be one
    // ...which the user is told.
    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(prompter.messages[0].text,
             CString("1 observation(s) sans date ou sans heure valide ne sont pas dans le fichier : "
                     "OpenAstronomyLog demande le moment de chaque observation."));

    // Declining the observer's question writes nothing.
    prompter.choose(dir.file("export/autre.xml"));
    // Answering no to the observer's request stops the export before any file is written.
    prompter.declineTexts();
    control<QPushButton>(*logbook, IDC_LOGBOOK_EXPORT)->click();
    QVERIFY(!fileExists("export/autre.xml"));
}

void TestLogbook::anExportThatCannotBeWrittenSaysSo()
{
    ScopedWorkDir dir;
    writeFolder();
    RecordingPrompter prompter;
    FormDriver f(prompter);
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    // The folder does not exist, so the file cannot be opened; the user gets one message naming
    // the path.
    const CString path = dir.file("dossier absent/journal.csv");
    prompter.choose(path);
    control<QPushButton>(*logbook, IDC_LOGBOOK_EXPORT)->click();
    QCOMPARE(prompter.texts(), (std::vector<CString>{"Impossible d'ouvrir " + path}));
    QCOMPARE(prompter.messages[0].caption, CString("Noctilog"));
    // A chooser cancelled: nothing at all.
    prompter.messages.clear();
    // Cancelling the chooser ends the export with no message.
    prompter.cancelChooser();
    control<QPushButton>(*logbook, IDC_LOGBOOK_EXPORT)->click();
    QVERIFY(prompter.messages.empty());
}

void TestLogbook::followsTheLogsTheFormSaves()
{
    ScopedWorkDir dir;
    writeFolder();
    RecordingPrompter prompter;
    FormDriver f(prompter);
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    QCOMPARE(logbook->Model().totalCount(), 3);

    f.edit(IDC_TITLE)->setText(u"Vénus"_s);
    f.edit(IDC_SAVE_FILE)->setText(u"2004/venus.txt"_s);
    // Saving from the form with OK adds the new log to the open window at once, without reading
    // the folder again.
    f.click(IDOK);
    QVERIFY(fileExists("2004/venus.txt"));
    QCOMPARE(logbook->Model().totalCount(), 4);
    QVERIFY(column(*logbook, LogbookColumn::Title).contains(u"Vénus"_s));
    QCOMPARE(countText(*logbook), u"Entrées affichées : 4 sur 4"_s);

    // Saved again under the same name: the same entry, changed.
    f.edit(IDC_TITLE)->setText(u"Vénus et Mars"_s);
    // The same save path gives the same entry, so the total stays at 4 and only the title changes.
    f.click(IDOK); // the replace question is answered yes
    QCOMPARE(logbook->Model().totalCount(), 4);
    QVERIFY(column(*logbook, LogbookColumn::Title).contains(u"Vénus et Mars"_s));

    // A log saved outside the working folder is no part of it.
    QTemporaryDir elsewhere;
    // An absolute path outside the working folder: the file is saved, but the window's list is
    // left as it was.
    f.edit(IDC_SAVE_FILE)->setText(QDir(elsewhere.path()).filePath(u"loin.txt"_s));
    f.click(IDOK);
    QCOMPARE(logbook->Model().totalCount(), 4);
}

void TestLogbook::showsTheEntryInTheLogViewer()
{
    ScopedWorkDir dir;
    writeFolder();
    RecordingPrompter prompter;
    FormDriver f(prompter);
    CLogbookDlg* logbook = openLogbook(f);
    QVERIFY(logbook);
    selectRowOf(*logbook, u"2004/saturne.txt"_s);
    QString path, text;
    // Runs when the log viewer opens modally: it reads the viewer's path and text, then closes it
    // with Cancel so the click below returns.
    ModalWatch<CLogFileDlg> watch([&](CLogFileDlg& viewer) {
        path = control<QLineEdit>(viewer, IDC_LOG_PATH)->text();
        text = control<MultiLineEdit>(viewer, IDC_LOG_TEXT)->toPlainText();
        control<QPushButton>(viewer, IDCANCEL)->click();
    });
    control<QPushButton>(*logbook, IDC_LOGBOOK_SHOW)->click();
    QVERIFY(watch.opened());
    // Both paths are compared after canonicalFilePath, since the viewer may show an absolute path.
    QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(u"2004/saturne.txt"_s).canonicalFilePath());
    // The viewer's text starts with the entry's title line and uses LF line ends.
    QVERIFY(text.startsWith(u"**** Saturne ****\n"_s));
}

NOCTILOG_TEST_MAIN(TestLogbook)
#include "tst_logbook.moc"
