// "Lire la capture": the capture named in "AVI" and the settings file beside it
// fill the fields they give a value for; every other field keeps what the user
// typed, and no file is changed.
#include "common/NoctilogDlg.h"

#include "formats/capture/CaptureReader.h"
#include "noctilog/capture/CaptureFields.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/DataExchange.h"

#include <QComboBox>

namespace {

// An equipment combo box takes the text as its text, selecting the entry of its
// list that equals it without regard to case; nothing is added to the list.
// Gives the text shown.
CString showInCombo(CComboBox& combo, const CString& text)
{
    auto* box = qobject_cast<QComboBox*>(combo.widget());
    if (!box)
        return text;
    const QString wanted = text.toQString();
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(i);
            box->setEditText(box->itemText(i));
            return CString::FromQString(box->itemText(i));
        }
    }
    box->setCurrentIndex(-1);
    box->setEditText(wanted);
    return text;
}

} // namespace

void CNoctilogDlg::OnReadCapture()
{
    // The path as the field shows it; no other field is read back, so none of
    // their checks can stop the reading.
    const CString path = m_aviFileEdit.GetWindowText();
    const CaptureReading reading = ReadCapture(path);
    if (reading.status != CaptureStatus::Read) {
        AfxMessageBox(CaptureFailureMessage(reading.status, path), MB_OK);
        return;
    }

    // The title decides whether the capture's target is taken; the comment
    // keeps everything but a former "Capture : " line.
    ObservationValues shown;
    shown.title = CWnd(GetDlgItem(IDC_TITLE)).GetWindowText();
    shown.comment = CWnd(GetDlgItem(IDC_COMMENT)).GetWindowText();
    const CaptureFormValues values = CaptureFormValuesOf(reading.facts, shown);
    if (values.empty()) {
        AfxMessageBox(NoCaptureSettingsMessage(path), MB_OK);
        return;
    }

    // A display exchange of single fields, with the exchange's own rules.
    CDataExchange display(this, FALSE);
    const auto showText = [&display](CString& member, const std::optional<CString>& value, int id) {
        if (!value)
            return;
        member = *value;
        DDX_Text(&display, id, member);
    };
    const auto showNumber = [&display](int& member, const std::optional<int>& value, int id) {
        if (!value)
            return;
        member = *value;
        DDX_Text(&display, id, member);
    };
    if (values.date) {
        m_date = *values.date;
        DDX_DateTimeCtrl(&display, IDC_DATE, m_date);
    }
    if (values.time) {
        m_time = *values.time;
        DDX_DateTimeCtrl(&display, IDC_TIME, m_time);
    }
    if (values.telescope)
        m_telescope = showInCombo(m_telescopeCombo, *values.telescope);
    if (values.filter)
        m_filter = showInCombo(m_filterCombo, *values.filter);
    if (values.webcam)
        m_webcam = showInCombo(m_webcamCombo, *values.webcam);
    showNumber(m_gain, values.gain, IDC_GAIN);
    showText(m_shutterSpeed, values.shutterSpeed, IDC_SHUTTER_SPEED);
    showNumber(m_framesPerSecond, values.framesPerSecond, IDC_FRAMES_PER_SECOND);
    showText(m_comment, values.comment, IDC_COMMENT);
    showText(m_title, values.title, IDC_TITLE);
}
