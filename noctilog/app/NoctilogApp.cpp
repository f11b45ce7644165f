#include "noctilog/app/NoctilogApp.h"

#include "common/NoctilogDlg.h"
#include "noctilog/app/CommandLine.h"
#include "noctilog/app/InstallLayout.h"
#include "noctilog/form/AboutDlg.h"
#include "noctilog/form/Resources.h"
#include "noctilog/res/Texts.h"

#include "platform/core/Library.h"
#include "platform/core/Prompter.h"
#include "platform/widgets/QtPrompter.h"

#include <QFile>

CNoctilogApp::CNoctilogApp() : CWinApp(kProgramName) {}

BOOL CNoctilogApp::InitInstance()
{
    // Messages and questions in windows of their own.
    SetPrompter(&QtWindowsPrompter());
    if (!m_startFailure.IsEmpty()) {
        AfxMessageBox(m_startFailure, MB_OK);
        return FALSE;
    }
    // Installed, the camera library lives in the program's private folder; in
    // a build tree it stands beside the program, which is looked at first.
    AddLibraryFolder(QFile::encodeName(PrivateLibraryFolder()).constData());
    SetUserGuideFinder(UserGuideFile);
    InitNoctilogResources();
    CNoctilogDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The form has closed: the program ends without a message loop of its own.
    return FALSE;
}

int CNoctilogApp::ExitInstance() { return m_startFailure.IsEmpty() ? 0 : kRefusedStartExitCode; }
