#include "noctilog/lists/EditListDlg.h"

#include "formats/ListFiles.h"
#include "noctilog/lists/EquipmentList.h"
#include "noctilog/lists/TextFileView.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"
#include "platform/core/WholeFile.h"
#include "ui_EditListDlg.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/DataExchange.h"

namespace {

void buildEditor(QDialog* dialog) { Ui::EditListDlg().setupUi(dialog); }

} // namespace

CEditListDlg::CEditListDlg(const char* listFile, QWidget* parent)
    : CDialog(IDD, buildEditor, parent),
      m_listFile(listFile)
{
}

void CEditListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LIST_TEXT, m_listText);
}

BOOL CEditListDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    // A list that does not exist yet opens an empty editor; saving creates it.
    // A file far larger than any list is not read either.
    m_listText = LoadTextFile(m_listFile, kLargestListFile);
    UpdateData(FALSE);
    return TRUE;
}

void CEditListDlg::OnOK()
{
    UpdateData(TRUE);
    // The text area hands back each line break as CR LF; text mode writes it as
    // CR CR LF, the line end of every list this editor writes.
    switch (SaveTextFile(m_listFile, m_listText)) {
    case TextSaveResult::CannotOpen: AfxMessageBox(ListOpenForWritingError(m_listFile), MB_OK); return;
    case TextSaveResult::WriteFailed: AfxMessageBox(ListWriteError(m_listFile), MB_OK); return;
    case TextSaveResult::Saved: break;
    }
    CDialog::OnOK();
}
