// The form's commands that leave it: the camera library's two entries, the
// webcam list dialog and the window menu with the About box.
#include "common/NoctilogDlg.h"
#include "common/ScanUSBDlg.h"

#include "form/AboutDlg.h"
#include "form/WindowMenu.h"
#include "res/resource.h"
#include "webcams/WebCamListDlg.h"

#include "platform/Library.h"
#include "platform/Prompter.h"

#include <QApplication>

namespace {

using OnWebCamEntry = int (*)(CNoctilogDlg*);
using OnScanUSBEntry = void (*)(ScanUSBDlg*);

// The busy cursor over the program while the camera library works.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// An entry of the camera library, found by its name at each use; says so when
// the library has none by that name.
template <class Entry> Entry findEntry(HMODULE library, const char* name)
{
    auto entry = reinterpret_cast<Entry>(GetProcAddress(library, name));
    if (!entry)
        AfxMessageBox(CString("La bibliothèque de la caméra ne contient pas ") + name, MB_OK);
    return entry;
}

} // namespace

void CNoctilogDlg::OnReadWebCam()
{
    // The library copies its texts into storage the form owns.
    m_whiteBalance.GetBuffer(1024);
    m_shutterSpeed.GetBuffer(1024);
    auto onWebCam = findEntry<OnWebCamEntry>(m_hCameraLib, "OnWebCam");
    if (!onWebCam)
        return;
    {
        BusyCursor busy;
        onWebCam(this);
    }
    UpdateData(FALSE);
}

void CNoctilogDlg::OnShowUsbScan()
{
    ScanUSBDlg scan;
    scan.m_report.GetBuffer(2048);
    auto onScanUSB = findEntry<OnScanUSBEntry>(m_hCameraLib, "OnScanUSB");
    if (!onScanUSB)
        return;
    {
        BusyCursor busy;
        onScanUSB(&scan);
    }
    scan.m_report.Replace("\n", "\r\n");
    scan.DoModal();
}

void CNoctilogDlg::OnWebCamList()
{
    CWebCamListDlg list;
    list.DoModal();
}

void CNoctilogDlg::OnSysCommand(UINT id, long)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    DefaultSysCommand(this, id);
}
