#include "NoctilogApp.h"

#include "common/NoctilogDlg.h"

CNoctilogApp::CNoctilogApp() : CWinApp("Noctilog") {}

BOOL CNoctilogApp::InitInstance()
{
    CNoctilogDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The form has closed: the program ends without a message loop of its own.
    return FALSE;
}
