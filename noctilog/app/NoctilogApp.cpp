#include "NoctilogApp.h"

#include "common/NoctilogDlg.h"
#include "form/Resources.h"
#include "res/Texts.h"

#include "platform/widgets/QtPrompter.h"

CNoctilogApp::CNoctilogApp() : CWinApp(kProgramName) {}

BOOL CNoctilogApp::InitInstance()
{
    // Messages and questions in windows of their own.
    SetPrompter(&QtWindowsPrompter());
    InitNoctilogResources();
    CNoctilogDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The form has closed: the program ends without a message loop of its own.
    return FALSE;
}
