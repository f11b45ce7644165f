// The USB scan window: shows the camera library's report of the USB bus.
#pragma once

#include "platform/core/String.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"

class ScanUSBDlg : public CDialog {
public:
    enum { IDD = 135 };

    explicit ScanUSBDlg(QWidget* parent = nullptr);

    CString m_report; // filled by the camera library, shown in edit 1063

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
