// The text report of every device on the USB bus.
#pragma once

#include "sensora/camera/CameraHandle.h"

// The report with "\n" line ends, in a buffer that the caller releases with
// free; none for a refused handle or when memory runs out. The buffer grows with
// the report, so nothing is ever cut off.
char* cam_scan_report(cam_handle* cam);
