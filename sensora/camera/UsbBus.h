// The USB library's start-up and the walk over the devices it lists, shared by
// opening a camera and by the bus report.
#pragma once

#include "sensora/camera/CameraHandle.h"

#include <functional>

struct usb_bus;

// Starts the USB library through the handle, unless it was started since the
// handle's last cam_close; a fresh start forgets the handle's device.
void cam_usb_start(cam_handle* cam);

// Has the USB library list the busses and their devices anew and calls visit
// for every device, bus by bus, each in the USB library's order.
void cam_usb_for_each_device(const std::function<void(struct usb_bus*, struct usb_device*)>& visit);

// usb_open, but none for a device that cannot actually be opened.
usb_dev_handle* cam_usb_open(struct usb_device* device);
