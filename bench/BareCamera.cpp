// The baseline of the camera figures: the least a program can do with the USB
// library for what the camera library's entries do. Loaded by the same client,
// in place of the camera library.
//   OnWebCam   finds the camera of the built-in ids, opens it, sends the same
//              control requests a reading sends, stops at the first time-out
//              and closes it: no selection, identification, diagnostics or
//              conversion.
//   OnScanUSB  walks the bus and reads each device's three strings.
#include "sensora/camera/Protocol.h"

#include <cerrno>
#include <string>
#include <usb.h>

#define BARE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Request {
    int requestType;
    int request;
    int selector;
    int length;
};

// What reading a ToUCam Pro sends: the sensor and LEDs on opening, the seven
// settings (the two-step ones as two), the LEDs on closing.
const Request kReading[] = {
    {CAM_REQTYPE_GET, CAM_REQ_GET_STATUS, CAM_SEL_SENSOR_TYPE_GEN3, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_SET, CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, CAM_LED_TIMES_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_PICTURE, CAM_SEL_CONTOUR_MODE, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_COLOUR, CAM_SEL_WB_MODE, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_PICTURE, CAM_SEL_GAMMA, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_COLOUR, CAM_SEL_SATURATION_GEN3, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_PICTURE, CAM_SEL_BRIGHTNESS, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_PICTURE, CAM_SEL_CONTRAST, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_PICTURE, CAM_SEL_GAIN_MODE, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_GET, CAM_REQ_GET_STATUS, CAM_SEL_CURRENT_GAIN, CAM_VALUE_LENGTH},
    {CAM_REQTYPE_SET, CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, CAM_LED_TIMES_LENGTH},
};

struct usb_device* findDevice(unsigned short vendor, unsigned short product)
{
    usb_init();
    usb_find_busses();
    usb_find_devices();
    for (struct usb_bus* bus = usb_get_busses(); bus; bus = bus->next)
        for (struct usb_device* device = bus->devices; device; device = device->next)
            if (device->descriptor.idVendor == vendor && device->descriptor.idProduct == product)
                return device;
    return nullptr;
}

} // namespace

BARE_EXPORT int OnWebCam(void*)
{
    struct usb_device* device = findDevice(0x0471, 0x0311);
    usb_dev_handle* handle = device ? usb_open(device) : nullptr;
    if (!handle)
        return -1;
    char data[8] = {};
    for (const Request& r : kReading) {
        if (usb_control_msg(handle, r.requestType, r.request, r.selector, 0, data, r.length, CAM_CONTROL_TIMEOUT_MS) ==
            -ETIMEDOUT)
            break;
    }
    usb_close(handle);
    return 0;
}

BARE_EXPORT void OnScanUSB(void*)
{
    usb_init();
    usb_find_busses();
    usb_find_devices();
    std::string report;
    char text[256];
    for (struct usb_bus* bus = usb_get_busses(); bus; bus = bus->next) {
        for (struct usb_device* device = bus->devices; device; device = device->next) {
            report += std::string(bus->dirname) + "/" + device->filename + "\n";
            usb_dev_handle* handle = usb_open(device);
            if (!handle)
                continue;
            for (int index :
                 {device->descriptor.iManufacturer, device->descriptor.iProduct, device->descriptor.iSerialNumber})
                if (index != 0 && usb_get_string_simple(handle, index, text, sizeof text) > 0)
                    report += std::string(text) + "\n";
            usb_close(handle);
        }
    }
}
