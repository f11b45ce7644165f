/*
 * Turns the raw VideoControl readings into the values the form shows: percentages of each
 * control's range, a gain signed by its automatic mode, and white-balance, shutter-speed and
 * frame-rate text. cam_video_settings fills each CameraSettings field from its helper. A field
 * whose control was missing or unreadable stays empty, so the form can keep what it had.
 */
#include "sensora/video/VideoSettings.h"

#include "common/WhiteBalance.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <linux/videodev2.h>

namespace {

int to_int(long long value) { return int(std::clamp<long long>(value, -INT_MAX, INT_MAX)); }

std::string formatted(const char* format, long long value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

int cam_video_percent(const VideoControl& control)
{
    // Widened before subtracting because an int32 span can exceed int, e.g. INT32_MAX - INT32_MIN
    // = 4294967295.
    const long long range = static_cast<long long>(control.maximum) - control.minimum;
    if (range <= 0)
        return 0;
    // Example: minimum 0, maximum 255, value 128 gives 12800 / 255 = 50, truncated from 50.19.
    return to_int(100 * (static_cast<long long>(control.value) - control.minimum) / range);
}

std::optional<int> cam_video_setting(const VideoControl& control)
{
    if (!control.read())
        return std::nullopt;
    return cam_video_percent(control);
}

std::optional<int> cam_video_gain(const VideoControl& gain, const VideoControl& autoGain)
{
    if (!gain.read() || (autoGain.present() && !autoGain.read()))
        return std::nullopt;
    const int percent = cam_video_percent(gain);
    // autoGain.read() is false for a missing control, so a camera without automatic gain always
    // gives a positive percent; with it on, 62 becomes -62.
    return autoGain.read() && autoGain.value != 0 ? -percent : percent;
}

std::optional<std::string> cam_video_white_balance(const VideoControl& automatic, const VideoControl& temperature,
                                                   const VideoControl& red, const VideoControl& blue)
{
    // The automatic control wins over everything else: while it is on, any temperature or red/blue
    // gains are ignored.
    if (automatic.present()) {
        if (!automatic.read())
            return std::nullopt; // automatic or not, nobody knows
        if (automatic.value != 0)
            return kWhiteBalanceAutomatic;
    }
    // The temperature is preferred to the red and blue gains when both can be read.
    if (temperature.read())
        return formatted(kWhiteBalanceManualKelvin, temperature.value);
    if (red.read() && blue.read()) {
        char text[64];
        std::snprintf(text, sizeof text, kWhiteBalanceManualGains, cam_video_percent(red), cam_video_percent(blue));
        return text;
    }
    return std::nullopt;
}

std::optional<std::string> cam_video_shutter_speed(const VideoControl& exposureAuto,
                                                   const VideoControl& exposureAbsolute)
{
    if (exposureAuto.present()) {
        // Whether the camera chooses its exposure time is unknown: the
        // absolute time need not be the one in use.
        if (!exposureAuto.read())
            return std::nullopt;
        // Manual and shutter-priority modes fall through to the absolute time, which is then the
        // one in use.
        if (exposureAuto.value == V4L2_EXPOSURE_AUTO || exposureAuto.value == V4L2_EXPOSURE_APERTURE_PRIORITY)
            return "Auto";
    }
    if (!exposureAbsolute.read() || exposureAbsolute.value <= 0)
        return std::nullopt;
    const long long e = exposureAbsolute.value; // 100 us units: 10000 make a second
    // Below a second, rounded half up: e = 400 gives (10000 + 200) / 400 = 25, "1/25"; e = 166
    // gives 10083 / 166 = 60, "1/60".
    if (e < 10000)
        return formatted("1/%lld", (10000 + e / 2) / e);
    // Whole seconds, half up: e = 25000 gives 30000 / 10000 = 3, "3 s".
    return formatted("%lld s", (e + 5000) / 10000);
}

std::optional<int> cam_video_frames_per_second(const VideoFrameInterval& interval)
{
    if (interval.numerator == 0)
        return std::nullopt;
    const unsigned long long numerator = interval.numerator;
    // denominator / numerator rounded half up, doubled in 64 bits so that 2 x a uint32 cannot
    // overflow: 1/30 gives 61 / 2 = 30; 1001/30000 gives 61001 / 2002 = 30.
    const unsigned long long rounded = (2ULL * interval.denominator + numerator) / (2 * numerator);
    // A numerator of 1 with a denominator above INT_MAX would otherwise not fit an int.
    return int(std::min<unsigned long long>(rounded, INT_MAX));
}

CameraSettings cam_video_settings(const VideoReadings& r)
{
    CameraSettings settings;
    settings.sharpness = cam_video_setting(r.sharpness);
    settings.whiteBalance =
        cam_video_white_balance(r.autoWhiteBalance, r.whiteBalanceTemperature, r.redBalance, r.blueBalance);
    settings.gamma = cam_video_setting(r.gamma);
    settings.saturation = cam_video_setting(r.saturation);
    settings.brightness = cam_video_setting(r.brightness);
    settings.contrast = cam_video_setting(r.contrast);
    settings.gain = cam_video_gain(r.gain, r.autoGain);
    settings.shutterSpeed = cam_video_shutter_speed(r.exposureAuto, r.exposureAbsolute);
    // Without a frame interval, framesPerSecond keeps its default.
    if (r.frameInterval)
        settings.framesPerSecond = cam_video_frames_per_second(*r.frameInterval);
    return settings;
}
