// The table of known webcams, sensor names and control interfaces.

#include "sensora/camera/Identification.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One case: a vendor and product ID pair, the model code expected for it and the text written.
struct Known {
    unsigned short vendor;
    unsigned short product;
    int model;
    const char* text;
};

class Identification : public testing::TestWithParam<Known> {};

TEST_P(Identification, ModelAndText)
{
    // Starting from a value no case expects shows that cam_identify writes the model for known and
    // unknown pairs alike, -1 for the unknown ones.
    int model = 12345;
    // The buffer is sized by CAM_IDENTIFY_TEXT_SIZE and starts empty, so each case's text must be
    // written in full, trailing newline included.
    char text[CAM_IDENTIFY_TEXT_SIZE] = "";
    cam_identify(GetParam().vendor, GetParam().product, &model, text);
    EXPECT_EQ(model, GetParam().model);
    EXPECT_STREQ(text, GetParam().text);
}

// Each vendor has known products plus one unknown product that still gets a text naming the
// vendor. Different pairs may share a model code, as 645, 730 and 740 show. The last case swaps
// the two IDs of a known pair and gets the fully generic text, so the order of the arguments
// matters.
INSTANTIATE_TEST_SUITE_P(
    Table, Identification,
    testing::Values(Known{0x0471, 0x0302, 645, "Philips PCA645VC USB webcam detected.\n"},
                    Known{0x0471, 0x0304, 646, "Askey VC010 type 2 USB webcam detected.\n"},
                    Known{0x0471, 0x030C, 690, "Philips PCVC690K (Vesta Pro Scan) USB webcam detected.\n"},
                    Known{0x0471, 0x0313, 720, "Philips PCVC720K/40 (ToUCam XS) USB webcam detected.\n"},
                    Known{0x0471, 0x0305, -1, "Unknown Philips USB webcam detected.\n"},
                    Known{0x069A, 0x0001, 645, "Askey VC010 type 1 USB webcam detected.\n"},
                    Known{0x069A, 0x0002, -1, "Unknown Askey USB webcam detected.\n"},
                    Known{0x046D, 0x08B5, 740, "Logitech QuickCam Orbit/Sphere USB webcam detected.\n"},
                    Known{0x046D, 0x08B7, 730, "Logitech QuickCam detected (reserved ID).\n"},
                    Known{0x046D, 0x08B9, -1, "Unknown Logitech USB webcam detected.\n"},
                    Known{0x055D, 0x9000, 675, "Samsung MPC-C10 USB webcam detected.\n"},
                    Known{0x055D, 0x9002, -1, "Unknown Samsung USB webcam detected.\n"},
                    Known{0x041E, 0x4011, 740, "Creative Labs Webcam Pro Ex detected.\n"},
                    Known{0x041E, 0x4012, -1, "Unknown Creative Labs USB webcam detected.\n"},
                    Known{0x04CC, 0x8116, 730, "Sotec Afina Eye USB webcam detected.\n"},
                    Known{0x04CC, 0x8117, -1, "Unknown Sotec Afina Eye USB webcam detected.\n"},
                    Known{0x0D81, 0x1900, 740, "Visionite VCS-UC300 USB webcam detected.\n"},
                    Known{0x0D81, 0x1901, -1, "Unknown Visionite Eye USB webcam detected.\n"},
                    Known{0x0302, 0x0471, -1, "Unknown USB webcam detected.\n"}));

// Code -1 alone gives a null pointer; every other unlisted code, such as 1 or -110, gets the same
// fallback text.
TEST(SensorName, KnownCodesMinusOneAndTheRest)
{
    EXPECT_STREQ(cam_sensor_name(0), "Hyundai CMOS sensor");
    EXPECT_STREQ(cam_sensor_name(47), "Sony CCD sensor + ADI 9804");
    EXPECT_STREQ(cam_sensor_name(63), "Sharp CCD sensor + ADI 9804");
    EXPECT_STREQ(cam_sensor_name(256), "VGA sensor");
    EXPECT_STREQ(cam_sensor_name(257), "PAL MR sensor");
    EXPECT_EQ(cam_sensor_name(-1), nullptr);
    EXPECT_STREQ(cam_sensor_name(-110), "unknown type of sensor");
    EXPECT_STREQ(cam_sensor_name(1), "unknown type of sensor");
}

// Only the exact codes listed map to 2 or 3. Codes between them, such as 700 or 720, and also -1
// and 0, give 0, so no range of codes is assumed. The second argument is 0 in every call.
TEST(ControlInterface, ExactModelCodesOnly)
{
    for (int model : {645, 646})
        EXPECT_EQ(cam_control_interface(model, 0), 2) << model;
    for (int model : {675, 680, 690, 730, 740, 750})
        EXPECT_EQ(cam_control_interface(model, 0), 3) << model;
    for (int model : {720, -1, 0, 700})
        EXPECT_EQ(cam_control_interface(model, 0), 0) << model;
}

} // namespace
