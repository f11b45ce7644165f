// The add-webcam dialog: a label and the two USB ids of a new camera.
#pragma once

#include "platform/core/String.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"

class CAddWebCamDlg : public CDialog {
public:
    enum { IDD = 137 };

    explicit CAddWebCamDlg(QWidget* parent = nullptr);

    CString m_productId; // 1065
    CString m_vendorId;  // 1064
    CString m_label;     // 1066

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
