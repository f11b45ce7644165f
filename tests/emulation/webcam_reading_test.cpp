// OnWebCam reading a camera's settings: the transfers on the wire for each
// model generation, the arithmetic of the replies, failures and time-outs.
// Unless a test says otherwise there is no webcam list and no WCT_DEVICE, so
// the built-in ids 0471/0311 are looked for.

#include "tests/emulation/EmulationSupport.h"

#include <functional>

namespace {

// Distinct replies, so that a setting read with the wrong selector shows.
void GiveDistinctSettings(ScriptedDevice& camera)
{
    camera.answer(2, 0x2500, 0);    // contour mode: preset
    camera.answer(2, 0x2400, 0x30); // 48 x 1024 -> 75 %
    camera.answer(4, 0x1000, 3);    // white balance: manual
    camera.answer(4, 0x1300, 128);  // red 50 %
    camera.answer(4, 0x1400, 100);  // blue 39 %
    camera.answer(2, 0x2C00, 0x1E); // gamma 30 x 2048 -> 93 %
    camera.answer(4, 0x1600, 0x1E); // saturation 30 x 327 + 32768 -> 64 %
    camera.answer(4, 0x1700, 0x1E);
    camera.answer(2, 0x2B00, 0x20); // brightness 32 x 512 -> 25 %
    camera.answer(2, 0x2700, 0x20); // contrast 32 x 1024 -> 50 %
    camera.answer(2, 0x2000, 1);    // gain mode: fixed
    camera.answer(2, 0x2100, 0x28); // 40 x 1024 -> 62 %
    camera.answer(6, 0x0C00, 1);    // older sensor code 1 -> 257
    camera.answer(6, 0x3700, 47);
}

struct Generation {
    const char* name;
    std::uint16_t product;
    std::string identification;
    std::string sensorLine;
    int saturation;
    std::vector<Transfer> wire;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Generation& c, std::ostream* out) { *out << c.name; }

std::vector<Transfer> Readings(int index, int saturationSelector)
{
    std::vector<Transfer> wire = {Get(CAM_REQ_GET_PICTURE, CAM_SEL_CONTOUR_MODE, index, 0),
                                  Get(CAM_REQ_GET_PICTURE, CAM_SEL_PRESET_CONTOUR, index, 0x30),
                                  Get(CAM_REQ_GET_COLOUR, CAM_SEL_WB_MODE, index, CAM_WB_MANUAL),
                                  Get(CAM_REQ_GET_COLOUR, CAM_SEL_RED_GAIN, index, 128),
                                  Get(CAM_REQ_GET_COLOUR, CAM_SEL_BLUE_GAIN, index, 100),
                                  Get(CAM_REQ_GET_PICTURE, CAM_SEL_GAMMA, index, 0x1E)};
    if (saturationSelector != 0)
        wire.push_back(Get(CAM_REQ_GET_COLOUR, saturationSelector, index, 0x1E));
    wire.insert(wire.end(), {Get(CAM_REQ_GET_PICTURE, CAM_SEL_BRIGHTNESS, index, 0x20),
                             Get(CAM_REQ_GET_PICTURE, CAM_SEL_CONTRAST, index, 0x20),
                             Get(CAM_REQ_GET_PICTURE, CAM_SEL_GAIN_MODE, index, 1),
                             Get(CAM_REQ_GET_PICTURE, CAM_SEL_PRESET_GAIN, index, 0x28)});
    return wire;
}

std::vector<Transfer> Joined(std::vector<std::vector<Transfer>> parts)
{
    std::vector<Transfer> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ReadingByGeneration : public testing::TestWithParam<Generation> {};

TEST_P(ReadingByGeneration, WireFormAndDiagnostics)
{
    const Generation& generation = GetParam();
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, generation.product);
    GiveDistinctSettings(camera);
    ClientSetup setup;
    setup.workDir = MakeWorkDir();
    char list[64];
    std::snprintf(list, sizeof list, "*Camera#0471#%04X\n", generation.product);
    WriteBytes(setup.workDir + "/ListeWebCam.txt", list);

    const ClientRun run = RunClient("webcam", setup);

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(Described(camera.vendorTransfers()), Described(generation.wire));
    char idsLine[64];
    std::snprintf(idsLine, sizeof idsLine, "%s     0471/%04X\n", BusNames(camera).c_str(), generation.product);
    EXPECT_EQ(run.text("stderr"), idsLine + generation.identification + "\n" + generation.sensorLine);

    EXPECT_EQ(run.number("m_sharpness"), 75);
    EXPECT_EQ(run.text("m_whiteBalance"), "Manuel (R:50%,B:39%)");
    EXPECT_EQ(run.number("m_gamma"), 93);
    EXPECT_EQ(run.number("m_saturation"), generation.saturation);
    EXPECT_EQ(run.number("m_brightness"), 25);
    EXPECT_EQ(run.number("m_contrast"), 50);
    EXPECT_EQ(run.number("m_gain"), 62);
    // Members outside the camera's reach keep their values.
    EXPECT_EQ(run.number("m_framesPerSecond"), 17);
    EXPECT_EQ(run.number("m_blackAndWhite"), 1);
    EXPECT_EQ(run.text("m_shutterSpeed"), "1/25");
    EXPECT_EQ(run.number("messages"), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, ReadingByGeneration,
                         testing::Values(
                             // Below 675: control interface 2, sensor asked with 0x0C00 and marked
                             // with 0x100, no saturation, no LED.
                             Generation{
                                 "PCA645VC", 0x0302, "Philips PCA645VC USB webcam detected.\n",
                                 "This camera is equipped with a PAL MR sensor (257).\n", 0 /* -1 without a request */,
                                 Joined({{Get(CAM_REQ_GET_STATUS, CAM_SEL_SENSOR_TYPE_GEN1, 2, 1)}, Readings(2, 0)})},
                             // 675 to 729: no sensor query, saturation with 0x1700, no LED.
                             Generation{"PCVC680K", 0x0308, "Philips PCVC680K (Vesta Pro) USB webcam detected.\n", "",
                                        64, Readings(3, CAM_SEL_SATURATION_GEN2)},
                             // The 720 has no control interface of its own: index 0.
                             Generation{"PCVC720K", 0x0313, "Philips PCVC720K/40 (ToUCam XS) USB webcam detected.\n",
                                        "", 64, Readings(0, CAM_SEL_SATURATION_GEN2)},
                             // 730 and above: sensor with 0x3700, saturation with 0x1600, LED lit
                             // steadily on opening and put out on closing.
                             Generation{"PCVC740K", 0x0311, "Philips PCVC740K (ToUCam Pro) USB webcam detected.\n",
                                        "This camera is equipped with a Sony CCD sensor + ADI 9804 (47).\n", 64,
                                        Joined({{Get(CAM_REQ_GET_STATUS, CAM_SEL_SENSOR_TYPE_GEN3, 3, 47),
                                                 Set(CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, 3, {1, 0})},
                                                Readings(3, CAM_SEL_SATURATION_GEN3),
                                                {Set(CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, 3, {0, 0})}})}),
                         [](const testing::TestParamInfo<Generation>& info) { return std::string(info.param.name); });

struct ReplyCase {
    const char* name;
    std::function<void(ScriptedDevice&)> script;
    std::vector<std::pair<std::string, std::string>> expected; // member, value as text
};

// Test names and failure messages show the case by its name.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class ReplyArithmetic : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyArithmetic, FormValues)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
    GetParam().script(camera);

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    for (const auto& [member, value] : GetParam().expected)
        EXPECT_EQ(run.text(member), value) << member;
}

std::function<void(ScriptedDevice&)> Replies(int request, int selector, std::vector<std::uint8_t> reply)
{
    return [=](ScriptedDevice& camera) { camera.answer(request, selector, reply); };
}

std::function<void(ScriptedDevice&)> Both(std::function<void(ScriptedDevice&)> a,
                                          std::function<void(ScriptedDevice&)> b)
{
    return [=](ScriptedDevice& camera) {
        a(camera);
        b(camera);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyArithmetic,
    testing::Values(
        ReplyCase{"BrightnessLargestSignedByte", Replies(2, 0x2B00, {0x7F}), {{"m_brightness", "99"}}},
        ReplyCase{"BrightnessSmallestSignedByte", Replies(2, 0x2B00, {0x80}), {{"m_brightness", "-100"}}},
        ReplyCase{"ContrastMinusOneTruncatesTowardZero", Replies(2, 0x2700, {0xFF}), {{"m_contrast", "-1"}}},
        ReplyCase{"GammaSignedByte", Replies(2, 0x2C00, {0xF0}), {{"m_gamma", "-50"}}},
        ReplyCase{"SaturationZeroIsCentre", Replies(4, 0x1600, {0}), {{"m_saturation", "50"}}},
        ReplyCase{"SaturationPlusHundred", Replies(4, 0x1600, {100}), {{"m_saturation", "99"}}},
        ReplyCase{"SaturationMinusHundred", Replies(4, 0x1600, {0x9C}), {{"m_saturation", "0"}}},
        ReplyCase{
            "PresetGainLoweredTo63", Both(Replies(2, 0x2000, {1}), Replies(2, 0x2100, {0x50})), {{"m_gain", "98"}}},
        ReplyCase{"AutomaticGainLoweredTo159", Replies(6, 0x0500, {0xA0}), {{"m_gain", "-99"}}},
        ReplyCase{"AutomaticGainZero", Replies(6, 0x0500, {0}), {{"m_gain", "0"}}},
        ReplyCase{"AutomaticContour", Replies(2, 0x2500, {1}), {{"m_sharpness", "0"}}},
        ReplyCase{"PresetContourLargest",
                  Both(Replies(2, 0x2500, {0}), Replies(2, 0x2400, {0xFF})),
                  {{"m_sharpness", "398"}}},
        ReplyCase{"WhiteBalanceIndoor", Replies(4, 0x1000, {0}), {{"m_whiteBalance", "Int\xE9rieur"}}},
        ReplyCase{"WhiteBalanceOutdoor", Replies(4, 0x1000, {1}), {{"m_whiteBalance", "Ext\xE9rieur"}}},
        ReplyCase{"WhiteBalanceFluorescent", Replies(4, 0x1000, {2}), {{"m_whiteBalance", "FL"}}},
        ReplyCase{"WhiteBalanceAutomatic", Replies(4, 0x1000, {4}), {{"m_whiteBalance", "Automatique"}}},
        ReplyCase{"WhiteBalanceModeWithoutText", Replies(4, 0x1000, {7}), {{"m_whiteBalance", "previous"}}},
        ReplyCase{"WhiteBalanceManual",
                  Both(Replies(4, 0x1000, {3}), Both(Replies(4, 0x1300, {128}), Replies(4, 0x1400, {100}))),
                  {{"m_whiteBalance", "Manuel (R:50%,B:39%)"}}}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(WebcamReading, AutomaticContourAndGainAskOnlyWhatTheyNeed)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
    camera.answer(2, 0x2500, 1); // automatic contour
    camera.answer(2, 0x2000, 0); // automatic gain

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_FALSE(Asked(camera, CAM_REQ_GET_PICTURE, CAM_SEL_PRESET_CONTOUR))
        << "no preset contour for automatic contour";
    EXPECT_FALSE(Asked(camera, CAM_REQ_GET_PICTURE, CAM_SEL_PRESET_GAIN)) << "no preset gain for automatic gain";
    EXPECT_TRUE(Asked(camera, CAM_REQ_GET_STATUS, CAM_SEL_CURRENT_GAIN));
    EXPECT_FALSE(Asked(camera, CAM_REQ_GET_COLOUR, CAM_SEL_RED_GAIN)) << "gains are asked in manual white balance only";
}

struct FailureCase {
    const char* name;
    int request;
    int selector;
    std::function<void(ScriptedDevice&)> script; // before the failure is set
    std::string member;
    std::string value;
    std::pair<int, int> notAsked; // request and selector of a step that must not follow, or {0, 0}
};

// Test names and failure messages show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedReading : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedReading, FormValueAndFollowingRequests)
{
    const FailureCase& failure = GetParam();
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
    if (failure.script)
        failure.script(camera);
    camera.fail(failure.request, failure.selector, EPIPE);

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.text(failure.member), failure.value);
    if (failure.notAsked.first != 0) {
        EXPECT_FALSE(Asked(camera, failure.notAsked.first, failure.notAsked.second));
    }
    // A failed reading never stops the others: the LED is still put out.
    const std::vector<Transfer> wire = camera.vendorTransfers();
    ASSERT_FALSE(wire.empty());
    EXPECT_EQ(Describe(wire.back()), Describe(Set(CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, 3, {0, 0})));
}

std::function<void(ScriptedDevice&)> Manual()
{
    return [](ScriptedDevice& camera) {
        camera.answer(4, 0x1000, 3);
        camera.answer(4, 0x1400, 100);
    };
}

std::function<void(ScriptedDevice&)> PresetContour()
{
    return [](ScriptedDevice& camera) { camera.answer(2, 0x2500, 0); };
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedReading,
    testing::Values(FailureCase{"ContourMode", 2, 0x2500, nullptr, "m_sharpness", "-1", {2, 0x2400}},
                    FailureCase{"PresetContour", 2, 0x2400, PresetContour(), "m_sharpness", "-1", {}},
                    FailureCase{"WhiteBalanceMode", 4, 0x1000, Manual(), "m_whiteBalance", "previous", {4, 0x1300}},
                    FailureCase{"RedGain", 4, 0x1300, Manual(), "m_whiteBalance", "Manuel (R:0%,B:39%)", {}},
                    FailureCase{"Gamma", 2, 0x2C00, nullptr, "m_gamma", "0", {}},
                    FailureCase{"Saturation", 4, 0x1600, nullptr, "m_saturation", "0", {}},
                    FailureCase{"GainMode", 2, 0x2000, nullptr, "m_gain", "0", {6, 0x0500}},
                    FailureCase{"CurrentAutomaticGain", 6, 0x0500, nullptr, "m_gain", "0", {}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(WebcamReading, ShortReplyIsAFailure)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
    camera.answer(2, 0x2500, std::vector<std::uint8_t>{}); // contour mode: no byte at all

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("m_sharpness"), -1);
    EXPECT_FALSE(Asked(camera, CAM_REQ_GET_PICTURE, CAM_SEL_PRESET_CONTOUR));
}

// A camera that lets one request time out is taken as silent for the rest of
// the call: the readings after it fail as they would have, unsent.
TEST(WebcamReading, ATimedOutRequestEndsTheReading)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
    camera.answer(2, 0x2B00, 0x20);
    camera.timeOut(2, 0x2C00);

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("m_gamma"), 0); // -110 is within -655..655
    EXPECT_EQ(run.number("m_brightness"), 0);
    // Nothing after the gamma request: no saturation, brightness, contrast or
    // gain reading, and no LED request at close.
    ASSERT_FALSE(camera.vendorTransfers().empty());
    EXPECT_EQ(camera.vendorTransfers().back().value, CAM_SEL_GAMMA);
    EXPECT_FALSE(Asked(camera, CAM_REQ_GET_PICTURE, CAM_SEL_BRIGHTNESS));
    EXPECT_GE(run.number("elapsed_ms"), 250);
}

// A refused request (a stall) or a camera gone: a stall says nothing of the next
// request, a camera gone ends the reading like a time-out.
TEST(WebcamReading, AStallIsNoSilenceButACameraGoneIs)
{
    for (const int error : {EPIPE, ENODEV}) {
        SCOPED_TRACE(error);
        EmulatedBus bus;
        ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
        camera.answer(2, 0x2B00, 0x20);
        camera.fail(2, 0x2C00, error);

        const ClientRun run = RunClient("webcam");

        ASSERT_CLIENT_OK(run);
        EXPECT_EQ(run.number("m_brightness"), error == EPIPE ? 25 : 0);
        EXPECT_EQ(Asked(camera, CAM_REQ_GET_PICTURE, CAM_SEL_BRIGHTNESS), error == EPIPE);
    }
}

TEST(WebcamReading, FailedLedAndSensorRequestsAreReportedAndTheOpenGoesOn)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311, "SN42");
    camera.fail(5, 0x3400, EPIPE);
    camera.fail(6, 0x3700, EPIPE);

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.text("stderr"), BusNames(camera) + "     0471/0311\n"
                                                     "Philips PCVC740K (ToUCam Pro) USB webcam detected.\n\n"
                                                     "- Serial Number: SN42\n"
                                                     "This camera is equipped with a unknown type of sensor (-32).\n"
                                                     "Failed to set LED on/off time.\n"
                                                     "Failed to set LED on/off time..\n");
}

TEST(WebcamReading, UnreadableSerialAndSecondConfigurationAreReported)
{
    EmulatedBus bus;
    DeviceDescription description;
    description.vendor = 0x0471;
    description.product = 0x0308;  // a 680: no sensor line
    description.iSerialNumber = 5; // a string the camera does not have
    description.numConfigurations = 2;
    ScriptedDevice& camera = bus.addDevice(description);
    ClientSetup setup;
    setup.wctDevice = "471,308";

    const ClientRun run = RunClient("webcam", setup);

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.text("stderr"), BusNames(camera) + "     0471/0308\n"
                                                     "Philips PCVC680K (Vesta Pro) USB webcam detected.\n\n"
                                                     "- Unable to fetch serial number string\n"
                                                     "Warning: more than 1 configuration available.\n");
}

TEST(WebcamReading, CameraThatStopsAnswering)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
    camera.stopAnswering();

    const ClientRun run = RunClient("webcam");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.number("m_sharpness"), -1);
    EXPECT_EQ(run.text("m_whiteBalance"), "previous");
    EXPECT_EQ(run.number("m_gamma"), 0);
    EXPECT_EQ(run.number("m_saturation"), 0);
    EXPECT_EQ(run.number("m_brightness"), 0);
    EXPECT_EQ(run.number("m_contrast"), 0);
    EXPECT_EQ(run.number("m_gain"), 0);
    EXPECT_EQ(run.text("stderr"), BusNames(camera) + "     0471/0311\n"
                                                     "Philips PCVC740K (ToUCam Pro) USB webcam detected.\n\n"
                                                     "This camera is equipped with a unknown type of sensor (-110).\n"
                                                     "Failed to set LED on/off time.\n"
                                                     "Failed to set LED on/off time..\n");
    // The first request (the sensor type, on opening) times out; none is sent
    // after it, so the form waits for one time-out, not ten.
    ASSERT_EQ(camera.vendorTransfers().size(), 1u);
    EXPECT_EQ(camera.vendorTransfers()[0].value, CAM_SEL_SENSOR_TYPE_GEN3);
    // Reported, not asserted: how long the form is held.
    std::printf("OnWebCam with a camera that stops answering: %ld ms for %zu requests\n", run.number("elapsed_ms"),
                camera.vendorTransfers().size());
    RecordProperty("elapsed_ms", int(run.number("elapsed_ms")));
}

} // namespace
