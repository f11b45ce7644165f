// The About box: the program's name and version, its authors, and a link to the
// user's guide installed with the program.
#pragma once

#include "noctilog/form/StaticLink.h"

#include "platform/core/String.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };

    explicit CAboutDlg(QWidget* parent = nullptr);

    CStaticLink m_authorLink; // 1038

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// The user's guide (UserGuideFile), as a file:// address.
CString UserGuideAddress();
