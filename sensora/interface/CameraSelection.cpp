/*
 * Picks the vendor and product ids of the camera to open from three sources in turn: the webcam
 * list's default record, then the WCT_DEVICE variable, then the built-in ids.
 */
#include "sensora/interface/CameraSelection.h"

#include "sensora/camera/CameraHandle.h"

#include <cstdlib>
#include <vector>

bool cam_scan_ids(const char* text, CameraIds& ids)
{
    unsigned int vendor = 0;
    unsigned int product = 0;
    if (ScanHexIdPair(text, vendor, product) != 2)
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
        // A negative index means the list has no default record, so the entry is read only once
        // the index is known to be in range.
        if (index >= 0 && ScanWebcamIds(entries[size_t(index)], vendor, product) == 2) {
            ids.vendor = vendor;
            ids.product = product;
            return ids;
        }
    }

    const char* environment = std::getenv("WCT_DEVICE");
    if (environment != nullptr && cam_scan_ids(environment, ids))
        return ids;
    // The result is not checked: when this scan fails, ids keeps 0 for both members.
    cam_scan_ids(cam_builtin_ids, ids);
    return ids;
}
