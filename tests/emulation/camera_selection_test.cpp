// Which camera OnWebCam opens: the webcam list in the current directory, else
// WCT_DEVICE, else the built-in ids; and what happens when it cannot be opened.

#include "tests/emulation/EmulationSupport.h"

namespace {

// One way of naming the camera. A non-null list is written as it stands to ListeWebCam.txt, and a
// non-null wctDevice becomes WCT_DEVICE. vendor and product must match one of the three cameras
// the test puts on the bus, so that exactly one of them is expected to be driven.
struct SelectionCase {
    const char* name;
    const char* list;      // webcam list bytes, or none for no file
    const char* wctDevice; // or none for unset
    std::uint16_t vendor;  // the camera that must be read
    std::uint16_t product;
};

// Test names and failure messages show the case by its name.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class CameraSelection : public testing::TestWithParam<SelectionCase> {};

// Three cameras on the bus; exactly the chosen one is driven.
TEST_P(CameraSelection, ChosenCameraIsTheOneRead)
{
    const SelectionCase& selection = GetParam();
    EmulatedBus bus;
    // The three cameras differ in their ids, so the ids of a case pick at most one of them.
    // 0471/0311 is the one the built-in ids lead to, as the BuiltInIds case shows.
    std::vector<ScriptedDevice*> cameras = {&bus.addCamera(0x0471, 0x0311), &bus.addCamera(0x046D, 0x08B0),
                                            &bus.addCamera(0x0471, 0x0308)};
    ClientSetup setup;
    // Each run gets a fresh working directory, and the client runs there, so a list file written
    // for one case can never be found by another.
    setup.workDir = MakeWorkDir();
    // Writing the file only for a non-null list keeps "no file" apart from an existing empty file,
    // which EmptyListFallsBackToBuiltIn needs.
    if (selection.list != nullptr)
        WriteBytes(setup.workDir + "/ListeWebCam.txt", selection.list);
    if (selection.wctDevice != nullptr)
        setup.wctDevice = selection.wctDevice;

    const ClientRun run = RunClient("webcam", setup);

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    // Any vendor transfer at all marks a camera as driven. Comparing with chosen both ways checks
    // that the chosen camera was read and that every other camera got nothing.
    for (ScriptedDevice* camera : cameras) {
        const bool chosen =
            camera->description().vendor == selection.vendor && camera->description().product == selection.product;
        EXPECT_EQ(!camera->vendorTransfers().empty(), chosen) << BusNames(*camera);
        if (chosen) {
            // The buffer holds "001/NNN", five spaces, "XXXX/XXXX" and the line end, well under 64
            // characters.
            char line[64];
            std::snprintf(line, sizeof line, "%s     %04X/%04X\n", BusNames(*camera).c_str(), selection.vendor,
                          selection.product);
            // rfind with position 0 can only match at the start, so this checks that the library's
            // diagnostics begin with the chosen device's line, for example "001/003
            // 046D/08B0\n".
            EXPECT_EQ(run.text("stderr").rfind(line, 0), 0u) << run.text("stderr");
        }
    }
}

// Lines longer than 1023 characters, each still one record.
const std::string kLongMarkedLabel = " Salon#0471#0311\r\n*" + std::string(1500, 'L') + "#046d#08b0\r\n";
// The second line is a space and 1022 x's, so its star is character 1024. The case expects that
// star to be label text, not a mark, which leaves the first line's 046d/08b0 as the only marked
// record.
const std::string kStarAsThe1024thCharacter = "*Salon#046d#08b0\r\n " + std::string(1022, 'x') + "*X#0471#0308\r\n";

// VariableOnlyLow16BitsCount: 0x10471 and 0x30308 keep only their low 16 bits, 0x0471 and 0x0308.
// MarkedLineThatDoesNotScanFallsBack: the space before the second '#' spoils the record, so
// WCT_DEVICE decides. LastMarkWins: of the two starred lines, the later one, C, is read.
INSTANTIATE_TEST_SUITE_P(
    Sources, CameraSelection,
    testing::Values(
        SelectionCase{"BuiltInIds", nullptr, nullptr, 0x0471, 0x0311},
        SelectionCase{"Variable", nullptr, "46d,8b0", 0x046D, 0x08B0},
        SelectionCase{"VariableWithPrefixes", nullptr, "0x046D,0X08b0", 0x046D, 0x08B0},
        SelectionCase{"VariableOnlyLow16BitsCount", nullptr, "10471,30308", 0x0471, 0x0308},
        SelectionCase{"IncompleteVariableFallsBackToBuiltIn", nullptr, "46d", 0x0471, 0x0311},
        SelectionCase{"ListBeatsVariable", " Salon#0471#0311\r\n*Jardin#0x046d#0x08B0\r\n", "471,308", 0x046D, 0x08B0},
        SelectionCase{"ListWithBareIds", "*Jardin#46d#8b0\n", nullptr, 0x046D, 0x08B0},
        SelectionCase{"LastMarkWins", "*A#046D#08B0\r\n B#0471#0311\r\n*C#0471#0308\r\n", nullptr, 0x0471, 0x0308},
        SelectionCase{"LastLineWithoutLineEnd", "*C#0471#0308", nullptr, 0x0471, 0x0308},
        SelectionCase{"ListWithoutMarkFallsBackToVariable", " A#0471#0308\r\n", "46d,8b0", 0x046D, 0x08B0},
        SelectionCase{"MarkedLineThatDoesNotScanFallsBack", "*A#0471 #0308\r\n", "46d,8b0", 0x046D, 0x08B0},
        SelectionCase{"EmptyListFallsBackToBuiltIn", "", nullptr, 0x0471, 0x0311},
        SelectionCase{"MarkedRecordWithALongLabel", kLongMarkedLabel.c_str(), nullptr, 0x046D, 0x08B0},
        SelectionCase{"StarInsideALongLineIsNoMark", kStarAsThe1024thCharacter.c_str(), nullptr, 0x046D, 0x08B0}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// Only a keyboard is on the bus and nothing names a camera, so the built-in ids are sought. The
// message reports them in decimal: 0x0471 is 1137 and 0x0311 is 785. The members keep the client's
// presets (71 to 76 and "previous"), which shows that a failed open writes nothing into the form.
TEST(CameraSelection, AbsentCameraIsReportedWithItsIdsAndTheFormIsLeftAlone)
{
    EmulatedBus bus;
    bus.addKeyboard();

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), -1);
    EXPECT_EQ(run.number("messages"), 1);
    EXPECT_EQ(run.text("message.text"), "Error while accessing device 1137 / 785\n");
    EXPECT_EQ(run.number("message.type") & 0x0F, 0); // MB_OK; the platform adds its icon
    EXPECT_EQ(run.text("stderr"), "  Couldn't retrieve usb device\n");
    EXPECT_EQ(run.number("m_sharpness"), 71);
    EXPECT_EQ(run.text("m_whiteBalance"), "previous");
    EXPECT_EQ(run.number("m_gamma"), 72);
    EXPECT_EQ(run.number("m_saturation"), 73);
    EXPECT_EQ(run.number("m_brightness"), 74);
    EXPECT_EQ(run.number("m_contrast"), 75);
    EXPECT_EQ(run.number("m_gain"), 76);
}

// Here the device is found, so its line is printed before the failure. The message gives 0x046D
// and 0x08B0 as 1133 and 2224.
TEST(CameraSelection, CameraThatCannotBeOpenedIsAnError)
{
    EmulatedBus bus;
    DeviceDescription description;
    description.vendor = 0x046D;
    description.product = 0x08B0;
    description.canBeOpened = false;
    ScriptedDevice& camera = bus.addDevice(description);
    ClientSetup setup;
    setup.wctDevice = "046d,08b0";

    const ClientRun run = RunClient("webcam", setup);

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), -1);
    EXPECT_EQ(run.text("stderr"), BusNames(camera) + "     046D/08B0\n  Couldn't retrieve usb device\n");
    EXPECT_EQ(run.text("message.text"), "Error while accessing device 1133 / 2224\n");
}

// Two devices share the same ids: both appear in the diagnostics, and only the one listed second
// is driven.
TEST(CameraSelection, OfTwoCamerasWithTheSameIdsTheLaterOnTheBusIsUsed)
{
    EmulatedBus bus;
    ScriptedDevice& first = bus.addCamera(0x0471, 0x0311);
    ScriptedDevice& second = bus.addCamera(0x0471, 0x0311);

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    // The bus lists the two in an order of its own; both are named, and the
    // one named last is the one driven.
    const std::string stderrText = run.text("stderr");
    const std::string firstLine = BusNames(first) + "     0471/0311\n";
    const std::string secondLine = BusNames(second) + "     0471/0311\n";
    // The two lines differ only in device number, so at most one of these orders can begin the
    // text. The assertion stops the test when neither does.
    const bool firstIsLater = stderrText.rfind(secondLine + firstLine, 0) == 0;
    const bool secondIsLater = stderrText.rfind(firstLine + secondLine, 0) == 0;
    ASSERT_TRUE(firstIsLater || secondIsLater) << stderrText;
    const ScriptedDevice& used = firstIsLater ? first : second;
    const ScriptedDevice& unused = firstIsLater ? second : first;
    EXPECT_FALSE(used.vendorTransfers().empty());
    EXPECT_TRUE(unused.vendorTransfers().empty());
}

// 0471/0305 is absent from the identification table, and the diagnostics call it an unknown
// Philips webcam. It is still opened and asked for its sensor, and every transfer goes to
// interface index 0.
TEST(CameraSelection, DeviceOutsideTheTableIsStillOpenedAndReadOnInterfaceZero)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0305);
    camera.answer(6, 0x0C00, 0x7F);
    ClientSetup setup;
    setup.wctDevice = "471,305";

    const ClientRun run = RunClient("webcam", setup);

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.text("stderr"), BusNames(camera) + "     0471/0305\n"
                                                     "Unknown Philips USB webcam detected.\n\n"
                                                     "This camera is equipped with a unknown type of sensor (383).\n");
    const std::vector<Transfer> wire = camera.vendorTransfers();
    ASSERT_FALSE(wire.empty());
    // Model -1 counts as the oldest generation: sensor asked with 0x0C00.
    EXPECT_EQ(Describe(wire.front()), Describe(Get(CAM_REQ_GET_STATUS, CAM_SEL_SENSOR_TYPE_GEN1, 0, 0x7F)));
    for (const Transfer& transfer : wire)
        EXPECT_EQ(transfer.index, 0) << Describe(transfer);
    // None of these requests is sent for this camera: neither saturation of either generation nor
    // the LED setting.
    EXPECT_FALSE(Asked(camera, CAM_REQ_GET_COLOUR, CAM_SEL_SATURATION_GEN3));
    EXPECT_FALSE(Asked(camera, CAM_REQ_GET_COLOUR, CAM_SEL_SATURATION_GEN2));
    EXPECT_FALSE(Asked(camera, CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES));
}

} // namespace
