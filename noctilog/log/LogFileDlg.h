// The observation log viewer: the file named in "Sauver sous", shown as it is on
// disk. Nothing typed into it is ever saved.
#pragma once

#include "platform/core/String.h"
#include "platform/widgets/Dialog.h"

class CLogFileDlg : public CDialog {
public:
    enum { IDD = 134 };

    explicit CLogFileDlg(QWidget* parent = nullptr);

    CString m_logPath; // the file shown, in edit 1061 (greyed)
    CString m_logText; // its text as loaded, in edit 1062

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
