// The library's entry points, called by Noctilog with its own objects.
//
// Noctilog looks the entries up by their plain names; each is also exported
// under its C++ name, both names leading to the same code.

#include "common/NoctilogDlg.h"
#include "common/ScanUSBDlg.h"
#include "platform/core/Prompter.h"
#include "sensora/camera/Connection.h"
#include "sensora/camera/ControlRequests.h"
#include "sensora/camera/Identification.h"
#include "sensora/camera/Protocol.h"
#include "sensora/interface/CameraSelection.h"
#include "sensora/scan/ScanReport.h"
#include "sensora/settings/VendorSettings.h"
#include "sensora/video/VideoDevice.h"
#include "sensora/video/VideoNodes.h"

#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

#define SENSORA_EXPORT __attribute__((visibility("default")))

namespace {

// Writes the settings that were read; every other member keeps its value.
void write_settings(CNoctilogDlg* dlg, const CameraSettings& settings)
{
    if (settings.sharpness)
        dlg->m_sharpness = *settings.sharpness;
    if (settings.whiteBalance)
        dlg->m_whiteBalance = settings.whiteBalance->c_str();
    if (settings.gamma)
        dlg->m_gamma = *settings.gamma;
    if (settings.saturation)
        dlg->m_saturation = *settings.saturation;
    if (settings.brightness)
        dlg->m_brightness = *settings.brightness;
    if (settings.contrast)
        dlg->m_contrast = *settings.contrast;
    if (settings.gain)
        dlg->m_gain = *settings.gain;
    if (settings.shutterSpeed)
        dlg->m_shutterSpeed = settings.shutterSpeed->c_str();
    if (settings.framesPerSecond)
        dlg->m_framesPerSecond = *settings.framesPerSecond;
}

// A camera outside the identification table that the kernel's video interface
// drives is read through its video node, without a single USB request: the
// node answers while another program captures. Returns 0 or -1 as OnWebCam
// does, or none when the camera has no video capture node.
std::optional<int> read_video_camera(CNoctilogDlg* dlg, unsigned short vendor, unsigned short product)
{
    const VideoCaptureNode capture =
        cam_video_open_capture_node(cam_video_nodes_with_ids(cam_video_nodes(), vendor, product));
    switch (capture.outcome) {
    case VideoCaptureNode::Outcome::NoCaptureNode: return std::nullopt;
    case VideoCaptureNode::Outcome::NoneOpened: {
        CString text;
        text.Format("Error while opening %s: %s\n", capture.node.path.c_str(), std::strerror(capture.error));
        AfxMessageBox(text, MB_OK, 0);
        return -1;
    }
    case VideoCaptureNode::Outcome::Opened: break;
    }
    const VideoReadings readings = cam_video_read(capture.fd);
    close(capture.fd);
    write_settings(dlg, cam_video_settings(readings));
    return 0;
}

} // namespace

SENSORA_EXPORT int OnWebCam(CNoctilogDlg* dlg)
{
    cam_handle* cam = cam_create();
    if (cam == nullptr)
        return -1;

    const CameraIds ids = cam_choose_ids();
    const unsigned short vendor = static_cast<unsigned short>(ids.vendor & 0xFFFF);
    const unsigned short product = static_cast<unsigned short>(ids.product & 0xFFFF);

    // The cameras of the identification table are always read with their
    // vendor requests, video node or not.
    int model = CAM_MODEL_UNKNOWN;
    cam_identify(vendor, product, &model, nullptr);
    if (model == CAM_MODEL_UNKNOWN) {
        if (const std::optional<int> result = read_video_camera(dlg, vendor, product)) {
            cam_free(cam);
            return *result;
        }
    }

    if (cam_open(cam, vendor, product) < 0) {
        CString text;
        text.Format("Error while accessing device %d / %d\n", vendor, product);
        AfxMessageBox(text, MB_OK, 0);
        cam_free(cam);
        return -1;
    }

    // Every setting is asked for, in this order; a failed reading never stops
    // the others.
    VendorReadings readings;
    readings.sharpnessResult = cam_get_sharpness(cam, &readings.sharpness);
    readings.whiteBalanceMode = cam_get_wb_mode(cam);
    if (readings.whiteBalanceMode == CAM_WB_MANUAL) {
        readings.redGain = cam_get_red_gain(cam);
        readings.blueGain = cam_get_blue_gain(cam);
    }
    readings.gamma = cam_get_gamma(cam);
    readings.saturation = cam_get_saturation(cam);
    readings.brightness = cam_get_brightness(cam);
    readings.contrast = cam_get_contrast(cam);
    readings.gainResult = cam_get_gain(cam, &readings.gain);
    write_settings(dlg, cam_vendor_settings(readings));

    cam_close(cam);
    cam_free(cam);
    return 0;
}

SENSORA_EXPORT void OnScanUSB(ScanUSBDlg* dlg)
{
    cam_handle* cam = cam_create();
    if (const std::optional<std::string> report = cam_scan_report(cam))
        dlg->m_report = report->c_str();
    else
        dlg->m_report = "Error while scanning the USB bus\n";
    cam_close(cam);
    cam_free(cam);
}

SENSORA_EXPORT void OnTest(CString* text)
{
    CString local;
    local.Format("%s", "Toto");
    *text = local;
}

// The plain names, as aliases of the C++ functions above.
extern "C" {
SENSORA_EXPORT int OnWebCam_plain(CNoctilogDlg* dlg) __asm__("OnWebCam")
    __attribute__((alias("_Z8OnWebCamP12CNoctilogDlg")));
SENSORA_EXPORT void OnScanUSB_plain(ScanUSBDlg* dlg) __asm__("OnScanUSB")
    __attribute__((alias("_Z9OnScanUSBP10ScanUSBDlg")));
SENSORA_EXPORT void OnTest_plain(CString* text) __asm__("OnTest") __attribute__((alias("_Z6OnTestP7CString")));
}
