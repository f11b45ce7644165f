// The text report of every device on the USB bus.
#pragma once

#include "sensora/camera/CameraHandle.h"

#include <optional>
#include <string>

// The report with "\n" line ends; none for a refused handle or when memory runs
// out. The text grows with the report, so nothing is ever cut off.
std::optional<std::string> cam_scan_report(cam_handle* cam);
