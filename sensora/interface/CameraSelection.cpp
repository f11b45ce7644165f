#include "sensora/interface/CameraSelection.h"

#include "sensora/camera/CameraHandle.h"
#include "sensora/camera/Protocol.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

bool cam_scan_ids(const char* text, CameraIds& ids)
{
    unsigned int vendor = 0;
    unsigned int product = 0;
    if (std::sscanf(text, "%x,%x", &vendor, &product) != 2)
        return false;
    ids.vendor = vendor;
    ids.product = product;
    return true;
}

CameraIds cam_choose_ids(const char* listPath)
{
    CameraIds ids;
    std::vector<WebcamEntry> entries;
    if (ReadWebcamList(entries, listPath)) {
        const int index = FindDefaultWebcam(entries);
        unsigned int vendor = 0;
        unsigned int product = 0;
        if (index >= 0 && ScanWebcamIds(entries[size_t(index)], vendor, product) == 2) {
            ids.vendor = vendor;
            ids.product = product;
            return ids;
        }
    }

    const char* environment = std::getenv("WCT_DEVICE");
    if (environment != nullptr && cam_scan_ids(environment, ids))
        return ids;
    cam_scan_ids(cam_builtin_ids, ids);
    return ids;
}

int cam_percent(int value)
{
    // value / 655.36 truncated toward zero, in exact integer arithmetic: the
    // floating-point quotient of 32768 by 655.36 can fall just short of 50.
    return int(static_cast<long long>(value) * 100 / 65536);
}

bool cam_white_balance_text(int mode, int redGain, int blueGain, CString& text)
{
    switch (mode) {
    case -1: text = ""; return true;
    case CAM_WB_INDOOR: text = "Int\xE9rieur"; return true;
    case CAM_WB_OUTDOOR: text = "Ext\xE9rieur"; return true;
    case CAM_WB_FLUORESCENT: text = "FL"; return true;
    case CAM_WB_MANUAL: text.Format("Manuel (R:%d%%,B:%d%%)", cam_percent(redGain), cam_percent(blueGain)); return true;
    case CAM_WB_AUTOMATIC: text = "Automatique"; return true;
    default: return false;
    }
}
