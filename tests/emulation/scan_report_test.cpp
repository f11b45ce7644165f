// The bus report of OnScanUSB, through the real library on an emulated bus.

#include "tests/emulation/EmulationSupport.h"

#include <algorithm>

namespace {

// Builds the first three lines of a device's entry, with the ids as four-digit upper-case hex. A
// camera 0471/0311 on 001/002 gives "\nUSB Device found:\n 001/002     0x0471,0x0311\n".
std::string EntryHead(const ScriptedDevice& device)
{
    // "0x%04X,0x%04X" of two 16-bit ids takes 13 characters plus the terminator.
    char ids[32];
    std::snprintf(ids, sizeof ids, "0x%04X,0x%04X", device.description().vendor, device.description().product);
    return "\nUSB Device found:\n " + BusNames(device) + "     " + ids + "\n";
}

// The report split into its entries, each beginning with its own line end.
std::vector<std::string> SplitEntries(const std::string& report)
{
    const std::string marker = "\nUSB Device found:\n";
    std::vector<std::string> entries;
    // The search for each next marker starts past the current one, so an entry is never split at
    // its own heading. Each substring runs to the next marker or to the end of the report.
    size_t start = report.find(marker);
    // EXPECT is used rather than ASSERT because the function returns a value. An empty report
    // fails here and gives no entries, so the empty-bus test compares the report directly instead.
    EXPECT_EQ(start, 0u) << "the report must begin with an entry";
    while (start != std::string::npos) {
        const size_t next = report.find(marker, start + marker.size());
        entries.push_back(report.substr(start, next == std::string::npos ? std::string::npos : next - start));
        start = next;
    }
    return entries;
}

// One camera from addCamera is on the bus. Its entry lists the strings it carries and its model
// and ends with a blank line; no serial line appears because no serial was given.
TEST(ScanReport, CameraWithManufacturerAndProductStrings)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.text("m_report"), "\nUSB Device found:\n"
                                    " " +
                                        BusNames(camera) +
                                        "     0x0471,0x0311\n"
                                        "- Manufacturer : Emulated Optics\n"
                                        "- Product      : Emulated Webcam\n"
                                        "Philips PCVC740K (ToUCam Pro) USB webcam detected.\n"
                                        "\n");
    // The scan never drives the camera: no vendor request, not even the LED on closing.
    EXPECT_TRUE(camera.vendorTransfers().empty()) << testing::PrintToString(Described(camera.vendorTransfers()));
    EXPECT_EQ(run.text("stderr"), "");
    EXPECT_EQ(run.number("messages"), 0);
}

// One device alone on the bus, with the exact text expected after its EntryHead lines.
struct SingleDevice {
    const char* name;
    DeviceDescription description;
    std::string bodyAfterHead; // the entry after its first three lines
};

// Test names and failure messages show the case by its name.
void PrintTo(const SingleDevice& c, std::ostream* out) { *out << c.name; }

class ScanReportOfOneDevice : public testing::TestWithParam<SingleDevice> {};

TEST_P(ScanReportOfOneDevice, EntryIsExact)
{
    EmulatedBus bus;
    ScriptedDevice& device = bus.addDevice(GetParam().description);

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    // With one device the whole report is that single entry, so the comparison can be exact.
    EXPECT_EQ(run.text("m_report"), EntryHead(device) + GetParam().bodyAfterHead);
    EXPECT_EQ(run.text("stderr"), "");
}

// A string index of 0 means the device has no such string, and no line is expected for it. An
// index that has no text in strings makes the read fail, as StringsThatCannotBeRead shows with its
// three "Unable to fetch" lines.
DeviceDescription Device(std::uint16_t vendor, std::uint16_t product, int manufacturer, int productString, int serial,
                         std::map<int, std::string> strings, bool canBeOpened = true)
{
    DeviceDescription d;
    d.vendor = vendor;
    d.product = product;
    d.iManufacturer = std::uint8_t(manufacturer);
    d.iProduct = std::uint8_t(productString);
    d.iSerialNumber = std::uint8_t(serial);
    d.strings = std::move(strings);
    d.canBeOpened = canBeOpened;
    return d;
}

// A root hub: device and interface class 9, with manufacturer, product and serial at indices 3, 2
// and 1. Like every device in these tests, its entry still ends with a webcam line.
DeviceDescription Hub()
{
    DeviceDescription d =
        Device(0x1D6B, 0x0002, 3, 2, 1, {{1, "0000:00:14.0"}, {2, "xHCI Host Controller"}, {3, "Linux xhci-hcd"}});
    d.deviceClass = 9;
    d.interfaceClass = 9;
    return d;
}

// A keyboard with interface class 3, subclass 1 and protocol 1. Its serial index is 0, so its
// entry has no serial line.
DeviceDescription Keyboard()
{
    DeviceDescription d = Device(0x04D9, 0x1603, 1, 2, 0, {{1, "Emulated Keys"}, {2, "USB Keyboard"}});
    d.interfaceClass = 3;
    d.interfaceSubClass = 1;
    d.interfaceProtocol = 1;
    return d;
}

// CannotBeOpened carries strings but its entry shows none, since the device cannot be opened.
// UnknownProductOfKnownVendorInUpperCase writes its product as 0x0a9f, yet the head must show
// 0x0A9F, and the known vendor 046D names the maker.
INSTANTIATE_TEST_SUITE_P(
    Devices, ScanReportOfOneDevice,
    testing::Values(
        SingleDevice{"Hub", Hub(),
                     "- Manufacturer : Linux xhci-hcd\n- Product      : xHCI Host Controller\n"
                     "- Serial Number: 0000:00:14.0\nUnknown USB webcam detected.\n\n"},
        SingleDevice{"Keyboard", Keyboard(),
                     "- Manufacturer : Emulated Keys\n- Product      : USB Keyboard\nUnknown USB webcam detected.\n\n"},
        SingleDevice{"WithoutStrings", Device(0x0471, 0x0302, 0, 0, 0, {}),
                     "Philips PCA645VC USB webcam detected.\n\n"},
        SingleDevice{"StringsThatCannotBeRead", Device(0x055D, 0x9001, 1, 2, 3, {}),
                     "- Unable to fetch manufacturer string\n- Unable to fetch product string\n"
                     "- Unable to fetch serial number string\nSamsung MPC-C30 USB webcam detected.\n\n"},
        SingleDevice{"CannotBeOpened", Device(0x046D, 0x08B0, 1, 2, 3, {{1, "L"}, {2, "P"}, {3, "S"}}, false),
                     "Logitech QuickCam Pro 3000 USB webcam detected.\n\n"},
        SingleDevice{"UnknownProductOfKnownVendorInUpperCase", Device(0x046D, 0x0a9f, 0, 2, 0, {{2, "Headset"}}),
                     "- Product      : Headset\nUnknown Logitech USB webcam detected.\n\n"}),
    [](const testing::TestParamInfo<SingleDevice>& info) { return std::string(info.param.name); });

TEST(ScanReport, ScanOfDeviceWithoutStringsAsksForNone)
{
    EmulatedBus bus;
    // String 1 exists but no index points to it. With every index at 0, the scan must not send a
    // single string request.
    ScriptedDevice& device = bus.addDevice(Device(0x0471, 0x0302, 0, 0, 0, {{1, "never asked"}}));

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(device.stringRequests(), 0);
}

TEST(ScanReport, EmptyBusGivesEmptyReport)
{
    EmulatedBus bus;

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    // The client presets m_report to "previous", so an empty result shows that the report was
    // written even with no device on the bus.
    EXPECT_EQ(run.text("m_report"), "");
    EXPECT_EQ(run.text("stderr"), "");
}

TEST(ScanReport, EveryDeviceOfAMixedBusGetsOneEntry)
{
    EmulatedBus bus;
    // The bus lists devices in an order of its own, so the entries are compared after sorting both
    // sides. The last device can neither be opened nor has strings, which leaves only its model
    // line.
    std::vector<std::pair<ScriptedDevice*, std::string>> expected;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311, "SN740");
    expected.emplace_back(&camera,
                          "- Manufacturer : Emulated Optics\n- Product      : Emulated Webcam\n- Serial Number: SN740\n"
                          "Philips PCVC740K (ToUCam Pro) USB webcam detected.\n\n");
    expected.emplace_back(&bus.addHub(), "- Manufacturer : Linux xhci-hcd\n- Product      : xHCI Host Controller\n"
                                         "- Serial Number: 0000:00:14.0\nUnknown USB webcam detected.\n\n");
    expected.emplace_back(
        &bus.addKeyboard(),
        "- Manufacturer : Emulated Keys\n- Product      : USB Keyboard\nUnknown USB webcam detected.\n\n");
    expected.emplace_back(&bus.addDevice(Device(0x0D81, 0x1910, 0, 0, 0, {}, false)),
                          "Visionite VCS-UM100 USB webcam detected.\n\n");

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    std::vector<std::string> wanted;
    for (const auto& [device, body] : expected)
        wanted.push_back(EntryHead(*device) + body);
    std::vector<std::string> entries = SplitEntries(run.text("m_report"));
    std::sort(entries.begin(), entries.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(entries, wanted);
    EXPECT_TRUE(camera.vendorTransfers().empty());
}

// Thirty devices each carry three strings of 60 to 62 characters. Each entry is about 326
// characters, so the report comes to nearly 9800, past twice 4096.
TEST(ScanReport, LongReportIsNeverCut)
{
    EmulatedBus bus;
    // libusb 0.1 reads a string descriptor's length as a signed char: 62
    // characters is the longest string it returns.
    const std::string longText(60, 'x');
    std::vector<std::string> wanted;
    // Products 0x5000 to 0x501D keep the heads distinct, and the index suffix makes each product
    // string differ as well.
    for (int i = 0; i < 30; ++i) {
        ScriptedDevice& device =
            bus.addDevice(Device(0x041E, std::uint16_t(0x5000 + i), 1, 2, 3,
                                 {{1, longText}, {2, longText + std::to_string(i)}, {3, longText}}));
        wanted.push_back(EntryHead(device) + "- Manufacturer : " + longText + "\n- Product      : " + longText +
                         std::to_string(i) + "\n- Serial Number: " + longText +
                         "\nUnknown Creative Labs USB webcam detected.\n\n");
    }

    const ClientRun run = RunClient("scan");

    ASSERT_CLIENT_OK(run);
    const std::string report = run.text("m_report");
    EXPECT_GT(report.size(), 2 * 4096u); // well past the first buffer and past the 2048 that Noctilog reserves
    std::vector<std::string> entries = SplitEntries(report);
    std::sort(entries.begin(), entries.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(entries, wanted);
}

} // namespace
