/*
 * Opens a camera by its vendor and product ids on a handle made by cam_create, identifies it and
 * readies it for control requests, and closes it again. cam_open first drops any device the handle
 * still holds, keeps the last match of the bus walk, then sets the model and control interface
 * before any request is sent. cam_close puts the LED out while the device is still open, then
 * releases it.
 */
#include "sensora/camera/Connection.h"

#include "sensora/camera/ControlRequests.h"
#include "sensora/camera/Identification.h"
#include "sensora/camera/UsbBus.h"

#include <cstdio>
#include <cstring>
#include <usb.h>

namespace {

// Does nothing when no device is open, so running it twice is harmless.
void release_device(cam_handle* cam)
{
    if (cam->dev_handle == nullptr)
        return;
    usb_release_interface(cam->dev_handle, 0);
    usb_close(cam->dev_handle);
    // Clearing the pointer makes a later release a no-op, and makes every control request fail
    // with -1 until a device is opened again.
    cam->dev_handle = nullptr;
}

} // namespace

int cam_open(cam_handle* cam, unsigned short vendorId, unsigned short productId)
{
    if (!cam_is_valid(cam))
        return -1;
    cam_usb_start(cam);
    // A handle reopened without cam_close starts with no device, so the check after the walk sees
    // only what this walk opened.
    release_device(cam);

    cam_usb_for_each_device([cam, vendorId, productId](struct usb_bus* bus, struct usb_device* device) {
        if (device->descriptor.idVendor != vendorId || device->descriptor.idProduct != productId)
            return;
        std::fprintf(stderr, "%s/%s     %04X/%04X\n", bus->dirname, device->filename, device->descriptor.idVendor,
                     device->descriptor.idProduct);
        // The last matching device is the one kept; one found earlier is
        // closed again so that it stays free for other programs.
        if (cam->dev_handle != nullptr)
            usb_close(cam->dev_handle);
        cam->device = device;
        cam->dev_handle = cam_usb_open(device);
    });
    if (cam->dev_handle == nullptr) {
        std::fprintf(stderr, "  Couldn't retrieve usb device\n");
        return -1;
    }
    cam->lost_error = 0; // a newly opened camera has not been found silent yet

    const struct usb_device_descriptor& descriptor = cam->device->descriptor;
    int model = CAM_MODEL_UNKNOWN;
    char text[CAM_IDENTIFY_TEXT_SIZE];
    cam_identify(descriptor.idVendor, descriptor.idProduct, &model, text);
    std::fprintf(stderr, "%s\n", text);

    if (descriptor.iSerialNumber != 0) {
        // The buffer is zeroed and at most 29 of its 30 bytes are asked for, so the serial text
        // always ends with a NUL.
        char serial[30];
        std::memset(serial, 0, sizeof serial);
        if (usb_get_string_simple(cam->dev_handle, descriptor.iSerialNumber, serial, 29) > 0)
            std::fprintf(stderr, "- Serial Number: %s\n", serial);
        else
            std::fprintf(stderr, "- Unable to fetch serial number string\n");
    }
    if (descriptor.bNumConfigurations > 1)
        std::fprintf(stderr, "Warning: more than 1 configuration available.\n");

    cam->model = model;
    // The model and interface are set before the sensor and LED requests because both are sent
    // with this interface as their index. A model missing from the switch keeps the handle's
    // interface, which is 0 in a handle fresh from cam_create.
    cam->ctrl_interface = cam_control_interface(model, cam->ctrl_interface);

    // The second generation gives -1, which cam_sensor_name turns into no name, so nothing is
    // printed. Any other failure code prints as an unknown sensor.
    const int sensor = cam_get_sensor_type(cam);
    if (const char* name = cam_sensor_name(sensor))
        std::fprintf(stderr, "This camera is equipped with a %s (%d).\n", name, sensor);

    // 100 ms on and 0 off become the bytes 1 and 0. Models below the third generation send nothing
    // and count as success.
    if (cam_set_leds(cam, cam_led_on_ms, cam_led_off_ms) < 0)
        std::fprintf(stderr, "Failed to set LED on/off time.\n");
    return 0;
}

void cam_close(cam_handle* cam)
{
    if (!cam_is_valid(cam))
        return;
    // The LED must be put out before release_device, since the request needs the open device.
    if (cam_set_leds(cam, 0, 0) < 0)
        std::fprintf(stderr, "Failed to set LED on/off time..\n");
    release_device(cam);
    cam->usb_ready = 0;
}
