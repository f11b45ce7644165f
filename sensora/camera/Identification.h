// The tables that recognise a device: known webcams by vendor and product id,
// names of image sensors, and the control interface of each model code.
#pragma once

// Model code of a device outside the table of known webcams.
inline constexpr int CAM_MODEL_UNKNOWN = -1;

// Size of the caller's buffer for an identification text.
inline constexpr int CAM_IDENTIFY_TEXT_SIZE = 256;

// Looks the ids up in the table of known webcams: gives the model code
// (CAM_MODEL_UNKNOWN when unknown) and copies the text, which ends with a line
// end, into text. Either output may be none.
void cam_identify(unsigned short vendor, unsigned short product, int* model, char* text);

// Name of a sensor code from cam_get_sensor_type; none for -1.
const char* cam_sensor_name(int code);

// Control interface for a model code; interface when the model has none of its own.
int cam_control_interface(int model, int interface);
