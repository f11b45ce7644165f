// Commands of the observation form: spin steps, "&Maintenant", the two file
// choosers, the four EDITER buttons and the log viewer button.
#include "noctilog/form/FormCommands.h"

#include "common/NoctilogDlg.h"
#include "noctilog/lists/EditListDlg.h"
#include "noctilog/lists/EquipmentList.h"
#include "noctilog/log/LogFileDlg.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/FileDialog.h"

#include <cstdlib>

const SpinPair* FindSpinPair(int spinId)
{
    for (const SpinPair& pair : kSpinPairs)
        if (pair.spinId == spinId)
            return &pair;
    return nullptr;
}

int SteppedSpinValue(const CString& shown, int delta, int lower, int upper)
{
    // Nine characters hold at most nine digits, so atoi cannot overflow.
    const int current = std::atoi(shown.Left(9));
    const long long stepped = static_cast<long long>(current) - delta;
    return stepped < lower || stepped > upper ? current : int(stepped);
}

namespace {

// The file choosers keep the current folder (the list files live there) and
// refuse read-only files; the read-only check box is hidden.
constexpr UINT kChooserFlags = OFN_NOREADONLYRETURN | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

} // namespace

void CNoctilogDlg::OnDeltaposSpin(int spinId, int delta)
{
    const SpinPair* pair = FindSpinPair(spinId);
    if (!pair)
        return;
    CWnd edit(GetDlgItem(pair->editId));
    // The edit is rewritten even when the step is refused, which normalises it.
    edit.SetWindowText(IntToText(SteppedSpinValue(edit.GetWindowText(), delta, pair->lower, pair->upper)));
}

void CNoctilogDlg::OnNow()
{
    m_time = COleDateTime::GetCurrentTime();
    m_date = COleDateTime::GetCurrentTime();
    m_timePicker.SetTime(m_time);
    m_datePicker.SetTime(m_date);
}

void CNoctilogDlg::OnBrowseLogFile()
{
    CFileDialog chooser(FALSE, "txt", nullptr, kChooserFlags, kLogFileFilter);
    // A cancelled chooser leaves the path the user had.
    if (chooser.DoModal() == IDOK)
        m_saveFileEdit.SetWindowText(chooser.GetPathName());
}

void CNoctilogDlg::OnBrowseAviFile()
{
    CFileDialog chooser(TRUE, "*.*", nullptr, kChooserFlags, nullptr);
    if (chooser.DoModal() != IDOK)
        return;
    // The chosen capture is read at once, as "Lire la capture" reads it.
    m_aviFileEdit.SetWindowText(chooser.GetPathName());
    OnReadCapture();
}

namespace {

// Runs the list editor; after a save the combo box is filled again from the file
// and its new default goes into the form member.
void EditEquipmentList(CNoctilogDlg& form, CComboBox& combo, const char* fileName, CString& member)
{
    CEditListDlg editor(fileName, &form);
    if (editor.DoModal() == IDOK)
        member = form.LoadEquipmentList(combo, fileName);
}

} // namespace

void CNoctilogDlg::OnEditTelescope() { EditEquipmentList(*this, m_telescopeCombo, kTelescopeListFile, m_telescope); }

void CNoctilogDlg::OnEditEyepiece() { EditEquipmentList(*this, m_eyepieceCombo, kEyepieceListFile, m_eyepiece); }

void CNoctilogDlg::OnEditWebcam() { EditEquipmentList(*this, m_webcamCombo, kWebcamListFile, m_webcam); }

void CNoctilogDlg::OnEditFilter() { EditEquipmentList(*this, m_filterCombo, kFilterListFile, m_filter); }

void CNoctilogDlg::OnViewLog()
{
    // A rejected field has shown its own message; the path is read all the same.
    UpdateData(TRUE);
    if (m_saveFile.IsEmpty()) {
        AfxMessageBox(kNoLogFileMessage, MB_OK);
        return;
    }
    CLogFileDlg viewer(this);
    viewer.m_logPath = m_saveFile;
    viewer.DoModal();
}
