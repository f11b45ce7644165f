/*
 * Carries out one exchange pass between a dialog's members and its controls. CDataExchange holds
 * the direction, the dialog, the control prepared last and whether the pass has failed. Each DDX_
 * function returns at once after a failure; otherwise it looks up its control through PrepareCtrl,
 * then writes the member into the control or reads it back, leaving in m_undoLast a closure that
 * restores the member's previous value. A DDV_ check acts on what the DDX_ just before it
 * prepared, so it must follow the DDX_ of the same field. On rejection it shows its message and
 * calls Fail.
 */
#include "platform/widgets/DataExchange.h"

#include "platform/core/IntegerText.h"
#include "platform/core/Prompter.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

CDataExchange::CDataExchange(CDialog* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate),
      m_pDlgWnd(dialog)
{
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    // Cleared first so that a later Fail only undoes the member stored for this control, not the
    // one stored before it.
    m_undoLast = nullptr;
    // With no dialog there is nothing to look up and no warning is given.
    m_lastControl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (m_pDlgWnd && !m_lastControl)
        qCWarning(lcDialogWiring, "dialog template %u has no control %d", m_pDlgWnd->GetTemplateId(), id);
    return m_lastControl;
}

void CDataExchange::Fail()
{
    // The undo runs once and is then dropped, so a second Fail restores nothing more.
    if (m_undoLast)
        m_undoLast();
    m_undoLast = nullptr;
    m_failed = true;
    if (!m_lastControl)
        return;
    m_lastControl->setFocus(Qt::OtherFocusReason);
    QLineEdit* edit = qobject_cast<QLineEdit*>(m_lastControl);
    // For a combo box the selection goes to its line edit; a combo box without one gets the focus
    // but no selection.
    if (auto* combo = qobject_cast<QComboBox*>(m_lastControl))
        edit = combo->lineEdit();
    if (edit)
        edit->selectAll();
}

namespace {

void reject(CDataExchange* pDX, const CString& message)
{
    // The message box comes first, so focus and selection land on the control after it closes.
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// For example, kIntegerRange with "1" and "10" gives "Tapez un nombre entier compris entre 1 et
// 10."; an omitted second argument replaces "%2" with nothing.
CString withArguments(const char* pattern, const CString& first, const CString& second = CString())
{
    CString text(pattern);
    text.Replace("%1", first);
    text.Replace("%2", second);
    return text;
}

CString decimal(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    if (pDX->HasFailed())
        return;
    QWidget* control = pDX->PrepareCtrl(id);
    CWnd window(control);
    if (pDX->m_bSaveAndValidate) {
        const CString previous = value;
        value = window.GetWindowText();
        // The closure holds a reference to the member, so it can only be run while the member
        // still exists.
        pDX->m_undoLast = [&value, previous] { value = previous; };
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // No entry stays selected, so the edit field shows value as it is.
        combo->setCurrentIndex(-1);
        SetComboEditText(combo, value.toQString());
    } else {
        window.SetWindowText(value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    if (pDX->HasFailed())
        return;
    CWnd window(pDX->PrepareCtrl(id));
    if (!pDX->m_bSaveAndValidate) {
        window.SetWindowText(decimal(value));
        return;
    }
    int parsed = 0;
    // A text that does not parse is rejected before the member is written, and m_undoLast is still
    // empty from PrepareCtrl, so Fail has nothing to restore.
    if (!ParseIntegerText(window.GetWindowText(), parsed)) {
        reject(pDX, ExchangeMessages::kNotAnInteger);
        return;
    }
    const int previous = value;
    value = parsed;
    pDX->m_undoLast = [&value, previous] { value = previous; };
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    if (pDX->HasFailed())
        return;
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        const CString previous = value;
        value = CString::FromQString(combo->currentText());
        pDX->m_undoLast = [&value, previous] { value = previous; };
        return;
    }
    // An empty value selects nothing. Otherwise the first entry that begins with value, without
    // regard to case, is chosen: "par" picks "Paris", and the field then shows "Paris".
    const int index = value.IsEmpty() ? CB_ERR : CComboBox::findPrefix(combo, -1, value.toQString());
    if (index == CB_ERR) {
        combo->setCurrentIndex(-1);
        SetComboEditText(combo, value.toQString());
    } else {
        combo->setCurrentIndex(index);
        SetComboEditText(combo, combo->itemText(index));
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    if (pDX->HasFailed())
        return;
    auto* box = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int previous = value;
        value = box->isChecked() ? 1 : 0;
        pDX->m_undoLast = [&value, previous] { value = previous; };
    } else {
        // Only 1 checks the box; 0, 2 or any other value leaves it unchecked, and a read-back
        // stores only 0 or 1.
        box->setChecked(value == 1);
    }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value)
{
    if (pDX->HasFailed())
        return;
    CDateTimeCtrl picker;
    picker.Attach(pDX->PrepareCtrl(id));
    if (pDX->m_bSaveAndValidate) {
        const COleDateTime previous = value;
        value = picker.GetTime();
        pDX->m_undoLast = [&value, previous] { value = previous; };
    } else {
        picker.SetTime(value);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (pDX->HasFailed())
        return;
    QWidget* widget = pDX->PrepareCtrl(id);
    // A control that is already attached keeps its widget, and a missing widget leaves it
    // unattached.
    if (!control.IsAttached() && widget)
        control.Attach(widget);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    // Checks run only on read-back, after the member is stored; a rejection restores its earlier
    // value through Fail.
    if (pDX->HasFailed() || !pDX->m_bSaveAndValidate)
        return;
    // The bounds are inclusive: with 1 and 10, a value of 0 or 11 is rejected and 10 passes.
    if (value < minValue || value > maxValue)
        reject(pDX, withArguments(ExchangeMessages::kIntegerRange, decimal(minValue), decimal(maxValue)));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (pDX->HasFailed())
        return;
    // Both directions limit what can be typed into the field.
    QLineEdit* edit = qobject_cast<QLineEdit*>(pDX->LastControl());
    if (auto* combo = qobject_cast<QComboBox*>(pDX->LastControl()))
        edit = combo->lineEdit();
    // The limit is placed on the field's input validator in both directions, when the field has
    // one.
    if (TextInputValidator* validator = textValidatorOf(edit))
        validator->setMaxChars(maxChars);
    // Only a read-back rejects, and only when the text is longer than the limit: with 20, a text
    // of 21 characters is rejected.
    if (pDX->m_bSaveAndValidate && value.GetLength() > maxChars)
        reject(pDX, withArguments(ExchangeMessages::kMaxChars, decimal(maxChars)));
}
