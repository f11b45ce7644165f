#include "sensora/video/VideoDevice.h"

#include <cerrno>
#include <chrono>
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

// The requests of one reading, which stop being sent once the node has shown
// itself silent: a request timed out, or the reading has taken longer than
// CAM_VIDEO_READING_TIME_MS.
class Reading {
public:
    explicit Reading(int fd) : m_fd(fd), m_deadline(Clock::now() + std::chrono::milliseconds(CAM_VIDEO_READING_TIME_MS))
    {
    }

    bool silent() const { return m_silent; }

    // The request's result, or -1 without asking once the node is silent.
    int ask(unsigned long request, void* argument)
    {
        if (m_silent)
            return -1;
        const int result = query(m_fd, request, argument);
        const int error = errno;
        if ((result < 0 && error == ETIMEDOUT) || Clock::now() > m_deadline)
            m_silent = true;
        errno = error;
        return result;
    }

private:
    using Clock = std::chrono::steady_clock;
    int m_fd;
    Clock::time_point m_deadline;
    bool m_silent = false;
};

VideoControl read_control(Reading& reading, std::uint32_t id)
{
    VideoControl control;
    if (reading.silent()) {
        control.state = VideoControl::State::Unreadable; // not asked: nobody knows
        return control;
    }
    v4l2_queryctrl description;
    std::memset(&description, 0, sizeof description);
    description.id = id;
    if (reading.ask(VIDIOC_QUERYCTRL, &description) < 0) {
        // A question that timed out tells nothing of the control.
        if (errno == ETIMEDOUT)
            control.state = VideoControl::State::Unreadable;
        return control;
    }
    if ((description.flags & V4L2_CTRL_FLAG_DISABLED) != 0)
        return control;
    // An inactive control (one that another control overrides for now) still
    // holds its value.
    control.state = VideoControl::State::Unreadable;
    control.minimum = description.minimum;
    control.maximum = description.maximum;
    v4l2_control value;
    std::memset(&value, 0, sizeof value);
    value.id = id;
    if (reading.ask(VIDIOC_G_CTRL, &value) == 0) {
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
    Reading reading(fd);
    VideoReadings r;
    r.sharpness = read_control(reading, V4L2_CID_SHARPNESS);
    r.autoWhiteBalance = read_control(reading, V4L2_CID_AUTO_WHITE_BALANCE);
    r.whiteBalanceTemperature = read_control(reading, V4L2_CID_WHITE_BALANCE_TEMPERATURE);
    r.redBalance = read_control(reading, V4L2_CID_RED_BALANCE);
    r.blueBalance = read_control(reading, V4L2_CID_BLUE_BALANCE);
    r.gamma = read_control(reading, V4L2_CID_GAMMA);
    r.saturation = read_control(reading, V4L2_CID_SATURATION);
    r.brightness = read_control(reading, V4L2_CID_BRIGHTNESS);
    r.contrast = read_control(reading, V4L2_CID_CONTRAST);
    r.gain = read_control(reading, V4L2_CID_GAIN);
    r.autoGain = read_control(reading, V4L2_CID_AUTOGAIN);
    r.exposureAuto = read_control(reading, V4L2_CID_EXPOSURE_AUTO);
    r.exposureAbsolute = read_control(reading, V4L2_CID_EXPOSURE_ABSOLUTE);

    v4l2_streamparm parameters;
    std::memset(&parameters, 0, sizeof parameters);
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (reading.ask(VIDIOC_G_PARM, &parameters) == 0 && parameters.parm.capture.timeperframe.numerator != 0)
        r.frameInterval = VideoFrameInterval{parameters.parm.capture.timeperframe.numerator,
                                             parameters.parm.capture.timeperframe.denominator};
    return r;
}
