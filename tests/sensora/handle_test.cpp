// The camera handle: a new handle and the refusal of a handle without its magic.

#include "sensora/camera/Connection.h"
#include "sensora/camera/ControlRequests.h"
#include "sensora/scan/ScanReport.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraHandle, NewHandleIsZeroButItsMagic)
{
    cam_handle* cam = cam_create();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->magic, 0x07628A42u);
    EXPECT_EQ(cam->dev_handle, nullptr);
    EXPECT_EQ(cam->device, nullptr);
    EXPECT_EQ(cam->model, 0);
    EXPECT_EQ(cam->usb_ready, 0);
    EXPECT_EQ(cam->ctrl_interface, 0);
    cam_free(cam);
}

TEST(CameraHandle, HandleWithoutMagicIsRefusedSilentlyByEveryOperation)
{
    cam_handle* cam = cam_create();
    ASSERT_NE(cam, nullptr);
    cam->magic = 0x07628A43;
    cam->model = 740; // would allow every request
    // A device handle that the USB library would try to use (and fail on with
    // a code of its own) if the magic were not checked first.
    alignas(8) unsigned char notAHandle[128] = {};
    cam->dev_handle = reinterpret_cast<usb_dev_handle*>(notAHandle);

    testing::internal::CaptureStderr();
    int out = 99;
    EXPECT_EQ(cam_open(cam, 0x0471, 0x0311), -1);
    EXPECT_EQ(cam_get_brightness(cam), -1);
    EXPECT_EQ(cam_get_contrast(cam), -1);
    EXPECT_EQ(cam_get_gamma(cam), -1);
    EXPECT_EQ(cam_get_saturation(cam), -1);
    EXPECT_EQ(cam_get_gain(cam, &out), -1);
    EXPECT_EQ(cam_get_sharpness(cam, &out), -1);
    EXPECT_EQ(cam_get_wb_mode(cam), -1);
    EXPECT_EQ(cam_get_red_gain(cam), -1);
    EXPECT_EQ(cam_get_blue_gain(cam), -1);
    EXPECT_EQ(cam_get_sensor_type(cam), -1);
    EXPECT_EQ(cam_set_power(cam, CAM_POWER_SAVE), -1);
    EXPECT_EQ(cam_set_leds(cam, 100, 0), -1);
    EXPECT_EQ(cam_scan_report(cam), std::nullopt);
    cam_close(cam);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(out, 99);
    // Nothing was initialised or released through it.
    EXPECT_EQ(cam->usb_ready, 0);
    EXPECT_EQ(cam->dev_handle, reinterpret_cast<usb_dev_handle*>(notAHandle));
    cam->dev_handle = nullptr;

    EXPECT_EQ(cam_open(nullptr, 0x0471, 0x0311), -1);
    EXPECT_EQ(cam_scan_report(nullptr), std::nullopt);
    cam_close(nullptr);
    cam_free(cam);
}

} // namespace
