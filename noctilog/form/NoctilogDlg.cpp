#include "common/NoctilogDlg.h"

#include "form/FormCommands.h"
#include "form/Resources.h"
#include "form/WindowMenu.h"
#include "lists/EquipmentList.h"
#include "log/ObservationLog.h"
#include "logbook/LogbookDlg.h"
#include "res/Texts.h"
#include "res/resource.h"
#include "ui_dialog102.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/Widgets.h"

namespace {

void buildForm(QDialog* dialog) { Ui::Dialog102().setupUi(dialog); }

// The camera library's file name on this system; it is looked for beside the
// program first.
constexpr const char* kCameraLibraryFile = "libsensora.so";

} // namespace

ObservationValues ObservationValuesOf(const CNoctilogDlg& form)
{
    ObservationValues v;
    v.time = form.m_time;
    v.date = form.m_date;
    v.seeing = form.m_seeing;
    v.wind = form.m_wind;
    v.telescope = form.m_telescope;
    v.filter = form.m_filter;
    v.eyepiece = form.m_eyepiece;
    v.webcam = form.m_webcam;
    v.barlow = form.m_barlow;
    v.brightness = form.m_brightness;
    v.blackAndWhite = form.m_blackAndWhite;
    v.contrast = form.m_contrast;
    v.gain = form.m_gain;
    v.saturation = form.m_saturation;
    v.shutterSpeed = form.m_shutterSpeed;
    v.framesPerSecond = form.m_framesPerSecond;
    v.reducer = form.m_reducer;
    v.diagonal = form.m_diagonal;
    v.comment = form.m_comment;
    v.gamma = form.m_gamma;
    v.aviFile = form.m_aviFile;
    v.saveFile = form.m_saveFile;
    v.clouds = form.m_clouds;
    v.title = form.m_title;
    v.turbulence = form.m_turbulence;
    v.temperature = form.m_temperature;
    v.humidity = form.m_humidity;
    v.whiteBalance = form.m_whiteBalance;
    v.sharpness = form.m_sharpness;
    return v;
}

void SetObservationValues(CNoctilogDlg& form, const ObservationValues& v)
{
    form.m_time = v.time;
    form.m_date = v.date;
    form.m_seeing = v.seeing;
    form.m_wind = v.wind;
    form.m_telescope = v.telescope;
    form.m_filter = v.filter;
    form.m_eyepiece = v.eyepiece;
    form.m_webcam = v.webcam;
    form.m_barlow = v.barlow;
    form.m_brightness = v.brightness;
    form.m_blackAndWhite = v.blackAndWhite;
    form.m_contrast = v.contrast;
    form.m_gain = v.gain;
    form.m_saturation = v.saturation;
    form.m_shutterSpeed = v.shutterSpeed;
    form.m_framesPerSecond = v.framesPerSecond;
    form.m_reducer = v.reducer;
    form.m_diagonal = v.diagonal;
    form.m_comment = v.comment;
    form.m_gamma = v.gamma;
    form.m_aviFile = v.aviFile;
    form.m_saveFile = v.saveFile;
    form.m_clouds = v.clouds;
    form.m_title = v.title;
    form.m_turbulence = v.turbulence;
    form.m_temperature = v.temperature;
    form.m_humidity = v.humidity;
    form.m_whiteBalance = v.whiteBalance;
    form.m_sharpness = v.sharpness;
}

CNoctilogDlg::CNoctilogDlg(QWidget* parent)
    : CDialog(IDD, buildForm, parent),
      m_time(COleDateTime::GetCurrentTime()),
      m_date(COleDateTime::GetCurrentTime()),
      m_brightness(50),
      m_blackAndWhite(FALSE),
      m_contrast(50),
      m_gain(50),
      m_saturation(50),
      m_framesPerSecond(10),
      m_diagonal(FALSE),
      m_gamma(50),
      m_temperature(0),
      m_humidity(0),
      m_sharpness(0),
      m_hIcon(LoadProgramIcon())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

CNoctilogDlg::~CNoctilogDlg() { OnDestroy(); }

void CNoctilogDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIEW_LOG, m_viewLogButton);
    DDX_Control(pDX, IDC_WEBCAM_LIST, m_webCamListButton);
    DDX_Control(pDX, IDC_SCAN_USB, m_scanUsbButton);
    DDX_Control(pDX, IDC_READ_WEBCAM, m_readWebCamButton);
    DDX_Control(pDX, IDC_SHARPNESS, m_sharpnessEdit);
    DDX_Control(pDX, IDC_WHITE_BALANCE, m_whiteBalanceCombo);
    DDX_Control(pDX, IDC_HUMIDITY, m_humidityEdit);
    DDX_Control(pDX, IDC_TEMPERATURE, m_temperatureEdit);
    DDX_Control(pDX, IDC_FRAMES_PER_SECOND, m_framesPerSecondEdit);
    DDX_Control(pDX, IDC_SATURATION, m_saturationEdit);
    DDX_Control(pDX, IDC_GAIN, m_gainEdit);
    DDX_Control(pDX, IDC_GAMMA, m_gammaEdit);
    DDX_Control(pDX, IDC_CONTRAST, m_contrastEdit);
    DDX_Control(pDX, IDC_BRIGHTNESS, m_brightnessEdit);
    DDX_Control(pDX, IDC_BROWSE_LOG, m_browseLogButton);
    DDX_Control(pDX, IDC_BROWSE_AVI, m_browseAviButton);
    DDX_Control(pDX, IDC_AVI_FILE, m_aviFileEdit);
    DDX_Control(pDX, IDC_SAVE_FILE, m_saveFileEdit);
    DDX_Control(pDX, IDC_TIME, m_timePicker);
    DDX_Control(pDX, IDC_DATE, m_datePicker);
    DDX_Control(pDX, IDC_WEBCAM, m_webcamCombo);
    DDX_Control(pDX, IDC_EYEPIECE, m_eyepieceCombo);
    DDX_Control(pDX, IDC_FILTER, m_filterCombo);
    DDX_Control(pDX, IDC_TELESCOPE, m_telescopeCombo);
    DDX_Control(pDX, IDC_EDIT_WEBCAM, m_editWebcamButton);
    DDX_Control(pDX, IDC_EDIT_EYEPIECE, m_editEyepieceButton);
    DDX_Control(pDX, IDC_EDIT_FILTER, m_editFilterButton);
    DDX_Control(pDX, IDC_EDIT_TELESCOPE, m_editTelescopeButton);

    DDX_DateTimeCtrl(pDX, IDC_TIME, m_time);
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
    DDX_Text(pDX, IDC_SEEING, m_seeing);
    DDX_Text(pDX, IDC_WIND, m_wind);
    DDX_CBString(pDX, IDC_TELESCOPE, m_telescope);
    DDX_CBString(pDX, IDC_FILTER, m_filter);
    DDX_CBString(pDX, IDC_EYEPIECE, m_eyepiece);
    DDX_CBString(pDX, IDC_WEBCAM, m_webcam);
    DDX_Text(pDX, IDC_BARLOW, m_barlow);
    DDV_MaxChars(pDX, m_barlow, 3);
    DDX_Text(pDX, IDC_BRIGHTNESS, m_brightness);
    DDV_MinMaxInt(pDX, m_brightness, 0, 100);
    DDX_Check(pDX, IDC_BLACK_AND_WHITE, m_blackAndWhite);
    DDX_Text(pDX, IDC_CONTRAST, m_contrast);
    DDV_MinMaxInt(pDX, m_contrast, 0, 100);
    DDX_Text(pDX, IDC_GAIN, m_gain);
    // A negative gain is the camera's automatic gain, as the camera library reads it.
    DDV_MinMaxInt(pDX, m_gain, -100, 100);
    DDX_Text(pDX, IDC_SATURATION, m_saturation);
    DDV_MinMaxInt(pDX, m_saturation, 0, 100);
    DDX_Text(pDX, IDC_SHUTTER_SPEED, m_shutterSpeed);
    DDX_Text(pDX, IDC_FRAMES_PER_SECOND, m_framesPerSecond);
    DDV_MinMaxInt(pDX, m_framesPerSecond, 0, 1000);
    DDX_Text(pDX, IDC_REDUCER, m_reducer);
    DDX_Check(pDX, IDC_DIAGONAL, m_diagonal);
    DDX_Text(pDX, IDC_COMMENT, m_comment);
    DDX_Text(pDX, IDC_GAMMA, m_gamma);
    DDV_MinMaxInt(pDX, m_gamma, 0, 100);
    DDX_Text(pDX, IDC_AVI_FILE, m_aviFile);
    DDX_Text(pDX, IDC_SAVE_FILE, m_saveFile);
    DDX_Text(pDX, IDC_CLOUDS, m_clouds);
    DDX_Text(pDX, IDC_TITLE, m_title);
    DDX_CBString(pDX, IDC_TURBULENCE, m_turbulence);
    DDX_Text(pDX, IDC_TEMPERATURE, m_temperature);
    DDV_MinMaxInt(pDX, m_temperature, -30, 50);
    DDX_Text(pDX, IDC_HUMIDITY, m_humidity);
    DDV_MinMaxInt(pDX, m_humidity, 0, 100);
    DDX_CBString(pDX, IDC_WHITE_BALANCE, m_whiteBalance);
    DDX_Text(pDX, IDC_SHARPNESS, m_sharpness);
    DDV_MinMaxInt(pDX, m_sharpness, 0, 100);
}

BOOL CNoctilogDlg::OnInitDialog()
{
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    InitNoctilogResources();
    m_editTelescopeButton.AutoLoad(IDC_EDIT_TELESCOPE, this);
    m_editWebcamButton.AutoLoad(IDC_EDIT_WEBCAM, this);
    m_editEyepieceButton.AutoLoad(IDC_EDIT_EYEPIECE, this);
    m_editFilterButton.AutoLoad(IDC_EDIT_FILTER, this);
    m_browseLogButton.AutoLoad(IDC_BROWSE_LOG, this);
    m_browseAviButton.AutoLoad(IDC_BROWSE_AVI, this);
    m_viewLogButton.AutoLoad(IDC_VIEW_LOG, this);

    // The fixed lists come with the template; this shows every initial value.
    if (!CDialog::OnInitDialog())
        return FALSE;

    m_telescope = LoadEquipmentList(m_telescopeCombo, kTelescopeListFile);
    m_eyepiece = LoadEquipmentList(m_eyepieceCombo, kEyepieceListFile);
    m_webcam = LoadEquipmentList(m_webcamCombo, kWebcamListFile);
    m_filter = LoadEquipmentList(m_filterCombo, kFilterListFile);

    loadCameraLibrary();
    return TRUE;
}

void CNoctilogDlg::loadCameraLibrary()
{
    m_hCameraLib = LoadLibrary(kCameraLibraryFile);
    if (!m_hCameraLib) {
        // Without the camera library the rest of the form works as usual.
        m_readWebCamButton.EnableWindow(FALSE);
        m_webCamListButton.EnableWindow(FALSE);
        m_scanUsbButton.EnableWindow(FALSE);
    }
}

void CNoctilogDlg::OnDestroy()
{
    if (m_hCameraLib) {
        FreeLibrary(m_hCameraLib);
        m_hCameraLib = nullptr;
    }
}

CString CNoctilogDlg::LoadEquipmentList(CComboBox& combo, const char* fileName)
{
    EquipmentList list;
    if (!ReadEquipmentList(fileName, list)) {
        AfxMessageBox(EquipmentListOpenError(fileName), MB_OK);
        return CString();
    }
    combo.ResetContent();
    combo.AddStrings(list.values);
    if (!list.defaultValue.IsEmpty())
        combo.SelectString(-1, list.defaultValue);
    return list.defaultValue;
}

void CNoctilogDlg::OnOK()
{
    // A rejected field has shown its message and holds the focus: nothing is
    // saved, so the log never differs from what the form shows.
    if (!UpdateData(TRUE))
        return;

    const CString entry = FormatObservationEntry(ObservationValuesOf(*this));
    const SaveResult result = SaveObservationEntry(
        m_saveFile, entry, [](const CString& question) { return AfxMessageBox(question, MB_YESNO) == IDYES; });
    switch (result) {
    case SaveResult::NoPath: AfxMessageBox(kMissingSavePath, MB_OK); break;
    case SaveResult::NotAFile: AfxMessageBox(NotAFileMessage(m_saveFile), MB_OK); break;
    case SaveResult::CannotOpen: AfxMessageBox(CannotOpenMessage(m_saveFile), MB_OK); break;
    case SaveResult::WriteFailed: AfxMessageBox(WriteFailedMessage(m_saveFile), MB_OK); break;
    case SaveResult::Saved:
        // An open logbook lists the new log at once.
        if (CLogbookDlg* logbook = OpenLogbookOf(*this))
            logbook->NoteSavedLog(m_saveFile);
        break;
    case SaveResult::Declined: break;
    }
}

void CNoctilogDlg::BuildMessageMap()
{
    MapCommand(IDC_NOW, &CNoctilogDlg::OnNow);
    MapCommand(IDC_BROWSE_LOG, &CNoctilogDlg::OnBrowseLogFile);
    MapCommand(IDC_BROWSE_AVI, &CNoctilogDlg::OnBrowseAviFile);
    MapCommand(IDC_EDIT_TELESCOPE, &CNoctilogDlg::OnEditTelescope);
    MapCommand(IDC_EDIT_EYEPIECE, &CNoctilogDlg::OnEditEyepiece);
    MapCommand(IDC_EDIT_WEBCAM, &CNoctilogDlg::OnEditWebcam);
    MapCommand(IDC_EDIT_FILTER, &CNoctilogDlg::OnEditFilter);
    MapCommand(IDC_VIEW_LOG, &CNoctilogDlg::OnViewLog);
    MapCommand(IDC_READ_WEBCAM, &CNoctilogDlg::OnReadWebCam);
    MapCommand(IDC_SCAN_USB, &CNoctilogDlg::OnShowUsbScan);
    MapCommand(IDC_WEBCAM_LIST, &CNoctilogDlg::OnWebCamList);
    MapCommand(IDC_LOGBOOK, &CNoctilogDlg::OnLogbook);
    InstallWindowMenu(this, LoadStringResource(IDS_ABOUTBOX), IDM_ABOUTBOX,
                      [this](UINT command) { OnSysCommand(command, 0); });
    for (const SpinPair& pair : kSpinPairs) {
        if (auto* spin = item<SpinButton>(pair.spinId))
            connect(spin, &SpinButton::deltaPos, this,
                    [this, id = pair.spinId](int delta) { OnDeltaposSpin(id, delta); });
    }
    // The form's window is gone once the form has closed: the camera library goes
    // with it (OnDestroy forgets the handle, so the destructor does not unload twice).
    connect(this, &QDialog::finished, this, [this] { OnDestroy(); });
}
