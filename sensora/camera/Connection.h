// Finding, opening and closing a camera.
#pragma once

#include "sensora/camera/CameraHandle.h"

// Opens the last device on the bus with these ids, identifies it and lights its
// LED. Returns 0, or -1 when no such device could be opened.
int cam_open(cam_handle* cam, unsigned short vendor, unsigned short product);

// Puts the LED out and releases the device.
void cam_close(cam_handle* cam);
