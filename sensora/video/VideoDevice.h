// Asking an open video node (V4L2) what it is and how its camera is set. Only
// questions: no control, format or frame interval is ever set, no buffer
// requested and no streaming started.
#pragma once

#include "sensora/video/VideoSettings.h"

#include <string>

// True when the node captures video (VIDIOC_QUERYCAP); driver gets the driver
// name the node gives.
bool cam_video_captures(int fd, std::string* driver);

// How long a reading through a video node may go on asking. The driver decides
// how long one request waits; once the reading has taken longer than this, or
// one request has timed out (ETIMEDOUT), nothing more is asked, so a silent
// node holds the form for at least one slow request plus this time at most.
inline constexpr int CAM_VIDEO_READING_TIME_MS = 1000;

// The controls and the capture's frame interval. A control that was not asked
// is Unreadable (present or not, nobody knows); a frame interval that was not
// asked is none.
VideoReadings cam_video_read(int fd);
