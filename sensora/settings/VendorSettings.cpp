/*
 * Turns the raw readings of a table camera into the form's values. Each reading on the 65536 scale
 * becomes a whole percentage, and the white balance mode becomes its display text.
 */
#include "sensora/settings/VendorSettings.h"

#include "common/WhiteBalance.h"
#include "sensora/camera/Protocol.h"

int cam_percent(int value)
{
    // value / 655.36 truncated toward zero, in exact integer arithmetic: the
    // floating-point quotient of 32768 by 655.36 can fall just short of 50.
    return int(static_cast<long long>(value) * 100 / 65536);
}

bool cam_white_balance_text(int mode, int redGain, int blueGain, CString& text)
{
    switch (mode) {
    // Mode -1 still gives a text, an empty one, so it replaces what the form held.
    case -1: text = ""; return true;
    case CAM_WB_INDOOR: text = kWhiteBalanceIndoor; return true;
    case CAM_WB_OUTDOOR: text = kWhiteBalanceOutdoor; return true;
    case CAM_WB_FLUORESCENT: text = kWhiteBalanceFluorescent; return true;
    // The manual text carries the red and blue gains as percentages, for example 50 and 25 for
    // gains of 32768 and 16384.
    case CAM_WB_MANUAL: text.Format(kWhiteBalanceManualGains, cam_percent(redGain), cam_percent(blueGain)); return true;
    case CAM_WB_AUTOMATIC: text = kWhiteBalanceAutomatic; return true;
    default: return false;
    }
}

CameraSettings cam_vendor_settings(const VendorReadings& r)
{
    CameraSettings settings;
    settings.sharpness = r.sharpnessResult < 0 ? -1 : cam_percent(r.sharpness);
    CString whiteBalance;
    if (cam_white_balance_text(r.whiteBalanceMode, r.redGain, r.blueGain, whiteBalance))
        settings.whiteBalance = whiteBalance.str();
    settings.gamma = cam_percent(r.gamma);
    settings.saturation = cam_percent(r.saturation);
    settings.brightness = cam_percent(r.brightness);
    settings.contrast = cam_percent(r.contrast);
    settings.gain = r.gainResult < 0 ? 0 : cam_percent(r.gain);
    return settings;
}
