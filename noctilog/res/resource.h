// Resource ids of Noctilog: dialog templates, controls, pictures and strings.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_NOCTILOG_DIALOG 102
#define IDD_EDIT_LIST 130
#define IDD_LOG_FILE 134
#define IDD_SCAN_USB 135
#define IDD_WEBCAM_LIST 136
// Must equal CAddWebCamDlg::IDD, the template number that dialog passes to CDialog.
#define IDD_ADD_WEBCAM 137

// Strings, menu commands.
#define IDS_ABOUTBOX 101
#define IDM_ABOUTBOX 0x0010

// Observation form (template 102).
#define IDC_TELESCOPE 1000
#define IDC_EDIT_TELESCOPE 1001
#define IDC_EDIT_EYEPIECE 1002
#define IDC_EDIT_WEBCAM 1003
#define IDC_NOW 1004
#define IDC_EDIT_FILTER 1005
#define IDC_DATE 1007
#define IDC_TIME 1008
#define IDC_TEMPERATURE 1011
#define IDC_BARLOW 1015
#define IDC_DIAGONAL 1017
#define IDC_EYEPIECE 1018
#define IDC_FILTER 1019
#define IDC_WEBCAM 1020
#define IDC_AVI_FILE 1021
#define IDC_SHUTTER_SPEED 1022
#define IDC_FRAMES_PER_SECOND 1023
#define IDC_BRIGHTNESS 1024
#define IDC_CONTRAST 1025
#define IDC_GAIN 1026
#define IDC_SATURATION 1027
#define IDC_SAVE_FILE 1028
#define IDC_GAMMA 1029
#define IDC_HUMIDITY 1030
#define IDC_SHARPNESS 1031
#define IDC_COMMENT 1032
#define IDC_SPIN_BRIGHTNESS 1036
// 1037 and the next id, 1038, return as IDC_LIST_TEXT and IDC_AUTHOR_LINK; every repeated number
// in this file belongs to different templates.
#define IDC_SPIN_CONTRAST 1037
#define IDC_SPIN_GAIN 1038
#define IDC_SPIN_FRAMES_PER_SECOND 1039
#define IDC_SPIN_HUMIDITY 1040
#define IDC_SPIN_GAMMA 1041
#define IDC_REDUCER 1042
#define IDC_BROWSE_AVI 1043
#define IDC_BROWSE_LOG 1044
#define IDC_BLACK_AND_WHITE 1045
#define IDC_SPIN_SATURATION 1046
#define IDC_TITLE 1047
#define IDC_SPIN_SHARPNESS 1048
#define IDC_TURBULENCE 1049
#define IDC_SEEING 1050
#define IDC_WIND 1051
#define IDC_CLOUDS 1052
#define IDC_VIEW_LOG 1053
#define IDC_SPIN_TEMPERATURE 1054
#define IDC_WHITE_BALANCE 1056
#define IDC_READ_WEBCAM 1059
#define IDC_SCAN_USB 1060
// 1062 is also IDC_LOG_TEXT of the log viewer (template 134).
#define IDC_WEBCAM_LIST 1062

// About box (template 100).
#define IDC_AUTHOR_LINK 1038

// Equipment list editor (template 130).
#define IDC_LIST_TEXT 1037

// Observation log viewer (template 134).
#define IDC_LOG_PATH 1061
#define IDC_LOG_TEXT 1062

// USB scan window (template 135).
#define IDC_SCAN_REPORT 1063

// Webcam list (template 136).
#define IDC_WEBCAMS 1068
// 1065 and 1066 are also the add dialog's product id and label (template 137).
#define IDC_ADD_WEBCAM 1065
#define IDC_DELETE_WEBCAM 1066
#define IDC_DEFAULT_WEBCAM 1067

// Add-webcam dialog (template 137).
#define IDC_NEW_VENDOR_ID 1064
// These match the field comments in AddWebCamDlg.h, and DDX_Text ties each field to its control by
// them.
#define IDC_NEW_PRODUCT_ID 1065
#define IDC_NEW_LABEL 1066
