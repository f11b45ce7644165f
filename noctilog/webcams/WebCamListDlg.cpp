#include "noctilog/webcams/WebCamListDlg.h"

#include "formats/WebcamList.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"
#include "noctilog/webcams/AddWebCamDlg.h"
#include "ui_WebCamListDlg.h"

#include "platform/core/Prompter.h"

#include <QTableWidget>

#include <vector>

namespace {

void buildListDialog(QDialog* dialog) { Ui::WebCamListDlg().setupUi(dialog); }

enum Column { kMarkColumn, kLabelColumn, kVendorColumn, kProductColumn };

const char* const kDefaultMark = "*";
const char* const kNoMark = " ";

} // namespace

CWebCamListDlg::CWebCamListDlg(QWidget* parent) : CDialog(IDD, buildListDialog, parent) {}

void CWebCamListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WEBCAMS, m_webcamList);
}

void CWebCamListDlg::BuildMessageMap()
{
    MapCommand(IDC_ADD_WEBCAM, &CWebCamListDlg::OnAdd);
    MapCommand(IDC_DEFAULT_WEBCAM, &CWebCamListDlg::OnSetDefault);
    MapCommand(IDC_DELETE_WEBCAM, &CWebCamListDlg::OnDelete);
}

BOOL CWebCamListDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    PrepareListView(item<QTableWidget>(IDC_WEBCAMS));
    m_webcamList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_webcamList.OnDoubleClick(this, [this] { OnDblclkWebcamList(); });

    m_webcamList.InsertColumn(kMarkColumn, " ", LVCFMT_LEFT, 15);
    m_webcamList.InsertColumn(kLabelColumn, kLabelHeader, LVCFMT_LEFT, 320);
    m_webcamList.InsertColumn(kVendorColumn, kVendorIdHeader, LVCFMT_LEFT, 70);
    m_webcamList.InsertColumn(kProductColumn, kProductIdHeader, LVCFMT_LEFT, 70);

    // A missing file is an empty list; nothing to say about it.
    std::vector<WebcamEntry> entries;
    if (!ReadWebcamList(entries))
        return TRUE;
    // The list shows the file's order, first record at the top, so that saving
    // (top to bottom) writes the records back in the order they were read. The
    // last marked record of the file is the default, as for the camera library.
    for (const WebcamEntry& entry : entries) {
        const int row = m_webcamList.InsertItem(m_webcamList.GetItemCount(), entry.mark);
        if (entry.mark == kDefaultMark)
            m_defaultItem = row;
        m_webcamList.SetItemText(row, kLabelColumn, entry.label);
        m_webcamList.SetItemText(row, kVendorColumn, entry.vendorId);
        m_webcamList.SetItemText(row, kProductColumn, entry.productId);
    }
    return TRUE;
}

void CWebCamListDlg::OnAdd()
{
    CAddWebCamDlg add;
    if (add.DoModal() != IDOK)
        return;
    const int row = m_webcamList.InsertItem(0, kNoMark);
    if (m_defaultItem >= row)
        ++m_defaultItem;
    m_webcamList.SetItemText(row, kLabelColumn, add.m_label);
    m_webcamList.SetItemText(row, kVendorColumn, add.m_vendorId);
    m_webcamList.SetItemText(row, kProductColumn, add.m_productId);
    SaveWebcamList();
}

void CWebCamListDlg::OnSetDefault()
{
    POSITION position = m_webcamList.GetFirstSelectedItemPosition();
    if (!position)
        return;
    const int selected = m_webcamList.GetNextSelectedItem(position);
    // A hand-edited file may mark several cameras; the camera library would take
    // the last mark of the file, not necessarily the one chosen here, so every
    // mark goes and only the chosen camera keeps one.
    for (int row = 0; row < m_webcamList.GetItemCount(); ++row) {
        if (m_webcamList.GetItemText(row, kMarkColumn) == kDefaultMark)
            m_webcamList.SetItemText(row, kMarkColumn, kNoMark);
    }
    m_webcamList.SetItemText(selected, kMarkColumn, kDefaultMark);
    m_defaultItem = selected;
    SaveWebcamList();
}

void CWebCamListDlg::OnDblclkWebcamList() { OnSetDefault(); }

void CWebCamListDlg::OnDelete()
{
    POSITION position = m_webcamList.GetFirstSelectedItemPosition();
    if (!position)
        return;
    if (MessageBox(kDeleteWebcamQuestion, QuestionCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const int selected = m_webcamList.GetNextSelectedItem(position);
    m_webcamList.DeleteItem(selected);
    if (m_defaultItem == selected)
        m_defaultItem = -1;
    else if (m_defaultItem > selected)
        --m_defaultItem;
    SaveWebcamList();
}

bool CWebCamListDlg::SaveWebcamList()
{
    std::vector<WebcamEntry> entries;
    for (int row = 0; row < m_webcamList.GetItemCount(); ++row) {
        entries.push_back(
            WebcamEntry{m_webcamList.GetItemText(row, kMarkColumn), m_webcamList.GetItemText(row, kLabelColumn),
                        m_webcamList.GetItemText(row, kVendorColumn), m_webcamList.GetItemText(row, kProductColumn)});
    }
    if (WriteWebcamList(entries))
        return true;
    AfxMessageBox(kWebcamListSaveError, MB_OK);
    return false;
}
