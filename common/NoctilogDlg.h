// The observation form: the description of one capture as value members, their
// controls and the form's commands.
//
// The camera library is built from this same declaration: it assigns the capture
// settings of a live form object directly, never writing the marks of
// common/UnreadSetting.h, by which the program tells what it read.
#pragma once

#include "common/ValueText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Library.h"
#include "platform/core/String.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"

#include <QIcon>

class CNoctilogDlg : public CDialog {
public:
    enum { IDD = 102 };

    explicit CNoctilogDlg(QWidget* parent = nullptr);
    ~CNoctilogDlg() override;

    // Fills an equipment combo box from its list file, selects the default entry
    // and returns it ("" when there is none or the file cannot be opened).
    CString LoadEquipmentList(CComboBox& combo, const char* fileName);

    // Control objects, attached by the first exchange (the picture buttons at
    // start-up).
    CBitmapButton m_viewLogButton;       // 1053
    CButton m_webCamListButton;          // 1062
    CButton m_scanUsbButton;             // 1060
    CButton m_readWebCamButton;          // 1059
    CEdit m_sharpnessEdit;               // 1031
    CComboBox m_whiteBalanceCombo;       // 1056
    CEdit m_humidityEdit;                // 1030
    CEdit m_temperatureEdit;             // 1011
    CEdit m_framesPerSecondEdit;         // 1023
    CEdit m_saturationEdit;              // 1027
    CEdit m_gainEdit;                    // 1026
    CEdit m_gammaEdit;                   // 1029
    CEdit m_contrastEdit;                // 1025
    CEdit m_brightnessEdit;              // 1024
    CBitmapButton m_browseLogButton;     // 1044
    CBitmapButton m_browseAviButton;     // 1043
    CEdit m_aviFileEdit;                 // 1021
    CEdit m_saveFileEdit;                // 1028
    CDateTimeCtrl m_timePicker;          // 1008
    CDateTimeCtrl m_datePicker;          // 1007
    CComboBox m_webcamCombo;             // 1020
    CComboBox m_eyepieceCombo;           // 1018
    CComboBox m_filterCombo;             // 1019
    CComboBox m_telescopeCombo;          // 1000
    CBitmapButton m_editWebcamButton;    // 1003
    CBitmapButton m_editEyepieceButton;  // 1002
    CBitmapButton m_editFilterButton;    // 1005
    CBitmapButton m_editTelescopeButton; // 1001

    // The values of the form, in exchange order.
    COleDateTime m_time;
    COleDateTime m_date;
    CString m_seeing;
    CString m_wind;
    CString m_telescope;
    CString m_filter;
    CString m_eyepiece;
    CString m_webcam;
    CString m_barlow;
    int m_brightness;
    BOOL m_blackAndWhite;
    int m_contrast;
    int m_gain;
    int m_saturation;
    CString m_shutterSpeed;
    int m_framesPerSecond;
    CString m_reducer;
    BOOL m_diagonal;
    CString m_comment;
    int m_gamma;
    CString m_aviFile;
    CString m_saveFile;
    CString m_clouds;
    CString m_title;
    CString m_turbulence;
    int m_temperature;
    int m_humidity;
    CString m_whiteBalance;
    int m_sharpness;

    QIcon m_hIcon;                  // the program icon
    HMODULE m_hCameraLib = nullptr; // the camera library, while the form's window lives

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override; // saves the observation log; the form stays open
    void BuildMessageMap() override;

    // Commands of the form.
    void OnNow();
    void OnBrowseLogFile();
    void OnBrowseAviFile();
    void OnEditTelescope();
    void OnEditEyepiece();
    void OnEditWebcam();
    void OnEditFilter();
    void OnViewLog();
    void OnReadWebCam();
    void OnReadCapture();
    void OnShowUsbScan();
    void OnWebCamList();
    void OnLogbook();
    void OnDeltaposSpin(int spinId, int delta);
    void OnSysCommand(UINT id, long param);
    void OnHelp(); // F1: the user's guide
    void OnDestroy();

private:
    void loadCameraLibrary();
};
