// The webcams' vendor protocol, by name: every control transfer the library
// sends is spelled with the values below, and nowhere else.
//
// A camera is driven only with vendor requests on its default control pipe.
// Each transfer carries a request, a selector as its value (the setting's
// number in the high byte, 0 in the low byte), the handle's control interface
// as its index, and a data stage of one byte (two for the LED times).
//
// Which requests a camera understands depends on its model code. The codes fall
// into three generations, told apart by value and never by list: the first
// below 675, the second from 675 to 729, the third from 730 on. A camera
// outside the identification table (model -1) and a handle that never opened
// one (model 0) count as the first generation.
#pragma once

// Request types.
inline constexpr int CAM_REQTYPE_GET = 0xC0; // device to host, vendor, device
inline constexpr int CAM_REQTYPE_SET = 0x40; // host to device, vendor, device

// Requests, by the group of settings they reach.
enum cam_request : int {
    CAM_REQ_GET_PICTURE = 2, // picture settings
    CAM_REQ_GET_COLOUR = 4,  // colour settings
    CAM_REQ_SET_STATUS = 5,  // power-save mode and LED times
    CAM_REQ_GET_STATUS = 6,  // sensor type and current automatic gain
};

// Selectors.
enum cam_selector : int {
    // With CAM_REQ_GET_PICTURE.
    CAM_SEL_BRIGHTNESS = 0x2B00,     // signed
    CAM_SEL_CONTRAST = 0x2700,       // signed
    CAM_SEL_GAMMA = 0x2C00,          // signed
    CAM_SEL_GAIN_MODE = 0x2000,      // 0 for automatic gain
    CAM_SEL_PRESET_GAIN = 0x2100,    // the fixed gain
    CAM_SEL_CONTOUR_MODE = 0x2500,   // 0 for a preset contour, else automatic
    CAM_SEL_PRESET_CONTOUR = 0x2400, // the preset contour (sharpness)

    // With CAM_REQ_GET_COLOUR.
    CAM_SEL_WB_MODE = 0x1000,         // a cam_wb_mode
    CAM_SEL_RED_GAIN = 0x1300,        // manual white balance
    CAM_SEL_BLUE_GAIN = 0x1400,       // manual white balance
    CAM_SEL_SATURATION_GEN2 = 0x1700, // signed; second generation
    CAM_SEL_SATURATION_GEN3 = 0x1600, // signed; third generation

    // With CAM_REQ_GET_STATUS.
    CAM_SEL_CURRENT_GAIN = 0x0500,     // the gain that automatic gain uses right now
    CAM_SEL_SENSOR_TYPE_GEN1 = 0x0C00, // first generation
    CAM_SEL_SENSOR_TYPE_GEN3 = 0x3700, // third generation

    // With CAM_REQ_SET_STATUS.
    CAM_SEL_POWER_MODE = 0x3200, // one byte, CAM_POWER_BYTE_*
    CAM_SEL_LED_TIMES = 0x3400,  // two bytes: on-time, then off-time
};

// White balance modes, the reply to CAM_SEL_WB_MODE.
enum cam_wb_mode : int {
    CAM_WB_INDOOR = 0,
    CAM_WB_OUTDOOR = 1,
    CAM_WB_FLUORESCENT = 2,
    CAM_WB_MANUAL = 3, // red and blue gains apply
    CAM_WB_AUTOMATIC = 4,
};

// Data bytes of CAM_SEL_POWER_MODE.
inline constexpr unsigned char CAM_POWER_BYTE_FULL = 0x00;
inline constexpr unsigned char CAM_POWER_BYTE_SAVE = 0xFF;

// Each LED time travels as one byte counting tenths of a second.
inline constexpr int CAM_LED_TIME_UNIT_MS = 100;
inline constexpr int CAM_LED_TIME_BYTE_MAX = 255;

// Data stage lengths in bytes.
inline constexpr int CAM_VALUE_LENGTH = 1;     // every reading, and the power mode
inline constexpr int CAM_LED_TIMES_LENGTH = 2; // on-time and off-time

// How long one control transfer may wait for the camera.
inline constexpr int CAM_CONTROL_TIMEOUT_MS = 250;

// Sensor codes of the first generation carry this mark, which keeps them apart
// from the third generation's codes.
inline constexpr int CAM_SENSOR_GEN1_MARK = 0x100;

// First model code of the second and of the third generation.
inline constexpr int CAM_MODEL_GEN2_FIRST = 675;
inline constexpr int CAM_MODEL_GEN3_FIRST = 730;

// The first generation has no saturation reading.
constexpr bool cam_model_has_saturation(int model) { return model >= CAM_MODEL_GEN2_FIRST; }

constexpr cam_selector cam_saturation_selector(int model)
{
    return model < CAM_MODEL_GEN3_FIRST ? CAM_SEL_SATURATION_GEN2 : CAM_SEL_SATURATION_GEN3;
}

// The second generation cannot tell its sensor.
constexpr bool cam_model_tells_sensor(int model)
{
    return model < CAM_MODEL_GEN2_FIRST || model >= CAM_MODEL_GEN3_FIRST;
}

// The first generation is asked for its sensor its own way, and its sensor
// codes are marked with CAM_SENSOR_GEN1_MARK.
constexpr bool cam_sensor_request_is_older(int model) { return model < CAM_MODEL_GEN2_FIRST; }

constexpr cam_selector cam_sensor_selector(int model)
{
    return cam_sensor_request_is_older(model) ? CAM_SEL_SENSOR_TYPE_GEN1 : CAM_SEL_SENSOR_TYPE_GEN3;
}

// Only the third generation has the status settings: LED times and power mode.
constexpr bool cam_model_has_leds(int model) { return model >= CAM_MODEL_GEN3_FIRST; }
constexpr bool cam_model_has_power_mode(int model) { return model >= CAM_MODEL_GEN3_FIRST; }
