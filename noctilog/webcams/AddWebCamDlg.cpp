#include "noctilog/webcams/AddWebCamDlg.h"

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
    UpdateData(TRUE);
    const char* refusal = nullptr;
    // Spaces count as filled: only a field with no character at all is empty.
    if (m_label.IsEmpty() || m_vendorId.IsEmpty() || m_productId.IsEmpty())
        refusal = kAllFieldsRequired;
    else if (m_label.Find('#') >= 0 || m_vendorId.Find('#') >= 0 || m_productId.Find('#') >= 0)
        refusal = kNoSeparatorAllowed;
    else if (m_label.GetLength() + m_vendorId.GetLength() + m_productId.GetLength() > kMaxWebcamTextLength)
        refusal = kFieldsTooLong;
    if (refusal) {
        ShowMessageBox(nullptr, refusal, kProgramName, MB_OK);
        return;
    }
    CDialog::OnOK();
}
