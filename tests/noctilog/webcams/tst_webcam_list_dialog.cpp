// The webcam list and add-webcam dialogs, driven as a user would, with the bytes
// of "ListeWebCam.txt" after each operation.
#include "noctilog/res/resource.h"
#include "noctilog/webcams/AddWebCamDlg.h"
#include "noctilog/webcams/WebCamListDlg.h"

#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/OpenDialog.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TestFiles.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <filesystem>
#include <unistd.h>

namespace {

// Relative name, so every read and write lands in the working directory that init makes fresh for
// each test function and data row.
const std::string kFile = "ListeWebCam.txt";

// The webcam list dialog on screen, created as "Liste WebCam" creates it.
struct OpenList : OpenDialog<CWebCamListDlg> {
    // Looks the table up by its control id on each call; rows() calls it for every cell, so it
    // always reads the dialog's current table.
    QTableWidget* table() { return control<QTableWidget>(IDC_WEBCAMS); }
    // Selects through the dialog's own list member, the same one whose GetFirstSelectedItem the
    // tests read, so the commands clicked next act on this row.
    void select(int row) { dialog.m_webcamList.SetSelectedItem(row); }
    // The rows as the user sees them: mark, label, vendor id, product id.
    QStringList rows()
    {
        // Each row becomes "mark|label|vendor|product"; for kXYZ the first row reads
        // "*|X|0471|0311" and the others start with a space, the mark cell of an unmarked camera.
        QStringList shown;
        for (int row = 0; row < table()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table()->columnCount(); ++column)
                cells << (table()->item(row, column) ? table()->item(row, column)->text() : QString());
            shown << cells.join(QLatin1Char('|'));
        }
        return shown;
    }
};

// Fills the add-webcam dialog and presses a button, once it is open.
std::unique_ptr<ModalWatch<CAddWebCamDlg>> fillAddDialog(const QString& label, const QString& vendor,
                                                         const QString& product, int button = IDOK)
{
    // The fields are captured by value because the callback runs later, when the list dialog opens
    // the add dialog, after this function has returned; the watch must therefore exist before the
    // click that opens it.
    return std::make_unique<ModalWatch<CAddWebCamDlg>>([=](CAddWebCamDlg& add) {
        control<QLineEdit>(add, IDC_NEW_LABEL)->setText(label);
        control<QLineEdit>(add, IDC_NEW_VENDOR_ID)->setText(vendor);
        control<QLineEdit>(add, IDC_NEW_PRODUCT_ID)->setText(product);
        // The same helper serves both outcomes: IDOK by default, IDCANCEL where a test passes it.
        control<QPushButton>(add, button)->click();
    });
}

// Raw bytes, so the comparisons also check CR LF ends, the leading space or star of each line and
// single-byte accented letters such as "\xE9".
QByteArray bytes() { return QByteArray::fromStdString(readBytes(kFile)); }

// Short ids "1" and "2" and ids without "0x" check that values are shown and written as stored,
// with no padding or prefix.
const std::string kXYZ = "*X#0471#0311\r\n Y#046d#08b0\r\n Z#1#2\r\n";
// The default camera last in the file, so that the others stand above it.
const std::string kZYX = " Z#1#2\r\n Y#046d#08b0\r\n*X#0471#0311\r\n";

// Varied text, so that any cut or any doubled piece shows.
std::string longText(size_t length, const std::string& word)
{
    // Appends the word, a counter and a space until the length is reached, then cuts: longText(12,
    // "ab ") builds "ab 0 ab 1 ab 2 " and returns "ab 0 ab 1 ab".
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += word + std::to_string(i) + " ";
    return text.substr(0, length);
}

} // namespace

class TestWebcamListDialog : public QObject {
    Q_OBJECT

private slots:
    void showsColumnsAndFileInOrder();
    void setDefaultWritesTheShownOrder_data();
    void setDefaultWritesTheShownOrder();
    void setDefaultByDoubleClick();
    void setDefaultLeavesOneMarkEvenWhenTheFileHadTwo();
    void savingAgainAndAgainKeepsTheFileOrder();
    void longRecordsAreShownWholeAndSavedUnchanged();
    void addPutsAnUnmarkedCameraOnTop();
    void addCreatesAMissingFile();
    void addCancelledWritesNothing();
    void deleteAsksThenRemovesAndKeepsTheDefaultInStep_data();
    void deleteAsksThenRemovesAndKeepsTheDefaultInStep();
    void deletingTheDefaultLeavesNoMark();
    void commandsWithoutSelectionWriteNothing_data();
    void commandsWithoutSelectionWriteNothing();
    void closingWithoutChangeKeepsTheBytes();
    void aFileThatCannotBeWrittenIsReported();
    void aLinkToADeviceIsReportedAsUnwritable();
    void aListLargerThanAnyListIsShownEmptyAtOnce();
    void addDialogChecksItsFields_data();
    void addDialogChecksItsFields();
    void theLongestAcceptedCameraReadsBackWhole();

private:
    // Both are created in init and deleted in cleanup, so each test starts in an empty folder with
    // a recorder holding no messages.
    RecordingPrompter* m_prompter = nullptr;
    ScopedWorkDir* m_dir = nullptr;

private slots:
    void init()
    {
        m_dir = new ScopedWorkDir;
        m_prompter = new RecordingPrompter;
    }
    void cleanup()
    {
        // Deleted in the reverse order of creation, the prompter before the work directory.
        delete m_prompter;
        delete m_dir;
    }
};

void TestWebcamListDialog::showsColumnsAndFileInOrder()
{
    writeBytes(kFile, kXYZ);
    OpenList list;
    QHeaderView* header = list.table()->horizontalHeader();
    QCOMPARE(list.table()->columnCount(), 4);
    const QStringList headings{QStringLiteral(" "), QStringLiteral("Libellé"), QStringLiteral("IDVendor"),
                               QStringLiteral("IDProduct")};
    // Pixel widths of the four sections, in the same order as the headings: the narrow first
    // column holds only the mark.
    const int widths[] = {15, 320, 70, 70};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(list.table()->horizontalHeaderItem(column)->text(), headings[column]);
        QCOMPARE(header->sectionSize(column), widths[column]);
    }
    // Headers that cannot be clicked keep the rows in file order, which the row check below relies
    // on.
    QVERIFY(!header->sectionsClickable());
    QCOMPARE(list.table()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list.table()->selectionBehavior(), QAbstractItemView::SelectRows);

    QCOMPARE(list.rows(), (QStringList{QStringLiteral("*|X|0471|0311"), QStringLiteral(" |Y|046d|08b0"),
                                       QStringLiteral(" |Z|1|2")}));
    // The mark on X makes row 0 the default, while nothing is selected when the dialog opens.
    QCOMPARE(list.dialog.m_defaultItem, 0);
    QCOMPARE(list.dialog.m_webcamList.GetFirstSelectedItem(), -1);
    QVERIFY(m_prompter->messages.empty());
}

void TestWebcamListDialog::setDefaultWritesTheShownOrder_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("expected");
    // Row 0 is already the default, so its expected bytes are exactly kXYZ: setting it again
    // rewrites the same file.
    QTest::newRow("X, already the default") << 0 << QByteArray("*X#0471#0311\r\n Y#046d#08b0\r\n Z#1#2\r\n");
    QTest::newRow("Y, in the middle") << 1 << QByteArray(" X#0471#0311\r\n*Y#046d#08b0\r\n Z#1#2\r\n");
    QTest::newRow("Z, shown last") << 2 << QByteArray(" X#0471#0311\r\n Y#046d#08b0\r\n*Z#1#2\r\n");
}

void TestWebcamListDialog::setDefaultWritesTheShownOrder()
{
    QFETCH(int, row);
    QFETCH(QByteArray, expected);
    writeBytes(kFile, kXYZ);
    OpenList list;
    list.select(row);
    list.click(IDC_DEFAULT_WEBCAM);
    QCOMPARE(bytes(), expected);
    QCOMPARE(list.dialog.m_defaultItem, row);
    // Filtering on "*|" counts the marked rows on screen; exactly one must remain after the
    // change.
    QCOMPARE(list.rows().filter(QStringLiteral("*|")).size(), 1);
    QCOMPARE(list.table()->item(row, 0)->text(), QStringLiteral("*"));
}

void TestWebcamListDialog::setDefaultByDoubleClick()
{
    writeBytes(kFile, kXYZ);
    OpenList list;
    QTableWidget* table = list.table();
    // Row 1, column 1 is Y's label; its rectangle is in viewport coordinates and is mapped to the
    // dialog because the double click is sent to the dialog's window.
    const QRect cell = table->visualRect(table->model()->index(1, 1));
    // Through the window, as the system delivers a double click.
    const QPoint at = table->viewport()->mapTo(&list.dialog, cell.center());
    QTest::mouseDClick(list.dialog.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(bytes(), QByteArray(" X#0471#0311\r\n*Y#046d#08b0\r\n Z#1#2\r\n"));
    QCOMPARE(list.dialog.m_defaultItem, 1);
}

void TestWebcamListDialog::setDefaultLeavesOneMarkEvenWhenTheFileHadTwo()
{
    // Hand-edited: A and B both marked; B, later in the file, is the default.
    writeBytes(kFile, "*A#1#1\r\n*B#2#2\r\n C#3#3\r\n");
    OpenList list;
    QCOMPARE(list.rows(),
             (QStringList{QStringLiteral("*|A|1|1"), QStringLiteral("*|B|2|2"), QStringLiteral(" |C|3|3")}));
    // With two marks, the later one, B, is taken as the default.
    QCOMPARE(list.dialog.m_defaultItem, 1);
    list.select(2);
    list.click(IDC_DEFAULT_WEBCAM);
    // Only C is marked: the camera library opens the camera chosen here.
    QCOMPARE(bytes(), QByteArray(" A#1#1\r\n B#2#2\r\n*C#3#3\r\n"));
    QCOMPARE(list.dialog.m_defaultItem, 2);
}

void TestWebcamListDialog::savingAgainAndAgainKeepsTheFileOrder()
{
    // B starts as the default; three dialogs in turn each read what the previous one wrote.
    writeBytes(kFile, " A#1#1\r\n*B#2#2\r\n C#3#3\r\n");
    {
        OpenList list;
        QCOMPARE(list.dialog.m_defaultItem, 1);
        list.select(2);
        list.click(IDC_DEFAULT_WEBCAM);
        QCOMPARE(bytes(), QByteArray(" A#1#1\r\n B#2#2\r\n*C#3#3\r\n"));
    }
    // Each opening reads the file again: what it shows and saves is still A, B, C.
    {
        OpenList list;
        QCOMPARE(list.rows(),
                 (QStringList{QStringLiteral(" |A|1|1"), QStringLiteral(" |B|2|2"), QStringLiteral("*|C|3|3")}));
        QCOMPARE(list.dialog.m_defaultItem, 2);
        list.select(0);
        list.click(IDC_DEFAULT_WEBCAM);
        QCOMPARE(bytes(), QByteArray("*A#1#1\r\n B#2#2\r\n C#3#3\r\n"));
    }
    {
        OpenList list;
        list.select(0);
        list.click(IDC_DEFAULT_WEBCAM);
        // Choosing the camera that is already the default writes the same bytes again and leaves
        // the default at 0.
        QCOMPARE(bytes(), QByteArray("*A#1#1\r\n B#2#2\r\n C#3#3\r\n"));
        QCOMPARE(list.dialog.m_defaultItem, 0);
    }
}

void TestWebcamListDialog::longRecordsAreShownWholeAndSavedUnchanged()
{
    // The 1500-character label contains "\xE9", so both length and byte conversion are checked on
    // a line much longer than the others.
    const std::string label = longText(1500, "Cam\xE9ra ");
    // With the line's leading space, the x's fill characters 2 to 1023, so the star is the 1024th;
    // it must stay part of the label and not mark the camera.
    const std::string starAt1024 = std::string(1022, 'x') + "*X"; // a star as the line's 1024th character
    const std::string file = " Salon#046d#08b0\r\n*" + label + "#0471#0311\r\n " + starAt1024 + "#0471#0308\r\n";
    writeBytes(kFile, file);
    OpenList list;
    QCOMPARE(list.rows(),
             (QStringList{QStringLiteral(" |Salon|046d|08b0"),
                          QStringLiteral("*|") + CString(label).toQString() + QStringLiteral("|0471|0311"),
                          QStringLiteral(" |") + QString::fromStdString(starAt1024) + QStringLiteral("|0471|0308")}));
    // The star at the start of the long label's line makes row 1 the default.
    QCOMPARE(list.dialog.m_defaultItem, 1);
    list.select(1);
    list.click(IDC_DEFAULT_WEBCAM);
    // Setting the already-default row rewrites the whole list, which must equal the original
    // bytes, long lines included.
    QCOMPARE(readBytes(kFile), file);
}

void TestWebcamListDialog::addPutsAnUnmarkedCameraOnTop()
{
    writeBytes(kFile, kXYZ);
    OpenList list;
    // The label has an accent and the ids keep their "0x"; the expected bytes hold the label with
    // "\xE9" and the ids exactly as typed.
    auto add = fillAddDialog(QStringLiteral("Télescope du club"), QStringLiteral("0x0471"), QStringLiteral("0x0308"));
    list.click(IDC_ADD_WEBCAM);
    QVERIFY(add->opened());
    QVERIFY(!add->leftOpen());
    QCOMPARE(bytes(), QByteArray(" T\xE9lescope du club#0x0471#0x0308\r\n*X#0471#0311\r\n Y#046d#08b0\r\n Z#1#2\r\n"));
    // The new camera goes on row 0 unmarked, so X moves down to row 1 and the default index
    // follows it.
    QCOMPARE(list.dialog.m_defaultItem, 1);
    QCOMPARE(list.rows().first(), QStringLiteral(" |Télescope du club|0x0471|0x0308"));

    // The default followed its camera down: choosing another moves the one mark.
    list.select(2);
    list.click(IDC_DEFAULT_WEBCAM);
    QCOMPARE(bytes(), QByteArray(" T\xE9lescope du club#0x0471#0x0308\r\n X#0471#0311\r\n*Y#046d#08b0\r\n Z#1#2\r\n"));
}

void TestWebcamListDialog::addCreatesAMissingFile()
{
    // No list file exists yet: the table is empty and no message is shown.
    OpenList list;
    QCOMPARE(list.table()->rowCount(), 0);
    QVERIFY(m_prompter->messages.empty()); // a missing file says nothing
    // Single spaces pass the add dialog's checks; the written line is an unmarked space, then " ",
    // "#", " ", "#", " ", giving "  # # " before CR LF.
    auto add = fillAddDialog(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "));
    list.click(IDC_ADD_WEBCAM);
    QVERIFY(add->opened());
    QCOMPARE(bytes(), QByteArray("  # # \r\n"));
    // The added camera carries no mark, so there is still no default.
    QCOMPARE(list.dialog.m_defaultItem, -1);
}

void TestWebcamListDialog::addCancelledWritesNothing()
{
    OpenList list;
    // IDCANCEL closes the add dialog with nothing added, so no file is created.
    auto add = fillAddDialog(QStringLiteral("Salon"), QStringLiteral("0471"), QStringLiteral("0311"), IDCANCEL);
    list.click(IDC_ADD_WEBCAM);
    QVERIFY(add->opened());
    QVERIFY(!add->leftOpen());
    QCOMPARE(list.table()->rowCount(), 0);
    QVERIFY(!fileExists(kFile));
}

void TestWebcamListDialog::deleteAsksThenRemovesAndKeepsTheDefaultInStep_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("defaultItem");
    // kZYX shows Z on row 0, Y on row 1 and the default X on row 2; answering no leaves these
    // bytes and default 2.
    const QByteArray unchanged = QByteArray::fromStdString(kZYX);
    // Deleting a row above X moves X from row 2 to row 1, so the expected default becomes 1.
    QTest::newRow("Z, above the default, yes") << 0 << IDYES << QByteArray(" Y#046d#08b0\r\n*X#0471#0311\r\n") << 1;
    QTest::newRow("Y, above the default, yes") << 1 << IDYES << QByteArray(" Z#1#2\r\n*X#0471#0311\r\n") << 1;
    QTest::newRow("Z, no") << 0 << IDNO << unchanged << 2;
}

void TestWebcamListDialog::deleteAsksThenRemovesAndKeepsTheDefaultInStep()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QByteArray, expected);
    QFETCH(int, defaultItem);
    writeBytes(kFile, kZYX);
    OpenList list;
    list.select(row);
    // The answer is set before the click because the question is asked during the delete command.
    m_prompter->answer(answer);
    list.click(IDC_DELETE_WEBCAM);

    QCOMPARE(m_prompter->messages.size(), size_t(1));
    QCOMPARE(m_prompter->messages[0].text, CString("Voulez-vous supprimer cette WebCam ?"));
    QCOMPARE(m_prompter->messages[0].caption, CString("Noctilog - Question"));
    QCOMPARE(m_prompter->messages[0].type, MB_YESNO | MB_ICONQUESTION);
    QCOMPARE(bytes(), expected);
    QCOMPARE(list.dialog.m_defaultItem, defaultItem);
    QCOMPARE(list.table()->rowCount(), answer == IDYES ? 2 : 3);
    // Checks that the remaining mark sits on X's row, whatever its new index.
    if (defaultItem >= 0)
        QCOMPARE(list.table()->item(defaultItem, 1)->text(), QStringLiteral("X"));
}

void TestWebcamListDialog::deletingTheDefaultLeavesNoMark()
{
    // No answer is set here; the expected bytes show the deletion proceeds with the recorder's
    // default reply.
    writeBytes(kFile, kZYX);
    OpenList list;
    list.select(2);
    list.click(IDC_DELETE_WEBCAM);
    QCOMPARE(bytes(), QByteArray(" Z#1#2\r\n Y#046d#08b0\r\n"));
    QCOMPARE(list.dialog.m_defaultItem, -1);

    // After the default is gone, choosing another camera marks it as the only default.
    list.select(1);
    list.click(IDC_DEFAULT_WEBCAM);
    QCOMPARE(bytes(), QByteArray(" Z#1#2\r\n*Y#046d#08b0\r\n"));
}

void TestWebcamListDialog::commandsWithoutSelectionWriteNothing_data()
{
    QTest::addColumn<int>("command"); // 0: a double click on the empty part of the list
    QTest::newRow("Supprimer") << IDC_DELETE_WEBCAM;
    QTest::newRow("Par défaut") << IDC_DEFAULT_WEBCAM;
    QTest::newRow("double click") << 0;
}

void TestWebcamListDialog::commandsWithoutSelectionWriteNothing()
{
    QFETCH(int, command);
    // LF line ends: any rewrite would show as CR LF.
    writeBytes(kFile, "*X#0471#0311\n Y#1#2\n");
    OpenList list;
    if (command)
        list.click(command);
    else
        QTest::mouseDClick(
            list.dialog.windowHandle(), Qt::LeftButton, {},
            list.table()->viewport()->mapTo(&list.dialog, QPoint(10, list.table()->viewport()->height() - 5)));
    // The LF ends survive, so nothing was rewritten; the default from X's mark stays 0.
    QCOMPARE(bytes(), QByteArray("*X#0471#0311\n Y#1#2\n"));
    QVERIFY(m_prompter->messages.empty());
    QCOMPARE(list.dialog.m_defaultItem, 0);
}

void TestWebcamListDialog::closingWithoutChangeKeepsTheBytes()
{
    // Mixed line ends, a blank line, a line with no "#", and a last line with no end and an extra
    // "#".
    const std::string odd = "*X#0471#0311\n Y#1#2\r\n\r\nno separator\r\n Z#a#b#c";
    writeBytes(kFile, odd);
    {
        OpenList list;
        // In "Z#a#b#c" the first "#" ends the label and the last one starts the product, so the
        // vendor keeps the middle "#": "a#b".
        QCOMPARE(list.rows().last(), QStringLiteral(" |Z|a#b|c"));
        list.click(IDCANCEL);
        QVERIFY(list.dialog.IsEnded());
    }
    // Closing without a change leaves every byte of the odd file as it was.
    QCOMPARE(readBytes(kFile), odd);
}

void TestWebcamListDialog::aFileThatCannotBeWrittenIsReported()
{
    // A folder in the file's place: it can be neither read as a list nor written.
    std::filesystem::create_directory(kFile);
    // The folder reads as an empty list; the add then fails to save and is reported once with an
    // exclamation icon.
    OpenList list;
    auto add = fillAddDialog(QStringLiteral("Salon"), QStringLiteral("0471"), QStringLiteral("0311"));
    list.click(IDC_ADD_WEBCAM);
    QVERIFY(add->opened());
    QCOMPARE(m_prompter->messages.size(), size_t(1));
    QCOMPARE(m_prompter->messages[0].text, CString("Impossible de sauvegarder le fichier des WebCam"));
    QCOMPARE(m_prompter->messages[0].caption, CString("Noctilog"));
    QCOMPARE(m_prompter->messages[0].type, MB_OK | MB_ICONEXCLAMATION);
    // The change stays on screen; the next change tries the whole list again.
    QCOMPARE(list.rows(), QStringList{QStringLiteral(" |Salon|0471|0311")});
    // With the folder removed, setting the default saves the whole on-screen list, Salon included,
    // with no new message.
    std::filesystem::remove(kFile);
    list.select(0);
    list.click(IDC_DEFAULT_WEBCAM);
    QCOMPARE(bytes(), QByteArray("*Salon#0471#0311\r\n"));
    QCOMPARE(m_prompter->messages.size(), size_t(1));
}

void TestWebcamListDialog::aLinkToADeviceIsReportedAsUnwritable()
{
    // The cameras written there would be gone, while the save seemed to succeed.
    QCOMPARE(::symlink("/dev/null", kFile.c_str()), 0);
    OpenList list;
    // Reading from the link gives an empty list.
    QVERIFY(list.rows().isEmpty());
    auto add = fillAddDialog(QStringLiteral("Salon"), QStringLiteral("0471"), QStringLiteral("0311"));
    list.click(IDC_ADD_WEBCAM);
    QVERIFY(add->opened());
    list.select(0);
    list.click(IDC_DEFAULT_WEBCAM);
    // Both saves, the add and the default, are reported, and the link is left pointing where it
    // did.
    QCOMPARE(m_prompter->texts(), (std::vector<CString>{"Impossible de sauvegarder le fichier des WebCam",
                                                        "Impossible de sauvegarder le fichier des WebCam"}));
    QCOMPARE(m_prompter->messages[0].type, MB_OK | MB_ICONEXCLAMATION);
    QCOMPARE(list.rows(), QStringList{QStringLiteral("*|Salon|0471|0311")});
    QVERIFY(std::filesystem::is_symlink(kFile));
    QCOMPARE(std::filesystem::read_symlink(kFile).string(), std::string("/dev/null"));
}

void TestWebcamListDialog::aListLargerThanAnyListIsShownEmptyAtOnce()
{
    // A line of 2 GiB, in a sparse file: nothing of it is read.
    const long long size = (1LL << 31) + 5;
    // The size is 2^31 + 5 = 2147483653 bytes; the list must open empty, silently, and close
    // without changing the file's size.
    QVERIFY(writeSparseFile(kFile, size, "*X#0471#0311\r\n"));
    OpenList list;
    QVERIFY(list.rows().isEmpty());
    QVERIFY(m_prompter->messages.empty());
    list.click(IDCANCEL);
    QVERIFY(list.dialog.IsEnded());
    QCOMPARE(std::filesystem::file_size(kFile), std::uintmax_t(size));
}

void TestWebcamListDialog::addDialogChecksItsFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    const QString required = QStringLiteral("Toutes les zones sont obligatoires !");
    const QString separator = QStringLiteral("Le libellé et les identifiants ne peuvent pas contenir le caractère #");
    // The limit counts the three fields together: 1009 + 6 + 4 = 1019 is accepted and 1010 + 6 + 4
    // = 1020 is refused.
    const QString tooLong =
        QStringLiteral("Le libellé et les identifiants sont trop longs : 1019 caractères au plus à eux trois");
    QTest::newRow("label empty") << QString() << QStringLiteral("0471") << QStringLiteral("0311") << required;
    QTest::newRow("vendor empty") << QStringLiteral("Salon") << QString() << QStringLiteral("0311") << required;
    QTest::newRow("product empty") << QStringLiteral("Salon") << QStringLiteral("0471") << QString() << required;
    // Spaces count as filled fields, and the ids are not checked for hexadecimal digits.
    QTest::newRow("one space each") << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QString();
    QTest::newRow("ids not hexadecimal") << QStringLiteral("Salon") << QStringLiteral("zz") << QStringLiteral("?")
                                         << QString();
    QTest::newRow("# in the label") << QStringLiteral("A#B") << QStringLiteral("0471") << QStringLiteral("0311")
                                    << separator;
    QTest::newRow("# in an id") << QStringLiteral("Salon") << QStringLiteral("04#71") << QStringLiteral("0311")
                                << separator;
    QTest::newRow("longest line") << QString(1009, QLatin1Char('L')) << QStringLiteral("0x0471")
                                  << QStringLiteral("0x03") << QString();
    QTest::newRow("one character more") << QString(1010, QLatin1Char('L')) << QStringLiteral("0x0471")
                                        << QStringLiteral("0x03") << tooLong;
}

void TestWebcamListDialog::addDialogChecksItsFields()
{
    QFETCH(QString, label);
    QFETCH(QString, vendor);
    QFETCH(QString, product);
    QFETCH(QString, refusal);
    // The add dialog is opened alone here, without the list dialog, so its checks are tested by
    // themselves.
    OpenDialog<CAddWebCamDlg> open;
    CAddWebCamDlg& add = open.dialog;
    open.control<QLineEdit>(IDC_NEW_LABEL)->setText(label);
    open.control<QLineEdit>(IDC_NEW_VENDOR_ID)->setText(vendor);
    open.control<QLineEdit>(IDC_NEW_PRODUCT_ID)->setText(product);
    open.click(IDOK);
    // Accepted input ends the dialog with IDOK and the members hold exactly the typed text.
    if (refusal.isEmpty()) {
        QVERIFY(m_prompter->messages.empty());
        QCOMPARE(add.ResultCode(), IDOK);
        QCOMPARE(add.m_label.toQString(), label);
        QCOMPARE(add.m_vendorId.toQString(), vendor);
        QCOMPARE(add.m_productId.toQString(), product);
        return;
    }
    QCOMPARE(m_prompter->messages.size(), size_t(1));
    QCOMPARE(m_prompter->messages[0].text.toQString(), refusal);
    QCOMPARE(m_prompter->messages[0].caption, CString("Noctilog"));
    QCOMPARE(m_prompter->messages[0].type, MB_OK);
    // A refused input leaves the dialog open and visible with the typed text still in place.
    QVERIFY(!add.IsEnded());
    QVERIFY(add.isVisible());
    QCOMPARE(open.control<QLineEdit>(IDC_NEW_LABEL)->text(), label);
}

void TestWebcamListDialog::theLongestAcceptedCameraReadsBackWhole()
{
    const QString label(1009, QLatin1Char('L'));
    {
        OpenList list;
        auto add = fillAddDialog(label, QStringLiteral("0x0471"), QStringLiteral("0x03"));
        list.click(IDC_ADD_WEBCAM);
        QVERIFY(add->opened());
        QVERIFY(!add->leftOpen());
    }
    // One mark character + 1009 + "#" + 6 + "#" + 4 = 1022 characters, plus CR LF, 1024 bytes in
    // all.
    QCOMPARE(bytes().size(), 1022 + 2);
    OpenList again;
    // A new list dialog reads the file back and must show the line whole, split into its three
    // fields.
    QCOMPARE(again.rows(), QStringList{QStringLiteral(" |") + label + QStringLiteral("|0x0471|0x03")});
}

NOCTILOG_TEST_MAIN(TestWebcamListDialog)
#include "tst_webcam_list_dialog.moc"
