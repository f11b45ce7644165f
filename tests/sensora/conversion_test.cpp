// Turning camera readings into form values.

#include "sensora/camera/ControlRequests.h"
#include "sensora/settings/VendorSettings.h"

#include <gtest/gtest.h>

namespace {

// One case: a raw camera value and the percent cam_percent must give for it.
struct Percent {
    int value;
    int percent;
};

class PercentConversion : public testing::TestWithParam<Percent> {};

// The cases match value * 100 / 65536 with the fraction dropped toward zero. For example, 656
// gives 1.0009, so 1, while 655 gives 0.9994, so 0; likewise -656 gives -1 and -655 gives 0.
TEST_P(PercentConversion, TruncatesTowardZero) { EXPECT_EQ(cam_percent(GetParam().value), GetParam().percent); }

// Values above 65536 are not clamped: 255 * 1024 = 261120 gives 398.
INSTANTIATE_TEST_SUITE_P(Values, PercentConversion,
                         testing::Values(Percent{65536, 100}, Percent{32768, 50}, Percent{127 * 512, 99},
                                         Percent{1024, 1}, Percent{1023, 1}, Percent{656, 1}, Percent{655, 0},
                                         Percent{512, 0}, Percent{0, 0}, Percent{-1, 0}, Percent{-48, 0},
                                         Percent{-655, 0}, Percent{-656, -1}, Percent{-(48 + 159 * 409), -99},
                                         Percent{-65536, -100}, Percent{255 * 1024, 398}));

// One case: the mode and gains passed in, whether the text is written, and the text expected
// afterwards.
struct WhiteBalance {
    int mode;
    int red;
    int blue;
    bool written;
    const char* text;
};

class WhiteBalanceText : public testing::TestWithParam<WhiteBalance> {};

TEST_P(WhiteBalanceText, ForEachMode)
{
    // Starting from "previous" shows whether the call left the text untouched.
    CString text = "previous";
    EXPECT_EQ(cam_white_balance_text(GetParam().mode, GetParam().red, GetParam().blue, text), GetParam().written);
    EXPECT_EQ(text, GetParam().text);
}

// Mode -1 writes an empty text and modes 0 to 4 write their names; any other code returns false
// without writing. The manual gains use the same percent: 128 * 256 gives 50%, 100 * 256 gives
// 39%, -32 gives 0% and 255 * 256 gives 99%.
INSTANTIATE_TEST_SUITE_P(Modes, WhiteBalanceText,
                         testing::Values(WhiteBalance{-1, 0, 0, true, ""}, WhiteBalance{0, 0, 0, true, "Int\xE9rieur"},
                                         WhiteBalance{1, 0, 0, true, "Ext\xE9rieur"}, WhiteBalance{2, 0, 0, true, "FL"},
                                         WhiteBalance{3, 128 * 256, 100 * 256, true, "Manuel (R:50%,B:39%)"},
                                         WhiteBalance{3, -32, 255 * 256, true, "Manuel (R:0%,B:99%)"},
                                         WhiteBalance{4, 0, 0, true, "Automatique"},
                                         WhiteBalance{5, 0, 0, false, "previous"},
                                         WhiteBalance{-32, 0, 0, false, "previous"},
                                         WhiteBalance{-110, 0, 0, false, "previous"}));

struct LedTime {
    int ms;
    unsigned char byte;
};

class LedTimeByte : public testing::TestWithParam<LedTime> {};

// The cases match the milliseconds divided by 100, dropped toward zero and held between 0 and 255.
// For example, 150 gives 1 and 99 gives 0; 60000 would give 600 and is held at 255; negative times
// give 0.
TEST_P(LedTimeByte, TenthsOfASecondClamped) { EXPECT_EQ(cam_led_time_byte(GetParam().ms), GetParam().byte); }

INSTANTIATE_TEST_SUITE_P(Times, LedTimeByte,
                         testing::Values(LedTime{100, 1}, LedTime{0, 0}, LedTime{150, 1}, LedTime{99, 0},
                                         LedTime{25500, 255}, LedTime{60000, 255}, LedTime{-1, 0}, LedTime{-500, 0}));

} // namespace
