// The camera library never writes the marks by which the program tells an
// unread capture setting (common/UnreadSetting.h): no conversion, of the older
// family's readings or of a video node's, gives INT_MIN or a text with a
// control character, whatever the camera answers.

#include "common/UnreadSetting.h"
#include "sensora/settings/VendorSettings.h"
#include "sensora/video/VideoSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <linux/videodev2.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A text the program could take for its mark: any control character at all.
testing::AssertionResult writableText(std::string_view text)
{
    if (text == kUnreadText)
        return testing::AssertionFailure() << "the unread mark itself";
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return testing::AssertionFailure()
                   << testing::PrintToString(std::string(text)) << " holds a control character";
    return testing::AssertionSuccess();
}

testing::AssertionResult writableNumber(int value)
{
    if (value == kUnreadNumber)
        return testing::AssertionFailure() << "the unread mark " << value;
    return testing::AssertionSuccess();
}

// The edges of an int and a few values between them.
const std::int32_t kEdges[] = {INT32_MIN, INT32_MIN + 1, -65536, -1, 0, 1, 65536, INT32_MAX - 1, INT32_MAX};

} // namespace

TEST(UnreadMarks, OlderFamilyPercentNeverGivesTheMark)
{
    // Every reading goes through cam_percent, whatever the request returned
    // (an error code included): the whole int range, edges and a stride.
    for (const std::int32_t value : kEdges)
        EXPECT_TRUE(writableNumber(cam_percent(value))) << value;
    for (long long value = INT_MIN; value <= INT_MAX; value += 65521)
        ASSERT_TRUE(writableNumber(cam_percent(int(value)))) << value;
}

TEST(UnreadMarks, OlderFamilyWhiteBalanceTextsHoldNoControlCharacter)
{
    for (int mode = -300; mode <= 300; ++mode)
        for (const std::int32_t red : kEdges)
            for (const std::int32_t blue : kEdges) {
                CString text = "kept";
                if (cam_white_balance_text(mode, red, blue, text)) {
                    ASSERT_TRUE(writableText(text.view())) << mode << " " << red << " " << blue;
                }
            }
}

namespace {

VideoControl Read(std::int32_t minimum, std::int32_t maximum, std::int32_t value)
{
    return VideoControl{VideoControl::State::Read, minimum, maximum, value};
}

// Controls at every edge: missing, unreadable, and read with each combination
// of edge minimum, maximum and value (empty and reversed ranges included).
std::vector<VideoControl> edgeControls()
{
    std::vector<VideoControl> controls{VideoControl{VideoControl::State::Missing},
                                       VideoControl{VideoControl::State::Unreadable}};
    for (const std::int32_t minimum : kEdges)
        for (const std::int32_t maximum : kEdges)
            for (const std::int32_t value : kEdges)
                controls.push_back(Read(minimum, maximum, value));
    return controls;
}

// The switches (automatic gain, white balance, exposure) in each state they
// can be found in.
std::vector<VideoControl> switchControls()
{
    std::vector<VideoControl> controls{VideoControl{VideoControl::State::Missing},
                                       VideoControl{VideoControl::State::Unreadable}};
    for (const std::int32_t value :
         {INT32_MIN, -1, int(V4L2_EXPOSURE_AUTO), int(V4L2_EXPOSURE_MANUAL), int(V4L2_EXPOSURE_SHUTTER_PRIORITY),
          int(V4L2_EXPOSURE_APERTURE_PRIORITY), INT32_MAX})
        controls.push_back(Read(0, 3, value));
    return controls;
}

testing::AssertionResult writable(const CameraSettings& s)
{
    for (const std::optional<int>& number :
         {s.sharpness, s.gamma, s.saturation, s.brightness, s.contrast, s.gain, s.framesPerSecond})
        if (number && !writableNumber(*number))
            return writableNumber(*number);
    for (const std::optional<std::string>& text : {s.whiteBalance, s.shutterSpeed})
        if (text && !writableText(*text))
            return writableText(*text);
    return testing::AssertionSuccess();
}

} // namespace

TEST(UnreadMarks, VideoNodeSettingsNeverGiveTheMarks)
{
    const std::optional<VideoFrameInterval> intervals[] = {
        std::nullopt,
        VideoFrameInterval{0, 0},
        VideoFrameInterval{0, UINT32_MAX},
        VideoFrameInterval{1, 0},
        VideoFrameInterval{1, 30},
        VideoFrameInterval{1, UINT32_MAX},
        VideoFrameInterval{UINT32_MAX, 1},
        VideoFrameInterval{UINT32_MAX, UINT32_MAX},
    };
    const std::vector<VideoControl> switches = switchControls();
    int settingsSeen = 0;
    for (const VideoControl& control : edgeControls())
        for (const VideoControl& automatic : switches)
            for (const std::optional<VideoFrameInterval>& interval : intervals) {
                VideoReadings r;
                r.brightness = r.contrast = r.gamma = r.saturation = r.sharpness = r.gain = control;
                r.whiteBalanceTemperature = r.redBalance = r.blueBalance = r.exposureAbsolute = control;
                r.autoGain = r.autoWhiteBalance = r.exposureAuto = automatic;
                r.frameInterval = interval;
                const CameraSettings settings = cam_video_settings(r);
                ASSERT_TRUE(writable(settings)) << control.minimum << " " << control.maximum << " " << control.value
                                                << " switch " << automatic.value;
                settingsSeen += settings.gain.has_value() + settings.whiteBalance.has_value() +
                                settings.shutterSpeed.has_value() + settings.framesPerSecond.has_value();
            }
    // The settings were written at all, not only left out.
    EXPECT_GT(settingsSeen, 0);
}
