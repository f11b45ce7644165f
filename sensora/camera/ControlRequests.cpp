#include "sensora/camera/ControlRequests.h"

#include <cerrno>
#include <usb.h>

namespace {

// One control transfer on the default pipe. A reply shorter than asked leaves
// the data unset, so it counts as a failure. Once a camera has let a request
// time out, or has gone, the requests after it are not sent: each fails as it
// would have, without holding the form for another time-out. A request the
// camera refuses (a stall) says nothing of the next one.
int transfer(cam_handle* cam, int requestType, cam_request request, cam_selector selector, unsigned char* data,
             int length)
{
    if (cam->dev_handle == nullptr)
        return -1;
    if (cam->lost_error != 0)
        return cam->lost_error;
    const int result = usb_control_msg(cam->dev_handle, requestType, request, selector, cam->ctrl_interface,
                                       reinterpret_cast<char*>(data), length, CAM_CONTROL_TIMEOUT_MS);
    if (result == -ETIMEDOUT || result == -ENODEV)
        cam->lost_error = result;
    if (result >= 0 && result < length)
        return -EIO;
    return result;
}

// Reads one byte; returns 0 or the failure.
int read_byte(cam_handle* cam, cam_request request, cam_selector selector, unsigned char* byte)
{
    const int result = transfer(cam, CAM_REQTYPE_GET, request, selector, byte, CAM_VALUE_LENGTH);
    return result < 0 ? result : 0;
}

int signed_byte(unsigned char byte) { return byte < 0x80 ? int(byte) : int(byte) - 256; }

// A picture reading: the signed reply byte times its scale.
int read_signed_scaled(cam_handle* cam, cam_request request, cam_selector selector, int scale)
{
    if (!cam_is_valid(cam))
        return -1;
    unsigned char byte = 0;
    const int result = read_byte(cam, request, selector, &byte);
    return result < 0 ? result : signed_byte(byte) * scale;
}

int read_plain_scaled(cam_handle* cam, cam_request request, cam_selector selector, int scale)
{
    if (!cam_is_valid(cam))
        return -1;
    unsigned char byte = 0;
    const int result = read_byte(cam, request, selector, &byte);
    return result < 0 ? result : int(byte) * scale;
}

} // namespace

int cam_get_brightness(cam_handle* cam)
{
    return read_signed_scaled(cam, CAM_REQ_GET_PICTURE, CAM_SEL_BRIGHTNESS, 512);
}

int cam_get_contrast(cam_handle* cam) { return read_signed_scaled(cam, CAM_REQ_GET_PICTURE, CAM_SEL_CONTRAST, 1024); }

int cam_get_gamma(cam_handle* cam) { return read_signed_scaled(cam, CAM_REQ_GET_PICTURE, CAM_SEL_GAMMA, 2048); }

int cam_get_saturation(cam_handle* cam)
{
    if (!cam_is_valid(cam))
        return -1;
    if (!cam_model_has_saturation(cam->model))
        return -1;
    unsigned char byte = 0;
    const int result = read_byte(cam, CAM_REQ_GET_COLOUR, cam_saturation_selector(cam->model), &byte);
    // Centred: a reply of 0 is half of the scale.
    return result < 0 ? result : signed_byte(byte) * 327 + 32768;
}

int cam_get_gain(cam_handle* cam, int* gain)
{
    if (!cam_is_valid(cam))
        return -1;
    unsigned char mode = 0;
    int result = read_byte(cam, CAM_REQ_GET_PICTURE, CAM_SEL_GAIN_MODE, &mode);
    if (result < 0)
        return result;
    unsigned char byte = 0;
    if (mode != 0) {
        result = read_byte(cam, CAM_REQ_GET_PICTURE, CAM_SEL_PRESET_GAIN, &byte);
        if (result < 0)
            return result;
        *gain = (byte > 63 ? 63 : int(byte)) * 1024;
    } else {
        // Automatic gain: the gain the camera uses right now, told apart from a
        // fixed gain by its negative sign.
        result = read_byte(cam, CAM_REQ_GET_STATUS, CAM_SEL_CURRENT_GAIN, &byte);
        if (result < 0)
            return result;
        *gain = -(48 + 409 * (byte > 159 ? 159 : int(byte)));
    }
    return 0;
}

int cam_get_sharpness(cam_handle* cam, int* sharpness)
{
    if (!cam_is_valid(cam))
        return -1;
    unsigned char mode = 0;
    int result = read_byte(cam, CAM_REQ_GET_PICTURE, CAM_SEL_CONTOUR_MODE, &mode);
    if (result < 0)
        return result;
    if (mode != 0) {
        *sharpness = -1; // automatic contour has no preset to ask for
        return 0;
    }
    unsigned char byte = 0;
    result = read_byte(cam, CAM_REQ_GET_PICTURE, CAM_SEL_PRESET_CONTOUR, &byte);
    if (result < 0)
        return result;
    *sharpness = int(byte) * 1024;
    return 0;
}

int cam_get_wb_mode(cam_handle* cam) { return read_plain_scaled(cam, CAM_REQ_GET_COLOUR, CAM_SEL_WB_MODE, 1); }

int cam_get_red_gain(cam_handle* cam) { return read_plain_scaled(cam, CAM_REQ_GET_COLOUR, CAM_SEL_RED_GAIN, 256); }

int cam_get_blue_gain(cam_handle* cam) { return read_plain_scaled(cam, CAM_REQ_GET_COLOUR, CAM_SEL_BLUE_GAIN, 256); }

int cam_get_sensor_type(cam_handle* cam)
{
    if (!cam_is_valid(cam))
        return -1;
    if (!cam_model_tells_sensor(cam->model))
        return -1;
    unsigned char byte = 0;
    const int result = read_byte(cam, CAM_REQ_GET_STATUS, cam_sensor_selector(cam->model), &byte);
    if (result < 0)
        return result;
    return cam_sensor_request_is_older(cam->model) ? CAM_SENSOR_GEN1_MARK + int(byte) : int(byte);
}

int cam_set_power(cam_handle* cam, cam_power_mode mode)
{
    if (!cam_is_valid(cam))
        return -1;
    if (!cam_model_has_power_mode(cam->model))
        return 0;
    unsigned char byte = mode == CAM_POWER_SAVE ? CAM_POWER_BYTE_SAVE : CAM_POWER_BYTE_FULL;
    return transfer(cam, CAM_REQTYPE_SET, CAM_REQ_SET_STATUS, CAM_SEL_POWER_MODE, &byte, CAM_VALUE_LENGTH);
}

unsigned char cam_led_time_byte(int ms)
{
    const int tenths = ms / CAM_LED_TIME_UNIT_MS;
    if (tenths < 0)
        return 0;
    if (tenths > CAM_LED_TIME_BYTE_MAX)
        return CAM_LED_TIME_BYTE_MAX;
    return static_cast<unsigned char>(tenths);
}

int cam_set_leds(cam_handle* cam, int on_ms, int off_ms)
{
    if (!cam_is_valid(cam))
        return -1;
    if (!cam_model_has_leds(cam->model))
        return 0;
    unsigned char bytes[CAM_LED_TIMES_LENGTH] = {cam_led_time_byte(on_ms), cam_led_time_byte(off_ms)};
    return transfer(cam, CAM_REQTYPE_SET, CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, bytes, CAM_LED_TIMES_LENGTH);
}
