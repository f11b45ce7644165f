// "Lire la capture" on the form: the capture named in "AVI" and its settings
// file fill the fields they give a value for, and nothing else changes; the
// AVI chooser reads its choice at once.
#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/TestFiles.h"

#include "tests/formats/capture/CaptureFixtures.h"

#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>

using namespace fixture;

namespace {

// A SER capture of 2000 frames and FireCapture's file beside it.
std::string serCapture()
{
    // The header carries frame count, size, instrument and telescope. The test expects the
    // telescope "c11 edge" to select the list entry "C11 Edge" regardless of case. It expects 2000
    // frames and 640x480 to reach the comment line.
    SerHeaderBytes header;
    header.width = 640;
    header.height = 480;
    header.frameCount = 2000;
    header.instrument = "Planetary camera";
    header.telescope = "c11 edge";
    return header.bytes();
}

const std::string kFireCapture = "FireCapture v2.7  Settings\r\n"
                                 "Camera=ZWO ASI290MM\r\n"
                                 "Profile=Jupiter\r\n"
                                 "Filter=IR 685\r\n"
                                 "Date=260722\r\n"
                                 "Date_format=ddMMyy\r\n"
                                 "Start=233959.875\r\n"
                                 "Mid(UT)=214014.890\r\n"
                                 "Duration=20.025s\r\n"
                                 "FPS (avg.)=99.92\r\n"
                                 "Shutter=12.5ms\r\n"
                                 "Gain=298 (49%)\r\n"
                                 "Sensor temperature=27.0 C\r\n";

// The comment line expected after a read with both files present. Duration 20.025s shows as "20,0
// s" and Mid(UT) 214014.890 as "milieu 21:40:14 TU". The literal is split after the hex escape so
// that the escape cannot absorb the following 'C'.
const char* const kNote = "Capture : 2000 images, 20,0 s, 640x480, 8 bits mono, capteur 27,0 \xB0"
                          "C, milieu 21:40:14 TU, FireCapture v2.7";

// Every text the form shows but the pickers, and what its combo boxes select.
QStringList shownTexts(CNoctilogDlg& form)
{
    // Each entry is "name=value" or "name#index". Two snapshots can then be compared as lists, and
    // entries expected to change can be dropped by prefix.
    QStringList texts;
    // A QDateTimeEdit holds its own QLineEdit. The parent check skips it, so the pickers appear
    // once, through their ISO date-time below.
    for (QLineEdit* e : form.findChildren<QLineEdit*>())
        if (!qobject_cast<QDateTimeEdit*>(e->parentWidget()))
            texts << e->objectName() + QLatin1Char('=') + e->text();
    // Combos are recorded by selected index, so a change of selection shows even when the edit
    // text matches.
    for (QComboBox* c : form.findChildren<QComboBox*>())
        texts << c->objectName() + QLatin1Char('#') + QString::number(c->currentIndex());
    for (QCheckBox* c : form.findChildren<QCheckBox*>())
        texts << c->objectName() + QLatin1Char('=') + QString::number(c->isChecked());
    for (QDateTimeEdit* d : form.findChildren<QDateTimeEdit*>())
        texts << d->objectName() + QLatin1Char('=') + d->dateTime().toString(Qt::ISODate);
    // The comment box has no object name here and is read through its window text. Its entry
    // therefore has no prefix and is matched by its content.
    texts << CWnd(control(form, IDC_COMMENT)).GetWindowText().toQString();
    return texts;
}

// Returns an absolute path under the current working folder, as a CString. The form then receives
// the same full path that the chooser would give.
CString inFolder(const char* name) { return CString::FromQString(QDir::current().filePath(QString::fromLatin1(name))); }

} // namespace

class TestCaptureCommand : public QObject {
    Q_OBJECT

private slots:
    void theButtonIsOnTheAviRow();
    void readingFillsOnlyTheFieldsItHasAValueFor();
    void aSecondReadingReplacesItsCommentLine();
    void theChooserReadsItsChoiceAtOnce();
    void failures_data();
    void failures();
};

// Checks the caption, the accessible name, and that the button is not auto-default. It then checks
// the layout: the vertical centres differ by less than the field's height, and the button sits to
// the right of the field.
void TestCaptureCommand::theButtonIsOnTheAviRow()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    FormDriver f(prompter);
    auto* button = f.control<QPushButton>(IDC_READ_CAPTURE);
    QCOMPARE(button->text(), QStringLiteral("Lire la capture"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Lire la capture"));
    QVERIFY(!button->autoDefault());
    // Beside the AVI field and its chooser, on their row.
    auto* field = f.edit(IDC_AVI_FILE);
    // Both centres are mapped into form coordinates so that widgets with different parents can be
    // compared.
    const QPoint fieldCentre = field->mapTo(&f.form, field->rect().center());
    const QPoint buttonCentre = button->mapTo(&f.form, button->rect().center());
    QVERIFY2(qAbs(fieldCentre.y() - buttonCentre.y()) < field->height(), "on the AVI row");
    QVERIFY(buttonCentre.x() > fieldCentre.x());
}

// The list files use "\r\r\n" line ends. The test expects the camera to match the second webcam
// entry and the telescope the first entry, shown without its leading star.
void TestCaptureCommand::readingFillsOnlyTheFieldsItHasAValueFor()
{
    ScopedWorkDir dir;
    writeBytes("webcam.txt", "Cam1\r\r\nzwo asi290mm\r\r\n");
    writeBytes("telescope.txt", "*C11 Edge\r\r\nNewton 200\r\r\n");
    writeBytes("filtre.txt", "Rouge\r\r\n");
    writeBytes("jupiter.ser", serCapture());
    writeBytes("jupiter.txt", kFireCapture);
    RecordingPrompter prompter;
    FormDriver f(prompter);
    // Messages raised while the form was built are dropped, so that later checks see only those
    // from the read.
    prompter.messages.clear();

    f.edit(IDC_AVI_FILE)->setText(inFolder("jupiter.ser").toQString());
    // Set in the widget only. Read-back never runs before the click, so the read must leave this
    // typed value as shown.
    f.edit(IDC_BRIGHTNESS)->setText(QStringLiteral("77"));  // typed, not read back yet
    // A value the save would refuse must not stop the read or raise a message.
    f.edit(IDC_SATURATION)->setText(QStringLiteral("abc")); // a field the save would refuse
    f.combo(IDC_EYEPIECE)->setEditText(QStringLiteral("Plossl 25"));
    CWnd(control(f.form, IDC_COMMENT)).SetWindowText("Bonne nuit");
    // A snapshot taken before the read. The entries the read is expected to change are removed
    // from it below.
    QStringList expected = shownTexts(f.form);

    f.click(IDC_READ_CAPTURE);

    QVERIFY(prompter.messages.empty());
    QCOMPARE(control<QDateTimeEdit>(f.form, IDC_DATE)->date(), QDate(2022, 7, 26));
    QCOMPARE(control<QDateTimeEdit>(f.form, IDC_TIME)->time(), QTime(23, 39, 59));
    // The member combines the settings file's date with its Start time. The fractional .875 s is
    // dropped.
    QCOMPARE(f.form.m_date, COleDateTime(2022, 7, 26, 23, 39, 59));
    QCOMPARE(f.text(IDC_FRAMES_PER_SECOND), QStringLiteral("100"));
    QCOMPARE(f.text(IDC_SHUTTER_SPEED), QStringLiteral("1/80"));
    QCOMPARE(f.text(IDC_GAIN), QStringLiteral("49"));
    QCOMPARE(f.text(IDC_TITLE), QStringLiteral("Jupiter"));
    // The camera of the settings file, shown as the list spells it.
    QCOMPARE(f.combo(IDC_WEBCAM)->currentText(), QStringLiteral("zwo asi290mm"));
    // Index 1 shows the camera matched an existing list entry rather than being typed into the
    // edit text.
    QCOMPARE(f.combo(IDC_WEBCAM)->currentIndex(), 1);
    // The SER telescope selects the list entry equal to it, whatever its case.
    QCOMPARE(f.combo(IDC_TELESCOPE)->currentText(), QStringLiteral("C11 Edge"));
    QCOMPARE(f.combo(IDC_TELESCOPE)->currentIndex(), 0);
    // A filter the list lacks is the combo's text; the list gains nothing.
    QCOMPARE(f.combo(IDC_FILTER)->currentText(), QStringLiteral("IR 685"));
    // Index -1 with the text set shows that the filter went into the edit text only. A count of 1
    // shows that "Rouge" is still the only list entry.
    QCOMPARE(f.combo(IDC_FILTER)->currentIndex(), -1);
    QCOMPARE(f.combo(IDC_FILTER)->count(), 1);
    // The capture line is appended after the existing comment with a CRLF in between.
    QCOMPARE(CWnd(control(f.form, IDC_COMMENT)).GetWindowText(), CString("Bonne nuit\r\n") + kNote);

    // Every other field shows what it showed.
    for (const char* changed : {"framesPerSecondEdit=", "shutterSpeedEdit=", "gainEdit=", "titleEdit=", "webcamCombo#",
                                "telescopeCombo#", "filterCombo#", "datePicker=", "timePicker=", "Bonne nuit"}) {
        // Drops every snapshot entry whose prefix names a field the read may change. The "Bonne
        // nuit" prefix removes the old comment entry.
        expected.removeIf([changed](const QString& t) { return t.startsWith(QLatin1String(changed)); });
    }
    // Each remaining entry must still be present: line edits, checkboxes and the combos not listed
    // keep what they showed.
    QStringList after = shownTexts(f.form);
    for (const QString& text : expected)
        QVERIFY2(after.contains(text), qPrintable(text));
    QCOMPARE(f.text(IDC_BRIGHTNESS), QStringLiteral("77"));
    QCOMPARE(f.combo(IDC_EYEPIECE)->currentText(), QStringLiteral("Plossl 25"));

    // The members are those saved: what the form shows.
    f.form.UpdateData(TRUE);
    // UpdateData(TRUE) copies the controls into the members. Each member then holds the shown
    // text, including the filter that is not in the list.
    QCOMPARE(f.form.m_webcam, CString("zwo asi290mm"));
    QCOMPARE(f.form.m_telescope, CString("C11 Edge"));
    QCOMPARE(f.form.m_filter, CString("IR 685"));

    // No file was changed.
    QCOMPARE(readBytes("jupiter.ser"), serCapture());
    // Reading must not write to the capture, the settings file or the list files.
    QCOMPARE(readBytes("jupiter.txt"), kFireCapture);
    QCOMPARE(readBytes("webcam.txt"), std::string("Cam1\r\r\nzwo asi290mm\r\r\n"));
    QCOMPARE(readBytes("filtre.txt"), std::string("Rouge\r\r\n"));
}

// The first read has no settings file and produces the short line. A second read, once the file
// exists, replaces that line in place and keeps the user's text on either side.
void TestCaptureCommand::aSecondReadingReplacesItsCommentLine()
{
    ScopedWorkDir dir;
    writeBytes("jupiter.ser", serCapture());
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();
    f.edit(IDC_AVI_FILE)->setText(inFolder("jupiter.ser").toQString());
    // Set before the read so that the test can check the Profile value does not overwrite a typed
    // title.
    f.edit(IDC_TITLE)->setText(QStringLiteral("Saturne"));
    CWnd(control(f.form, IDC_COMMENT)).SetWindowText("Bonne nuit\r\nSeeing 6");

    f.click(IDC_READ_CAPTURE);
    // Without the settings file, the line lacks duration, sensor temperature, time and software.
    QCOMPARE(CWnd(control(f.form, IDC_COMMENT)).GetWindowText(),
             CString("Bonne nuit\r\nSeeing 6\r\nCapture : 2000 images, 640x480, 8 bits mono"));

    // The settings file appears; the user types on after the line.
    writeBytes("jupiter.txt", kFireCapture);
    // The user's "Turbulent" follows the earlier capture line. The second read must swap only that
    // line, not append another.
    CWnd(control(f.form, IDC_COMMENT))
        .SetWindowText("Bonne nuit\r\nSeeing 6\r\nCapture : 2000 images, 640x480, 8 bits mono\r\nTurbulent");
    f.click(IDC_READ_CAPTURE);
    QCOMPARE(CWnd(control(f.form, IDC_COMMENT)).GetWindowText(),
             CString("Bonne nuit\r\nSeeing 6\r\n") + kNote + "\r\nTurbulent");
    // The title the user typed stays.
    QCOMPARE(f.text(IDC_TITLE), QStringLiteral("Saturne"));
    // Both reads succeed without any message.
    QVERIFY(prompter.messages.empty());
}

void TestCaptureCommand::theChooserReadsItsChoiceAtOnce()
{
    ScopedWorkDir dir;
    // An AVI file holding only a RIFF header list. The avih values give the expected 25 frames a
    // second (1,000,000 / 40000) and 500 frames.
    writeBytes("mars.avi", riff("AVI ", list("hdrl", avih(40000, 500, 640, 480))));
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();

    // The prompter returns this path to the next chooser. The click then fills the field and reads
    // the capture at once.
    prompter.choose(inFolder("mars.avi"));
    f.click(IDC_BROWSE_AVI);
    QCOMPARE(f.text(IDC_AVI_FILE), inFolder("mars.avi").toQString());
    QCOMPARE(f.text(IDC_FRAMES_PER_SECOND), QStringLiteral("25"));
    // An AVI carries no pixel format here, so the line stops after the frame size.
    QCOMPARE(CWnd(control(f.form, IDC_COMMENT)).GetWindowText(), CString("Capture : 500 images, 640x480"));
    QVERIFY(prompter.messages.empty());

    // A cancelled chooser reads nothing.
    CWnd(control(f.form, IDC_COMMENT)).SetWindowText("");
    // With the comment emptied, any text after a cancelled chooser would show that a read took
    // place.
    prompter.cancelChooser();
    f.click(IDC_BROWSE_AVI);
    QCOMPARE(CWnd(control(f.form, IDC_COMMENT)).GetWindowText(), CString());
    QVERIFY(prompter.messages.empty());
}

void TestCaptureCommand::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // The working folder for each row is set up in failures() itself. The table only names files
    // relative to it.
    const QString folder = QDir::currentPath(); // each row's own working folder is made below
    QTest::newRow("no path") << QString() << QStringLiteral("Vous devez choisir un fichier de capture dans \"AVI\"");
    // A path of blanks gets the same message as no path at all.
    QTest::newRow("blank path") << QStringLiteral("   ")
                                << QStringLiteral("Vous devez choisir un fichier de capture dans \"AVI\"");
    // The missing file, the folder, the pipe and the endless device all get the "cannot read"
    // message, with the name between guillemets.
    QTest::newRow("missing") << QStringLiteral("absent.ser")
                             << QStringLiteral("Impossible de lire la capture \u00AB absent.ser \u00BB");
    QTest::newRow("folder") << QStringLiteral("dossier.avi")
                            << QStringLiteral("Impossible de lire la capture \u00AB dossier.avi \u00BB");
    QTest::newRow("pipe") << QStringLiteral("tube.ser")
                          << QStringLiteral("Impossible de lire la capture \u00AB tube.ser \u00BB");
    QTest::newRow("device") << QStringLiteral("zero.ser")
                            << QStringLiteral("Impossible de lire la capture \u00AB zero.ser \u00BB");
    // A text file named .avi and a SER header truncated to 177 bytes both count as not a readable
    // capture.
    QTest::newRow("text") << QStringLiteral("notes.avi")
                          << QStringLiteral("\u00AB notes.avi \u00BB n'est pas une capture SER ou AVI lisible");
    QTest::newRow("header cut short") << QStringLiteral("court.ser")
                                      << QStringLiteral(
                                             "\u00AB court.ser \u00BB n'est pas une capture SER ou AVI lisible");
    // The RIFF structure parses but yields nothing usable, so the message says no setting was
    // readable.
    QTest::newRow("nothing to read") << QStringLiteral("vide.avi")
                                     << QStringLiteral("Aucun r\u00E9glage lisible dans \u00AB vide.avi \u00BB");
}

// Each row builds all of its files in a fresh folder. It then reads the row's path and expects
// exactly one warning and an unchanged form.
void TestCaptureCommand::failures()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    ScopedWorkDir dir;
    writeBytes("notes.avi", "Bonne nuit\r\n");
    writeBytes("court.ser", serCapture().substr(0, 177));
    // Keeps the avih chunk id and size (its first 8 bytes) and zeroes the 56-byte body. The RIFF
    // structure stays valid while every value is 0.
    writeBytes("vide.avi", riff("AVI ", list("hdrl", avih(0, 0, 0, 0).substr(0, 8) + std::string(56, '\0'))));
    // A settings file that is not one is passed over, and says nothing.
    writeBytes("vide.txt", "Notes\r\nCamera=ASI\r\n");
    // The scoped special files are removed when the test ends. The pipe has a writer supplying SER
    // bytes, so the read must fail without blocking.
    ScopedSpecialFile folder("dossier.avi", SpecialFile::Folder);
    ScopedSpecialFile pipe("tube.ser", SpecialFile::PipeWithWriter, serCapture());
    ScopedSpecialFile device("zero.ser", SpecialFile::EndlessDevice);
    RecordingPrompter prompter;
    FormDriver f(prompter);
    prompter.messages.clear();
    f.edit(IDC_AVI_FILE)->setText(path);
    CWnd(control(f.form, IDC_COMMENT)).SetWindowText("Bonne nuit");
    // The snapshot includes the comment "Bonne nuit". A failed read must neither append to it nor
    // change any field.
    const QStringList before = shownTexts(f.form);

    f.click(IDC_READ_CAPTURE);

    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(prompter.messages[0].text.toQString(), message);
    QCOMPARE(prompter.messages[0].caption, CString("Noctilog"));
    // Each failure is a single OK box with the exclamation icon and the caption "Noctilog".
    QCOMPARE(prompter.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
    QCOMPARE(shownTexts(f.form), before);
}

NOCTILOG_TEST_MAIN(TestCaptureCommand)
#include "tst_capture_command.moc"
