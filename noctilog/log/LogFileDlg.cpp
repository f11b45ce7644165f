/*
 * Shows one log file's text in a dialog. The caller sets m_logPath before the dialog opens.
 * OnInitDialog then loads that file into m_logText, and UpdateData(FALSE) puts both strings into
 * the dialog's two edits through DoDataExchange.
 */
#include "noctilog/log/LogFileDlg.h"

#include "noctilog/lists/TextFileView.h"
#include "noctilog/res/resource.h"
#include "ui_LogFileDlg.h"

#include "platform/widgets/DataExchange.h"

namespace {
void buildViewer(QDialog* dialog) { Ui::LogFileDlg().setupUi(dialog); }
} // namespace

CLogFileDlg::CLogFileDlg(QWidget* parent) : CDialog(IDD, buildViewer, parent) {}

void CLogFileDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOG_PATH, m_logPath);
    DDX_Text(pDX, IDC_LOG_TEXT, m_logText);
}

BOOL CLogFileDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    // A file that cannot be opened shows an empty text, without a message.
    m_logText = LoadTextFile(m_logPath);
    UpdateData(FALSE);
    return TRUE;
}
