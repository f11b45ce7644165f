/*
 * A dialog built from its form template that shows the text in m_report in its IDC_SCAN_REPORT
 * field through data exchange.
 */
#include "common/ScanUSBDlg.h"

#include "noctilog/res/resource.h"
#include "ui_ScanUSBDlg.h"

namespace {
void buildScanWindow(QDialog* dialog) { Ui::ScanUSBDlg().setupUi(dialog); }
} // namespace

ScanUSBDlg::ScanUSBDlg(QWidget* parent) : CDialog(IDD, buildScanWindow, parent) {}

void ScanUSBDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCAN_REPORT, m_report);
}
