// Finding, identifying, opening and closing a camera.
#pragma once

#include "sensora/camera/CameraHandle.h"

// Size of the caller's buffer for an identification text.
inline constexpr int CAM_IDENTIFY_TEXT_SIZE = 256;

// Looks the ids up in the table of known webcams: gives the model code (-1 when
// unknown) and copies the text, which ends with a line end, into text.
void cam_identify(unsigned short vendor, unsigned short product, int* model, char* text);

// Name of a sensor code from cam_get_sensor_type; none for -1.
const char* cam_sensor_name(int code);

// Control interface for a model code; interface when the model has none of its own.
int cam_control_interface(int model, int interface);

// Opens the last device on the bus with these ids, identifies it and lights its
// LED. Returns 0, or -1 when no such device could be opened.
int cam_open(cam_handle* cam, unsigned short vendor, unsigned short product);

// Puts the LED out and releases the device.
void cam_close(cam_handle* cam);

// usb_open, but none for a device that cannot actually be opened.
usb_dev_handle* cam_usb_open(struct usb_device* device);
