// The camera buttons when the loaded library lacks an entry, and the form's
// window menu with its About item.
#include "common/NoctilogDlg.h"
#include "noctilog/form/AboutDlg.h"
#include "noctilog/form/WindowMenu.h"
#include "noctilog/res/resource.h"

#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/TestFiles.h"

#include "platform/core/Library.h"
#include "platform/widgets/Widgets.h"

#include "common/ScanUSBDlg.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

// The form, with its messages about missing equipment lists forgotten.
struct OpenForm : FormDriver {
    // Clearing right after construction leaves each test's checks with only the messages its own
    // actions caused.
    explicit OpenForm(RecordingPrompter& prompter) : FormDriver(prompter) { prompter.messages.clear(); }
    // Right click on the form's background.
    QMenu* openMenuByRightClick()
    {
        const QPoint at(3, 3);
        // A mouse-type context-menu event at (3, 3) of the form, carrying its global position as a
        // real right click would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.mapToGlobal(at));
        QApplication::sendEvent(&form, &event);
        // qobject_cast gives nullptr when no popup is open or the popup is not a QMenu, which the
        // callers check with QVERIFY.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static QAction* action(QMenu* menu, const QString& text)
    {
        // Matches the exact text, ampersand and tab-separated shortcut included; returns nullptr
        // when no action has it.
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

// What the stand-in camera library noted at its last call.
struct FakeCall {
    int calls = 0;
    bool busyCursor = false;
    int whiteBalanceRoom = 0;
    int shutterSpeedRoom = 0;
    int reportRoom = 0;
    enum Behaviour { ReadsAll, NoWhiteBalance, NoCamera } behaviour = ReadsAll;
};

FakeCall* loadFakeLibrary(CNoctilogDlg& form)
{
    form.m_hCameraLib = LoadLibrary(FAKE_CAMERA_LIBRARY);
    // GetProcAddress gives null when the entry is missing; the function then returns nullptr and
    // the callers fail on QVERIFY(call).
    auto lastCall = reinterpret_cast<FakeCall* (*)()>(GetProcAddress(form.m_hCameraLib, "FakeCameraLastCall"));
    // The buttons were disabled at start-up: no camera library beside the tests.
    for (int id : {IDC_READ_WEBCAM, IDC_SCAN_USB, IDC_WEBCAM_LIST})
        control<QPushButton>(form, id)->setEnabled(true);
    return lastCall ? lastCall() : nullptr;
}

QStringList actionTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class TestCameraCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so every run gets
    // its own fresh work folder.
    void init() { m_dir = std::make_unique<ScopedWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    // One row per button, each with the message naming the entry that button needs.
    void aLibraryWithoutTheEntrySaysSo_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("WebCam") << IDC_READ_WEBCAM
                                << QStringLiteral("La bibliothèque de la caméra ne contient pas OnWebCam");
        QTest::newRow("Scan USB") << IDC_SCAN_USB
                                  << QStringLiteral("La bibliothèque de la caméra ne contient pas OnScanUSB");
    }

    void aLibraryWithoutTheEntrySaysSo()
    {
        QFETCH(int, button);
        QFETCH(QString, message);
        RecordingPrompter prompter;
        bool busyDuringMessage = true;
        // Records whether an override cursor is set at the moment the message is shown; starting
        // from true, the check below passes only if this callback ran with none set.
        prompter.onMessage = [&](const MessageRequest&) {
            busyDuringMessage = QApplication::overrideCursor() != nullptr;
        };
        OpenForm open(prompter);
        // A library that loads but is no camera library.
        open.form.m_hCameraLib = LoadLibrary("libm.so.6");
        QVERIFY(open.form.m_hCameraLib);
        control<QLineEdit>(open.form, IDC_TITLE)->setText(QStringLiteral("Saturne"));
        bool scanWindowOpened = false;
        ModalWatch<CDialog> anyDialog([&](CDialog&) { scanWindowOpened = true; }, 300);

        open.form.SendCommand(button);

        QCOMPARE(prompter.messages.size(), size_t(1));
        QCOMPARE(prompter.messages[0].text.toQString(), message);
        QCOMPARE(prompter.messages[0].caption, CString("Noctilog"));
        QCOMPARE(prompter.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
        QVERIFY(!busyDuringMessage); // the message is no library work
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Nothing was called, so nothing of the form is shown again.
        QCOMPARE(control<QLineEdit>(open.form, IDC_TITLE)->text(), QStringLiteral("Saturne"));
        // qWait spins the event loop for 350 ms, giving a dialog opened later than the command a
        // chance to set the flag before it is read.
        QTest::qWait(350);
        QVERIFY(!scanWindowOpened);
    }

    // Three rows: the library reads every setting, reads the six numbers only, or reaches no
    // camera and returns -1.
    void webCamShowsWhatItReadAndKeepsWhatWasTyped_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<bool>("settingsRead");
        QTest::addColumn<QString>("whiteBalanceShown");
        QTest::addColumn<QString>("whiteBalanceMember");
        QTest::addColumn<bool>("captureRead"); // shutter speed and frames per second
        // "Ext" selects the entry it begins, as a display exchange does.
        QTest::newRow("every setting read")
            << int(FakeCall::ReadsAll) << true << QStringLiteral("Extérieur") << QStringLiteral("Ext") << true;
        QTest::newRow("no white balance, shutter speed or frame rate")
            << int(FakeCall::NoWhiteBalance) << true << QStringLiteral("tapée") << QStringLiteral("FL") << false;
        QTest::newRow("no camera reached")
            << int(FakeCall::NoCamera) << false << QStringLiteral("tapée") << QStringLiteral("FL") << false;
    }

    void webCamShowsWhatItReadAndKeepsWhatWasTyped()
    {
        QFETCH(int, behaviour);
        QFETCH(bool, settingsRead);
        QFETCH(QString, whiteBalanceShown);
        QFETCH(QString, whiteBalanceMember);
        QFETCH(bool, captureRead);
        RecordingPrompter prompter;
        OpenForm open(prompter);
        FakeCall* call = loadFakeLibrary(open.form);
        QVERIFY(call);
        call->behaviour = FakeCall::Behaviour(behaviour);
        // g_call lives in the library for the whole process and counts every call, so only the
        // increase is checked.
        const int before = call->calls;
        auto edit = [&](int id) { return control<QLineEdit>(open.form, id); };

        // Members from the last read-back, and other texts typed since.
        open.form.m_shutterSpeed = "1/30";
        open.form.m_whiteBalance = "FL";
        open.form.m_brightness = 12;
        open.form.m_framesPerSecond = 15;
        // UpdateData(FALSE) first shows the members on screen; the texts typed below then differ
        // from them, for example brightness 12 in the member and 60 on screen.
        open.form.UpdateData(FALSE);
        edit(IDC_TITLE)->setText(QStringLiteral("Mars"));
        edit(IDC_BARLOW)->setText(QStringLiteral("2"));
        edit(IDC_TEMPERATURE)->setText(QStringLiteral("-4"));
        edit(IDC_BRIGHTNESS)->setText(QStringLiteral("60"));
        edit(IDC_SHUTTER_SPEED)->setText(QStringLiteral("1/8"));
        edit(IDC_FRAMES_PER_SECOND)->setText(QStringLiteral("5"));
        control<MultiLineEdit>(open.form, IDC_COMMENT)->setWindowsText("Bonne\r\nnuit");
        control<QComboBox>(open.form, IDC_CLOUDS)->setEditText(QStringLiteral("Cirrus"));
        control<QComboBox>(open.form, IDC_WHITE_BALANCE)->setEditText(QStringLiteral("tapée"));
        QTest::mouseClick(control<QPushButton>(open.form, IDC_READ_WEBCAM), Qt::LeftButton);

        QCOMPARE(call->calls, before + 1);
        QVERIFY(call->busyCursor);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(call->whiteBalanceRoom >= 1024);
        QVERIFY(call->shutterSpeedRoom >= 1024);

        // What the user typed elsewhere is still on screen.
        QCOMPARE(edit(IDC_TITLE)->text(), QStringLiteral("Mars"));
        QCOMPARE(edit(IDC_BARLOW)->text(), QStringLiteral("2"));
        QCOMPARE(edit(IDC_TEMPERATURE)->text(), QStringLiteral("-4"));
        QCOMPARE(control<MultiLineEdit>(open.form, IDC_COMMENT)->windowsText(), CString("Bonne\r\nnuit"));
        QCOMPARE(control<QComboBox>(open.form, IDC_CLOUDS)->currentText(), QStringLiteral("Cirrus"));
        QCOMPARE(control<QComboBox>(open.form, IDC_WHITE_BALANCE)->currentText(), whiteBalanceShown);
        QCOMPARE(open.form.m_whiteBalance.toQString(), whiteBalanceMember);
        // Shutter speed and frame rate: the camera's when read, else what was typed
        // on screen and the last read-back's value in the member.
        QCOMPARE(edit(IDC_SHUTTER_SPEED)->text(), captureRead ? QStringLiteral("1/60") : QStringLiteral("1/8"));
        QCOMPARE(open.form.m_shutterSpeed, CString(captureRead ? "1/60" : "1/30"));
        QCOMPARE(edit(IDC_FRAMES_PER_SECOND)->text(), captureRead ? QStringLiteral("60") : QStringLiteral("5"));
        QCOMPARE(open.form.m_framesPerSecond, captureRead ? 60 : 15);

        // The settings the library read are shown; without a camera nothing changed.
        const std::tuple<int, int*, int> settings[] = {
            {IDC_SHARPNESS, &open.form.m_sharpness, 11},
            {IDC_GAMMA, &open.form.m_gamma, 22},
            {IDC_SATURATION, &open.form.m_saturation, 33},
            {IDC_CONTRAST, &open.form.m_contrast, 55},
            {IDC_GAIN, &open.form.m_gain, -99},
        };
        for (const auto& [id, member, read] : settings) {
            // Without a camera each member keeps the form's starting value: for the row "no camera
            // reached" and IDC_GAMMA, settingsRead is false and the id is not sharpness, so 50 is
            // expected on screen and in the member.
            const int expected = settingsRead ? read : (id == IDC_SHARPNESS ? 0 : 50);
            QCOMPARE(*member, expected);
            QCOMPARE(edit(id)->text(), QString::number(expected));
        }
        // Brightness is checked apart because the test gave it a member value of 12 and a typed
        // 60: when read, both become 44; without a camera the member keeps 12 and the screen keeps
        // 60.
        QCOMPARE(open.form.m_brightness, settingsRead ? 44 : 12);
        QCOMPARE(edit(IDC_BRIGHTNESS)->text(), settingsRead ? QStringLiteral("44") : QStringLiteral("60"));
        QVERIFY(prompter.messages.empty());
    }

    void scanUsbShowsOneReportLinePerEditLine()
    {
        RecordingPrompter prompter;
        OpenForm open(prompter);
        FakeCall* call = loadFakeLibrary(open.form);
        QVERIFY(call);
        CString shown;
        int lines = 0;
        // The callback runs while the scan window is modal, reads its report, then clicks the
        // Cancel button to close it.
        ModalWatch<ScanUSBDlg> watch([&](ScanUSBDlg& scan) {
            auto* report = control<MultiLineEdit>(scan, IDC_SCAN_REPORT);
            shown = report->windowsText();
            lines = report->document()->blockCount();
            control<QPushButton>(scan, IDCANCEL)->click();
        });
        QTest::mouseClick(control<QPushButton>(open.form, IDC_SCAN_USB), Qt::LeftButton);
        QVERIFY(watch.opened());
        QVERIFY(!watch.leftOpen()); // "&Sortir" closed it
        QVERIFY(call->busyCursor);
        QVERIFY(call->reportRoom >= 2048);
        QCOMPARE(shown, CString("\r\nUSB Device found:\r\n 001/002     0x0471,0x0311\r\nUnknown device\r\n\r\n"));
        // Five line breaks split the text into six blocks, the first and the last two of them
        // empty.
        QCOMPARE(lines, 6); // five line breaks
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // No camera library is loaded by default, so all three camera buttons must start disabled.
    void withoutCameraLibraryTheButtonsAreOff()
    {
        RecordingPrompter prompter;
        OpenForm open(prompter);
        QVERIFY(!open.form.m_hCameraLib); // no library beside the tests
        for (int id : {IDC_READ_WEBCAM, IDC_SCAN_USB, IDC_WEBCAM_LIST})
            QVERIFY(!control<QPushButton>(open.form, id)->isEnabled());
    }

    void theWindowMenuOpensTheAboutBox()
    {
        RecordingPrompter prompter;
        OpenForm open(prompter);
        QMenu* menu = open.openMenuByRightClick();
        QVERIFY(menu);
        QCOMPARE(actionTexts(menu),
                 (QStringList{QStringLiteral("&Restaurer"), QStringLiteral("&Déplacer"), QStringLiteral("R&éduire"),
                              QStringLiteral("-"), QStringLiteral("&Fermer\tAlt+F4"), QStringLiteral("-"),
                              QStringLiteral("&A propos de Noctilog...")}));
        // Restore is disabled while the form is not minimized.
        QVERIFY(!OpenForm::action(menu, QStringLiteral("&Restaurer"))->isEnabled());
        QAction* about = OpenForm::action(menu, QStringLiteral("&A propos de Noctilog..."));
        QCOMPARE(about->data().toUInt(), 16u);

        QString title;
        ModalWatch<CAboutDlg> watch([&](CAboutDlg& box) {
            title = box.windowTitle();
            control<QPushButton>(box, IDOK)->click();
        });
        about->trigger();
        menu->close();
        // QTRY_VERIFY keeps processing events until the watch has seen the About box, which need
        // not open within trigger().
        QTRY_VERIFY(watch.opened());
        QVERIFY(!watch.leftOpen());
        QCOMPARE(title, QStringLiteral("A propos de Noctilog"));
        QVERIFY(!open.form.IsEnded()); // the form stays open
    }

    // Rows name a group box and a panel by object name; an empty name stands for the form itself.
    void aRightClickAnywhereOnTheBackgroundOpensTheMenu_data()
    {
        QTest::addColumn<QString>("widget");
        // Where a right click lands on no field: a group's frame, the space
        // between the groups, the form's edge beside the buttons.
        QTest::newRow("group") << QStringLiteral("meteoGroup");
        QTest::newRow("between the groups") << QStringLiteral("fieldsPanel");
        QTest::newRow("form") << QString();
    }

    void aRightClickAnywhereOnTheBackgroundOpensTheMenu()
    {
        QFETCH(QString, widget);
        RecordingPrompter prompter;
        OpenForm open(prompter);
        QWidget* target = widget.isEmpty() ? &open.form : open.form.findChild<QWidget*>(widget);
        QVERIFY(target);
        // A point of the target that no child covers.
        QPoint at;
        // Scans every other pixel starting from (1, 1); since a null QPoint is (0, 0), starting at
        // 1 keeps any point found distinct from the value meaning none was found.
        for (int y = 1; y < target->height() && at.isNull(); y += 2)
            for (int x = 1; x < target->width() && at.isNull(); x += 2)
                if (!target->childAt(x, y))
                    at = QPoint(x, y);
        QVERIFY(!at.isNull());
        // The click goes to the window handle at the target point mapped into form coordinates, so
        // Qt routes it to whichever widget lies there, as a real click would be.
        QTest::mouseClick(open.form.windowHandle(), Qt::RightButton, {}, target->mapTo(&open.form, at));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("&A propos de Noctilog..."));
        menu->close();
    }

    void altSpaceOpensTheSameMenu()
    {
        RecordingPrompter prompter;
        OpenForm open(prompter);
        // Alt+Space on the form must open the same window menu, ending with its About item.
        QTest::keyClick(&open.form, Qt::Key_Space, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("&A propos de Noctilog..."));
        menu->close();
    }

    // Minimize, restore and close from the menu; Restore becomes enabled only once the form is
    // minimized, and closing ends the form with IDCANCEL.
    void windowCommandsGetTheirUsualHandling()
    {
        RecordingPrompter prompter;
        OpenForm open(prompter);
        QMenu* menu = open.openMenuByRightClick();
        QVERIFY(menu);
        OpenForm::action(menu, QStringLiteral("R&éduire"))->trigger();
        menu->close();
        // The window state changes only after the event loop has run, hence the polling
        // QTRY_VERIFY.
        QTRY_VERIFY(open.form.isMinimized());

        menu = open.openMenuByRightClick();
        QVERIFY(menu);
        QAction* restore = OpenForm::action(menu, QStringLiteral("&Restaurer"));
        QVERIFY(restore->isEnabled());
        restore->trigger();
        menu->close();
        QTRY_VERIFY(!open.form.isMinimized());

        menu = open.openMenuByRightClick();
        QVERIFY(menu);
        OpenForm::action(menu, QStringLiteral("&Fermer\tAlt+F4"))->trigger();
        menu->close();
        QTRY_VERIFY(open.form.IsEnded());
        QCOMPARE(open.form.ResultCode(), IDCANCEL);
    }

private:
    std::unique_ptr<ScopedWorkDir> m_dir;
};

NOCTILOG_TEST_MAIN(TestCameraCommands)
#include "tst_camera_commands.moc"
