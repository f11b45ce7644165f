// The camera handle that every operation of the camera library works through,
// and the library's fixed settings.
#pragma once

#include <cstdint>

struct usb_dev_handle;
struct usb_device;

inline constexpr std::uint32_t CAM_MAGIC = 0x07628A42;

struct cam_handle {
    std::uint32_t magic;         // CAM_MAGIC in every live handle
    usb_dev_handle* dev_handle;  // the opened camera, or none
    struct usb_device* device;   // the matched camera's record, or none
    std::int32_t model;          // model code from the identification table, -1 when unknown
    std::int32_t usb_ready;      // 1 once the USB library was initialised through this handle
    std::int32_t ctrl_interface; // sent as the index of every control request
    // The failure of the transfer that found the camera silent (timed out) or
    // gone, 0 while it answers: every later request of the same call fails the
    // same way without waiting for the camera again.
    std::int32_t lost_error;
};

// Fixed settings of the library: the LED blinks while a camera is read. (The
// camera's power is never switched and the USB library's debug output stays
// off.)
inline constexpr int cam_led_on_ms = 100;
inline constexpr int cam_led_off_ms = 0;

// Ids looked for when neither the webcam list nor WCT_DEVICE names a camera.
inline constexpr const char* cam_builtin_ids = "0x0471,0x0311";

// A new handle: every field zero except the magic value.
cam_handle* cam_create();
// Releases a handle made by cam_create (close it first).
void cam_free(cam_handle* cam);

// True for a handle that is not none and carries the magic value.
bool cam_is_valid(const cam_handle* cam);
