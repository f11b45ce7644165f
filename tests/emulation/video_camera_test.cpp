// OnWebCam and OnScanUSB with cameras that the kernel's video interface (V4L2)
// drives: read through their video node, never with a USB request; the cameras
// of the identification table keep their vendor requests.
//
// Unless a test says otherwise the webcam list names 046D/0825: a Logitech
// vendor id with a product the identification table does not list.

#include "tests/emulation/EmulationSupport.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>

namespace {

// Every test that needs a camera outside the table uses these ids, and ListNaming names them
// through the list.
constexpr std::uint16_t kVendor = 0x046D;
constexpr std::uint16_t kProduct = 0x0825;

// Creates a fresh working directory whose webcam list holds one marked record, for example
// "*Lunette#046D#0825\r\n". The list alone then picks the camera.
ClientSetup ListNaming(std::uint16_t vendor, std::uint16_t product)
{
    ClientSetup setup;
    setup.workDir = MakeWorkDir();
    char list[64];
    std::snprintf(list, sizeof list, "*Lunette#%04X#%04X\r\n", vendor, product);
    WriteBytes(setup.workDir + "/ListeWebCam.txt", list);
    return setup;
}

// The client's values before the call (SensoraClient.cpp), so that a member the
// library left alone shows.
const std::map<std::string, std::string> kUnchanged = {
    {"m_sharpness", "71"},       {"m_gamma", "72"},        {"m_saturation", "73"},         {"m_brightness", "74"},
    {"m_contrast", "75"},        {"m_gain", "76"},         {"m_whiteBalance", "previous"}, {"m_shutterSpeed", "1/25"},
    {"m_framesPerSecond", "17"}, {"m_blackAndWhite", "1"},
};

// The typical UVC camera of the emulated bus, as the form reads it.
const std::map<std::string, std::string> kTypicalValues = {
    {"m_sharpness", "100"}, // 0..7 at 7
    {"m_gamma", "60"},      // 100..300 at 220
    {"m_saturation", "75"}, // 0..200 at 150
    {"m_brightness", "50"}, // 0..255 at 128: 50.19
    {"m_contrast", "25"},   // 0..100 at 25
    {"m_gain", "20"},       // 0..255 at 51, automatic gain off
    {"m_whiteBalance", "Automatique"},
    {"m_shutterSpeed", "1/60"}, // 166 x 100 us, manual exposure
    {"m_framesPerSecond", "30"},
    {"m_blackAndWhite", "1"}, // never read
};

// The only ioctls a reading may send: questions.
bool OnlyQuestions(const std::vector<unsigned long>& ioctls)
{
    // Any setting ioctl, or any request outside these four, makes the check fail. An empty list
    // passes.
    const std::set<unsigned long> questions = {VIDIOC_QUERYCAP, VIDIOC_QUERYCTRL, VIDIOC_G_CTRL, VIDIOC_G_PARM};
    return std::all_of(ioctls.begin(), ioctls.end(), [&](unsigned long r) { return questions.count(r) != 0; });
}

// Counts how often one ioctl appears, for the request counts the tests pin.
int Count(const std::vector<unsigned long>& ioctls, unsigned long request)
{
    return int(std::count(ioctls.begin(), ioctls.end(), request));
}

// The map is taken by copy, so callers may pass a temporary. Values are compared as text, numbers
// in decimal, and a failure names the member.
void ExpectValues(const ClientRun& run, std::map<std::string, std::string> expected)
{
    for (const auto& [member, value] : expected)
        EXPECT_EQ(run.text(member), value) << member;
}

// Not one USB request reached the camera itself: no vendor request, no string.
void ExpectNoUsbRequest(const VideoCamera& camera)
{
    // camera.usb is the device's USB side. Both its vendor transfers and its string requests must
    // stay at zero whenever the video node is read.
    EXPECT_TRUE(camera.usb->vendorTransfers().empty())
        << testing::PrintToString(Described(camera.usb->vendorTransfers()));
    EXPECT_EQ(camera.usb->stringRequests(), 0);
}

// The typical camera answers every control, so the form gets kTypicalValues. The reading sends
// exactly one capability question, one frame-interval question and at least eleven control
// readings.
TEST(VideoCamera, EveryControlIsReadThroughTheCaptureNode)
{
    EmulatedBus bus;
    const VideoCamera camera = bus.addUvcCamera(kVendor, kProduct);

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    ExpectValues(run, kTypicalValues);
    EXPECT_EQ(run.number("messages"), 0);
    EXPECT_EQ(run.text("stderr"), "");
    ExpectNoUsbRequest(camera);
    // The node's log is read after the client has ended, so it holds every request of the reading.
    const std::vector<unsigned long> ioctls = camera.capture().ioctls();
    EXPECT_TRUE(OnlyQuestions(ioctls));
    EXPECT_EQ(Count(ioctls, VIDIOC_QUERYCAP), 1);
    EXPECT_EQ(Count(ioctls, VIDIOC_G_PARM), 1);
    EXPECT_GE(Count(ioctls, VIDIOC_G_CTRL), 11);
    // The metadata node has a higher minor: never opened for a question.
    EXPECT_TRUE(camera.nodes[1]->ioctls().empty());
    // Reported, not asserted: how long the form is held.
    std::printf("OnWebCam through a video node: %ld ms for %zu ioctls\n", run.number("elapsed_ms"), ioctls.size());
    // RecordProperty puts the duration into the test's XML report, where it can be followed from
    // run to run without a limit.
    RecordProperty("elapsed_ms", int(run.number("elapsed_ms")));
}

// One altered control or frame interval. script rewrites the capture node before the run, and
// expected lists only the members that then differ from kTypicalValues.
struct ValueCase {
    const char* name;
    std::function<void(EmulatedVideoNode&)> script;
    std::map<std::string, std::string> expected; // members that differ from kTypicalValues
};

// Test names and failure messages show the case by its name.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class VideoValues : public testing::TestWithParam<ValueCase> {};

TEST_P(VideoValues, FormValues)
{
    EmulatedBus bus;
    const VideoCamera camera = bus.addUvcCamera(kVendor, kProduct);
    // The node must be changed before the client starts, since the library reads it during the
    // run.
    GetParam().script(camera.capture());

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    std::map<std::string, std::string> expected = GetParam().expected;
    // map::insert skips keys that are already present, so the case's entries win and the typical
    // values only fill in the remaining members.
    expected.insert(kTypicalValues.begin(), kTypicalValues.end()); // keeps the case's own values
    ExpectValues(run, expected);
    EXPECT_EQ(run.number("messages"), 0);
    ExpectNoUsbRequest(camera);
    EXPECT_TRUE(OnlyQuestions(camera.capture().ioctls()));
}

using Script = std::function<void(EmulatedVideoNode&)>;

// Each builder copies its arguments into the lambda, so the Script stays valid after the case list
// has been built.
Script Control(std::uint32_t id, VideoControlScript control)
{
    return [=](EmulatedVideoNode& node) { node.setControl(id, control); };
}
// A removed control leaves its member at the preset, just as a disabled one does in
// DisabledControlCountsAsMissing, while an inactive one is still read.
Script Remove(std::vector<std::uint32_t> ids)
{
    return [=](EmulatedVideoNode& node) {
        for (std::uint32_t id : ids)
            node.removeControl(id);
    };
}
// The control's value reading fails with the given errno. EIO only skips that control, while
// ETIMEDOUT ends the reading, as the silent-node cases show.
Script Fail(std::uint32_t id, int errnoValue)
{
    return [=](EmulatedVideoNode& node) { node.failControl(id, errnoValue); };
}
// The expected frame rate is the denominator over the numerator, rounded half up: 1001/30000 gives
// 29.97, read as 30, and 2/25 gives 12.5, read as 13. A zero numerator or no interval at all
// leaves the preset 17.
Script Interval(std::optional<std::pair<std::uint32_t, std::uint32_t>> timePerFrame)
{
    return [=](EmulatedVideoNode& node) { node.setTimePerFrame(timePerFrame); };
}
// All runs its scripts in the order given, so several changes can make up one case.
Script All(std::vector<Script> scripts)
{
    return [=](EmulatedVideoNode& node) {
        for (const Script& script : scripts)
            script(node);
    };
}
// Manual exposure of e x 100 us.
Script Exposure(std::int32_t e)
{
    // The range is 1..50000 in 100 us steps. Below a second the form reads 1/N with N near 10000 /
    // e: 166 gives 60.2, read as 1/60, and 333 gives 1/30. From 10000 on it reads whole seconds:
    // 15000 is 1.5 s, read as 2 s, and 24999 is also 2 s. Zero keeps the preset 1/25.
    return All({Control(V4L2_CID_EXPOSURE_AUTO, {0, 3, V4L2_EXPOSURE_MANUAL}),
                Control(V4L2_CID_EXPOSURE_ABSOLUTE, {1, 50000, e})});
}
// No automatic white balance and no temperature, so red and blue decide.
Script RedBlueOnly() { return Remove({V4L2_CID_AUTO_WHITE_BALANCE, V4L2_CID_WHITE_BALANCE_TEMPERATURE}); }

// Picture values follow (value - minimum) x 100 / (maximum - minimum), truncated. Brightness 128
// of 0..255 gives 50.19, read as 50; -1 of 0..3 gives -33; 32 of -64..64 gives 75; an empty range
// 5..5 gives 0; INT32_MIN..INT32_MAX gives 100. Gain 51 of 0..255 gives 20, negated while
// automatic gain is on. Red 102 of 0..255 and blue 614 of 0..1023 give 40 % and 60 %.
INSTANTIATE_TEST_SUITE_P(
    Controls, VideoValues,
    testing::Values(
        ValueCase{
            "MissingPictureControls",
            Remove({V4L2_CID_BRIGHTNESS, V4L2_CID_CONTRAST, V4L2_CID_GAMMA, V4L2_CID_SATURATION, V4L2_CID_SHARPNESS}),
            {{"m_brightness", "74"},
             {"m_contrast", "75"},
             {"m_gamma", "72"},
             {"m_saturation", "73"},
             {"m_sharpness", "71"}}},
        ValueCase{"DisabledControlCountsAsMissing",
                  Control(V4L2_CID_BRIGHTNESS, {0, 255, 128, V4L2_CTRL_FLAG_DISABLED}),
                  {{"m_brightness", "74"}}},
        ValueCase{"InactiveControlIsRead",
                  Control(V4L2_CID_CONTRAST, {0, 100, 40, V4L2_CTRL_FLAG_INACTIVE}),
                  {{"m_contrast", "40"}}},
        ValueCase{"ReadingFailsWithEio", Fail(V4L2_CID_BRIGHTNESS, EIO), {{"m_brightness", "74"}}},
        ValueCase{"EmptyRangeGivesZero", Control(V4L2_CID_GAMMA, {5, 5, 5}), {{"m_gamma", "0"}}},
        ValueCase{
            "BelowTheMinimumTruncatesTowardZero", Control(V4L2_CID_SATURATION, {0, 3, -1}), {{"m_saturation", "-33"}}},
        ValueCase{"NegativeRange", Control(V4L2_CID_BRIGHTNESS, {-64, 64, 32}), {{"m_brightness", "75"}}},
        ValueCase{"WholeIntRangeIn64Bits",
                  Control(V4L2_CID_CONTRAST, {INT32_MIN, INT32_MAX, INT32_MAX}),
                  {{"m_contrast", "100"}}},
        // Gain.
        ValueCase{
            "AutomaticGainIsNegative",
            All({Control(V4L2_CID_AUTOGAIN, {0, 1, 1}), Control(V4L2_CID_GAIN, {0, 255, 51, V4L2_CTRL_FLAG_INACTIVE})}),
            {{"m_gain", "-20"}}},
        ValueCase{"GainWithoutAutomaticControl", Remove({V4L2_CID_AUTOGAIN}), {{"m_gain", "20"}}},
        ValueCase{"AutomaticGainUnreadable", Fail(V4L2_CID_AUTOGAIN, EIO), {{"m_gain", "76"}}},
        ValueCase{"NoGainWhileAutomatic",
                  All({Remove({V4L2_CID_GAIN}), Control(V4L2_CID_AUTOGAIN, {0, 1, 1})}),
                  {{"m_gain", "76"}}},
        // White balance.
        ValueCase{"ManualTemperature",
                  All({Control(V4L2_CID_AUTO_WHITE_BALANCE, {0, 1, 0}),
                       Control(V4L2_CID_WHITE_BALANCE_TEMPERATURE, {2800, 6500, 5100})}),
                  {{"m_whiteBalance", "Manuel (5100 K)"}}},
        ValueCase{"ManualRedAndBlue",
                  All({RedBlueOnly(), Control(V4L2_CID_RED_BALANCE, {0, 255, 102}),
                       Control(V4L2_CID_BLUE_BALANCE, {0, 1023, 614})}),
                  {{"m_whiteBalance", "Manuel (R:40%,B:60%)"}}},
        ValueCase{"AutomaticOffAndRedBlueOnly",
                  All({Remove({V4L2_CID_WHITE_BALANCE_TEMPERATURE}), Control(V4L2_CID_AUTO_WHITE_BALANCE, {0, 1, 0}),
                       Control(V4L2_CID_RED_BALANCE, {0, 10, 5}), Control(V4L2_CID_BLUE_BALANCE, {0, 10, 10})}),
                  {{"m_whiteBalance", "Manuel (R:50%,B:100%)"}}},
        ValueCase{"AutomaticWhiteBalanceUnreadable",
                  Fail(V4L2_CID_AUTO_WHITE_BALANCE, EIO),
                  {{"m_whiteBalance", "previous"}}},
        ValueCase{"RedWithoutBlue",
                  All({RedBlueOnly(), Control(V4L2_CID_RED_BALANCE, {0, 255, 102})}),
                  {{"m_whiteBalance", "previous"}}},
        ValueCase{"TemperatureUnreadable",
                  All({Control(V4L2_CID_AUTO_WHITE_BALANCE, {0, 1, 0}), Fail(V4L2_CID_WHITE_BALANCE_TEMPERATURE, EIO)}),
                  {{"m_whiteBalance", "previous"}}},
        // Exposure.
        ValueCase{"AutomaticExposure",
                  Control(V4L2_CID_EXPOSURE_AUTO, {0, 3, V4L2_EXPOSURE_AUTO}),
                  {{"m_shutterSpeed", "Auto"}}},
        ValueCase{"AperturePriority",
                  Control(V4L2_CID_EXPOSURE_AUTO, {0, 3, V4L2_EXPOSURE_APERTURE_PRIORITY}),
                  {{"m_shutterSpeed", "Auto"}}},
        ValueCase{"ShutterPriorityTellsItsTime",
                  All({Control(V4L2_CID_EXPOSURE_AUTO, {0, 3, V4L2_EXPOSURE_SHUTTER_PRIORITY}),
                       Control(V4L2_CID_EXPOSURE_ABSOLUTE, {1, 5000, 500})}),
                  {{"m_shutterSpeed", "1/20"}}},
        ValueCase{"HalfRoundsUp", Exposure(80), {{"m_shutterSpeed", "1/125"}}},
        ValueCase{"OneSecond", Exposure(10000), {{"m_shutterSpeed", "1 s"}}},
        ValueCase{"SecondsHalfRoundsUp", Exposure(15000), {{"m_shutterSpeed", "2 s"}}},
        ValueCase{"SecondsRoundDown", Exposure(24999), {{"m_shutterSpeed", "2 s"}}},
        ValueCase{"ZeroExposure", Exposure(0), {{"m_shutterSpeed", "1/25"}}},
        ValueCase{"ExposureModeUnreadable", Fail(V4L2_CID_EXPOSURE_AUTO, EIO), {{"m_shutterSpeed", "1/25"}}},
        ValueCase{"NoExposureModeAbsoluteOnly",
                  All({Remove({V4L2_CID_EXPOSURE_AUTO}), Control(V4L2_CID_EXPOSURE_ABSOLUTE, {1, 5000, 333})}),
                  {{"m_shutterSpeed", "1/30"}}},
        ValueCase{"NoExposureTime", Remove({V4L2_CID_EXPOSURE_ABSOLUTE}), {{"m_shutterSpeed", "1/25"}}},
        // Frame interval.
        ValueCase{"Interval1Of25", Interval(std::pair{1u, 25u}), {{"m_framesPerSecond", "25"}}},
        ValueCase{"Interval1Of60", Interval(std::pair{1u, 60u}), {{"m_framesPerSecond", "60"}}},
        ValueCase{"Interval1001Of30000", Interval(std::pair{1001u, 30000u}), {{"m_framesPerSecond", "30"}}},
        ValueCase{"IntervalHalfRoundsUp", Interval(std::pair{2u, 25u}), {{"m_framesPerSecond", "13"}}},
        ValueCase{"IntervalNumeratorZero", Interval(std::pair{0u, 30u}), {{"m_framesPerSecond", "17"}}},
        ValueCase{"IntervalUnreadable", Interval(std::nullopt), {{"m_framesPerSecond", "17"}}}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// A node that falls silent: once a request has timed out, or the reading has
// gone on for longer than the library allows, nothing more is asked, and what
// was not read stays as the form had it. Counted in requests, never in time.
struct SilentCase {
    const char* name;
    std::function<void(EmulatedVideoNode&)> script;
    std::uint32_t lastAsked;                     // the control whose G_CTRL is the last request; 0: none stops
    std::map<std::string, std::string> expected; // every member
};

void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }

// The controls in the order the library asks for them; the frame interval
// (VIDIOC_G_PARM) comes last.
const std::uint32_t kReadingOrder[] = {
    V4L2_CID_SHARPNESS,
    V4L2_CID_AUTO_WHITE_BALANCE,
    V4L2_CID_WHITE_BALANCE_TEMPERATURE,
    V4L2_CID_RED_BALANCE,
    V4L2_CID_BLUE_BALANCE,
    V4L2_CID_GAMMA,
    V4L2_CID_SATURATION,
    V4L2_CID_BRIGHTNESS,
    V4L2_CID_CONTRAST,
    V4L2_CID_GAIN,
    V4L2_CID_AUTOGAIN,
    V4L2_CID_EXPOSURE_AUTO,
    V4L2_CID_EXPOSURE_ABSOLUTE,
};

// The requests of a reading of the typical camera up to and including the value
// of lastAsked (the whole reading for 0): the node's question of what it is,
// then for each control its description and, if it has one, its value.
std::vector<unsigned long> RequestsUpTo(std::uint32_t lastAsked)
{
    // The typical camera's controls decide which questions get a value reading; a control it lacks
    // gets only its description question.
    const std::map<std::uint32_t, VideoControlScript> controls = TypicalUvcControls();
    std::vector<unsigned long> requests = {VIDIOC_QUERYCAP};
    // For the sharpness alone this gives QUERYCAP, QUERYCTRL and G_CTRL, if the typical camera has
    // that control. For 0 the loop runs through all thirteen controls, and the frame-interval
    // question ends the list.
    for (std::uint32_t id : kReadingOrder) {
        requests.push_back(VIDIOC_QUERYCTRL);
        if (controls.count(id) != 0)
            requests.push_back(VIDIOC_G_CTRL);
        // Stopping right after that control's value reading reflects a library that asks nothing
        // more once a request was slow or timed out.
        if (id == lastAsked)
            return requests;
    }
    // Reached only when lastAsked is 0 or names no control of the order.
    requests.push_back(VIDIOC_G_PARM);
    return requests;
}

constexpr unsigned int kSlowAnswerMs = 1200; // longer than the whole reading may take

class SilentVideoNode : public testing::TestWithParam<SilentCase> {};

TEST_P(SilentVideoNode, LaterControlsAreNotAsked)
{
    const SilentCase& c = GetParam();
    EmulatedBus bus;
    const VideoCamera camera = bus.addUvcCamera(kVendor, kProduct);
    // The script makes one control slow or failing before the client runs.
    c.script(camera.capture());

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    // A slow or timed-out request is not an error: the call still returns 0 and shows no message.
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.number("messages"), 0);
    ExpectValues(run, c.expected);
    ExpectNoUsbRequest(camera);
    // The whole request sequence, order included, must equal the expected one, with nothing after
    // the last question answered.
    EXPECT_EQ(camera.capture().ioctls(), RequestsUpTo(c.lastAsked));
}

// A slow brightness answer still arrives and is kept (50), but contrast and everything after it
// keep their presets. A timed-out gamma leaves gamma itself at 72. A slow exposure time keeps
// every control and loses only the frame interval. A refused gamma (EIO) ends nothing, and
// lastAsked 0 expects the full sequence.
INSTANTIATE_TEST_SUITE_P(
    Reading, SilentVideoNode,
    testing::Values(SilentCase{"SlowAnswerIsTheLastRequest",
                               [](EmulatedVideoNode& node) { node.answerSlowly(V4L2_CID_BRIGHTNESS, kSlowAnswerMs); },
                               V4L2_CID_BRIGHTNESS,
                               {{"m_sharpness", "100"},
                                {"m_whiteBalance", "Automatique"},
                                {"m_gamma", "60"},
                                {"m_saturation", "75"},
                                {"m_brightness", "50"}, // it came, late
                                {"m_contrast", "75"},
                                {"m_gain", "76"},
                                {"m_shutterSpeed", "1/25"},
                                {"m_framesPerSecond", "17"},
                                {"m_blackAndWhite", "1"}}},
                    SilentCase{"TimedOutRequestIsTheLastRequest",
                               [](EmulatedVideoNode& node) { node.failControl(V4L2_CID_GAMMA, ETIMEDOUT); },
                               V4L2_CID_GAMMA,
                               {{"m_sharpness", "100"},
                                {"m_whiteBalance", "Automatique"},
                                {"m_gamma", "72"},
                                {"m_saturation", "73"},
                                {"m_brightness", "74"},
                                {"m_contrast", "75"},
                                {"m_gain", "76"},
                                {"m_shutterSpeed", "1/25"},
                                {"m_framesPerSecond", "17"},
                                {"m_blackAndWhite", "1"}}},
                    SilentCase{
                        "SlowLastControlLeavesTheFrameIntervalUnasked",
                        [](EmulatedVideoNode& node) { node.answerSlowly(V4L2_CID_EXPOSURE_ABSOLUTE, kSlowAnswerMs); },
                        V4L2_CID_EXPOSURE_ABSOLUTE,
                        [] {
                            // The typical values with only the frame interval at its preset, since
                            // VIDIOC_G_PARM is never sent.
                            std::map<std::string, std::string> values = kTypicalValues;
                            values["m_framesPerSecond"] = "17";
                            return values;
                        }()},
                    // A control the camera refuses says nothing of the next one.
                    SilentCase{"RefusedRequestDoesNotEndTheReading",
                               [](EmulatedVideoNode& node) { node.failControl(V4L2_CID_GAMMA, EIO); }, 0,
                               [] {
                                   std::map<std::string, std::string> values = kTypicalValues;
                                   values["m_gamma"] = "72";
                                   return values;
                               }()}),
    [](const testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// The node has neither controls nor a frame interval. The reading still succeeds with result 0 and
// leaves every member at its preset.
TEST(VideoCamera, NoControlAtAllLeavesTheFormAsItWas)
{
    EmulatedBus bus;
    VideoNodeDescription bare; // capture, no control, no frame interval
    bare.timePerFrame.reset();
    DeviceDescription usb;
    usb.vendor = kVendor;
    usb.product = kProduct;
    const VideoCamera camera = bus.addVideoCamera(usb, {bare});

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    ExpectValues(run, kUnchanged);
    EXPECT_EQ(run.number("messages"), 0);
    ExpectNoUsbRequest(camera);
}

// Which node a camera is read through.
struct NodeCase {
    const char* name;
    std::vector<VideoNodeDescription> nodes;
    // An optional change to the camera, such as making a node vanish, applied before the run.
    std::function<void(const VideoCamera&)> script;
    int readThrough; // index in nodes of the node read, or -1 for today's vendor requests
};

void PrintTo(const NodeCase& c, std::ostream* out) { *out << c.name; }

// A capture node with the typical controls at the given minor. The index in nodes and the minor
// are independent, so a case can list a higher minor first.
VideoNodeDescription Capture(int minor)
{
    VideoNodeDescription node;
    node.minor = minor;
    node.controls = TypicalUvcControls();
    return node;
}

VideoNodeDescription Metadata(int minor)
{
    VideoNodeDescription node;
    node.minor = minor;
    // Metadata capture with streaming and no video capture capability, so this node is never the
    // one read.
    node.deviceCaps = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    // 99 of 0..100 reads as 99, a value that neither the typical camera (50) nor the preset (74)
    // gives.
    node.controls = {{V4L2_CID_BRIGHTNESS, {0, 100, 99}}}; // would show if it were read
    return node;
}

class VideoNodeChoice : public testing::TestWithParam<NodeCase> {};

TEST_P(VideoNodeChoice, ReadThroughTheRightNode)
{
    const NodeCase& c = GetParam();
    EmulatedBus bus;
    DeviceDescription usb;
    usb.vendor = kVendor;
    usb.product = kProduct;
    const VideoCamera camera = bus.addVideoCamera(usb, c.nodes);
    if (c.script)
        c.script(camera);

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.number("messages"), 0);
    for (size_t i = 0; i < camera.nodes.size(); ++i) {
        const std::vector<unsigned long> ioctls = camera.nodes[i]->ioctls();
        EXPECT_TRUE(OnlyQuestions(ioctls));
        // Every other node gets at most the question of what it is.
        if (int(i) != c.readThrough) {
            // Counting only QUERYCAP and comparing that count with the total lets a node receive
            // that question or nothing, but no other request.
            EXPECT_EQ(ioctls.size(), size_t(Count(ioctls, VIDIOC_QUERYCAP))) << camera.nodes[i]->path();
        }
    }
    if (c.readThrough >= 0) {
        ExpectValues(run, kTypicalValues);
        ExpectNoUsbRequest(camera);
    } else {
        // Today's path: the vendor requests, with their failure values.
        EXPECT_FALSE(camera.usb->vendorTransfers().empty());
        // White balance, shutter and frame rate keep their presets here, while sharpness, gain and
        // brightness are overwritten.
        ExpectValues(run, {{"m_sharpness", "-1"},
                           {"m_gain", "0"},
                           {"m_brightness", "0"},
                           {"m_whiteBalance", "previous"},
                           {"m_shutterSpeed", "1/25"},
                           {"m_framesPerSecond", "17"}});
    }
}

// Among capture nodes the lowest minor wins: of minors 5 and 2, minor 2 at index 1. A metadata
// node is skipped even with the lower minor, and so is a node that cannot be opened. With only
// metadata, the USB vendor requests are used.
INSTANTIATE_TEST_SUITE_P(
    Nodes, VideoNodeChoice,
    testing::Values(NodeCase{"CaptureBeforeMetadata", {Capture(0), Metadata(1)}, nullptr, 0},
                    NodeCase{"MetadataWithTheLowerMinorIsPassedOver", {Metadata(0), Capture(1)}, nullptr, 1},
                    NodeCase{"LowestMinorOfTwoCaptureNodes", {Capture(5), Capture(2)}, nullptr, 1},
                    NodeCase{"NodeThatCannotBeOpenedIsPassedOver",
                             {Capture(0), Capture(1)},
                             [](const VideoCamera& camera) { camera.nodes[0]->vanish(); },
                             1},
                    NodeCase{"OnlyMetadataMeansVendorRequests", {Metadata(0)}, nullptr, -1}),
    [](const testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.name); });

// addCamera gives the device scripted answers, so the vendor reading succeeds, and the shutter
// speed stays at its preset 1/25.
TEST(VideoCamera, CameraWithoutAnyVideoNodeIsReadWithVendorRequests)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(kVendor, kProduct);

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_FALSE(camera.vendorTransfers().empty());
    EXPECT_EQ(run.text("m_whiteBalance"), "Automatique"); // the vendor request's mode 4
    EXPECT_EQ(run.text("m_shutterSpeed"), "1/25");
}

// Both nodes are gone. The library picks the capture node /dev/video3, fails to open it and says
// so once, with the system's text for the error. It returns -1, writes nothing into the form and
// does not fall back to vendor requests.
TEST(VideoCamera, NodeThatVanishedGivesOneMessageAndChangesNothing)
{
    EmulatedBus bus;
    DeviceDescription usb;
    usb.vendor = kVendor;
    usb.product = kProduct;
    const VideoCamera camera = bus.addVideoCamera(usb, {Capture(3), Metadata(4)});
    camera.nodes[0]->vanish();
    camera.nodes[1]->vanish();

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), -1);
    EXPECT_EQ(run.number("messages"), 1);
    EXPECT_EQ(run.text("message.text"), "Error while opening /dev/video3: No such file or directory\n");
    ExpectValues(run, kUnchanged);
    ExpectNoUsbRequest(camera);
}

// Here the node answers its capability question and then disappears, so every control reading
// fails. Unlike a node that cannot be opened, this gives result 0 and no message, and every member
// keeps its preset.
TEST(VideoCamera, CameraGoneWhileBeingReadLeavesEveryMember)
{
    EmulatedBus bus;
    const VideoCamera camera = bus.addUvcCamera(kVendor, kProduct);
    camera.capture().goAfterQueryCap();

    const ClientRun run = RunClient("webcam", ListNaming(kVendor, kProduct));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_EQ(run.number("messages"), 0);
    ExpectValues(run, kUnchanged);
    ExpectNoUsbRequest(camera);
}

// A camera of the identification table is read as it always was, even with a
// video node: the same transfers, the same diagnostics, and no V4L2 call.
TEST(VideoCamera, TableCameraWithAVideoNodeKeepsItsVendorRequests)
{
    // 0471/0311 is in the identification table, so its video node, driven by pwc, must not even be
    // asked what it is.
    EmulatedBus bus;
    DeviceDescription usb;
    usb.vendor = 0x0471;
    usb.product = 0x0311;
    usb.iManufacturer = 1;
    usb.iProduct = 2;
    usb.strings = {{1, "Emulated Optics"}, {2, "Emulated Webcam"}};
    const VideoCamera camera = bus.addVideoCamera(usb, {Capture(0)}, "pwc");
    // AnswerAsWebcam gives the USB side the replies of addCamera's cameras, so the vendor reading
    // succeeds.
    AnswerAsWebcam(*camera.usb);
    camera.usb->answer(2, 0x2B00, 0x20); // brightness 32 x 512 -> 25 %

    const ClientRun run = RunClient("webcam", ListNaming(0x0471, 0x0311));

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.number("result"), 0);
    EXPECT_TRUE(camera.capture().ioctls().empty());
    // Automatic contour and gain, as addCamera's cameras answer.
    const std::vector<Transfer> wire = {Get(CAM_REQ_GET_STATUS, CAM_SEL_SENSOR_TYPE_GEN3, 3, 0),
                                        Set(CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, 3, {1, 0}),
                                        Get(CAM_REQ_GET_PICTURE, CAM_SEL_CONTOUR_MODE, 3, 1),
                                        Get(CAM_REQ_GET_COLOUR, CAM_SEL_WB_MODE, 3, CAM_WB_AUTOMATIC),
                                        Get(CAM_REQ_GET_PICTURE, CAM_SEL_GAMMA, 3, 0),
                                        Get(CAM_REQ_GET_COLOUR, CAM_SEL_SATURATION_GEN3, 3, 0),
                                        Get(CAM_REQ_GET_PICTURE, CAM_SEL_BRIGHTNESS, 3, 0x20),
                                        Get(CAM_REQ_GET_PICTURE, CAM_SEL_CONTRAST, 3, 0),
                                        Get(CAM_REQ_GET_PICTURE, CAM_SEL_GAIN_MODE, 3, 0),
                                        Get(CAM_REQ_GET_STATUS, CAM_SEL_CURRENT_GAIN, 3, 0),
                                        Set(CAM_REQ_SET_STATUS, CAM_SEL_LED_TIMES, 3, {0, 0})};
    // These are the exact transfers, in order: the sensor type first, interface index 3
    // throughout, and the LED setting written at the start with {1, 0} and at the end with {0, 0}.
    EXPECT_EQ(Described(camera.usb->vendorTransfers()), Described(wire));
    EXPECT_EQ(run.text("stderr"), BusNames(*camera.usb) + "     0471/0311\n"
                                                          "Philips PCVC740K (ToUCam Pro) USB webcam detected.\n\n"
                                                          "This camera is equipped with a Hyundai CMOS sensor (0).\n");
    // Brightness follows the scripted reply and white balance reads automatic from the mode reply,
    // while shutter and frame rate keep their presets.
    ExpectValues(run, {{"m_brightness", "25"},
                       {"m_sharpness", "0"},
                       {"m_whiteBalance", "Automatique"},
                       {"m_shutterSpeed", "1/25"},
                       {"m_framesPerSecond", "17"}});
}

// The bus report names the node OnWebCam would read.

std::string EntryHead(const ScriptedDevice& device)
{
    // The same head as in the scan report tests: a blank line, the heading, the bus names and the
    // four-digit upper-case ids.
    char ids[32];
    std::snprintf(ids, sizeof ids, "0x%04X,0x%04X", device.description().vendor, device.description().product);
    return "\nUSB Device found:\n " + BusNames(device) + "     " + ids + "\n";
}

struct ScanCase {
    const char* name;
    DeviceDescription usb;
    std::vector<VideoNodeDescription> nodes;
    // The driver name given to addVideoCamera for the device. When it is empty, the node's own
    // driver name is the one reported.
    std::string driver;
    std::function<void(const VideoCamera&)> script;
    std::string bodyAfterHead;
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

// Each entry of strings sets its matching index: 1 is the manufacturer, 2 the product and any
// other the serial number. A case lists only the strings it wants reported.
DeviceDescription Usb(std::uint16_t vendor, std::uint16_t product, std::map<int, std::string> strings,
                      bool canBeOpened = true)
{
    DeviceDescription d;
    d.vendor = vendor;
    d.product = product;
    for (const auto& [index, text] : strings) {
        (index == 1 ? d.iManufacturer : index == 2 ? d.iProduct : d.iSerialNumber) = std::uint8_t(index);
        d.strings[index] = text;
    }
    d.canBeOpened = canBeOpened;
    return d;
}

VideoNodeDescription CaptureNamed(const std::string& driver)
{
    VideoNodeDescription node = Capture(0);
    // The name the report must show when the interface gives none.
    node.capabilityDriver = driver;
    return node;
}

class VideoScanReport : public testing::TestWithParam<ScanCase> {};

TEST_P(VideoScanReport, EntryIsExact)
{
    const ScanCase& c = GetParam();
    EmulatedBus bus;
    const VideoCamera camera = bus.addVideoCamera(c.usb, c.nodes, c.driver);
    if (c.script)
        c.script(camera);

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.text("m_report"), EntryHead(*camera.usb) + c.bodyAfterHead);
    EXPECT_EQ(run.text("stderr"), "");
    EXPECT_TRUE(camera.usb->vendorTransfers().empty());
    // The scan only asks each node what it is.
    for (EmulatedVideoNode* node : camera.nodes) {
        const std::vector<unsigned long> ioctls = node->ioctls();
        // During a scan only QUERYCAP reaches each node: the report names a node without reading
        // any of its controls.
        EXPECT_EQ(ioctls.size(), size_t(Count(ioctls, VIDIOC_QUERYCAP))) << node->path();
    }
}

// The video line comes after the serial number and before the model line. It names the capture
// node, not the metadata one, even when the capture node has the higher minor. A device that
// cannot be opened loses its string lines but keeps the video line. No video line appears when the
// node cannot be opened, when only metadata exists, or for a table camera.
INSTANTIATE_TEST_SUITE_P(
    Devices, VideoScanReport,
    testing::Values(
        ScanCase{"UvcCamera",
                 Usb(0x046D, 0x0825, {{1, "Emulated Optics"}, {2, "C270"}}),
                 {Capture(0), Metadata(1)},
                 "uvcvideo",
                 nullptr,
                 "- Manufacturer : Emulated Optics\n- Product      : C270\n- Video device : /dev/video0 (uvcvideo)\n"
                 "Unknown Logitech USB webcam detected.\n\n"},
        ScanCase{"AfterTheSerialNumber",
                 Usb(0x1BCF, 0x2C99, {{1, "Maker"}, {2, "Cam"}, {3, "SN7"}}),
                 {Metadata(2), Capture(3)},
                 "uvcvideo",
                 nullptr,
                 "- Manufacturer : Maker\n- Product      : Cam\n- Serial Number: SN7\n"
                 "- Video device : /dev/video3 (uvcvideo)\nUnknown USB webcam detected.\n\n"},
        ScanCase{"UsbDeviceThatCannotBeOpened",
                 Usb(0x1BCF, 0x2C99, {{1, "Maker"}}, false),
                 {Capture(0)},
                 "uvcvideo",
                 nullptr,
                 "- Video device : /dev/video0 (uvcvideo)\nUnknown USB webcam detected.\n\n"},
        ScanCase{"DriverNamedByTheNodeWhenTheInterfaceHasNone",
                 Usb(0x1BCF, 0x2C99, {}),
                 {CaptureNamed("emulvideo")},
                 "",
                 nullptr,
                 "- Video device : /dev/video0 (emulvideo)\nUnknown USB webcam detected.\n\n"},
        ScanCase{"NodeThatCannotBeOpened",
                 Usb(0x1BCF, 0x2C99, {}),
                 {Capture(0)},
                 "uvcvideo",
                 [](const VideoCamera& camera) { camera.nodes[0]->vanish(); },
                 "Unknown USB webcam detected.\n\n"},
        ScanCase{"OnlyMetadata",
                 Usb(0x1BCF, 0x2C99, {}),
                 {Metadata(0)},
                 "uvcvideo",
                 nullptr,
                 "Unknown USB webcam detected.\n\n"},
        ScanCase{"TableCameraWithANode",
                 Usb(0x0471, 0x0311, {{2, "ToUCam"}}),
                 {Capture(0)},
                 "pwc",
                 nullptr,
                 "- Product      : ToUCam\nPhilips PCVC740K (ToUCam Pro) USB webcam detected.\n\n"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// Two UVC cameras with a keyboard between them: each entry must name its own camera's capture
// node. Entries are found by searching the report, since the bus keeps an order of its own.
TEST(VideoScanReport, EachCameraNamesItsOwnNode)
{
    EmulatedBus bus;
    const VideoCamera first = bus.addUvcCamera(0x046D, 0x0825);
    ScriptedDevice& keyboard = bus.addKeyboard();
    const VideoCamera second = bus.addUvcCamera(0x1BCF, 0x2C99);

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    const std::string report = run.text("m_report");
    const std::string identityLines = "- Manufacturer : Emulated Optics\n- Product      : Emulated UVC Camera\n";
    EXPECT_NE(report.find(EntryHead(*first.usb) + identityLines + "- Video device : " + first.capture().path() +
                          " (uvcvideo)\nUnknown Logitech USB webcam detected.\n\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(EntryHead(*second.usb) + identityLines + "- Video device : " + second.capture().path() +
                          " (uvcvideo)\nUnknown USB webcam detected.\n\n"),
              std::string::npos)
        << report;
    EXPECT_NE(
        report.find(EntryHead(keyboard) +
                    "- Manufacturer : Emulated Keys\n- Product      : USB Keyboard\nUnknown USB webcam detected.\n\n"),
        std::string::npos)
        << report;
    // With distinct paths, finding both lines ties each entry to its own device.
    EXPECT_NE(first.capture().path(), second.capture().path());
}

} // namespace
