// The baseline of the camera figures: the least a program can do with the USB
// library for what the camera library's entries do. Loaded by the same client,
// in place of the camera library.
//   OnWebCam   finds the camera of the built-in ids, opens it, sends the same
//              control requests a reading sends, stops at the first time-out
//              and closes it: no selection, identification, diagnostics or
//              conversion.
//              With WCT_DEVICE set (the UVC figure), it opens /dev/video0
//              instead and asks it the V4L2 questions a reading asks: no
//              lookup of the node, no conversion.
//   OnScanUSB  walks the bus and reads each device's three strings.
#include "sensora/camera/Protocol.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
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

// The controls a reading through a video node asks for.
const unsigned int kVideoControls[] = {
    V4L2_CID_SHARPNESS,
    V4L2_CID_AUTO_WHITE_BALANCE,
    V4L2_CID_WHITE_BALANCE_TEMPERATURE,
    V4L2_CID_RED_BALANCE,
    V4L2_CID_BLUE_BALANCE,
    V4L2_CID_GAMMA,
    V4L2_CID_SATURATION,
    V4L2_CID_BRIGHTNESS,
    V4L2_CID_CONTRAST,
    V4L2_CID_GAIN,
    V4L2_CID_AUTOGAIN,
    V4L2_CID_EXPOSURE_AUTO,
    V4L2_CID_EXPOSURE_ABSOLUTE,
};

int readVideoNode(const char* path)
{
    const int fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    v4l2_capability capability = {};
    ioctl(fd, VIDIOC_QUERYCAP, &capability);
    for (unsigned int id : kVideoControls) {
        v4l2_queryctrl query = {};
        query.id = id;
        if (ioctl(fd, VIDIOC_QUERYCTRL, &query) == 0) {
            v4l2_control control = {};
            control.id = id;
            ioctl(fd, VIDIOC_G_CTRL, &control);
        }
    }
    v4l2_streamparm parameters = {};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    ioctl(fd, VIDIOC_G_PARM, &parameters);
    close(fd);
    return 0;
}

} // namespace

BARE_EXPORT int OnWebCam(void*)
{
    if (std::getenv("WCT_DEVICE") != nullptr)
        return readVideoNode("/dev/video0");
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
