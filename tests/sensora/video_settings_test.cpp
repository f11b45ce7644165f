// The arithmetic that turns a V4L2 camera's readings into form values, at the
// edges of its integer types.

#include "sensora/video/VideoSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <linux/videodev2.h>

namespace {

// Checks how the V4L2 conversions turn readings into form values at the edges of their integer
// types. Read builds a control in the Read state with the given range and value. Each
// parameterised suite feeds such controls, or frame intervals, to one conversion and compares the
// result with the value written in its case.
VideoControl Read(std::int32_t minimum, std::int32_t maximum, std::int32_t value)
{
    return VideoControl{VideoControl::State::Read, minimum, maximum, value};
}

// One control reading and the percent expected for it, for example 128 in 0..255 giving 50 (12800
// / 255 truncated).
struct PercentCase {
    std::int32_t minimum, maximum, value;
    int percent;
};

class VideoPercent : public testing::TestWithParam<PercentCase> {};

TEST_P(VideoPercent, OfTheControlsOwnRange)
{
    const PercentCase& c = GetParam();
    EXPECT_EQ(cam_video_percent(Read(c.minimum, c.maximum, c.value)), c.percent);
}

// -1 in 0..3 gives -33 because the division truncates toward zero. An empty range (10..10) and a
// reversed one (10..0) both give 0. The last case expects -INT_MAX, not INT_MIN.
INSTANTIATE_TEST_SUITE_P(Values, VideoPercent,
                         testing::Values(PercentCase{0, 255, 128, 50}, PercentCase{0, 255, 255, 100},
                                         PercentCase{0, 3, -1, -33}, PercentCase{10, 10, 10, 0},
                                         PercentCase{10, 0, 5, 0}, PercentCase{INT32_MIN, INT32_MAX, INT32_MIN, 0},
                                         PercentCase{INT32_MIN, INT32_MAX, 0, 50},
                                         // Far outside a one-step range: kept within an int whose negation is an int.
                                         PercentCase{0, 1, INT32_MAX, INT_MAX},
                                         PercentCase{INT32_MAX - 1, INT32_MAX, INT32_MIN, -INT_MAX}));

TEST(VideoGain, NegatedPercentNeverReachesIntMin)
{
    // The first control is the last percent case above, which gives -INT_MAX. The gain expected is
    // its negation, INT_MAX.
    const std::optional<int> gain = cam_video_gain(Read(INT32_MAX - 1, INT32_MAX, INT32_MIN), Read(0, 1, 1));
    ASSERT_TRUE(gain.has_value());
    EXPECT_EQ(*gain, INT_MAX);
}

struct ShutterCase {
    std::int32_t exposure;
    const char* text; // none: unchanged
};

class ShutterSpeed : public testing::TestWithParam<ShutterCase> {};

TEST_P(ShutterSpeed, FromTheAbsoluteExposure)
{
    const VideoControl manual = Read(0, 3, V4L2_EXPOSURE_MANUAL);
    const std::optional<std::string> text =
        cam_video_shutter_speed(manual, Read(INT32_MIN, INT32_MAX, GetParam().exposure));
    // A null text means that no value is expected. The streamed *text is evaluated only when the
    // expectation fails, and that happens only when a value is present.
    if (GetParam().text == nullptr)
        EXPECT_FALSE(text.has_value()) << *text;
    else
        EXPECT_EQ(text.value_or("<none>"), GetParam().text);
}

// The text is 10000 divided by the exposure, rounded to the nearest whole number. For example,
// 6667 gives 1.4999 and so "1/1", while 6666 gives 1.50015 and so "1/2". From 10000 up, the
// exposure is shown in whole seconds: 2147483647 / 10000 truncates to 214748. Zero and negative
// exposures give no text.
INSTANTIATE_TEST_SUITE_P(Values, ShutterSpeed,
                         testing::Values(ShutterCase{1, "1/10000"}, ShutterCase{3, "1/3333"}, ShutterCase{9999, "1/1"},
                                         ShutterCase{6667, "1/1"}, ShutterCase{6666, "1/2"}, ShutterCase{10000, "1 s"},
                                         ShutterCase{INT32_MAX, "214748 s"}, ShutterCase{0, nullptr},
                                         ShutterCase{-400, nullptr}));

struct RateCase {
    std::uint32_t numerator, denominator;
    std::optional<int> framesPerSecond;
};

class FramesPerSecond : public testing::TestWithParam<RateCase> {};

TEST_P(FramesPerSecond, HalvesRoundUp)
{
    const RateCase& c = GetParam();
    EXPECT_EQ(cam_video_frames_per_second(VideoFrameInterval{c.numerator, c.denominator}), c.framesPerSecond);
}

// The rate is the denominator over the numerator, with halves rounded up. 30000/1001 is 29.97 and
// gives 30, and 1/2 gives 1. A zero denominator gives 0, a zero numerator gives no rate, and a
// rate beyond int gives INT_MAX.
INSTANTIATE_TEST_SUITE_P(Values, FramesPerSecond,
                         testing::Values(RateCase{1, 30, 30}, RateCase{1001, 30000, 30}, RateCase{1001, 60000, 60},
                                         RateCase{2, 1, 1}, RateCase{3, 1, 0}, RateCase{1, 0, 0},
                                         RateCase{0, 30, std::nullopt}, RateCase{1, UINT32_MAX, INT_MAX},
                                         RateCase{UINT32_MAX, UINT32_MAX, 1}));

} // namespace
