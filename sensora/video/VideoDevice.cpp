#include "sensora/video/VideoDevice.h"

#include <cerrno>
#include <cstring>
#include <linux/videodev2.h>
#include <sys/ioctl.h>

namespace {

int query(int fd, unsigned long request, void* argument)
{
    int result = 0;
    do
        result = ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

VideoControl read_control(int fd, std::uint32_t id)
{
    v4l2_queryctrl description;
    std::memset(&description, 0, sizeof description);
    description.id = id;
    VideoControl control;
    if (query(fd, VIDIOC_QUERYCTRL, &description) < 0 || (description.flags & V4L2_CTRL_FLAG_DISABLED) != 0)
        return control;
    // An inactive control (one that another control overrides for now) still
    // holds its value.
    control.state = VideoControl::State::Unreadable;
    control.minimum = description.minimum;
    control.maximum = description.maximum;
    v4l2_control value;
    std::memset(&value, 0, sizeof value);
    value.id = id;
    if (query(fd, VIDIOC_G_CTRL, &value) == 0) {
        control.state = VideoControl::State::Read;
        control.value = value.value;
    }
    return control;
}

} // namespace

bool cam_video_captures(int fd, std::string* driver)
{
    v4l2_capability capability;
    std::memset(&capability, 0, sizeof capability);
    if (query(fd, VIDIOC_QUERYCAP, &capability) < 0)
        return false;
    if (driver != nullptr)
        driver->assign(reinterpret_cast<const char*>(capability.driver),
                       strnlen(reinterpret_cast<const char*>(capability.driver), sizeof capability.driver));
    // capabilities speaks for the whole device; device_caps, when given, for
    // this node alone.
    const std::uint32_t caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capability.device_caps : capability.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

VideoReadings cam_video_read(int fd)
{
    VideoReadings r;
    r.sharpness = read_control(fd, V4L2_CID_SHARPNESS);
    r.autoWhiteBalance = read_control(fd, V4L2_CID_AUTO_WHITE_BALANCE);
    r.whiteBalanceTemperature = read_control(fd, V4L2_CID_WHITE_BALANCE_TEMPERATURE);
    r.redBalance = read_control(fd, V4L2_CID_RED_BALANCE);
    r.blueBalance = read_control(fd, V4L2_CID_BLUE_BALANCE);
    r.gamma = read_control(fd, V4L2_CID_GAMMA);
    r.saturation = read_control(fd, V4L2_CID_SATURATION);
    r.brightness = read_control(fd, V4L2_CID_BRIGHTNESS);
    r.contrast = read_control(fd, V4L2_CID_CONTRAST);
    r.gain = read_control(fd, V4L2_CID_GAIN);
    r.autoGain = read_control(fd, V4L2_CID_AUTOGAIN);
    r.exposureAuto = read_control(fd, V4L2_CID_EXPOSURE_AUTO);
    r.exposureAbsolute = read_control(fd, V4L2_CID_EXPOSURE_ABSOLUTE);

    v4l2_streamparm parameters;
    std::memset(&parameters, 0, sizeof parameters);
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (query(fd, VIDIOC_G_PARM, &parameters) == 0 && parameters.parm.capture.timeperframe.numerator != 0)
        r.frameInterval = VideoFrameInterval{parameters.parm.capture.timeperframe.numerator,
                                             parameters.parm.capture.timeperframe.denominator};
    return r;
}
