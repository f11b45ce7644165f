// The equipment list editor: one list file edited as plain text, one value per
// line, a "*" in front of the default value.
#pragma once

#include "platform/core/String.h"
#include "platform/widgets/Dialog.h"

class CEditListDlg : public CDialog {
public:
    enum { IDD = 130 };

    explicit CEditListDlg(const char* listFile, QWidget* parent = nullptr);

    CString m_listText; // the text of edit 1037, line breaks as CR LF
    CString m_listFile; // "telescope.txt", "oculaire.txt", "webcam.txt" or "filtre.txt"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Writes the list; the dialog stays open when the file cannot be written.
    void OnOK() override;
};
