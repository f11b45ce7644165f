// The equipment list editor, opened from the form's EDITER buttons: what reaches
// the disk, byte for byte, and what the form shows afterwards.
#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include "noctilog/lists/EditListDlg.h"
#include "noctilog/res/resource.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <unistd.h>

namespace {

// The editor's text area, looked up by its control id.
MultiLineEdit* listText(CEditListDlg& editor) { return control<MultiLineEdit>(editor, IDC_LIST_TEXT); }

// All combo entries in display order, for comparing whole lists at once.
QStringList items(QComboBox* combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

// Opens the editor with an EDITER button, runs the action in it, and tells
// whether the editor was left open by the action.
bool edit(FormDriver& f, int button, const std::function<void(CEditListDlg&)>& action)
{
    // The watch runs the action on the editor when the button opens it, and reports whether it
    // opened and whether the action left it open.
    ModalWatch<CEditListDlg> watch(action);
    f.click(button);
    // QVERIFY returns from the function it is in, so it is wrapped in a void lambda. A failure is
    // still recorded, and edit goes on to return its bool.
    [&] { QVERIFY(watch.opened()); }();
    return watch.leftOpen();
}

// Files larger than the files are usually read by: lines of varied lengths, some
// running across every multiple of 1024 bytes, with Windows-1252 letters.
std::string longList()
{
    std::string bytes;
    for (int i = 0; bytes.size() < 5000; ++i) {
        bytes += (i == 3 ? "*" : "") + std::string("Oculaire \xE9t\xE9 \x80\x81\x9D ") + std::to_string(i) + " ";
        bytes += std::string(size_t(37 * i % 700), char('a' + i % 26));
        bytes += "\r\r\n";
    }
    return bytes;
}

} // namespace

// Each slot is one test. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class TestEditList : public QObject {
    Q_OBJECT

private slots:
    void theEditorShowsItsListAndTemplate();
    void unchangedSave_data();
    void unchangedSave();
    void newListTypedWithCtrlEnter();
    void enterSavesAndMarkedLineBecomesTheDefault();
    void eachEditerButtonEditsItsList_data();
    void eachEditerButtonEditsItsList();
    void cancellingChangesNothing_data();
    void cancellingChangesNothing();
    void emptyTextLeavesEmptyListAndCombo();
    void listThatCannotBeCreatedKeepsTheEditorOpen();
    void failedWriteKeepsTheOldListAndTheEditorOpen();
    void saveIntoADeviceKeepsTheEditorOpen_data();
    void saveIntoADeviceKeepsTheEditorOpen();
    void listLargerThanAnyListIsRefusedAtOnce();
};

// Every CR CR LF on disk shows as one line break in the editor. Without wrapping, a long value
// stays on one line. Save is the default button, so Return saves. SendCommand(IDCANCEL) closes the
// editor without writing.
void TestEditList::theEditorShowsItsListAndTemplate()
{
    ScopedWorkDir dir;
    writeBytes("telescope.txt", "C8\r\r\n*ETX 90\r\r\nNewton 200\r\r\n");
    RecordingPrompter prompter;
    FormDriver f(prompter);
    edit(f, IDC_EDIT_TELESCOPE, [](CEditListDlg& editor) {
        QCOMPARE(editor.windowTitle(), QStringLiteral("Editer"));
        QCOMPARE(editor.m_listFile, CString("telescope.txt"));
        QVERIFY(editor.findChild<QLabel*>()->text() ==
                QStringLiteral("Une valeur par ligne --- Mettre une * devant la valeur par défaut"));
        QCOMPARE(listText(editor)->toPlainText(), QStringLiteral("C8\n*ETX 90\nNewton 200\n"));
        QCOMPARE(listText(editor)->lineWrapMode(), QPlainTextEdit::NoWrap);
        auto* save = control<QPushButton>(editor, IDOK);
        QCOMPARE(save->text(), QStringLiteral("&Sauver"));
        QVERIFY(save->isDefault());
        QCOMPARE(control<QPushButton>(editor, IDCANCEL)->text(), QStringLiteral("&Annuler"));
        editor.SendCommand(IDCANCEL);
    });
}

void TestEditList::unchangedSave_data()
{
    // before is written to the file. after is what Save writes with the text untouched. combo is
    // the expected entries, left unchecked when empty. selected is a prefix of the expected
    // default.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("combo");
    QTest::addColumn<QString>("selected");

    const QByteArray editorList("C8\r\r\n*ETX 90\r\r\nNewton 200\r\r\n");
    const QStringList values{QStringLiteral("C8"), QStringLiteral("ETX 90"), QStringLiteral("Newton 200")};
    // Whatever the line ends on disk, the saved file uses CR CR LF for every line. A final line
    // with no line end gets one, because loading appended CR LF and saving writes that line break
    // as CR CR LF.
    QTest::newRow("written by the editor") << editorList << editorList << values << "ETX 90";
    QTest::newRow("plain CR LF") << QByteArray("C8\r\n*ETX 90\r\nNewton 200\r\n") << editorList << values << "ETX 90";
    QTest::newRow("bare LF") << QByteArray("C8\n*ETX 90\nNewton 200\n") << editorList << values << "ETX 90";
    QTest::newRow("no final line end") << QByteArray("C8\r\r\n*ETX 90\r\r\nNewton 200") << editorList << values
                                       << "ETX 90";
    // The expected combo entries are sorted without regard to case, and the blank value comes
    // first.
    QTest::newRow("blank line kept") << QByteArray("A\r\r\n\r\r\nB\r\r\n") << QByteArray("A\r\r\n\r\r\nB\r\r\n")
                                     << QStringList{QString(), QStringLiteral("A"), QStringLiteral("B")} << "";
    // The explicit length 15 keeps the NUL. The text is cut at the NUL, so "C" and "D" are gone
    // from both the file and the combo after saving.
    QTest::newRow("NUL cuts the list") << QByteArray("*A\r\r\nB\0C\r\r\nD\r\r\n", 15) << QByteArray("*A\r\r\nB\r\r\n")
                                       << QStringList{QStringLiteral("A"), QStringLiteral("B")} << "A";
    // An empty selected makes the prefix checks pass, so the IsEmpty check is what requires that
    // no default is set.
    QTest::newRow("blanks and tabs belong to values")
        << QByteArray(" A \r\r\n\tB\r\r\n") << QByteArray(" A \r\r\n\tB\r\r\n") << QStringList() << "";
    // Bytes 80 to FF, tab, form feed and 1A are written back unchanged.
    QTest::newRow("every Windows-1252 letter")
        << QByteArray("\x80\x81\x9D\xA0:\xA9\xE9\xFF\t\x0C\x1A\r\r\n")
        << QByteArray("\x80\x81\x9D\xA0:\xA9\xE9\xFF\t\x0C\x1A\r\r\n") << QStringList() << "";
    const std::string longBytes = longList();
    QTest::newRow("longer than 1024 bytes")
        << QByteArray(longBytes.data(), qsizetype(longBytes.size()))
        << QByteArray(longBytes.data(), qsizetype(longBytes.size())) << QStringList()
        << QString::fromUtf16(u"Oculaire été \u20AC\u0081\u009D 3");
    // Lines of thousands of characters: each is still one value.
    std::string longValue;
    for (int i = 0; longValue.size() < 3000; ++i)
        longValue += "Lunette " + std::to_string(i) + " \xE9tanche ";
    // The star is the 1024th character of that line. It stays text, and the marked 3000-character
    // line remains the default.
    const std::string starAt1024 = std::string(1023, 'a') + "*tail";
    const std::string longLines = "C8\r\r\n*" + longValue + "\r\r\n" + starAt1024 + "\r\r\n";
    // The expected display text goes through the same CString conversion the form uses.
    const QString longShown = CString(longValue).toQString();
    QTest::newRow("lines of 3000 characters")
        << QByteArray::fromStdString(longLines) << QByteArray::fromStdString(longLines)
        << QStringList{QString::fromStdString(starAt1024), QStringLiteral("C8"), longShown} << longShown;
}

void TestEditList::unchangedSave()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, combo);
    QFETCH(QString, selected);
    ScopedWorkDir dir;
    writeBytes("telescope.txt", before.toStdString());
    RecordingPrompter prompter;
    FormDriver f(prompter);
    // Messages from building the form are dropped, so only messages from saving are checked.
    prompter.messages.clear();

    const bool leftOpen =
        edit(f, IDC_EDIT_TELESCOPE, [](CEditListDlg& editor) { control<QPushButton>(editor, IDOK)->click(); });

    QVERIFY(!leftOpen);
    QCOMPARE(QByteArray::fromStdString(readBytes("telescope.txt")), after);
    QVERIFY(prompter.messages.empty());
    if (!combo.isEmpty())
        QCOMPARE(items(f.combo(IDC_TELESCOPE)), combo);
    // A prefix check. With "" it always passes, and the check two lines below takes over.
    QVERIFY(f.combo(IDC_TELESCOPE)->currentText().startsWith(selected));
    QVERIFY(f.form.m_telescope.toQString().startsWith(selected));
    QCOMPARE(f.form.m_telescope.IsEmpty(), selected.isEmpty());
    // Nothing but the list file is left in the folder.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("telescope.txt")});
}

// With no oculaire.txt the editor opens empty. Ctrl+Return inserts a line break instead of
// pressing Save.
void TestEditList::newListTypedWithCtrlEnter()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();

    const bool leftOpen = edit(f, IDC_EDIT_EYEPIECE, [](CEditListDlg& editor) {
        MultiLineEdit* text = listText(editor);
        QVERIFY(text->toPlainText().isEmpty());
        text->setFocus();
        typeText(text, QStringLiteral("Plössl 25"));
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("Nagler 7"));
        control<QPushButton>(editor, IDOK)->click();
    });

    QVERIFY(!leftOpen);
    QVERIFY(prompter.messages.empty());
    // The typed break is written as CR CR LF, and nothing is added after the last typed line. The
    // ö is stored as byte F6. No line was marked, so the combo has no current item and the form
    // value is empty.
    QCOMPARE(readBytes("oculaire.txt"), std::string("Pl\xF6ssl 25\r\r\nNagler 7"));
    QCOMPARE(items(f.combo(IDC_EYEPIECE)), (QStringList{QStringLiteral("Nagler 7"), QStringLiteral("Plössl 25")}));
    QCOMPARE(f.combo(IDC_EYEPIECE)->currentIndex(), -1);
    QVERIFY(f.combo(IDC_EYEPIECE)->currentText().isEmpty());
    QVERIFY(f.form.m_eyepiece.IsEmpty());
}

// Ctrl+Home goes to the start and Delete removes the star from Rouge. Ctrl with keypad Enter
// inserts a line break. The final plain Return presses the default Save button.
void TestEditList::enterSavesAndMarkedLineBecomesTheDefault()
{
    ScopedWorkDir dir;
    writeBytes("filtre.txt", "*Rouge\r\r\nBleu\r\r\n");
    RecordingPrompter prompter;
    FormDriver f(prompter);
    QCOMPARE(f.form.m_filter, CString("Rouge"));

    const bool leftOpen = edit(f, IDC_EDIT_FILTER, [](CEditListDlg& editor) {
        MultiLineEdit* text = listText(editor);
        text->setFocus();
        // Take the mark off Rouge and put it on a new first line.
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, QStringLiteral("*Vert"));
        QTest::keyClick(text, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        // The trailing line break is the one added when the file was loaded.
        QCOMPARE(text->toPlainText(), QStringLiteral("*Vert\nRouge\nBleu\n"));
        QTest::keyClick(text, Qt::Key_Return);
    });

    QVERIFY(!leftOpen);
    QCOMPARE(readBytes("filtre.txt"), std::string("*Vert\r\r\nRouge\r\r\nBleu\r\r\n"));
    QCOMPARE(f.combo(IDC_FILTER)->currentText(), QStringLiteral("Vert"));
    // The entries sort as Bleu, Rouge, Vert, so the new default is at index 2.
    QCOMPARE(f.combo(IDC_FILTER)->currentIndex(), 2);
    QCOMPARE(f.form.m_filter, CString("Vert"));
}

void TestEditList::eachEditerButtonEditsItsList_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("combo");
    QTest::newRow("telescope") << IDC_EDIT_TELESCOPE << "telescope.txt" << IDC_TELESCOPE;
    QTest::newRow("eyepiece") << IDC_EDIT_EYEPIECE << "oculaire.txt" << IDC_EYEPIECE;
    QTest::newRow("webcam") << IDC_EDIT_WEBCAM << "webcam.txt" << IDC_WEBCAM;
    QTest::newRow("filter") << IDC_EDIT_FILTER << "filtre.txt" << IDC_FILTER;
}

// All four lists start as "*Ancien". Only the file, form member and combo that belong to the
// clicked button may change.
void TestEditList::eachEditerButtonEditsItsList()
{
    QFETCH(int, button);
    QFETCH(QString, file);
    QFETCH(int, combo);
    ScopedWorkDir dir;
    for (const char* name : {"telescope.txt", "oculaire.txt", "webcam.txt", "filtre.txt"})
        writeBytes(name, "*Ancien\r\r\n");
    RecordingPrompter prompter;
    FormDriver f(prompter);
    // Same order as the file names chosen in the loop below and as combos.
    const CString* members[] = {&f.form.m_telescope, &f.form.m_eyepiece, &f.form.m_webcam, &f.form.m_filter};
    const int combos[] = {IDC_TELESCOPE, IDC_EYEPIECE, IDC_WEBCAM, IDC_FILTER};

    edit(f, button, [](CEditListDlg& editor) {
        listText(editor)->setPlainText(QStringLiteral("*Nouveau\n"));
        control<QPushButton>(editor, IDOK)->click();
    });

    for (int i = 0; i < 4; ++i) {
        const char* name = i == 0 ? "telescope.txt" : i == 1 ? "oculaire.txt" : i == 2 ? "webcam.txt" : "filtre.txt";
        const bool edited = file == QLatin1String(name);
        QCOMPARE(readBytes(name), std::string(edited ? "*Nouveau\r\r\n" : "*Ancien\r\r\n"));
        QCOMPARE(*members[i], CString(edited ? "Nouveau" : "Ancien"));
        QCOMPARE(f.combo(combos[i])->currentText(), QString::fromLatin1(edited ? "Nouveau" : "Ancien"));
    }
    QCOMPARE(items(f.combo(combo)), QStringList{QStringLiteral("Nouveau")});
}

void TestEditList::cancellingChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Annuler") << "Annuler";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

// The text is changed and then given up in one of three ways. The file stays as it was. The combo
// keeps the typed text and its two loaded entries, and the form member keeps the default read at
// start.
void TestEditList::cancellingChangesNothing()
{
    QFETCH(QString, how);
    ScopedWorkDir dir;
    const std::string list("C8\r\n*ETX 90\r\n");
    writeBytes("telescope.txt", list);
    RecordingPrompter prompter;
    FormDriver f(prompter);
    f.combo(IDC_TELESCOPE)->setEditText(QStringLiteral("Dobson tapé"));

    const bool leftOpen = edit(f, IDC_EDIT_TELESCOPE, [how](CEditListDlg& editor) {
        listText(editor)->setPlainText(QStringLiteral("*Autre\n"));
        if (how == QLatin1String("Annuler"))
            control<QPushButton>(editor, IDCANCEL)->click();
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(listText(editor), Qt::Key_Escape);
        else
            editor.close();
    });

    QVERIFY(!leftOpen);
    QCOMPARE(readBytes("telescope.txt"), list);
    QCOMPARE(f.combo(IDC_TELESCOPE)->currentText(), QStringLiteral("Dobson tapé"));
    QCOMPARE(f.combo(IDC_TELESCOPE)->count(), 2);
    QCOMPARE(f.form.m_telescope, CString("ETX 90"));
}

// Deleting all the text and pressing Return still writes the file, with zero bytes, and empties
// the combo and the default.
void TestEditList::emptyTextLeavesEmptyListAndCombo()
{
    ScopedWorkDir dir;
    writeBytes("webcam.txt", "*ToUcam\r\r\nVesta\r\r\n");
    RecordingPrompter prompter;
    FormDriver f(prompter);
    QCOMPARE(f.form.m_webcam, CString("ToUcam"));

    edit(f, IDC_EDIT_WEBCAM, [](CEditListDlg& editor) {
        MultiLineEdit* text = listText(editor);
        text->setFocus();
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_Return);
    });

    QVERIFY(fileExists("webcam.txt"));
    QCOMPARE(readBytes("webcam.txt"), std::string());
    QCOMPARE(f.combo(IDC_WEBCAM)->count(), 0);
    QVERIFY(f.combo(IDC_WEBCAM)->currentText().isEmpty());
    QVERIFY(f.form.m_webcam.IsEmpty());
}

// A folder at the list's path cannot be opened for writing. One message with caption Noctilog and
// an exclamation icon is shown, and the editor stays open with the typed text. visibility is
// recorded inside the action because the action closes the editor with Cancel afterwards.
void TestEditList::listThatCannotBeCreatedKeepsTheEditorOpen()
{
    ScopedWorkDir dir;
    QVERIFY(QDir().mkdir(QStringLiteral("filtre.txt"))); // a folder where the list should be
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();

    bool stayedOpen = false;
    edit(f, IDC_EDIT_FILTER, [&](CEditListDlg& editor) {
        MultiLineEdit* text = listText(editor);
        QVERIFY(text->toPlainText().isEmpty());
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Rouge"));
        control<QPushButton>(editor, IDOK)->click();
        stayedOpen = editor.isVisible();
        QCOMPARE(text->toPlainText(), QStringLiteral("Rouge"));
        control<QPushButton>(editor, IDCANCEL)->click();
    });

    QVERIFY(stayedOpen);
    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(prompter.messages[0].text, CString("Erreur lors de l'ouverture du fichier filtre.txt"));
    QCOMPARE(prompter.messages[0].caption, CString("Noctilog"));
    QCOMPARE(prompter.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
    QCOMPARE(f.combo(IDC_FILTER)->count(), 0);
}

// The new text is 13 + 200 = 213 bytes, over the 64-byte limit, so the first Save fails. The old
// file must still hold exactly its first bytes, and only one write error may be shown.
void TestEditList::failedWriteKeepsTheOldListAndTheEditorOpen()
{
    ScopedWorkDir dir;
    writeBytes("webcam.txt", "*ToUcam\r\r\n");
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();

    bool stayedOpen = false;
    bool closedOnRetry = false;
    edit(f, IDC_EDIT_WEBCAM, [&](CEditListDlg& editor) {
        listText(editor)->setPlainText(QStringLiteral("*Vesta Pro\n") + QString(200, QLatin1Char('x')));
        {
            ScopedFileSizeLimit full(64);
            control<QPushButton>(editor, IDOK)->click();
        }
        stayedOpen = editor.isVisible();
        QCOMPARE(readBytes("webcam.txt"), std::string("*ToUcam\r\r\n"));
        // With room again, the same text is saved.
        control<QPushButton>(editor, IDOK)->click();
        closedOnRetry = !editor.isVisible();
    });

    QVERIFY(stayedOpen);
    QVERIFY(closedOnRetry);
    QCOMPARE(prompter.texts(), std::vector<CString>{"Erreur lors de l'écriture du fichier webcam.txt"});
    QCOMPARE(readBytes("webcam.txt"), "*Vesta Pro\r\r\n" + std::string(200, 'x'));
    QCOMPARE(f.form.m_webcam, CString("Vesta Pro"));
    // No other file is left from the failed attempt.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("webcam.txt")});
}

void TestEditList::saveIntoADeviceKeepsTheEditorOpen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("link");
    QTest::newRow("/dev/null") << "/dev/null" << false;
    QTest::newRow("a link to /dev/null") << "telescope.txt" << true;
}

// Saving to /dev/null, either directly or through a link, is refused with the open error and the
// editor stays open. The editor is built directly from the file name, and DoModal returns IDCANCEL
// from the cancel click.
void TestEditList::saveIntoADeviceKeepsTheEditorOpen()
{
    QFETCH(QString, file);
    QFETCH(bool, link);
    ScopedWorkDir dir;
    if (link)
        QCOMPARE(::symlink("/dev/null", "telescope.txt"), 0);
    RecordingPrompter prompter;
    const CString name = CString::FromQString(file);
    const QString typed = QStringLiteral("*C8\nNewton 200\n");

    bool stayedOpen = false;
    ModalWatch<CEditListDlg> watch([&](CEditListDlg& editor) {
        MultiLineEdit* text = listText(editor);
        QVERIFY(text->toPlainText().isEmpty());
        text->setPlainText(typed);
        control<QPushButton>(editor, IDOK)->click();
        stayedOpen = editor.isVisible();
        // The edits are still there, to be saved elsewhere or given up.
        QCOMPARE(text->toPlainText(), typed);
        control<QPushButton>(editor, IDCANCEL)->click();
    });
    CEditListDlg editor(name);
    QCOMPARE(editor.DoModal(), IDCANCEL);

    QVERIFY(watch.opened());
    QVERIFY(stayedOpen);
    QCOMPARE(prompter.texts(), std::vector<CString>{"Erreur lors de l'ouverture du fichier " + name});
    QCOMPARE(prompter.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
    // The link is still a link to /dev/null and has not been replaced by a regular file.
    if (link)
        QCOMPARE(QFileInfo(QStringLiteral("telescope.txt")).symLinkTarget(), QStringLiteral("/dev/null"));
}

// The sparse telescope.txt is 2^31 + 5 bytes, over the limit. Building the form shows exactly one
// open error, leaves that combo and member empty, and still reads the other three lists.
void TestEditList::listLargerThanAnyListIsRefusedAtOnce()
{
    ScopedWorkDir dir;
    for (const char* name : {"oculaire.txt", "webcam.txt", "filtre.txt"})
        writeBytes(name, "*A\r\r\n");
    // A line of 2 GiB, in a sparse file: nothing of it is read.
    const qint64 size = (qint64(1) << 31) + 5;
    QVERIFY(writeSparseFile("telescope.txt", size, "*C8\r\r\n"));
    RecordingPrompter prompter;
    FormDriver f(prompter);

    QCOMPARE(prompter.texts(), std::vector<CString>{"Erreur lors de l'ouverture du fichier telescope.txt"});
    QCOMPARE(f.combo(IDC_TELESCOPE)->count(), 0);
    QVERIFY(f.form.m_telescope.IsEmpty());
    QCOMPARE(f.form.m_eyepiece, CString("A"));

    // The editor opens empty, as for any list it cannot read, and says nothing.
    prompter.messages.clear();
    edit(f, IDC_EDIT_TELESCOPE, [](CEditListDlg& editor) {
        QVERIFY(listText(editor)->toPlainText().isEmpty());
        editor.SendCommand(IDCANCEL);
    });
    QVERIFY(prompter.messages.empty());
    // Opening and cancelling the editor leaves the large file at its full size, unwritten.
    QCOMPARE(QFileInfo(QStringLiteral("telescope.txt")).size(), size);
}

NOCTILOG_TEST_MAIN(TestEditList)
#include "tst_edit_list.moc"
