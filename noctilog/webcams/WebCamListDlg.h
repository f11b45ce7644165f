// The webcam list dialog: shows "ListeWebCam.txt", adds and removes cameras and
// chooses the default one that the camera library opens. Every change rewrites
// the whole file at once.
#pragma once

#include "platform/core/String.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/ListCtrl.h"

class CWebCamListDlg : public CDialog {
public:
    enum { IDD = 136 };

    explicit CWebCamListDlg(QWidget* parent = nullptr);

    CListCtrl m_webcamList; // 1068: mark, label, vendor id, product id
    int m_defaultItem = -1; // the row that bears the default mark, -1 for none

    // Writes the list, top to bottom, to the webcam list file; says so when it
    // cannot. Returns whether the file was written.
    bool SaveWebcamList();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void BuildMessageMap() override;

    void OnAdd();
    void OnSetDefault();
    void OnDelete();
    void OnDblclkWebcamList();
};
