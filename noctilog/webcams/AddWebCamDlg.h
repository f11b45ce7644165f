// The add-webcam dialog: a label and the two USB ids of a new camera.
#pragma once

#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"
#include "platform/core/String.h"

class CAddWebCamDlg : public CDialog {
public:
    enum { IDD = 137 };

    explicit CAddWebCamDlg(QWidget* parent = nullptr);
    ~CAddWebCamDlg() override;

    CString m_productId; // 1065
    CString m_vendorId;  // 1064
    CString m_label;     // 1066

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

inline constexpr const char* kAllFieldsRequired = "Toutes les zones sont obligatoires !";
// The list file separates its fields with "#": a text holding one could not be
// read back as typed. The length limit keeps a new record within 1022 characters,
// which a reader with a 1024-character line buffer (earlier versions of the
// program and of the camera library) still takes as one record; lines of any
// length are read whole now.
inline constexpr const char* kNoSeparatorAllowed =
    "Le libellé et les identifiants ne peuvent pas contenir le caractère #";
inline constexpr const char* kFieldsTooLong =
    "Le libellé et les identifiants sont trop longs : 1019 caractères au plus à eux trois";
inline constexpr int kMaxWebcamTextLength = 1019;
