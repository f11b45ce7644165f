// Choosing the camera to open.
#pragma once

#include "formats/WebcamList.h"
#include "platform/core/String.h"

struct CameraIds {
    unsigned int vendor = 0;
    unsigned int product = 0;
};

// Scans "vendor,product" as the webcam list does (ScanHexIdPair); true, and
// ids assigned, only when both ids scan.
bool cam_scan_ids(const char* text, CameraIds& ids);

// The camera to open: the default record of the webcam list; when the list
// cannot be opened or its default gives no pair of ids, the environment
// variable WCT_DEVICE; when that is not set or gives no pair, the built-in ids.
CameraIds cam_choose_ids(const char* listPath = kWebcamIdListFile);
