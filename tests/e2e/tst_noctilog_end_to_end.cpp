// The camera buttons end to end: the program's form, the real libsensora.so
// found beside the program, the real libusb, two emulated webcams of the
// identification table and an emulated UVC webcam read through its video node.
//
// Started plain, this program builds the emulated bus, writes a webcam list
// naming the first camera, and runs itself again on the bus (umockdev's preload
// library) in that folder; the second run drives the form with Qt Test.
//
// Started as "--run COMMAND...", it builds the same bus and folder and runs the
// command there instead (the driver of the real program, which starts the
// program itself with the preload library given in NOCTILOG_E2E_PRELOAD).

#include "common/NoctilogDlg.h"
#include "common/ScanUSBDlg.h"
#include "noctilog/form/Resources.h"
#include "noctilog/res/resource.h"
#include "noctilog/webcams/AddWebCamDlg.h"
#include "noctilog/webcams/WebCamListDlg.h"

#include "tests/emulation/EmulatedBus.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/OpenDialog.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TestFiles.h"

#include "platform/widgets/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kOnTheBus = "NOCTILOG_E2E_ON_BUS";

// The settings each camera gives, and the form's values they become.
struct CameraValues {
    const char16_t* whiteBalance;
    int sharpness, gamma, saturation, brightness, contrast, gain;
};
// PCVC740K, 0471/0311.
const CameraValues kFirst{u"Extérieur", 75, 93, 64, 25, 50, 62};
// PCVC680K, 0471/0308.
const CameraValues kSecond{u"Intérieur", 50, 46, 54, 12, 25, 31};

void scriptFirstCamera(ScriptedDevice& camera)
{
    camera.answer(2, 0x2500, 0);    // contour: preset
    camera.answer(2, 0x2400, 0x30); // sharpness 48 x 1024
    camera.answer(4, 0x1000, 1);    // white balance: outdoor
    camera.answer(2, 0x2C00, 0x1E); // gamma 30 x 2048
    camera.answer(4, 0x1600, 0x1E); // saturation 30 x 327 + 32768
    camera.answer(2, 0x2B00, 0x20); // brightness 32 x 512
    camera.answer(2, 0x2700, 0x20); // contrast 32 x 1024
    camera.answer(2, 0x2000, 1);    // gain: fixed
    camera.answer(2, 0x2100, 0x28); // gain 40 x 1024
}

void scriptSecondCamera(ScriptedDevice& camera)
{
    camera.answer(2, 0x2500, 0);
    camera.answer(2, 0x2400, 0x20); // 32 x 1024 -> 50
    camera.answer(4, 0x1000, 0);    // indoor
    camera.answer(2, 0x2C00, 0x0F); // 15 x 2048 -> 46
    camera.answer(4, 0x1700, 0x0A); // 10 x 327 + 32768 -> 54
    camera.answer(2, 0x2B00, 0x10); // 16 x 512 -> 12
    camera.answer(2, 0x2700, 0x10); // 16 x 1024 -> 25
    camera.answer(2, 0x2000, 1);
    camera.answer(2, 0x2100, 0x14); // 20 x 1024 -> 31
}

// Runs command in a fresh folder next to the emulated bus. Without a command,
// runs this program again on the bus, which reads both cameras.
int runOnEmulatedBus(const char* self, std::vector<const gchar*> command)
{
    const bool driveItself = command.empty();
    if (driveItself)
        command.push_back(self);
    command.push_back(nullptr);
    EmulatedBus bus;
    ScriptedDevice& first = bus.addCamera(0x0471, 0x0311);
    ScriptedDevice& second = bus.addCamera(0x0471, 0x0308, "SN-0308");
    bus.addHub();
    const VideoCamera uvc = bus.addUvcCamera(0x046D, 0x0825);
    scriptFirstCamera(first);
    scriptSecondCamera(second);

    std::string dir = (std::filesystem::temp_directory_path() / "noctilog-e2e-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "cannot make a work folder\n");
        return 2;
    }
    writeBytes(dir + "/ListeWebCam.txt", "*Salon#0x0471#0x0311\r\n");

    const char* preload = std::getenv("NOCTILOG_E2E_PRELOAD");
    gchar** environment = g_get_environ();
    environment = g_environ_unsetenv(environment, "WCT_DEVICE");
    if (driveItself) {
        environment = g_environ_setenv(environment, "LD_PRELOAD",
                                       preload && *preload ? preload : "libumockdev-preload.so.0", TRUE);
        environment = g_environ_setenv(environment, "QT_QPA_PLATFORM", "offscreen", TRUE);
        environment = g_environ_setenv(environment, kOnTheBus, "1", TRUE);
    }
    gint waitStatus = 0;
    GError* error = nullptr;
    const gboolean spawned = g_spawn_sync(dir.c_str(), const_cast<gchar**>(command.data()), environment,
                                          GSpawnFlags(G_SPAWN_CHILD_INHERITS_STDIN | G_SPAWN_SEARCH_PATH), nullptr,
                                          nullptr, nullptr, nullptr, &waitStatus, &error);
    g_strfreev(environment);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (!spawned) {
        std::fprintf(stderr, "cannot run the form on the bus: %s\n", error->message);
        g_clear_error(&error);
        return 2;
    }
    if (!g_spawn_check_wait_status(waitStatus, nullptr)) {
        std::fprintf(stderr, "the form's run on the bus failed\n");
        return 1;
    }
    // Each camera was read, the second and the UVC one after the webcam list
    // named them (the real program's run reads the first and the UVC one); the
    // UVC camera through its video node only.
    const bool firstRead = !first.vendorTransfers().empty();
    const bool secondRead = !second.vendorTransfers().empty();
    const bool uvcRead = !uvc.capture().ioctls().empty();
    const bool uvcAskedOverUsb = !uvc.usb->vendorTransfers().empty();
    if (!firstRead || (driveItself && !secondRead) || !uvcRead || uvcAskedOverUsb) {
        std::fprintf(stderr, "cameras read: first %d, second %d, UVC %d (over USB %d)\n", firstRead, secondRead,
                     uvcRead, uvcAskedOverUsb);
        return 1;
    }
    std::printf(driveItself ? "The three emulated cameras were read by the form.\n"
                            : "The emulated cameras were read by the real program.\n");
    return 0;
}

QString edit(CNoctilogDlg& form, int id, std::source_location where = std::source_location::current())
{
    return control<QLineEdit>(form, id, where)->text();
}

} // namespace

class TestNoctilogEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_open.emplace();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(form().m_hCameraLib, "the camera library beside the program was not loaded");
        for (int id : {IDC_READ_WEBCAM, IDC_SCAN_USB, IDC_WEBCAM_LIST})
            QVERIFY(control<QPushButton>(form(), id)->isEnabled());
        m_prompter.messages.clear(); // the equipment lists are not there
    }

    void webCamPutsTheCameraValuesIntoTheForm()
    {
        // Typed but not saved: the reading shows the camera's settings and
        // leaves every other field as the user typed it.
        control<QLineEdit>(form(), IDC_TITLE)->setText(QStringLiteral("Jupiter"));
        control<QLineEdit>(form(), IDC_SHUTTER_SPEED)->setText(QStringLiteral("1/25"));
        form().m_shutterSpeed = "1/50";
        QTest::mouseClick(control<QPushButton>(form(), IDC_READ_WEBCAM), Qt::LeftButton);
        checkValues(kFirst);
        QCOMPARE(edit(form(), IDC_TITLE), QStringLiteral("Jupiter"));
        QCOMPARE(edit(form(), IDC_SHUTTER_SPEED), QStringLiteral("1/25")); // not the camera's
        QCOMPARE(form().m_shutterSpeed, CString("1/50"));
        QVERIFY(m_prompter.messages.empty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void scanUsbShowsTheReportLineByLine()
    {
        QStringList lines;
        CString shown;
        ModalWatch<ScanUSBDlg> watch([&](ScanUSBDlg& scan) {
            auto* report = control<MultiLineEdit>(scan, IDC_SCAN_REPORT);
            lines = report->toPlainText().split(QLatin1Char('\n'));
            shown = report->windowsText();
            control<QPushButton>(scan, IDCANCEL)->click(); // "&Sortir"
        });
        QTest::mouseClick(control<QPushButton>(form(), IDC_SCAN_USB), Qt::LeftButton);
        QVERIFY(watch.opened());
        QVERIFY(!watch.leftOpen());
        QCOMPARE(lines.count(QStringLiteral("USB Device found:")), 4);
        QVERIFY(lines.contains(QStringLiteral(" 001/002     0x0471,0x0311")));
        QVERIFY(lines.contains(QStringLiteral(" 001/003     0x0471,0x0308")));
        QVERIFY(lines.contains(QStringLiteral("- Manufacturer : Emulated Optics")));
        QVERIFY(lines.contains(QStringLiteral("- Serial Number: SN-0308")));
        QVERIFY(lines.contains(QStringLiteral(" 001/005     0x046D,0x0825")));
        QVERIFY(lines.contains(QStringLiteral("- Video device : /dev/video0 (uvcvideo)")));
        // Every report line is an edit line: no line feed without its carriage return.
        QCOMPARE(QString(shown.toQString()).count(QStringLiteral("\r\n")), lines.size() - 1);
        QVERIFY(m_prompter.messages.empty());
    }

    void webcamListChoosesTheCameraTheNextReadingUses()
    {
        QString listShown;
        ModalWatch<CWebCamListDlg> watch([&](CWebCamListDlg& list) {
            ModalWatch<CAddWebCamDlg> add([](CAddWebCamDlg& dialog) {
                control<QLineEdit>(dialog, IDC_NEW_LABEL)->setText(QStringLiteral("Atelier"));
                control<QLineEdit>(dialog, IDC_NEW_VENDOR_ID)->setText(QStringLiteral("0471"));
                control<QLineEdit>(dialog, IDC_NEW_PRODUCT_ID)->setText(QStringLiteral("0308"));
                control<QPushButton>(dialog, IDOK)->click();
            });
            control<QPushButton>(list, IDC_ADD_WEBCAM)->click();
            QVERIFY(add.opened());
            list.m_webcamList.SetSelectedItem(0);
            control<QPushButton>(list, IDC_DEFAULT_WEBCAM)->click();
            auto* table = control<QTableWidget>(list, IDC_WEBCAMS);
            for (int row = 0; row < table->rowCount(); ++row)
                listShown += table->item(row, 0)->text() + table->item(row, 1)->text() + QLatin1Char(';');
            control<QPushButton>(list, IDCANCEL)->click(); // "&Quitter"
        });
        QTest::mouseClick(control<QPushButton>(form(), IDC_WEBCAM_LIST), Qt::LeftButton);
        QVERIFY(watch.opened());
        QVERIFY(!watch.leftOpen());
        QCOMPARE(listShown, QStringLiteral("*Atelier; Salon;"));
        QCOMPARE(readBytes("ListeWebCam.txt"), std::string("*Atelier#0471#0308\r\n Salon#0x0471#0x0311\r\n"));

        QTest::mouseClick(control<QPushButton>(form(), IDC_READ_WEBCAM), Qt::LeftButton);
        checkValues(kSecond);
        QVERIFY(m_prompter.messages.empty());
    }

    void webCamReadsAUvcCameraThroughItsVideoNode()
    {
        // The library reads the webcam list afresh at each press.
        writeBytes("ListeWebCam.txt", "*Lunette#046d#0825\r\n");
        control<QLineEdit>(form(), IDC_SHUTTER_SPEED)->setText(QStringLiteral("1/8"));
        control<QLineEdit>(form(), IDC_FRAMES_PER_SECOND)->setText(QStringLiteral("12"));
        control<QLineEdit>(form(), IDC_TEMPERATURE)->setText(QStringLiteral("-6"));
        QTest::mouseClick(control<QPushButton>(form(), IDC_READ_WEBCAM), Qt::LeftButton);
        // The emulated bus's typical UVC camera (tests/emulation/EmulatedBus.cpp).
        checkValues(CameraValues{u"Automatique", 100, 60, 75, 50, 25, 20});
        QCOMPARE(edit(form(), IDC_SHUTTER_SPEED), QStringLiteral("1/60"));
        QCOMPARE(edit(form(), IDC_FRAMES_PER_SECOND), QStringLiteral("30"));
        QCOMPARE(edit(form(), IDC_TEMPERATURE), QStringLiteral("-6")); // not the camera's
        QCOMPARE(edit(form(), IDC_TITLE), QStringLiteral("Jupiter"));
        QVERIFY(m_prompter.messages.empty());
        // What is on screen is what a save takes: the form accepts every value.
        QVERIFY(form().UpdateData(TRUE));
        QCOMPARE(form().m_framesPerSecond, 30);
        QCOMPARE(form().m_shutterSpeed, CString("1/60"));
        QVERIFY(m_prompter.messages.empty());
    }

    void cleanupTestCase() { m_open.reset(); }

private:
    void checkValues(const CameraValues& v)
    {
        QCOMPARE(edit(form(), IDC_SHARPNESS), QString::number(v.sharpness));
        QCOMPARE(edit(form(), IDC_GAMMA), QString::number(v.gamma));
        QCOMPARE(edit(form(), IDC_SATURATION), QString::number(v.saturation));
        QCOMPARE(edit(form(), IDC_BRIGHTNESS), QString::number(v.brightness));
        QCOMPARE(edit(form(), IDC_CONTRAST), QString::number(v.contrast));
        QCOMPARE(edit(form(), IDC_GAIN), QString::number(v.gain));
        QComboBox* whiteBalance = control<QComboBox>(form(), IDC_WHITE_BALANCE);
        QCOMPARE(whiteBalance->currentText(), QString::fromUtf16(v.whiteBalance));
        QCOMPARE(whiteBalance->currentIndex(), whiteBalance->findText(QString::fromUtf16(v.whiteBalance)));
    }

    RecordingPrompter m_prompter;
    std::optional<OpenDialog<CNoctilogDlg>> m_open; // the form, from the first test to the last
    CNoctilogDlg& form() { return m_open->dialog; }
};

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--run")
        return runOnEmulatedBus(argv[0], std::vector<const gchar*>(argv + 2, argv + argc));
    if (!qEnvironmentVariableIsSet(kOnTheBus))
        return runOnEmulatedBus(argv[0], {});
    // libusb 0.1 keeps its bus lists until the process ends and has no call to
    // free them. The form unloads the camera library, and libusb with it, when
    // it closes; keeping libusb loaded keeps those lists reachable for the leak
    // checker.
    dlopen("libusb-0.1.so.4", RTLD_NOW | RTLD_NODELETE);
    QApplication application(argc, argv);
    InitNoctilogResources(); // the program's name and pictures, as at start-up
    TestNoctilogEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noctilog_end_to_end.moc"
