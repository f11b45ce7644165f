// The form's values of a camera read through the kernel's video interface
// (V4L2). Plain arithmetic on what the camera gave: nothing here touches a
// device. The vendor requests' conversions (settings/VendorSettings.h) give the
// same CameraSettings.
#pragma once

#include "sensora/settings/CameraSettings.h"

#include <cstdint>
#include <optional>
#include <string>

// One control as the camera gave it.
struct VideoControl {
    enum class State {
        Missing,    // the camera has no such control, or it is disabled
        Unreadable, // it has it, but reading its value failed; or the camera fell silent before it was asked
        Read,
    };
    State state = State::Missing;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0; // when Read

    bool present() const { return state != State::Missing; }
    bool read() const { return state == State::Read; }
};

// The frame interval of the capture: seconds per frame as a fraction.
struct VideoFrameInterval {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 0;
};

// Everything the library asks such a camera for.
struct VideoReadings {
    VideoControl brightness;
    VideoControl contrast;
    VideoControl gamma;
    VideoControl saturation;
    VideoControl sharpness;
    VideoControl gain;
    VideoControl autoGain;
    VideoControl autoWhiteBalance;
    VideoControl whiteBalanceTemperature; // kelvin
    VideoControl redBalance;
    VideoControl blueBalance;
    VideoControl exposureAuto;     // a menu: enum v4l2_exposure_auto_type
    VideoControl exposureAbsolute; // units of 100 microseconds
    std::optional<VideoFrameInterval> frameInterval;
};

// 100 x (value - minimum) / (maximum - minimum) in 64-bit arithmetic, truncated
// toward zero; 0 when the range is empty. Kept within -INT_MAX..INT_MAX, so
// that its negation is an int too.
int cam_video_percent(const VideoControl& control);

// The percent of a control that was read; none otherwise.
std::optional<int> cam_video_setting(const VideoControl& control);

// The gain's percent, negative while the camera sets its gain itself; none when
// the gain, or an automatic gain control the camera has, could not be read.
std::optional<int> cam_video_gain(const VideoControl& gain, const VideoControl& autoGain);

// "Automatique", "Manuel (6500 K)" or "Manuel (R:40%,B:60%)"; none when the
// camera tells none of them, or has an automatic control that could not be read.
std::optional<std::string> cam_video_white_balance(const VideoControl& automatic, const VideoControl& temperature,
                                                   const VideoControl& red, const VideoControl& blue);

// "Auto" for automatic exposure times, "1/25" below a second, "2 s" from one
// second on; none when there is no exposure time to tell.
std::optional<std::string> cam_video_shutter_speed(const VideoControl& exposureAuto,
                                                   const VideoControl& exposureAbsolute);

// Frames per second of a frame interval, halves rounding up; none for a zero
// numerator.
std::optional<int> cam_video_frames_per_second(const VideoFrameInterval& interval);

CameraSettings cam_video_settings(const VideoReadings& readings);
