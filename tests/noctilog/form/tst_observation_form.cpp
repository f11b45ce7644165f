// The observation form: start-up, exchange rules and the save command, driven as
// a user would on the offscreen platform.
#include "common/NoctilogDlg.h"
#include "common/WhiteBalance.h"
#include "noctilog/res/resource.h"

#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include "platform/widgets/Widgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <map>
#include <sys/stat.h>

namespace {

using OpenForm = FormDriver;

// The four messages the form gives at start-up when an equipment list cannot be opened, in the
// order the tests expect them from the prompter: telescope, eyepiece, webcam, filter. Both the
// missing-file and the special-file tests index prompter.messages by this array.
const char* const kListOpenErrors[] = {
    "Erreur lors de l'ouverture du fichier telescope.txt",
    "Erreur lors de l'ouverture du fichier oculaire.txt",
    "Erreur lors de l'ouverture du fichier webcam.txt",
    "Erreur lors de l'ouverture du fichier filtre.txt",
};

// Puts the whole text in at once rather than key by key, so a test can place values such as "12x",
// "150" or "4 2" that the number fields' typing filter would not let through, and then check how
// the read-back judges them.
void setText(OpenForm& f, int id, const QString& text) { f.edit(id)->setText(text); }

// Returns the combo's entries in their list order, from index 0 up; an empty combo gives an empty
// list. The tests compare it with the sorted or fixed order the form is expected to show.
QStringList items(QComboBox* combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

} // namespace

// Each slot builds its own ScopedWorkDir, RecordingPrompter and OpenForm in that order. Any list
// files a test needs are written into the work dir before the form is built, because the messages
// at start-up show that the form reads its lists then. Tests that look only at later messages
// clear the prompter first, dropping the four start-up errors.
class TestObservationForm : public QObject {
    Q_OBJECT

private slots:
    void startsWithInitialValuesAndNoListsOrCameraLibrary();
    void fillsEquipmentCombosFromTheirLists();
    void aLongEquipmentEntryIsShownFromItsStart();
    void listsThatAreNoPlainFilesCannotBeOpened();
    void everyFieldIsNamedForScreenReaders();
    void theAviPathTakesTheGroupsWidth();
    // QtTest runs readBackChecksNumbers once for each row this adds, with the row's values fetched
    // by column name.
    void readBackChecksNumbers_data();
    void readBackChecksNumbers();
    void rejectionStopsTheReadBackAtThatField();
    void selectionAndTextExchangeOfCombos();
    void theWhiteBalanceListHoldsTheCameraLibrarysTexts();
    void barlowTakesThreeCharacters();
    void outOfRangeCameraValueIsShownThenRejected();
    void onlyDigitsCanBeTypedIntoNumberFields();
    void charactersOutsideWindows1252CannotEnter();
    void enterSavesFromAnyFieldAndCtrlEnterBreaksTheComment();
    void saveAsksBeforeReplacingAndReportsFailures();
    void aRejectedFieldStopsTheSave_data();
    void aRejectedFieldStopsTheSave();
    void anAutomaticGainIsSavedAsRead();
    void savePathsThatCannotWorkAreRefused_data();
    void savePathsThatCannotWorkAreRefused();
};

// The lower bound sits one second before the form opens, so a shown date that lost its fraction of
// a second still falls between the two bounds.
void TestObservationForm::startsWithInitialValuesAndNoListsOrCameraLibrary()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    OpenForm f(prompter);

    // The work dir is empty, so none of the four list files exists and exactly one open error is
    // expected per list.
    QCOMPARE(prompter.messages.size(), size_t(4));
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(prompter.messages[i].text, CString(kListOpenErrors[i]));
        QCOMPARE(prompter.messages[i].caption, CString("Noctilog"));
        QCOMPARE(prompter.messages[i].type, MB_OK | MB_ICONEXCLAMATION);
    }
    // The camera settings start at 50, the frame rate at 10 and the weather and sharpness numbers
    // at 0. These are also the values the rejection test expects members to keep.
    for (int id : {IDC_BRIGHTNESS, IDC_CONTRAST, IDC_GAIN, IDC_SATURATION, IDC_GAMMA})
        QCOMPARE(f.text(id), QStringLiteral("50"));
    QCOMPARE(f.text(IDC_FRAMES_PER_SECOND), QStringLiteral("10"));
    for (int id : {IDC_TEMPERATURE, IDC_HUMIDITY, IDC_SHARPNESS})
        QCOMPARE(f.text(id), QStringLiteral("0"));
    for (int id : {IDC_TITLE, IDC_BARLOW, IDC_REDUCER, IDC_AVI_FILE, IDC_SHUTTER_SPEED, IDC_SAVE_FILE})
        QVERIFY(f.text(id).isEmpty());
    QVERIFY(control<MultiLineEdit>(f.form, IDC_COMMENT)->toPlainText().isEmpty());
    // Index -1 with empty text means no item is chosen and nothing is typed, both for the
    // equipment combos (which have no lists here) and for the fixed weather and white-balance
    // lists.
    for (int id : {IDC_TELESCOPE, IDC_EYEPIECE, IDC_WEBCAM, IDC_FILTER, IDC_CLOUDS, IDC_WIND, IDC_TURBULENCE,
                   IDC_SEEING, IDC_WHITE_BALANCE}) {
        QVERIFY(f.combo(id)->currentText().isEmpty());
        QCOMPARE(f.combo(id)->currentIndex(), -1);
    }
    QVERIFY(!control<QCheckBox>(f.form, IDC_BLACK_AND_WHITE)->isChecked());
    QVERIFY(!control<QCheckBox>(f.form, IDC_DIAGONAL)->isChecked());
    const QDateTime shownDate = control<QDateTimeEdit>(f.form, IDC_DATE)->dateTime();
    const QDateTime shownTime = control<QDateTimeEdit>(f.form, IDC_TIME)->dateTime();
    QVERIFY(shownDate >= before && shownDate <= QDateTime::currentDateTime());
    // The time is compared as text, to the second, with the member the form filled, rather than
    // with the clock, which has moved on since.
    QCOMPARE(shownTime.time().toString(), f.form.m_time.toQDateTime().time().toString());

    // The fixed lists, in their own order.
    QCOMPARE(items(f.combo(IDC_WHITE_BALANCE)), QStringList({QStringLiteral("Automatique"), QStringLiteral("Intérieur"),
                                                             QStringLiteral("Extérieur"), QStringLiteral("FL")}));
    // Spot checks on the fixed lists: their sizes and one entry each at a known index, so a
    // reordering or a changed label shows up.
    QCOMPARE(f.combo(IDC_CLOUDS)->count(), 10);
    QCOMPARE(f.combo(IDC_WIND)->itemText(1), QStringLiteral("Très légère brise"));
    QCOMPARE(f.combo(IDC_TURBULENCE)->count(), 5);
    QCOMPARE(f.combo(IDC_SEEING)->itemText(4), QStringLiteral("Très Moyen(4)"));

    // Without the camera library its three buttons are disabled, and only they.
    QVERIFY(!f.form.m_hCameraLib);
    for (int id : {IDC_READ_WEBCAM, IDC_WEBCAM_LIST, IDC_SCAN_USB})
        QVERIFY(!control(f.form, id)->isEnabled());
    // A sample of the controls that must stay usable without the camera; with the loop above this
    // shows only the three camera buttons are turned off.
    for (int id : {IDC_TITLE, IDC_NOW, IDC_EDIT_TELESCOPE, IDC_VIEW_LOG, IDOK, IDCANCEL, IDC_COMMENT})
        QVERIFY(control(f.form, id)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control(f.form, IDC_TITLE));
}

// A long default entry must be shown from its first character, not scrolled to its end, whichever
// way it reaches the field.
void TestObservationForm::aLongEquipmentEntryIsShownFromItsStart()
{
    ScopedWorkDir dir;
    // Longer than any field of the form can show.
    const QString longEntry = QStringLiteral("Dobson 300 très long tube à grand champ, monture altazimutale sur "
                                             "plateforme équatoriale");
    // The leading "*" marks the list's default entry; the test that fills the combos shows it
    // selected with the star removed. The text is written as the form's own CString bytes, so its
    // accented letters come back as they were.
    writeBytes("telescope.txt", "*" + std::string(CString::FromQString(longEntry).view()) + "\r\nC8\r\n");
    writeBytes("filtre.txt", std::string(CString::FromQString(longEntry).view()) + "\r\n");
    RecordingPrompter prompter;
    OpenForm f(prompter);
    QComboBox* telescope = f.combo(IDC_TELESCOPE);
    QComboBox* filter = f.combo(IDC_FILTER);
    // Focus leaves the combos so the cursor position tested below comes from showing the entry,
    // not from editing it.
    f.edit(IDC_TITLE)->setFocus(); // no field of the combos holds the text cursor
    // Precondition: the entry must be wider than the field, else a cursor at 0 would prove
    // nothing.
    QVERIFY(telescope->lineEdit()->fontMetrics().horizontalAdvance(longEntry) > telescope->lineEdit()->width());

    // The default entry at start-up.
    QCOMPARE(telescope->currentText(), longEntry);
    QCOMPARE(telescope->lineEdit()->cursorPosition(), 0);
    // Chosen with the keyboard, from the list.
    telescope->setCurrentIndex(0);
    QTest::keyClick(telescope, Qt::Key_Down);
    QCOMPARE(telescope->currentText(), longEntry);
    QCOMPARE(telescope->lineEdit()->cursorPosition(), 0);
    // Shown again by a display exchange, as after a camera reading.
    f.form.m_filter = CString::FromQString(longEntry);
    f.form.UpdateData(FALSE);
    QCOMPARE(filter->currentText(), longEntry);
    QCOMPARE(filter->lineEdit()->cursorPosition(), 0);
    // The display exchange rewrites every control, so the telescope field is checked again for a
    // cursor moved back to the end.
    QCOMPARE(telescope->lineEdit()->cursorPosition(), 0);
}

// A folder, a pipe with a writer, a device that never ends and one that does all stand where the
// lists should be. Each must give the same open error as a missing file and leave its combo empty,
// with no text such as the pipe's "*Piped" reaching it.
void TestObservationForm::listsThatAreNoPlainFilesCannotBeOpened()
{
    ScopedWorkDir dir;
    // One of each, none of which may hold the form up or fill a combo box.
    ScopedSpecialFile telescopes("telescope.txt", SpecialFile::Folder);
    ScopedSpecialFile eyepieces("oculaire.txt", SpecialFile::PipeWithWriter, "*Piped\r\r\n");
    ScopedSpecialFile webcams("webcam.txt", SpecialFile::EndlessDevice);
    ScopedSpecialFile filters("filtre.txt", SpecialFile::DeviceThatEnds);
    // Without the special files in place the rest of the test would only repeat the missing-file
    // case.
    QVERIFY(telescopes.made() && eyepieces.made() && webcams.made() && filters.made());
    RecordingPrompter prompter;
    OpenForm f(prompter);

    QCOMPARE(prompter.messages.size(), size_t(4));
    for (size_t i = 0; i < 4; ++i)
        QCOMPARE(prompter.messages[i].text, CString(kListOpenErrors[i]));
    for (int id : {IDC_TELESCOPE, IDC_EYEPIECE, IDC_WEBCAM, IDC_FILTER}) {
        QCOMPARE(f.combo(id)->count(), 0);
        QVERIFY(f.combo(id)->currentText().isEmpty());
    }
}

// Each list uses a different line ending ("\r\r\n", "\r\n", "\n") or is empty. Entries are sorted
// without regard to case: alpha, Beta, Zeta; a case-sensitive sort would put alpha last.
void TestObservationForm::fillsEquipmentCombosFromTheirLists()
{
    ScopedWorkDir dir;
    writeBytes("telescope.txt", "Zeta\r\r\nalpha\r\r\n*Beta\r\r\n");
    writeBytes("oculaire.txt", "C8 XLT\r\n*C8\r\n");
    writeBytes("webcam.txt", "");
    writeBytes("filtre.txt", "Rouge\nBleu\n");
    RecordingPrompter prompter;
    OpenForm f(prompter);

    // An empty webcam.txt still opens, so it brings no message, only an empty combo.
    QVERIFY(prompter.messages.empty());
    QCOMPARE(items(f.combo(IDC_TELESCOPE)),
             QStringList({QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    QCOMPARE(f.combo(IDC_TELESCOPE)->currentText(), QStringLiteral("Beta"));
    QCOMPARE(f.form.m_telescope, CString("Beta"));
    // "*C8" chooses exactly "C8", not the earlier "C8 XLT" that begins with the same text.
    QCOMPARE(f.combo(IDC_EYEPIECE)->currentText(), QStringLiteral("C8"));
    QCOMPARE(f.form.m_eyepiece, CString("C8"));
    QCOMPARE(f.combo(IDC_WEBCAM)->count(), 0);
    QCOMPARE(items(f.combo(IDC_FILTER)), QStringList({QStringLiteral("Bleu"), QStringLiteral("Rouge")}));
    // A list without a starred entry leaves nothing selected and the member empty.
    QCOMPARE(f.combo(IDC_FILTER)->currentIndex(), -1);
    QVERIFY(f.form.m_filter.IsEmpty());
}

// Screen readers need a name for every numbered control apart from plain push buttons and check
// boxes, which carry their own text.
void TestObservationForm::everyFieldIsNamedForScreenReaders()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    for (QWidget* w : f.form.findChildren<QWidget*>()) {
        // Controls carry their id in the "resourceId" property; widgets without one read 0 and are
        // skipped.
        const int id = w->property("resourceId").toInt();
        // A plain QPushButton is skipped, but a PictureButton is still checked, so the cast to
        // PictureButton must come into the test.
        if (id == 0 || (qobject_cast<QPushButton*>(w) && !qobject_cast<PictureButton*>(w)))
            continue;
        if (qobject_cast<QCheckBox*>(w))
            continue; // named by its own text
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(QString::number(id)));
    }
    for (QLabel* label : f.form.findChildren<QLabel*>()) {
        // A label's text must begin with its buddy's accessible name, so the name a screen reader
        // speaks matches what the eye reads.
        if (label->buddy())
            QVERIFY2(label->text().startsWith(label->buddy()->accessibleName()), qPrintable(label->text()));
    }
    // The label points at the combo box itself, not at the combo's line edit.
    QCOMPARE(f.form.findChild<QLabel*>(QStringLiteral("telescopeLabel"))->buddy(), control(f.form, IDC_TELESCOPE));
}

// The AVI path field must stretch to fill its group rather than keep a fixed width.
void TestObservationForm::theAviPathTakesTheGroupsWidth()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    QWidget* group = f.form.findChild<QWidget*>(QStringLiteral("captureGroup"));
    QWidget* label = f.form.findChild<QWidget*>(QStringLiteral("aviLabel"));
    QWidget* browse = control(f.form, IDC_BROWSE_AVI);
    QWidget* read = control(f.form, IDC_READ_CAPTURE);
    QLineEdit* avi = f.edit(IDC_AVI_FILE);
    QVERIFY(group && label && browse);
    // Everything the label and the two buttons leave, but the layout's margins and spacing.
    QVERIFY2(avi->width() >= group->width() - label->width() - browse->width() - read->width() - 50,
             qPrintable(QStringLiteral("%1 of %2").arg(avi->width()).arg(group->width())));
    // As wide as the widest field of the group, but for the buttons after it.
    QVERIFY(avi->geometry().right() >=
            f.combo(IDC_WHITE_BALANCE)->geometry().right() - browse->width() - read->width() - 20);
}

// Rows sit on each side of a range edge: temperature -30..50, frames 0..1000, humidity, sharpness
// and brightness 0..100, gain -100..100. Text that is no whole number gets the shorter message,
// whatever the range.
void TestObservationForm::readBackChecksNumbers_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("temperature -30") << IDC_TEMPERATURE << "-30"
                                     << "";
    QTest::newRow("temperature 50") << IDC_TEMPERATURE << "50"
                                    << "";
    QTest::newRow("temperature -31") << IDC_TEMPERATURE << "-31"
                                     << "Tapez un nombre entier compris entre -30 et 50.";
    QTest::newRow("temperature 51") << IDC_TEMPERATURE << "51"
                                    << "Tapez un nombre entier compris entre -30 et 50.";
    QTest::newRow("frames 51") << IDC_FRAMES_PER_SECOND << "51"
                               << "";
    QTest::newRow("frames 1000") << IDC_FRAMES_PER_SECOND << "1000"
                                 << "";
    QTest::newRow("frames 1001") << IDC_FRAMES_PER_SECOND << "1001"
                                 << "Tapez un nombre entier compris entre 0 et 1000.";
    QTest::newRow("brightness empty") << IDC_BRIGHTNESS << ""
                                      << "Tapez un nombre entier.";
    QTest::newRow("brightness 12x") << IDC_BRIGHTNESS << "12x"
                                    << "Tapez un nombre entier.";
    QTest::newRow("brightness sign only") << IDC_BRIGHTNESS << "-"
                                          << "Tapez un nombre entier.";
    // Blanks around the number and a single plus sign are accepted, while a blank inside or two
    // signs are not.
    QTest::newRow("brightness blanks around") << IDC_BRIGHTNESS << " 42 "
                                              << "";
    QTest::newRow("brightness +7") << IDC_BRIGHTNESS << "+7"
                                   << "";
    QTest::newRow("brightness two signs") << IDC_BRIGHTNESS << "+-5"
                                          << "Tapez un nombre entier.";
    QTest::newRow("brightness blank inside") << IDC_BRIGHTNESS << "4 2"
                                             << "Tapez un nombre entier.";
    // A tab, a minus sign and a zero still make 0, which lies inside -30..50.
    QTest::newRow("temperature -0") << IDC_TEMPERATURE << "\t-0 "
                                    << "";
    QTest::newRow("humidity 101") << IDC_HUMIDITY << "101"
                                  << "Tapez un nombre entier compris entre 0 et 100.";
    // A value past the int range counts as not a number at all, not as out of range.
    QTest::newRow("gain far too large") << IDC_GAIN << "99999999999"
                                        << "Tapez un nombre entier.";
    // A negative gain is the camera's automatic gain.
    QTest::newRow("gain -100") << IDC_GAIN << "-100"
                               << "";
    QTest::newRow("gain -99") << IDC_GAIN << "-99"
                              << "";
    QTest::newRow("gain -101") << IDC_GAIN << "-101"
                               << "Tapez un nombre entier compris entre -100 et 100.";
    QTest::newRow("gain 101") << IDC_GAIN << "101"
                              << "Tapez un nombre entier compris entre -100 et 100.";
    QTest::newRow("sharpness -1") << IDC_SHARPNESS << "-1"
                                  << "Tapez un nombre entier compris entre 0 et 100.";
}

void TestObservationForm::readBackChecksNumbers()
{
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    // The four start-up list errors are dropped, so the only message left can be the one from this
    // read-back.
    prompter.messages.clear();

    setText(f, id, typed);
    // UpdateData(TRUE) reads the controls into the members and fails at the first rejected field.
    const BOOL accepted = f.form.UpdateData(TRUE);

    if (message.isEmpty()) {
        QVERIFY(accepted);
        QVERIFY(prompter.messages.empty());
        // An accepted field keeps its text exactly as typed: " 42 " is not rewritten as "42".
        QCOMPARE(CWnd(f.edit(id)).GetWindowText(), CString::FromQString(typed));
        // The expected value is worked out from the text the same way the form reads it: " 42 "
        // gives 42, "+7" gives 7, "\t-0 " gives 0.
        int parsed = typed.trimmed().toInt();
        // Only the four fields that have accepted rows are mapped; at() would throw for an id
        // missing from this map.
        const std::map<int, const int*> members = {{IDC_TEMPERATURE, &f.form.m_temperature},
                                                   {IDC_BRIGHTNESS, &f.form.m_brightness},
                                                   {IDC_GAIN, &f.form.m_gain},
                                                   {IDC_FRAMES_PER_SECOND, &f.form.m_framesPerSecond}};
        QCOMPARE(*members.at(id), parsed);
    } else {
        QVERIFY(!accepted);
        QCOMPARE(prompter.messages.size(), size_t(1));
        QCOMPARE(prompter.messages[0].text.toQString(), message);
        QCOMPARE(prompter.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
        // On rejection the field gets the focus back and its whole text is selected, ready to be
        // typed over.
        QCOMPARE(QApplication::focusWidget(), f.edit(id));
        QCOMPARE(f.edit(id)->selectedText(), typed);
    }
}

// The exchange goes through the fields in a fixed order and stops at the first rejection.
// Brightness 150 is over 100, so fields read before it take their new values and those after it
// keep the old ones.
void TestObservationForm::rejectionStopsTheReadBackAtThatField()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();

    control<QDateTimeEdit>(f.form, IDC_TIME)->setTime(QTime(21, 30, 15));
    f.combo(IDC_SEEING)->setEditText(QStringLiteral("Bon (7)"));
    f.combo(IDC_WIND)->setEditText(QStringLiteral("Calme"));
    f.combo(IDC_TELESCOPE)->setEditText(QStringLiteral("Dobson"));
    setText(f, IDC_BARLOW, QStringLiteral("2"));
    setText(f, IDC_BRIGHTNESS, QStringLiteral("150"));
    setText(f, IDC_CONTRAST, QStringLiteral("40"));
    setText(f, IDC_TITLE, QStringLiteral("Mars"));
    setText(f, IDC_SHARPNESS, QStringLiteral("7"));

    QVERIFY(!f.form.UpdateData(TRUE));
    // Members before brightness took their new values...
    QCOMPARE(f.form.m_time.GetHour(), 21);
    QCOMPARE(f.form.m_seeing, CString("Bon (7)"));
    QCOMPARE(f.form.m_wind, CString("Calme"));
    QCOMPARE(f.form.m_telescope, CString("Dobson"));
    QCOMPARE(f.form.m_barlow, CString("2"));
    // ...brightness and every later member kept theirs.
    QCOMPARE(f.form.m_brightness, 50);
    QCOMPARE(f.form.m_contrast, 50);
    QVERIFY(f.form.m_title.IsEmpty());
    QCOMPARE(f.form.m_sharpness, 0);
    // Only one message: the exchange did not go on to reject or report anything after brightness.
    QCOMPARE(prompter.texts(), std::vector<CString>{"Tapez un nombre entier compris entre 0 et 100."});
}

void TestObservationForm::theWhiteBalanceListHoldsTheCameraLibrarysTexts()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);

    // A reading selects its item: each fixed text the camera library writes is
    // one of the list's items.
    const QStringList list = items(f.combo(IDC_WHITE_BALANCE));
    // Each fixed text is CString bytes and is converted to a QString before it is looked up among
    // the items.
    for (const char* text : kWhiteBalanceFixedTexts)
        QVERIFY2(list.contains(CString(text).toQString()), text);
}

void TestObservationForm::selectionAndTextExchangeOfCombos()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);

    // "ext" selects the white-balance item it begins, "Extérieur" at index 2. The clouds and
    // turbulence combos keep the member's text as typed, with no item selected.
    f.form.m_whiteBalance = "ext";
    f.form.m_clouds = "cu";
    f.form.m_turbulence = "Très forte";
    f.form.UpdateData(FALSE);
    QCOMPARE(f.combo(IDC_WHITE_BALANCE)->currentText(), QStringLiteral("Extérieur"));
    QCOMPARE(f.combo(IDC_WHITE_BALANCE)->currentIndex(), 2);
    QCOMPARE(f.combo(IDC_CLOUDS)->currentText(), QStringLiteral("cu"));
    QCOMPARE(f.combo(IDC_CLOUDS)->currentIndex(), -1);
    QCOMPARE(f.combo(IDC_TURBULENCE)->currentText(), QStringLiteral("Très forte"));
    QCOMPARE(f.combo(IDC_TURBULENCE)->currentIndex(), -1);

    // The read-back stores the selected item's full text, "Extérieur", not the "ext" that chose
    // it.
    QVERIFY(f.form.UpdateData(TRUE));
    QCOMPARE(f.form.m_whiteBalance, CString("Extérieur"));
    QCOMPARE(f.form.m_clouds, CString("cu"));
    QCOMPARE(f.form.m_turbulence, CString("Très forte"));
}

void TestObservationForm::barlowTakesThreeCharacters()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();

    QLineEdit* barlow = f.edit(IDC_BARLOW);
    barlow->setFocus();
    // Typing stops at three characters, so the "x" never enters.
    QTest::keyClicks(barlow, QStringLiteral("2.5x"));
    QCOMPARE(barlow->text(), QStringLiteral("2.5"));

    // A longer text placed there by other means is kept as it is, then rejected.
    f.form.SetDlgItemText(IDC_BARLOW, "12345");
    QCOMPARE(barlow->text(), QStringLiteral("12345"));
    QVERIFY(!f.form.UpdateData(TRUE));
    QCOMPARE(prompter.texts(), std::vector<CString>{"Tapez 3 caractères au maximum."});
    // The rejected text does not reach the member, which keeps its empty start-up value.
    QVERIFY(f.form.m_barlow.IsEmpty());
    // It can still be shortened by the user.
    QTest::keyClick(barlow, Qt::Key_End);
    QTest::keyClick(barlow, Qt::Key_Backspace);
    QCOMPARE(barlow->text(), QStringLiteral("1234"));
}

void TestObservationForm::outOfRangeCameraValueIsShownThenRejected()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();

    // Values a camera reading might give: -1 for sharpness is outside its 0..100 range, while -99
    // is a gain the form accepts.
    f.form.m_sharpness = -1;
    f.form.m_gain = -99;
    // Showing never checks ranges, so even the out-of-range value is written into its field.
    QVERIFY(f.form.UpdateData(FALSE));
    QCOMPARE(f.text(IDC_SHARPNESS), QStringLiteral("-1"));
    QCOMPARE(f.text(IDC_GAIN), QStringLiteral("-99"));
    // The automatic gain is a value the form takes; a failed reading is not.
    QVERIFY(!f.form.UpdateData(TRUE));
    QCOMPARE(prompter.texts(), std::vector<CString>{"Tapez un nombre entier compris entre 0 et 100."});
    QCOMPARE(QApplication::focusWidget(), f.edit(IDC_SHARPNESS));
    QCOMPARE(f.form.m_gain, -99);
    QCOMPARE(f.form.m_sharpness, -1);
}

void TestObservationForm::onlyDigitsCanBeTypedIntoNumberFields()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);

    setText(f, IDC_BRIGHTNESS, QStringLiteral(""));
    f.edit(IDC_BRIGHTNESS)->setFocus();
    // The minus sign and the letter are dropped as they are typed, so "-4a2" becomes "42".
    QTest::keyClicks(f.edit(IDC_BRIGHTNESS), QStringLiteral("-4a2"));
    QCOMPARE(f.text(IDC_BRIGHTNESS), QStringLiteral("42"));

    // So does the gain: a negative gain comes from the camera alone.
    setText(f, IDC_GAIN, QStringLiteral(""));
    f.edit(IDC_GAIN)->setFocus();
    QTest::keyClicks(f.edit(IDC_GAIN), QStringLiteral("-42"));
    QCOMPARE(f.text(IDC_GAIN), QStringLiteral("42"));

    // The temperature takes a minus sign.
    setText(f, IDC_TEMPERATURE, QStringLiteral(""));
    f.edit(IDC_TEMPERATURE)->setFocus();
    // Only the temperature, whose range goes below zero, lets a minus sign in.
    QTest::keyClicks(f.edit(IDC_TEMPERATURE), QStringLiteral("-12"));
    QCOMPARE(f.text(IDC_TEMPERATURE), QStringLiteral("-12"));
}

void TestObservationForm::charactersOutsideWindows1252CannotEnter()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);

    QLineEdit* title = f.edit(IDC_TITLE);
    title->setFocus();
    // The ♄ sign has no Windows-1252 byte, so it is dropped, while é and € are kept.
    typeText(title, QString::fromUtf16(u"Saturne ♄ été €"));
    QCOMPARE(title->text(), QStringLiteral("Saturne  été €"));

    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"Ω"));
    // A paste made only of characters that cannot enter leaves the title unchanged.
    title->paste();
    QCOMPARE(title->text(), QStringLiteral("Saturne  été €"));

    MultiLineEdit* comment = control<MultiLineEdit>(f.form, IDC_COMMENT);
    comment->setFocus();
    // The clipboard still holds "Ω", so this paste must add nothing to the comment either.
    comment->paste();
    typeText(comment, QString::fromUtf16(u"ok ♄"));
    QCOMPARE(comment->toPlainText(), QStringLiteral("ok "));

    QComboBox* telescope = f.combo(IDC_TELESCOPE);
    telescope->setFocus();
    // The combo's line edit filters typing the same way as the plain fields.
    typeText(telescope->lineEdit(), QString::fromUtf16(u"C8 ♄"));
    QCOMPARE(telescope->currentText(), QStringLiteral("C8 "));

    QVERIFY(f.form.UpdateData(TRUE));
    QCOMPARE(f.form.m_title, CString("Saturne  été €"));
    // In the member the text is Windows-1252 bytes: é is 0xE9 and € is 0x80.
    QCOMPARE(f.form.m_title.str(), std::string("Saturne  \xE9t\xE9 \x80"));
}

void TestObservationForm::enterSavesFromAnyFieldAndCtrlEnterBreaksTheComment()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();

    MultiLineEdit* comment = control<MultiLineEdit>(f.form, IDC_COMMENT);
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Bonne"));
    // Ctrl+Enter breaks the comment's line instead of pressing the default button.
    QTest::keyClick(comment, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(comment, QStringLiteral("nuit"));
    QCOMPARE(comment->toPlainText(), QStringLiteral("Bonne\nnuit"));

    // Enter in the comment presses "&Sauver", which asks for a file name first.
    QTest::keyClick(comment, Qt::Key_Return);
    QCOMPARE(prompter.texts(), std::vector<CString>{"Vous devez renseigner le fichier de sauvegarde !!!"});
    QCOMPARE(comment->toPlainText(), QStringLiteral("Bonne\nnuit"));
    // The member already holds the comment with its break written as "\r\n", so the fields were
    // read back before the missing file name stopped the save.
    QCOMPARE(f.form.m_comment, CString("Bonne\r\nnuit"));

    setText(f, IDC_SAVE_FILE, QStringLiteral("log.txt"));
    for (int id : {IDC_TITLE, IDC_TELESCOPE, IDC_TEMPERATURE, IDC_DATE, IDC_SAVE_FILE}) {
        // The log is removed before each key press, so every file found afterwards was written by
        // that press.
        QFile::remove(QStringLiteral("log.txt"));
        prompter.messages.clear();
        QWidget* w = control(f.form, id);
        QTest::keyClick(w, Qt::Key_Return);
        QVERIFY2(fileExists("log.txt"), qPrintable(QString::number(id)));
        QVERIFY(prompter.messages.empty());
    }
    const std::string bytes = readBytes("log.txt");
    // 31 bytes are the 19 of "== Commentaire ==\r\n" plus the 12 of "Bonne\r\r\nnuit". The
    // comment's line break reaches the file as "\r\r\n".
    QCOMPARE(bytes.substr(bytes.size() - 31), std::string("== Commentaire ==\r\nBonne\r\r\nnuit"));
    QVERIFY(f.form.isVisible()); // the form stays open for the next capture
}

void TestObservationForm::saveAsksBeforeReplacingAndReportsFailures()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();
    auto* save = control<QPushButton>(f.form, IDOK);

    setText(f, IDC_SAVE_FILE, QStringLiteral("log.txt"));
    setText(f, IDC_TITLE, QStringLiteral("Jupiter"));
    save->click();
    QVERIFY(prompter.messages.empty());
    const std::string first = readBytes("log.txt");
    // rfind(text, 0) == 0 tests that the file starts with the text.
    QVERIFY(first.rfind("**** Jupiter ****\r\n", 0) == 0);

    setText(f, IDC_TITLE, QStringLiteral("Saturne"));
    // The prompter gives this answer to the question the next save asks; IDNO must leave the file
    // byte for byte as it was.
    prompter.answer(IDNO);
    save->click();
    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(prompter.messages[0].text, CString("Le fichier log.txtexiste déjà\nVoulez-vous l'écraser ?"));
    QCOMPARE(prompter.messages[0].type, MB_YESNO | MB_ICONEXCLAMATION);
    QCOMPARE(prompter.messages[0].caption, CString("Noctilog"));
    QCOMPARE(readBytes("log.txt"), first);

    // IDYES lets the save replace the log, so it now starts with the new title.
    prompter.answer(IDYES);
    save->click();
    QVERIFY(readBytes("log.txt").rfind("**** Saturne ****\r\n", 0) == 0);

    prompter.messages.clear();
    // A path in a folder that does not exist brings no replace question, only a failed open.
    setText(f, IDC_SAVE_FILE, QStringLiteral("no-such-folder/log.txt"));
    save->click();
    QCOMPARE(prompter.texts(), std::vector<CString>{"Impossible d'ouvrir no-such-folder/log.txt"});

    // A write that fails (as on a full disk) says so and keeps the previous log.
    prompter.messages.clear();
    setText(f, IDC_SAVE_FILE, QStringLiteral("log.txt"));
    setText(f, IDC_TITLE, QStringLiteral("Uranus"));
    const std::string second = readBytes("log.txt");
    {
        // For this scope a file may grow to 64 bytes at most, so writing the log fails part-way.
        // The IDYES given earlier still answers the replace question, so the write is tried.
        ScopedFileSizeLimit full(64);
        QVERIFY(full.active());
        save->click();
    }
    QCOMPARE(prompter.texts(), (std::vector<CString>{"Le fichier log.txtexiste déjà\nVoulez-vous l'écraser ?",
                                                     "Impossible d'écrire log.txt"}));
    // The failed write leaves the earlier log exactly as it was.
    QCOMPARE(readBytes("log.txt"), second);
}

void TestObservationForm::aRejectedFieldStopsTheSave_data()
{
    QTest::addColumn<bool>("logExists");
    QTest::newRow("new log") << false;
    QTest::newRow("existing log") << true;
}

// Run with and without an existing log, so the test shows the range check comes before both the
// replace question and any file access.
void TestObservationForm::aRejectedFieldStopsTheSave()
{
    QFETCH(bool, logExists);
    ScopedWorkDir dir;
    if (logExists)
        writeBytes("log.txt", "previous entry");
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();

    setText(f, IDC_SAVE_FILE, QStringLiteral("log.txt"));
    setText(f, IDC_TITLE, QStringLiteral("Lune"));
    // 51 is one above the temperature's upper bound of 50.
    setText(f, IDC_TEMPERATURE, QStringLiteral("51"));
    control<QPushButton>(f.form, IDOK)->click();

    // The range message, the field in focus with its text selected, and nothing
    // more: no question, no file written or touched.
    QCOMPARE(prompter.texts(), std::vector<CString>{"Tapez un nombre entier compris entre -30 et 50."});
    QCOMPARE(QApplication::focusWidget(), f.edit(IDC_TEMPERATURE));
    QCOMPARE(f.edit(IDC_TEMPERATURE)->selectedText(), QStringLiteral("51"));
    if (logExists)
        QCOMPARE(readBytes("log.txt"), std::string("previous entry"));
    else
        QVERIFY(!fileExists("log.txt"));

    // Once mended, the same button saves what the form shows.
    setText(f, IDC_TEMPERATURE, QStringLiteral("-3"));
    control<QPushButton>(f.form, IDOK)->click();
    const std::string bytes = readBytes("log.txt");
    QVERIFY(bytes.rfind("**** Lune ****\r\n", 0) == 0);
    // The saved line uses the Windows-1252 é byte, 0xE9.
    QVERIFY(bytes.find("Temp\xE9rature : -3\r\n") != std::string::npos);
}

void TestObservationForm::anAutomaticGainIsSavedAsRead()
{
    ScopedWorkDir dir;
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();

    // With an automatic gain the save writes the value as read, "-99%", with no range message.
    f.form.m_gain = -99; // as the camera library reports an automatic gain
    f.form.UpdateData(FALSE);
    setText(f, IDC_SAVE_FILE, QStringLiteral("log.txt"));
    control<QPushButton>(f.form, IDOK)->click();
    QVERIFY(prompter.messages.empty());
    QVERIFY(readBytes("log.txt").find("\r\nGain : -99%\r\n") != std::string::npos);
}

// Each path names something that cannot hold a log. Only a name made of blanks counts as no file
// name at all and gets the other message.
void TestObservationForm::savePathsThatCannotWorkAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString notAFile = QStringLiteral("Impossible de sauvegarder dans %1 : ce n'est pas un fichier.");
    QTest::newRow("folder") << QStringLiteral("nuits") << notAFile.arg(QStringLiteral("nuits"));
    QTest::newRow("named pipe") << QStringLiteral("tube") << notAFile.arg(QStringLiteral("tube"));
    QTest::newRow("device") << QStringLiteral("/dev/null") << notAFile.arg(QStringLiteral("/dev/null"));
    QTest::newRow("link to a folder") << QStringLiteral("lien") << notAFile.arg(QStringLiteral("lien"));
    QTest::newRow("blanks") << QStringLiteral("  \t ")
                            << QStringLiteral("Vous devez renseigner le fichier de sauvegarde !!!");
}

void TestObservationForm::savePathsThatCannotWorkAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    ScopedWorkDir dir;
    // The folder, the named pipe and the link to the folder are all made before the form opens, so
    // every row finds the same setting.
    QVERIFY(QDir().mkdir(QStringLiteral("nuits")));
    // mkfifo makes the named pipe used by the "tube" row; it returns 0 on success.
    QVERIFY(mkfifo("tube", 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("nuits"), QStringLiteral("lien")));
    RecordingPrompter prompter;
    OpenForm f(prompter);
    prompter.messages.clear();

    setText(f, IDC_SAVE_FILE, path);
    // A pipe would hold the program for ever if the save opened it.
    control<QPushButton>(f.form, IDOK)->click();
    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(prompter.messages[0].text.toQString(), message);
    QCOMPARE(prompter.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
    // Saving through "lien" must not have created anything inside the folder it points to.
    QCOMPARE(QDir(QStringLiteral("nuits")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

NOCTILOG_TEST_MAIN(TestObservationForm)
#include "tst_observation_form.moc"
