// The About box: the program's name and version, its authors, and a link to the
// user's guide installed with the program.
#pragma once

#include "noctilog/form/StaticLink.h"

#include "platform/core/String.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"

#include <QString>

class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };

    explicit CAboutDlg(QWidget* parent = nullptr);

    CStaticLink m_authorLink; // 1038

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// How the About box finds the user's guide from the program's folder, looked up
// each time a box opens. The program gives its installation's rule at start-up
// (UserGuideFile); until then the guide is the one beside the program.
using UserGuideFinder = QString (*)(const QString& programFolder);
void SetUserGuideFinder(UserGuideFinder find);

// The user's guide, as a file:// address.
CString UserGuideAddress();
