// The form's camera commands: the camera library's two entries and the webcam
// list dialog.
#include "common/NoctilogDlg.h"
#include "common/ScanUSBDlg.h"
#include "common/UnreadSetting.h"

#include "noctilog/form/FormMembers.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"
#include "noctilog/webcams/WebCamListDlg.h"

#include "platform/core/Library.h"
#include "platform/core/Prompter.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Shell.h"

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
        AfxMessageBox(MissingCameraEntryMessage(name), MB_OK);
    return entry;
}

// The capture settings around one call of the camera library (the fields the
// table marks fromCamera): which of them the library wrote, and the form's
// values from before for the others.
class CameraReading {
public:
    explicit CameraReading(CNoctilogDlg& form);
    // Shows each setting the library read; puts back every other one (all of
    // them when the camera was not read).
    void finish(bool cameraRead);

private:
    CNoctilogDlg& m_form;
    ObservationValues m_before; // the settings before the call
};

CameraReading::CameraReading(CNoctilogDlg& form) : m_form(form)
{
    for (const FormField& field : kFormFields) {
        if (!field.fromCamera)
            continue;
        const FieldMember<CNoctilogDlg>& member = FormMemberOf(field);
        CopyField(member, form, field.value, m_before);
        if (member.number)
            form.*member.number = kUnreadNumber;
        else
            form.*member.text = kUnreadText;
    }
}

void CameraReading::finish(bool cameraRead)
{
    // A display exchange of single fields, with the exchange's own rules.
    CDataExchange display(&m_form, FALSE);
    for (const FormField& field : kFormFields) {
        if (!field.fromCamera)
            continue;
        const FieldMember<CNoctilogDlg>& member = FormMemberOf(field);
        const bool read = member.number ? m_form.*member.number != kUnreadNumber : m_form.*member.text != kUnreadText;
        if (cameraRead && read)
            ExchangeFieldControl(&display, m_form, field);
        else
            CopyField(field.value, m_before, member, m_form);
    }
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

    // The library writes only what it read, and never reads a member: each
    // setting is given a value the library never writes, so that afterwards the
    // form knows which settings came from the camera. Those, and only those, are
    // shown again; whatever the user typed elsewhere stays on screen.
    CameraReading reading(*this);
    int result = 0;
    {
        BusyCursor busy;
        result = onWebCam(this);
    }
    reading.finish(result == 0);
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
