// The form's values of a camera of the identification table, read with its
// vendor requests. Plain arithmetic on what the camera gave: nothing here
// touches a device. The video node's conversions are in video/VideoSettings.h;
// both give the same CameraSettings.
#pragma once

#include "sensora/settings/CameraSettings.h"

#include "platform/core/String.h"

// What the library asks such a camera for, as its requests returned it.
struct VendorReadings {
    int sharpnessResult = 0; // negative when the request failed
    int sharpness = 0;
    int whiteBalanceMode = 0;
    int redGain = 0;  // read in manual mode only
    int blueGain = 0; // read in manual mode only
    int gamma = 0;
    int saturation = 0;
    int brightness = 0;
    int contrast = 0;
    int gainResult = 0; // negative when the request failed
    int gain = 0;
};

// A setting value on the scale where 65536 is 100 %, as a percentage truncated
// toward zero.
int cam_percent(int value);

// The white balance text for a mode read from the camera (red and blue gains
// are used in manual mode only). False when the mode has no text, so the form's
// text stays as it was.
bool cam_white_balance_text(int mode, int redGain, int blueGain, CString& text);

// Every value is written: a failed sharpness as -1, a failed gain as 0; the
// white balance only when its mode has a text.
CameraSettings cam_vendor_settings(const VendorReadings& readings);
