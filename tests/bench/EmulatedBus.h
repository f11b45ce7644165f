// An emulated USB bus for the camera library's tests: a umockdev testbed whose
// device nodes answer the ioctls of the USB library from scripted devices.
//
// The library under test runs in a child process started with the umockdev
// preload library; the devices answer on umockdev's own thread in this process
// and record every control transfer they receive.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;

// One control transfer as the device saw it. For a reading, data holds the
// reply sent back; for a setting, the bytes received.
struct Transfer {
    int requestType = 0;
    int request = 0;
    int value = 0;
    int index = 0;
    int length = 0;
    unsigned int timeoutMs = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const Transfer&) const = default;
};
std::string Describe(const Transfer& transfer);

// What a device's descriptors say about it.
struct DeviceDescription {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::uint8_t deviceClass = 0;       // 9 for a hub
    std::uint8_t interfaceClass = 0xFF; // 3 for a keyboard, 9 for a hub
    std::uint8_t interfaceSubClass = 0;
    std::uint8_t interfaceProtocol = 0;
    std::uint8_t numConfigurations = 1;
    std::uint8_t iManufacturer = 0;
    std::uint8_t iProduct = 0;
    std::uint8_t iSerialNumber = 0;
    std::map<int, std::string> strings; // string descriptors by index (ASCII, at most 126 characters)
    bool canBeOpened = true;
};

class ScriptedDevice {
public:
    enum class Behaviour { Reply, Fail, TimeOut };

    // Vendor requests, by request number and selector (the request's value).
    void answer(int request, int selector, std::vector<std::uint8_t> reply);
    void answer(int request, int selector, std::uint8_t byte)
    {
        answer(request, selector, std::vector<std::uint8_t>{byte});
    }
    // Settings (host to device) that the device accepts.
    void accept(int request, int selector);
    // The request fails at once with this errno.
    void fail(int request, int selector, int errnoValue);
    // The request gets no answer: it ends with a time-out once the transfer's
    // own time-out has passed, as on a real bus.
    void timeOut(int request, int selector);
    // From now on no vendor request is answered.
    void stopAnswering();

    // The vendor transfers received, in order.
    std::vector<Transfer> vendorTransfers() const;
    // How many string descriptors were asked for.
    int stringRequests() const;

    // Called on umockdev's thread for every ioctl on the device's node.
    bool handleIoctl(UMockdevIoctlClient* client);

    const DeviceDescription& description() const { return m_description; }
    const std::string& nodePath() const { return m_nodePath; }
    int deviceNumber() const { return m_deviceNumber; }

private:
    friend class EmulatedBus;
    struct Script {
        Behaviour behaviour = Behaviour::Reply;
        std::vector<std::uint8_t> reply;
        int errnoValue = 0;
    };

    void handleControl(UMockdevIoctlClient* client);

    DeviceDescription m_description;
    int m_deviceNumber = 0;
    std::string m_nodePath; // /dev/bus/usb/001/NNN
    std::string m_rootNode; // the node's file inside the testbed
    UMockdevIoctlBase* m_handler = nullptr;

    mutable std::mutex m_mutex;
    std::map<std::pair<int, int>, Script> m_scripts;
    bool m_silent = false;
    std::vector<Transfer> m_transfers;
    int m_stringRequests = 0;
};

class EmulatedBus {
public:
    EmulatedBus();
    ~EmulatedBus();
    EmulatedBus(const EmulatedBus&) = delete;
    EmulatedBus& operator=(const EmulatedBus&) = delete;

    // Adds a device to bus 001. A device that cannot be opened is listed by the
    // first enumeration and gone afterwards, so it serves one entry-point call.
    ScriptedDevice& addDevice(const DeviceDescription& description);

    // A webcam that answers every picture, colour and status request (all
    // settings zero, gain and contour automatic, white balance automatic), with
    // manufacturer and product strings and, when serial is not empty, a serial
    // number.
    ScriptedDevice& addCamera(std::uint16_t vendor, std::uint16_t product, const std::string& serial = "");
    ScriptedDevice& addHub();
    ScriptedDevice& addKeyboard();

private:
    UMockdevTestbed* m_testbed = nullptr;
    std::string m_root;
    std::vector<std::unique_ptr<ScriptedDevice>> m_devices;
};
