/*
 * Lets the add-webcam dialog close only on an accepted record. OnOK copies the three edits into
 * the members, and CheckNewWebcamRecord names a fault. A fault shows its message and returns with
 * the dialog still open and the typed text kept; otherwise CDialog::OnOK closes it.
 */
#include "noctilog/webcams/AddWebCamDlg.h"

#include "formats/WebcamList.h"

#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"
#include "ui_AddWebCamDlg.h"

#include "platform/core/Prompter.h"

namespace {
void buildAddDialog(QDialog* dialog) { Ui::AddWebCamDlg().setupUi(dialog); }
} // namespace

CAddWebCamDlg::CAddWebCamDlg(QWidget* parent) : CDialog(IDD, buildAddDialog, parent) {}

void CAddWebCamDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_PRODUCT_ID, m_productId);
    DDX_Text(pDX, IDC_NEW_VENDOR_ID, m_vendorId);
    DDX_Text(pDX, IDC_NEW_LABEL, m_label);
}

void CAddWebCamDlg::OnOK()
{
    // Must come first: the check reads the members, not the controls.
    UpdateData(TRUE);
    const char* refusal = nullptr;
    switch (CheckNewWebcamRecord(m_label, m_vendorId, m_productId)) {
    case WebcamRecordFault::None: break;
    case WebcamRecordFault::EmptyField: refusal = kAllFieldsRequired; break;
    case WebcamRecordFault::HoldsSeparator: refusal = kNoSeparatorAllowed; break;
    case WebcamRecordFault::TooLong: refusal = kFieldsTooLong; break;
    }
    if (refusal) {
        ShowMessageBox(nullptr, refusal, kProgramName, MB_OK);
        return;
    }
    CDialog::OnOK();
}
