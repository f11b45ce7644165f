/*
 * Looks a USB device up in fixed tables to get its message text and model code, names sensor
 * codes, and maps model codes to a control interface. Each vendor entry points at its own array of
 * products, with a text for any product of that vendor not in the array. The model code found here
 * chooses, through cam_control_interface and the generation tests, which requests a camera is
 * sent.
 */
#include "sensora/camera/Identification.h"

#include <cstdio>

namespace {

// One known product: its id, the text printed when it is found, and its model code.
struct KnownWebcam {
    unsigned short product;
    const char* text;
    int model;
};

struct KnownVendor {
    unsigned short vendor;
    const KnownWebcam* webcams;
    // Filled in from the array's length by vendor(), so it cannot drift from the array.
    int count;
    const char* unknownText; // any other product of this vendor
};

const KnownWebcam kPhilips[] = {
    {0x0302, "Philips PCA645VC USB webcam detected.\n", 645},
    {0x0303, "Philips PCA646VC USB webcam detected.\n", 646},
    {0x0304, "Askey VC010 type 2 USB webcam detected.\n", 646},
    {0x0307, "Philips PCVC675K (Vesta) USB webcam detected.\n", 675},
    {0x0308, "Philips PCVC680K (Vesta Pro) USB webcam detected.\n", 680},
    {0x030C, "Philips PCVC690K (Vesta Pro Scan) USB webcam detected.\n", 690},
    {0x0310, "Philips PCVC730K (ToUCam Fun) USB webcam detected.\n", 730},
    {0x0311, "Philips PCVC740K (ToUCam Pro) USB webcam detected.\n", 740},
    {0x0312, "Philips PCVC750K (ToUCam Pro Scan) USB webcam detected.\n", 750},
    {0x0313, "Philips PCVC720K/40 (ToUCam XS) USB webcam detected.\n", 720},
};
const KnownWebcam kAskey[] = {
    {0x0001, "Askey VC010 type 1 USB webcam detected.\n", 645},
};
const KnownWebcam kLogitech[] = {
    {0x08B0, "Logitech QuickCam Pro 3000 USB webcam detected.\n", 740},
    {0x08B1, "Logitech QuickCam Notebook Pro USB webcam detected.\n", 740},
    {0x08B2, "Logitech QuickCam 4000 Pro USB webcam detected.\n", 740},
    {0x08B3, "Logitech QuickCam Zoom USB webcam detected.\n", 740},
    {0x08B4, "Logitech QuickCam Zoom (new model) USB webcam detected.\n", 740},
    {0x08B5, "Logitech QuickCam Orbit/Sphere USB webcam detected.\n", 740},
    {0x08B6, "Logitech QuickCam detected (reserved ID).\n", 730},
    {0x08B7, "Logitech QuickCam detected (reserved ID).\n", 730},
    {0x08B8, "Logitech QuickCam detected (reserved ID).\n", 730},
};
const KnownWebcam kSamsung[] = {
    {0x9000, "Samsung MPC-C10 USB webcam detected.\n", 675},
    {0x9001, "Samsung MPC-C30 USB webcam detected.\n", 675},
};
const KnownWebcam kCreative[] = {
    {0x400C, "Creative Labs Webcam 5 detected.\n", 730},
    {0x4011, "Creative Labs Webcam Pro Ex detected.\n", 740},
};
const KnownWebcam kSotec[] = {
    {0x8116, "Sotec Afina Eye USB webcam detected.\n", 730},
};
const KnownWebcam kVisionite[] = {
    {0x1900, "Visionite VCS-UC300 USB webcam detected.\n", 740},
    {0x1910, "Visionite VCS-UM100 USB webcam detected.\n", 730},
};

// Takes the array by reference so that N is its element count; kVendors then needs no counts
// written by hand.
template <int N>
constexpr KnownVendor vendor(unsigned short id, const KnownWebcam (&webcams)[N], const char* unknownText)
{
    return KnownVendor{id, webcams, N, unknownText};
}

const KnownVendor kVendors[] = {
    vendor(0x0471, kPhilips, "Unknown Philips USB webcam detected.\n"),
    vendor(0x069A, kAskey, "Unknown Askey USB webcam detected.\n"),
    vendor(0x046D, kLogitech, "Unknown Logitech USB webcam detected.\n"),
    vendor(0x055D, kSamsung, "Unknown Samsung USB webcam detected.\n"),
    vendor(0x041E, kCreative, "Unknown Creative Labs USB webcam detected.\n"),
    vendor(0x04CC, kSotec, "Unknown Sotec Afina Eye USB webcam detected.\n"),
    vendor(0x0D81, kVisionite, "Unknown Visionite Eye USB webcam detected.\n"),
};

struct SensorName {
    int code;
    const char* name;
};

// A sensor code as cam_get_sensor_type returns it. First-generation codes arrive with
// CAM_SENSOR_GEN1_MARK added, which is why 256 and 257 appear here beside the small codes.
const SensorName kSensors[] = {
    {0, "Hyundai CMOS sensor"},
    {32, "Sony CCD sensor + TDA8787"},
    {46, "Sony CCD sensor + Exas 98L59"},
    {47, "Sony CCD sensor + ADI 9804"},
    {48, "Sharp CCD sensor + TDA8787"},
    {62, "Sharp CCD sensor + Exas 98L59"},
    {63, "Sharp CCD sensor + ADI 9804"},
    {64, "UPA 1021 sensor"},
    {256, "VGA sensor"},
    {257, "PAL MR sensor"},
};

} // namespace

void cam_identify(unsigned short vendorId, unsigned short productId, int* model, char* text)
{
    const char* found = "Unknown USB webcam detected.\n";
    int code = CAM_MODEL_UNKNOWN;
    // The first vendor match ends the search whether or not its product is found. For example,
    // 0x0471/0x0311 gives model 740 and the ToUCam Pro text, 0x0471 with a product not listed
    // gives the unknown-Philips text and -1, and an unlisted vendor gives the generic text and -1.
    for (const KnownVendor& known : kVendors) {
        if (known.vendor != vendorId)
            continue;
        found = known.unknownText;
        for (int i = 0; i < known.count; ++i) {
            if (known.webcams[i].product == productId) {
                found = known.webcams[i].text;
                code = known.webcams[i].model;
                break;
            }
        }
        break;
    }
    if (model != nullptr)
        *model = code;
    if (text != nullptr)
        std::snprintf(text, CAM_IDENTIFY_TEXT_SIZE, "%s", found);
}

const char* cam_sensor_name(int code)
{
    // -1 is the code cam_get_sensor_type gives for a model that cannot tell its sensor. Any other
    // code not in the table, failure codes included, gets the generic name.
    if (code == -1)
        return nullptr;
    for (const SensorName& sensor : kSensors) {
        if (sensor.code == code)
            return sensor.name;
    }
    return "unknown type of sensor";
}

int cam_control_interface(int model, int interface)
{
    // A list of exact codes, not the generations of the protocol: the 720 and
    // devices outside the table keep the interface they have.
    switch (model) {
    case 645:
    // For example, model 645 gives interface 2, model 740 gives 3, and model 720 or -1 with
    // interface 0 stays 0.
    case 646: return 2;
    case 675:
    case 680:
    case 690:
    case 730:
    case 740:
    case 750: return 3;
    default: return interface;
    }
}
