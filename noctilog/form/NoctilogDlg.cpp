#include "common/NoctilogDlg.h"

#include "noctilog/form/FormCommands.h"
#include "noctilog/form/FormMembers.h"
#include "noctilog/form/Resources.h"
#include "noctilog/form/WindowMenu.h"
#include "noctilog/lists/EquipmentList.h"
#include "noctilog/log/ObservationLog.h"
#include "noctilog/logbook/LogbookDlg.h"
#include "noctilog/res/Texts.h"
#include "noctilog/res/resource.h"
#include "ui_NoctilogDlg.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/Widgets.h"

#include <QGridLayout>
#include <QShortcut>

namespace {

void buildForm(QDialog* dialog)
{
    Ui::NoctilogDlg().setupUi(dialog);
    // On a small screen (a laptop at 200 %) the groups scroll and the row of
    // "Sauver sous", "&Sauver" and "&Fermer" stays in view.
    if (auto* layout = qobject_cast<QGridLayout*>(dialog->layout()))
        ScrollAllButLastRow(layout);
}

// The camera library's file name on this system; it is looked for beside the
// program first.
constexpr const char* kCameraLibraryFile = "libsensora.so";

} // namespace

CNoctilogDlg::CNoctilogDlg(QWidget* parent) : CDialog(IDD, buildForm, parent), m_hIcon(LoadProgramIcon())
{
    SetInitialValues(*this);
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

    // The values, in the order of the field table.
    for (const FormField& field : kFormFields)
        ExchangeField(pDX, *this, field);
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
    FitWindowToScreen(this);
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
    MapCommand(IDC_READ_CAPTURE, &CNoctilogDlg::OnReadCapture);
    MapCommand(IDC_SCAN_USB, &CNoctilogDlg::OnShowUsbScan);
    MapCommand(IDC_WEBCAM_LIST, &CNoctilogDlg::OnWebCamList);
    MapCommand(IDC_LOGBOOK, &CNoctilogDlg::OnLogbook);
    InstallWindowMenu(this, LoadStringResource(IDS_ABOUTBOX), IDM_ABOUTBOX,
                      [this](UINT command) { OnSysCommand(command, 0); });
    // F1, the help key of every desktop program, from any field of the form.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { OnHelp(); });
    for (const SpinPair& pair : kSpinPairs) {
        if (auto* spin = item<SpinButton>(pair.spinId))
            connect(spin, &SpinButton::deltaPos, this,
                    [this, id = pair.spinId](int delta) { OnDeltaposSpin(id, delta); });
    }
    // The form's window is gone once the form has closed: the camera library goes
    // with it (OnDestroy forgets the handle, so the destructor does not unload twice).
    connect(this, &QDialog::finished, this, [this] { OnDestroy(); });
}
