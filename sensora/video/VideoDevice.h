// Asking an open video node (V4L2) what it is and how its camera is set. Only
// questions: no control, format or frame interval is ever set, no buffer
// requested and no streaming started.
#pragma once

#include "sensora/video/VideoSettings.h"

#include <string>

// True when the node captures video (VIDIOC_QUERYCAP); driver gets the driver
// name the node gives.
bool cam_video_captures(int fd, std::string* driver);

// The controls and the capture's frame interval.
VideoReadings cam_video_read(int fd);
