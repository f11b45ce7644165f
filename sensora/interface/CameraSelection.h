// Choosing the camera to open, and turning its readings into form values.
#pragma once

#include "formats/WebcamList.h"
#include "platform/core/String.h"

struct CameraIds {
    unsigned int vendor = 0;
    unsigned int product = 0;
};

// Scans "vendor,product" with "%x,%x"; true only when both ids scan.
bool cam_scan_ids(const char* text, CameraIds& ids);

// The camera to open: the default record of the webcam list; when the list
// cannot be opened or its default gives no pair of ids, the environment
// variable WCT_DEVICE; when that is not set or gives no pair, the built-in ids.
CameraIds cam_choose_ids(const char* listPath = kWebcamIdListFile);

// A setting value on the scale where 65536 is 100 %, as a percentage truncated
// toward zero.
int cam_percent(int value);

// The white balance text for a mode read from the camera (red and blue gains
// are used in manual mode only). False when the mode has no text, so the form's
// text stays as it was.
bool cam_white_balance_text(int mode, int redGain, int blueGain, CString& text);
