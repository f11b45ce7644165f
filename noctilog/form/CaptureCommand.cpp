// "Lire la capture": the capture named in "AVI" and the settings file beside it
// fill the fields they give a value for; every other field keeps what the user
// typed, and no file is changed.
#include "common/NoctilogDlg.h"

#include "formats/capture/CaptureReader.h"
#include "noctilog/capture/CaptureFields.h"
#include "noctilog/form/FormMembers.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/DataExchange.h"

#include <QComboBox>

namespace {

// An equipment combo box takes the text as its text, selecting the entry of its
// list that equals it without regard to case; nothing is added to the list.
// Gives the text shown.
CString showInCombo(QComboBox* box, const CString& text)
{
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

    // Each field the reading changes into its member, then shown by a display
    // exchange of that field alone, with the exchange's own rules.
    const std::vector<const FormField*> changed = ApplyCaptureFormValues(values, shown);
    CDataExchange display(this, FALSE);
    for (const FormField* field : changed) {
        const FieldMember<CNoctilogDlg>& member = FormMemberOf(*field);
        CopyField(field->value, shown, member, *this);
        if (field->exchange == FieldExchange::ComboText)
            this->*member.text = showInCombo(item<QComboBox>(field->controlId), this->*member.text);
        else
            ExchangeFieldControl(&display, *this, *field);
    }
}
