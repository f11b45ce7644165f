// The camera's vendor control requests. Each reading returns its value or a
// negative failure code (the USB library's, passed on unchanged; -1 for the
// library's own refusals). Which requests a camera understands depends on the
// generation of its model code (sensora/camera/Protocol.h).
#pragma once

#include "sensora/camera/CameraHandle.h"
#include "sensora/camera/Protocol.h"

enum cam_power_mode { CAM_POWER_FULL, CAM_POWER_SAVE };

int cam_get_brightness(cam_handle* cam);
int cam_get_contrast(cam_handle* cam);
int cam_get_gamma(cam_handle* cam);
int cam_get_saturation(cam_handle* cam);
// Fixed gain: preset byte (at most 63) x 1024; automatic gain: -(48 + 409 x
// current byte, at most 159). Returns 0 or the failure.
int cam_get_gain(cam_handle* cam, int* gain);
// -1 for automatic contour, else preset byte x 1024. Returns 0 or the failure.
int cam_get_sharpness(cam_handle* cam, int* sharpness);
int cam_get_wb_mode(cam_handle* cam);
int cam_get_red_gain(cam_handle* cam);
int cam_get_blue_gain(cam_handle* cam);
int cam_get_sensor_type(cam_handle* cam);
int cam_set_power(cam_handle* cam, cam_power_mode mode);
int cam_set_leds(cam_handle* cam, int on_ms, int off_ms);

// The data byte of the LED request for one time in milliseconds.
unsigned char cam_led_time_byte(int ms);
