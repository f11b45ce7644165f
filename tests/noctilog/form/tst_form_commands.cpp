// The observation form's own commands: spin steps, "&Maintenant", the two file
// choosers and closing the form.
#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/TestFiles.h"

#include "noctilog/form/FormCommands.h"
#include "noctilog/res/resource.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QToolButton>

#include <dlfcn.h>

namespace {

// An up arrow reports a negative delta and a down arrow a positive one. The data rows therefore
// use -5 for a held five-step climb.
constexpr int kUp = -1;
constexpr int kDown = +1;

// A library the tests do not otherwise load, standing in for the camera library.
constexpr const char* kStandInLibrary = "libusb-0.1.so.4";

// With RTLD_NOLOAD, dlopen returns a handle only if the library is already in the process, and it
// loads nothing. The handle raises the reference count, so it is closed again to leave the count
// as found.
bool libraryIsLoaded(const char* name)
{
    void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Every text the form shows, except the two pickers.
QStringList shownTexts(CNoctilogDlg& form)
{
    // Unlike the capture test's version, combos and pickers are left out. IDC_NOW is checked
    // against fields other than the pickers, and the wind combo is compared separately.
    QStringList texts;
    for (QLineEdit* e : form.findChildren<QLineEdit*>())
        if (!qobject_cast<QDateTimeEdit*>(e->parentWidget()))
            texts << e->objectName() + QLatin1Char('=') + e->text();
    for (QCheckBox* c : form.findChildren<QCheckBox*>())
        texts << c->objectName() + QLatin1Char('=') + QString::number(c->isChecked());
    texts << CWnd(control(form, IDC_COMMENT)).GetWindowText().toQString();
    return texts;
}

} // namespace

class TestFormCommands : public QObject {
    Q_OBJECT

private slots:
    void spinStep_data();
    void spinStep();
    void everySpinStepsTheEditAtItsLeft();
    void nowChangesOnlyThePickers();
    void choosers_data();
    void choosers();
    void closing_data();
    void closing();
};

// Each row gives a spin id, the text set in its edit, the delta applied and the text expected
// afterwards. The members are then checked to be unchanged.
void TestFormCommands::spinStep_data()
{
    QTest::addColumn<int>("spin");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("expected");

    QTest::newRow("brightness up") << IDC_SPIN_BRIGHTNESS << "50" << kUp << "51";
    QTest::newRow("brightness down") << IDC_SPIN_BRIGHTNESS << "50" << kDown << "49";
    QTest::newRow("brightness up at 100") << IDC_SPIN_BRIGHTNESS << "100" << kUp << "100";
    QTest::newRow("brightness down at 0") << IDC_SPIN_BRIGHTNESS << "0" << kDown << "0";
    // 98 - (-5) would be 103, past the top of 100. The whole step is refused, not clamped, so 98
    // stays.
    QTest::newRow("held step 5 past the top is refused") << IDC_SPIN_BRIGHTNESS << "98" << -5 << "98";
    QTest::newRow("held step 5 onto the top") << IDC_SPIN_BRIGHTNESS << "95" << -5 << "100";
    // 19 - 20 falls below the gain range, so the step is refused and 19 stays.
    QTest::newRow("held step 20 past the bottom is refused") << IDC_SPIN_GAIN << "19" << 20 << "19";
    // A typed value already outside the range is not pulled back in by either arrow.
    QTest::newRow("typed 150 stays on up") << IDC_SPIN_BRIGHTNESS << "150" << kUp << "150";
    QTest::newRow("typed 150 stays on down") << IDC_SPIN_BRIGHTNESS << "150" << kDown << "150";
    QTest::newRow("camera value -1 stays") << IDC_SPIN_SHARPNESS << "-1" << kDown << "-1";
    // Cameras of today run past 50 frames a second: the range is 0 to 1000.
    QTest::newRow("frames 050 up") << IDC_SPIN_FRAMES_PER_SECOND << "050" << kUp << "51";
    // "01000" reads as 1000, the top of the range. The up step is refused, yet the edit is
    // rewritten as "1000" without the leading zero.
    QTest::newRow("frames 01000 up is refused, then 1000") << IDC_SPIN_FRAMES_PER_SECOND << "01000" << kUp << "1000";
    QTest::newRow("frames 999 up") << IDC_SPIN_FRAMES_PER_SECOND << "999" << kUp << "1000";
    QTest::newRow("frames 050 down") << IDC_SPIN_FRAMES_PER_SECOND << "050" << kDown << "49";
    QTest::newRow("temperature -30 down") << IDC_SPIN_TEMPERATURE << "-30" << kDown << "-30";
    QTest::newRow("temperature -30 up") << IDC_SPIN_TEMPERATURE << "-30" << kUp << "-29";
    QTest::newRow("temperature 50 up") << IDC_SPIN_TEMPERATURE << "50" << kUp << "50";
    // Text with no leading number reads as 0, so one step up gives 1. The same applies to an empty
    // edit.
    QTest::newRow("temperature letters count as 0") << IDC_SPIN_TEMPERATURE << "abc" << kUp << "1";
    QTest::newRow("empty counts as 0") << IDC_SPIN_HUMIDITY << "" << kUp << "1";
    QTest::newRow("empty down stays 0") << IDC_SPIN_HUMIDITY << "" << kDown << "0";
    // Leading blanks are skipped and trailing letters ignored: "  42abc" reads as 42, and a step
    // down gives 41.
    QTest::newRow("blanks and trailing letters") << IDC_SPIN_CONTRAST << "  42abc" << kDown << "41";
    QTest::newRow("plus sign") << IDC_SPIN_SATURATION << "+7" << kUp << "8";
    // Only the first nine characters are read: "000000005" is 5, and one step up gives 6.
    QTest::newRow("only nine characters are read") << IDC_SPIN_GAMMA << "0000000051" << kUp << "6";
    // "9999999999" reads as 999999999, above the gamma range, so the step leaves that nine-digit
    // value.
    QTest::newRow("ten digits read as nine") << IDC_SPIN_GAMMA << "9999999999" << kUp << "999999999";
}

void TestFormCommands::spinStep()
{
    QFETCH(int, spin);
    QFETCH(QString, shown);
    QFETCH(int, delta);
    QFETCH(QString, expected);
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    // Finds the edit paired with the spin id. Its upper and lower bounds are tested in
    // everySpinStepsTheEditAtItsLeft.
    const SpinPair* pair = FindSpinPair(spin);
    QVERIFY(pair);
    auto* button = control<SpinButton>(f.form, spin);
    QVERIFY(button);
    const CNoctilogDlg& members = f.form;
    // Copies of three members taken before the step. A step only rewrites the edit text and must
    // not touch them.
    const int brightness = members.m_brightness, temperature = members.m_temperature, gamma = members.m_gamma;

    f.edit(pair->editId)->setText(shown);
    // Deltas of exactly -1 and +1 are sent as real clicks. Other deltas are emitted directly as
    // deltaPos, as a held arrow would report them.
    if (delta == kUp)
        QTest::mouseClick(button->upArrow(), Qt::LeftButton);
    else if (delta == kDown)
        QTest::mouseClick(button->downArrow(), Qt::LeftButton);
    else
        emit button->deltaPos(delta); // what a held arrow reports

    QCOMPARE(f.text(pair->editId), expected);
    // The members change at the next read-back only.
    QCOMPARE(members.m_brightness, brightness);
    QCOMPARE(members.m_temperature, temperature);
    QCOMPARE(members.m_gamma, gamma);
}

void TestFormCommands::everySpinStepsTheEditAtItsLeft()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    // For each spin, all other edits hold 7. The spin's own edit is driven to its bounds, and the
    // check after the loop confirms that no other edit moved.
    for (const SpinPair& pair : kSpinPairs) {
        // The spin id doubles as the failure message, so a failing check names the spin it came
        // from.
        const QString name = QString::number(pair.spinId);
        for (const SpinPair& other : kSpinPairs)
            f.edit(other.editId)->setText(QStringLiteral("7"));
        f.edit(pair.editId)->setText(QString::number(pair.upper));
        auto* button = control<SpinButton>(f.form, pair.spinId);
        QVERIFY2(button, qPrintable(name));
        // The top bound is refused, one below it is reached; the bottom likewise.
        QTest::mouseClick(button->upArrow(), Qt::LeftButton);
        QVERIFY2(f.text(pair.editId) == QString::number(pair.upper), qPrintable(name));
        QTest::mouseClick(button->downArrow(), Qt::LeftButton);
        QVERIFY2(f.text(pair.editId) == QString::number(pair.upper - 1), qPrintable(name));
        f.edit(pair.editId)->setText(QString::number(pair.lower));
        QTest::mouseClick(button->downArrow(), Qt::LeftButton);
        QVERIFY2(f.text(pair.editId) == QString::number(pair.lower), qPrintable(name));
        // Only the edit paired with this spin may differ from 7. Any other change means the spin
        // stepped the wrong edit.
        for (const SpinPair& other : kSpinPairs)
            if (other.editId != pair.editId)
                QVERIFY2(f.text(other.editId) == QStringLiteral("7"), qPrintable(name));
    }
}

void TestFormCommands::nowChangesOnlyThePickers()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();
    auto* datePicker = control<QDateTimeEdit>(f.form, IDC_DATE);
    auto* timePicker = control<QDateTimeEdit>(f.form, IDC_TIME);
    datePicker->setDate(QDate(2001, 2, 3));
    timePicker->setTime(QTime(4, 5, 6));
    // The members are given the same old values as the pickers, so a change to them can only come
    // from the command.
    f.form.m_date = COleDateTime(2001, 2, 3, 0, 0, 0);
    f.form.m_time = COleDateTime(2001, 2, 3, 4, 5, 6);
    f.edit(IDC_TITLE)->setText(QStringLiteral("Lune"));
    f.edit(IDC_BRIGHTNESS)->setText(QStringLiteral("77"));
    f.combo(IDC_WIND)->setEditText(QStringLiteral("Calme"));
    const QStringList before = shownTexts(f.form);
    const QString windBefore = f.combo(IDC_WIND)->currentText();

    // The one-second margins on each side allow for the clock moving during the click.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    f.click(IDC_NOW);
    const QDateTime end = QDateTime::currentDateTime().addSecs(1);

    QVERIFY(datePicker->date() >= start.date() && datePicker->date() <= end.date());
    const QDateTime shownTime(start.date(), timePicker->time());
    QVERIFY2(timePicker->time() >= start.time() && timePicker->time() <= end.time(), qPrintable(shownTime.toString()));
    // Both members are set from the current moment, not only the pickers.
    QVERIFY(f.form.m_time.toQDateTime() >= start && f.form.m_time.toQDateTime() <= end);
    QVERIFY(f.form.m_date.toQDateTime() >= start && f.form.m_date.toQDateTime() <= end);
    // Title, brightness and checkboxes must show what they showed before, so the command must not
    // run a read-back or a reset.
    QCOMPARE(shownTexts(f.form), before);
    QCOMPARE(f.combo(IDC_WIND)->currentText(), windBefore);
    // The typed 77 is not read back: the member keeps the form's starting 50.
    QCOMPARE(f.form.m_brightness, 50);
    QVERIFY(prompter.messages.empty());
}

void TestFormCommands::choosers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("openStyle");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("extension");
    // Only the AVI chooser reads its choice. The messages expected after each choice therefore
    // depend on this column.
    QTest::addColumn<bool>("reads"); // the choice is read at once, as "Lire la capture" reads it
    // The log chooser is a save-style dialog with a text filter and a "txt" default extension. The
    // AVI chooser opens with no filter and "*.*".
    QTest::newRow("observation log") << IDC_BROWSE_LOG << IDC_SAVE_FILE << false << "Fichiers textes (*.txt)|*.txt||"
                                     << "txt" << false;
    QTest::newRow("AVI file") << IDC_BROWSE_AVI << IDC_AVI_FILE << true << ""
                              << "*.*" << true;
}

void TestFormCommands::choosers()
{
    QFETCH(int, button);
    QFETCH(int, field);
    QFETCH(bool, openStyle);
    QFETCH(QString, filter);
    QFETCH(QString, extension);
    QFETCH(bool, reads);
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();
    const QString folder = QDir::currentPath();

    // A Latin-1 path with accented letters. The field must show it correctly decoded as Unicode
    // text.
    prompter.choose(CString("/nuits/jupiter \xE9t\xE9.avi"));
    f.click(button);
    QCOMPARE(prompter.choosers.size(), size_t(1));
    const FileChooserRequest& request = prompter.choosers[0];
    QCOMPARE(request.openFile, openStyle);
    QCOMPARE(request.filter.toQString(), filter);
    QCOMPARE(request.defaultExtension.toQString(), extension);
    QVERIFY(request.initialName.isEmpty());
    // The flags value is compared as a whole. The same value is expected for both choosers.
    QCOMPARE(request.flags, 0x800Cu);
    QCOMPARE(f.text(field), QStringLiteral("/nuits/jupiter été.avi"));
    // No capture lies there: reading it says so.
    QCOMPARE(prompter.texts(),
             reads ? std::vector<CString>{"Impossible de lire la capture \xAB /nuits/jupiter \xE9t\xE9.avi \xBB"}
                   : std::vector<CString>{});
    // The expected read failure for the AVI row has been checked; clearing lets the cancel step
    // expect no message.
    prompter.messages.clear();

    // Cancelling leaves the field as it was.
    f.edit(field)->setText(QStringLiteral("tapé à la main.txt"));
    prompter.cancelChooser();
    f.click(button);
    // The cancelled chooser was still opened, but neither the field nor the members change.
    QCOMPARE(prompter.choosers.size(), size_t(2));
    QCOMPARE(f.text(field), QStringLiteral("tapé à la main.txt"));

    // The member follows at the next read-back only; the folder never changes.
    QVERIFY(f.form.m_saveFile.IsEmpty() && f.form.m_aviFile.IsEmpty());
    // Choosing a file must not change the process working folder.
    QCOMPARE(QDir::currentPath(), folder);
    QVERIFY(prompter.messages.empty());

    // A path the program cannot write (a folder named in Polish) is refused
    // with a message, and the field keeps what it held.
    prompter.choose(QDir::current().filePath(QString::fromUtf16(u"Łódź/noc.txt")));
    // The path contains characters that cannot be saved. The command shows one message and does
    // not reopen the chooser, so the count rises by one, to 3.
    f.click(button);
    QCOMPARE(prompter.choosers.size(), size_t(3));
    QCOMPARE(
        prompter.texts(),
        std::vector<CString>{"Ce chemin ne peut pas être utilisé : certains de ses caractères ne peuvent pas "
                             "être enregistrés.\nChoisissez un dossier et un nom de fichier sans ces caractères."});
    QCOMPARE(f.text(field), QStringLiteral("tapé à la main.txt"));

    // A read-only file is refused and the chooser comes back on it; the next
    // choice is taken.
    prompter.messages.clear();
    writeBytes("lecture seule.txt", "old");
    QVERIFY(QFile::setPermissions(QStringLiteral("lecture seule.txt"), QFile::ReadOwner | QFile::ReadGroup));
    const QString readOnly = QDir::current().filePath(QStringLiteral("lecture seule.txt"));
    prompter.choose(readOnly);
    // Two queued answers. The read-only file is refused and the chooser reopens on it, then the
    // second answer is taken, for a total of 5 requests.
    prompter.choose(QStringLiteral("/nuits/saturne.txt"));
    f.click(button);
    QCOMPARE(prompter.choosers.size(), size_t(5));
    // The reopened chooser is the fifth request and starts on the refused file's name.
    QCOMPARE(prompter.choosers[4].initialName, readOnly);
    std::vector<CString> expected{CString::FromQString(readOnly) +
                                  "\nCe fichier est en lecture seule.\nChoisissez un autre fichier."};
    // For the AVI row, the accepted choice is also read, and that fails because no capture exists
    // there.
    if (reads)
        expected.push_back("Impossible de lire la capture \xAB /nuits/saturne.txt \xBB");
    QCOMPARE(prompter.texts(), expected);
    QCOMPARE(f.text(field), QStringLiteral("/nuits/saturne.txt"));
}

void TestFormCommands::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Fermer") << "Fermer";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window close") << "close";
}

// Closing by the Fermer button, Escape or the window close must end the dialog with IDCANCEL, save
// nothing and free the camera library.
void TestFormCommands::closing()
{
    QFETCH(QString, how);
    ScopedWorkDir dir;
    // The library must start unloaded, so that afterwards "not loaded" proves the form freed the
    // handle the test gave it.
    QVERIFY(!libraryIsLoaded(kStandInLibrary));
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();
    // The form's member takes the only reference the test holds. After closing, the library can
    // leave the process only if the form released it.
    f.form.m_hCameraLib = LoadLibrary(kStandInLibrary);
    QVERIFY(f.form.m_hCameraLib);
    QVERIFY(libraryIsLoaded(kStandInLibrary));
    // A log file name is set so that the check below can confirm closing saves nothing.
    f.edit(IDC_SAVE_FILE)->setText(QStringLiteral("log.txt"));

    if (how == QLatin1String("Fermer"))
        f.click(IDCANCEL);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(f.edit(IDC_TITLE), Qt::Key_Escape);
    else
        QVERIFY(f.form.close());

    // Each of the three routes gives the same result code and hides the form.
    QVERIFY(f.form.IsEnded());
    QCOMPARE(f.form.ResultCode(), IDCANCEL);
    QVERIFY(!f.form.isVisible());
    // Nothing saved, nothing asked, and the camera library released once.
    QVERIFY(prompter.messages.empty());
    QVERIFY(!fileExists("log.txt"));
    // The member is cleared along with the release. A second release of the same handle is
    // therefore not possible through it.
    QVERIFY(!f.form.m_hCameraLib);
    QVERIFY(!libraryIsLoaded(kStandInLibrary));
}

NOCTILOG_TEST_MAIN(TestFormCommands)
#include "tst_form_commands.moc"
