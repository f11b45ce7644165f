// The observation log viewer, opened with the RECHERCHE button of the form.
#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/TestFiles.h"

#include "noctilog/log/LogFileDlg.h"
#include "noctilog/res/resource.h"

namespace {

// What the viewer showed, read from its controls before it closed. pathEnabled starts true so that
// the later !pathEnabled checks only pass if the control was really read.
struct Shown {
    bool opened = false;
    QString title;
    QString path;
    bool pathEnabled = true;
    QString text;
};

// Opens the viewer, notes what it shows, then runs the action that ends it.
Shown view(FormDriver& f, const std::function<void(CLogFileDlg&)>& close = {})
{
    Shown shown;
    // The watch's callback reads the controls while the modal viewer is up and then ends it. With
    // no close action given, it clicks Cancel.
    ModalWatch<CLogFileDlg> watch([&](CLogFileDlg& viewer) {
        shown.title = viewer.windowTitle();
        shown.path = control<QLineEdit>(viewer, IDC_LOG_PATH)->text();
        shown.pathEnabled = control<QLineEdit>(viewer, IDC_LOG_PATH)->isEnabled();
        shown.text = control<MultiLineEdit>(viewer, IDC_LOG_TEXT)->toPlainText();
        if (close)
            close(viewer);
        else
            control<QPushButton>(viewer, IDCANCEL)->click();
    });
    f.click(IDC_VIEW_LOG);
    // opened() tells whether the viewer appeared at all; with an empty path it never does.
    shown.opened = watch.opened();
    // QVERIFY returns from the function it sits in. Wrapping it in a lambda lets view still return
    // what it saw.
    [&] { QVERIFY(!watch.leftOpen()); }();
    return shown;
}

// The file's text as the viewer shows it: each line break as one, and CR LF added.
QString asShown(const std::string& bytes)
{
    // Adds the CR LF that the viewer places after the text, then folds each CR CR LF and then each
    // remaining CR LF into one LF. The order matters: for example, "a\r\r\nb" becomes "a\nb",
    // whereas replacing CR LF first would leave "a\r\nb".
    QString text = CString(bytes).toQString() + QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

class TestLogViewer : public QObject {
    Q_OBJECT

private slots:
    void emptyPathAsksForOne();
    void fileNotYetSavedShowsPathAndEmptyText();
    void showsTheLastSaveNotTheForm();
    void typedTextIsNeverKept();
    void anyFileIsShownAsItIs();
};

void TestLogViewer::emptyPathAsksForOne()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    // Drops any messages from building the form, so only the viewer's own messages are counted.
    prompter.messages.clear();
    f.form.m_saveFile = "ancien.txt"; // the field decides, not what the member held

    const Shown shown = view(f);

    QVERIFY(!shown.opened);
    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(prompter.messages[0].text, CString("Vous devez choisir un fichier dans \"Sauver sous\""));
    QCOMPARE(prompter.messages[0].caption, CString("Noctilog"));
    QCOMPARE(prompter.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
    // The member is refilled from the empty field, so the value set beforehand does not survive.
    QVERIFY(f.form.m_saveFile.IsEmpty());
}

// A path naming no file yet opens the viewer with the path read-only and no text. No message is
// shown and no file is created.
void TestLogViewer::fileNotYetSavedShowsPathAndEmptyText()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();
    f.edit(IDC_SAVE_FILE)->setText(QStringLiteral("nuit d'été.txt"));

    const Shown shown = view(f);

    QVERIFY(shown.opened);
    QCOMPARE(shown.title, QStringLiteral("Log Fichier"));
    QCOMPARE(shown.path, QStringLiteral("nuit d'été.txt"));
    QVERIFY(!shown.pathEnabled);
    QVERIFY(shown.text.isEmpty());
    QVERIFY(prompter.messages.empty());
    QVERIFY(!fileExists("nuit d'\xE9t\xE9.txt"));
}

void TestLogViewer::showsTheLastSaveNotTheForm()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();
    f.edit(IDC_SAVE_FILE)->setText(QStringLiteral("log.txt"));
    f.edit(IDC_TITLE)->setText(QStringLiteral("Saturne"));
    control<MultiLineEdit>(f.form, IDC_COMMENT)->setPlainText(QStringLiteral("Anneaux\nbien ouverts"));
    f.click(IDOK);
    const std::string saved = readBytes("log.txt");
    // The comment's line break is saved as CR CR LF, which asShown folds back into one LF.
    QVERIFY(saved.find("Anneaux\r\r\nbien ouverts") != std::string::npos);

    // The title is changed after the save, so the viewer must show the file rather than the form.
    f.edit(IDC_TITLE)->setText(QStringLiteral("Jupiter")); // not saved
    const Shown shown = view(f);

    QCOMPARE(shown.path, QStringLiteral("log.txt"));
    QVERIFY(!shown.pathEnabled);
    QCOMPARE(shown.text, asShown(saved));
    const QStringList lines = shown.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 34); // 31 lines, the two of the comment, and the line end added
    QCOMPARE(lines[0], QStringLiteral("**** Saturne ****"));
    QCOMPARE(lines[31], QStringLiteral("Anneaux"));
    QCOMPARE(lines[32], QStringLiteral("bien ouverts"));
    QVERIFY(lines[33].isEmpty());
    QVERIFY(prompter.messages.empty());
    // Viewing the log leaves the file's bytes untouched.
    QCOMPARE(readBytes("log.txt"), saved);
}

void TestLogViewer::typedTextIsNeverKept()
{
    ScopedWorkDir dir;
    const std::string log("**** Lune ****\r\nLe 1/2/2026\r\n== Commentaire ==\r\nCalme");
    writeBytes("log.txt", log);
    RecordingPrompter prompter;
    FormDriver f(prompter);
    f.edit(IDC_SAVE_FILE)->setText(QStringLiteral("log.txt"));

    // Typed text with line breaks, then Enter, which ends the viewer (its OK).
    const Shown first = view(f, [](CLogFileDlg& viewer) {
        MultiLineEdit* text = control<MultiLineEdit>(viewer, IDC_LOG_TEXT);
        text->setFocus();
        typeText(text, QStringLiteral("effacé"));
        // Ctrl+Return adds a line break without ending the dialog. The plain Return right after
        // acts as the dialog's OK.
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.ResultCode(), IDOK);
    });
    QVERIFY(first.opened);
    QCOMPARE(first.text, asShown(log));

    // A second view shows the same file, so the typed text never reached it.
    const Shown second = view(f);
    QCOMPARE(second.text, asShown(log));
    QCOMPARE(readBytes("log.txt"), log);
}

void TestLogViewer::anyFileIsShownAsItIs()
{
    ScopedWorkDir dir;
    // Lines across every multiple of 1024 bytes, a NUL that ends what is shown.
    std::string bytes;
    // Each line holds i*53 mod 900 z's (0, 53, 106, ... bytes), so line ends fall at many offsets.
    // The loop stops once 4000 bytes are reached.
    for (int i = 0; bytes.size() < 4000; ++i)
        bytes += std::to_string(i) + ' ' + std::string(size_t(i * 53 % 900), 'z') + "\n";
    writeBytes("autre.log", bytes + "fin\r\n\r\n" + std::string(1, '\0') + "cach\xE9");
    RecordingPrompter prompter;
    FormDriver f(prompter);
    f.edit(IDC_SAVE_FILE)->setText(QStringLiteral("autre.log"));

    const Shown shown = view(f);

    // Up to two final line-end characters go, then one line break is added.
    QCOMPARE(shown.text, CString(bytes).toQString() + QStringLiteral("fin\n\n"));
}

NOCTILOG_TEST_MAIN(TestLogViewer)
#include "tst_log_viewer.moc"
