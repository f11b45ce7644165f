// A stand-in camera library for the form's tests: its entries write known
// values and note what the program had prepared before calling them.
#include "common/NoctilogDlg.h"
#include "common/ScanUSBDlg.h"

#include <QApplication>
#include <QCursor>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

struct FakeCall {
    int calls = 0;
    bool busyCursor = false; // the busy cursor was shown during the call
    int whiteBalanceRoom = 0;
    int shutterSpeedRoom = 0;
    int reportRoom = 0;
    // What the next OnWebCam does: read every setting (as for a camera read
    // through its video node), read the six numbers only (as for a camera of the
    // vendor requests whose white balance mode has no text), or reach no camera.
    enum Behaviour { ReadsAll, NoWhiteBalance, NoCamera } behaviour = ReadsAll;
};

namespace {
FakeCall g_call;

bool busy()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}
} // namespace

FAKE_EXPORT FakeCall* FakeCameraLastCall() { return &g_call; }

FAKE_EXPORT int OnWebCam(CNoctilogDlg* dlg)
{
    ++g_call.calls;
    g_call.busyCursor = busy();
    g_call.whiteBalanceRoom = dlg->m_whiteBalance.GetAllocLength();
    g_call.shutterSpeedRoom = dlg->m_shutterSpeed.GetAllocLength();
    if (g_call.behaviour == FakeCall::NoCamera)
        return -1;
    dlg->m_sharpness = 11;
    if (g_call.behaviour != FakeCall::NoWhiteBalance) {
        dlg->m_whiteBalance = "Ext";
        dlg->m_shutterSpeed = "1/60";
        dlg->m_framesPerSecond = 60;
    }
    dlg->m_gamma = 22;
    dlg->m_saturation = 33;
    dlg->m_brightness = 44;
    dlg->m_contrast = 55;
    dlg->m_gain = -99;
    return 0;
}

FAKE_EXPORT void OnScanUSB(ScanUSBDlg* dlg)
{
    ++g_call.calls;
    g_call.busyCursor = busy();
    g_call.reportRoom = dlg->m_report.GetAllocLength();
    dlg->m_report = "\nUSB Device found:\n 001/002     0x0471,0x0311\nUnknown device\n\n";
}
