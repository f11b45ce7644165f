// The protocol's names against the values that go on the wire, and what each
// generation of model codes is asked.

#include "sensora/camera/Protocol.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Pins each request name to the value sent on the wire, so a changed constant fails here before
// any request uses it.
TEST(Protocol, RequestTypesRequestsAndTimeOut)
{
    EXPECT_EQ(CAM_REQTYPE_GET, 0xC0);
    EXPECT_EQ(CAM_REQTYPE_SET, 0x40);
    EXPECT_EQ(CAM_REQ_GET_PICTURE, 2);
    EXPECT_EQ(CAM_REQ_GET_COLOUR, 4);
    EXPECT_EQ(CAM_REQ_SET_STATUS, 5);
    EXPECT_EQ(CAM_REQ_GET_STATUS, 6);
    EXPECT_EQ(CAM_CONTROL_TIMEOUT_MS, 250);
}

// Saturation and sensor type each have two selectors, one for each generation, and the model
// predicates below choose between them.
TEST(Protocol, Selectors)
{
    EXPECT_EQ(CAM_SEL_BRIGHTNESS, 0x2B00);
    EXPECT_EQ(CAM_SEL_CONTRAST, 0x2700);
    EXPECT_EQ(CAM_SEL_GAMMA, 0x2C00);
    EXPECT_EQ(CAM_SEL_GAIN_MODE, 0x2000);
    EXPECT_EQ(CAM_SEL_PRESET_GAIN, 0x2100);
    EXPECT_EQ(CAM_SEL_CONTOUR_MODE, 0x2500);
    EXPECT_EQ(CAM_SEL_PRESET_CONTOUR, 0x2400);
    EXPECT_EQ(CAM_SEL_WB_MODE, 0x1000);
    EXPECT_EQ(CAM_SEL_RED_GAIN, 0x1300);
    EXPECT_EQ(CAM_SEL_BLUE_GAIN, 0x1400);
    EXPECT_EQ(CAM_SEL_SATURATION_GEN2, 0x1700);
    EXPECT_EQ(CAM_SEL_SATURATION_GEN3, 0x1600);
    EXPECT_EQ(CAM_SEL_CURRENT_GAIN, 0x0500);
    EXPECT_EQ(CAM_SEL_SENSOR_TYPE_GEN1, 0x0C00);
    EXPECT_EQ(CAM_SEL_SENSOR_TYPE_GEN3, 0x3700);
    EXPECT_EQ(CAM_SEL_POWER_MODE, 0x3200);
    EXPECT_EQ(CAM_SEL_LED_TIMES, 0x3400);
}

// These are the mode numbers that cam_white_balance_text turns into names in the conversion tests.
TEST(Protocol, WhiteBalanceModes)
{
    EXPECT_EQ(CAM_WB_INDOOR, 0);
    EXPECT_EQ(CAM_WB_OUTDOOR, 1);
    EXPECT_EQ(CAM_WB_FLUORESCENT, 2);
    EXPECT_EQ(CAM_WB_MANUAL, 3);
    EXPECT_EQ(CAM_WB_AUTOMATIC, 4);
}

// The LED unit of 100 ms and the byte maximum of 255 are the same division and clamp that
// cam_led_time_byte is tested for.
TEST(Protocol, DataStages)
{
    EXPECT_EQ(CAM_VALUE_LENGTH, 1);
    EXPECT_EQ(CAM_LED_TIMES_LENGTH, 2);
    EXPECT_EQ(CAM_POWER_BYTE_FULL, 0x00);
    EXPECT_EQ(CAM_POWER_BYTE_SAVE, 0xFF);
    EXPECT_EQ(CAM_LED_TIME_UNIT_MS, 100);
    EXPECT_EQ(CAM_LED_TIME_BYTE_MAX, 255);
    EXPECT_EQ(CAM_SENSOR_GEN1_MARK, 0x100);
}

// One row: a model code, and what each generation predicate and selector must give for it.
struct ModelCase {
    int model;
    bool saturation;
    int saturationSelector;
    bool tellsSensor;
    int sensorSelector;
    bool olderSensorRequest;
    bool statusSettings; // LED times and power mode
};

// Lets gtest name a failing case by its model code instead of printing the struct's raw bytes.
void PrintTo(const ModelCase& c, std::ostream* out) { *out << "model " << c.model; }

class ModelGeneration : public testing::TestWithParam<ModelCase> {};

// The codes fall into three bands, each pinned at its edges 674/675 and 729/730. Below 675 there
// is no saturation, and the sensor is asked with the older request on 0x0C00. From 675 to 729
// saturation uses 0x1700 and the sensor is not asked. From 730 up saturation uses 0x1600, the
// sensor is asked on 0x3700, and the LED and power settings exist.
TEST_P(ModelGeneration, DecidesTheRequests)
{
    const ModelCase& c = GetParam();
    EXPECT_EQ(cam_model_has_saturation(c.model), c.saturation);
    EXPECT_EQ(cam_saturation_selector(c.model), c.saturationSelector);
    EXPECT_EQ(cam_model_tells_sensor(c.model), c.tellsSensor);
    EXPECT_EQ(cam_sensor_selector(c.model), c.sensorSelector);
    EXPECT_EQ(cam_sensor_request_is_older(c.model), c.olderSensorRequest);
    // The LED predicate and the power-mode predicate are both checked against the single
    // statusSettings column, so they must switch at the same model code.
    EXPECT_EQ(cam_model_has_leds(c.model), c.statusSettings);
    EXPECT_EQ(cam_model_has_power_mode(c.model), c.statusSettings);
}

// The selector a predicate gives is only sent when its request is asked at
// all; it is pinned for every code all the same.
INSTANTIATE_TEST_SUITE_P(Codes, ModelGeneration,
                         testing::Values(ModelCase{-1, false, 0x1700, true, 0x0C00, true, false},
                                         ModelCase{0, false, 0x1700, true, 0x0C00, true, false},
                                         ModelCase{645, false, 0x1700, true, 0x0C00, true, false},
                                         ModelCase{674, false, 0x1700, true, 0x0C00, true, false},
                                         ModelCase{675, true, 0x1700, false, 0x3700, false, false},
                                         ModelCase{720, true, 0x1700, false, 0x3700, false, false},
                                         ModelCase{729, true, 0x1700, false, 0x3700, false, false},
                                         ModelCase{730, true, 0x1600, true, 0x3700, false, true},
                                         ModelCase{740, true, 0x1600, true, 0x3700, false, true},
                                         ModelCase{750, true, 0x1600, true, 0x3700, false, true}));

} // namespace
