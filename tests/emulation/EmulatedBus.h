// An emulated USB bus for the camera library's tests: a umockdev testbed whose
// device nodes answer the ioctls of the USB library from scripted devices, and
// whose video cameras' /dev/videoN nodes answer the ioctls of the kernel's
// video interface (V4L2) from scripted controls.
//
// The library under test runs in a child process started with the umockdev
// preload library; the devices answer on umockdev's own thread in this process
// and record every control transfer they receive.
#pragma once

#include <cstdint>
#include <linux/videodev2.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

// Has a device answer every picture, colour and status request of the webcams
// of the identification table, as addCamera's cameras do.
void AnswerAsWebcam(ScriptedDevice& camera);

// One control of an emulated video node, as VIDIOC_QUERYCTRL and VIDIOC_G_CTRL
// give it.
struct VideoControlScript {
    std::int32_t minimum = 0;
    std::int32_t maximum = 255;
    std::int32_t value = 0;
    std::uint32_t flags = 0;        // V4L2_CTRL_FLAG_*
    int readErrno = 0;              // VIDIOC_G_CTRL fails with it when not 0
    unsigned int answerAfterMs = 0; // VIDIOC_G_CTRL answers only after this long
};

// What a video node of a camera says about itself.
struct VideoNodeDescription {
    int minor = -1; // and N of /dev/videoN; -1 for the bus's next free number
    // The node's own capabilities: video capture by default, metadata for the
    // second node of a UVC camera.
    std::uint32_t deviceCaps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_EXT_PIX_FORMAT;
    std::string capabilityDriver = "uvcvideo";            // the driver name VIDIOC_QUERYCAP gives
    std::map<std::uint32_t, VideoControlScript> controls; // by V4L2_CID_*
    std::optional<std::pair<std::uint32_t, std::uint32_t>> timePerFrame = std::pair{1u, 30u}; // none: G_PARM fails
};

// A /dev/videoN node that answers the V4L2 ioctls from its description.
class EmulatedVideoNode {
public:
    void setControl(std::uint32_t id, VideoControlScript control);
    void removeControl(std::uint32_t id);
    // VIDIOC_G_CTRL of this control fails with errnoValue.
    void failControl(std::uint32_t id, int errnoValue);
    // VIDIOC_G_CTRL of this control answers, but only after milliseconds, as a
    // driver waiting for a slow camera does.
    void answerSlowly(std::uint32_t id, unsigned int milliseconds);
    // The capture's time per frame, as VIDIOC_G_PARM gives it; none: it fails.
    void setTimePerFrame(std::optional<std::pair<std::uint32_t, std::uint32_t>> timePerFrame);
    // The node's file is gone, though the system still lists the node.
    void vanish();
    // The camera goes after answering VIDIOC_QUERYCAP: every later ioctl fails
    // with ENODEV.
    void goAfterQueryCap();

    // Every ioctl request the node received, in order.
    std::vector<unsigned long> ioctls() const;
    const std::string& path() const { return m_path; }
    int minor() const { return m_description.minor; }

    bool handleIoctl(UMockdevIoctlClient* client);

private:
    friend class EmulatedBus;
    // Answers the request into its data; returns the errno to complete it with
    // (0 for success) and sets how long to wait before completing it.
    int answer(UMockdevIoctlClient* client, unsigned long request, unsigned int& waitMs);

    VideoNodeDescription m_description;
    std::string m_path;     // /dev/videoN
    std::string m_rootNode; // the node's file inside the testbed
    std::string m_busInfo;  // usb-0000:00:14.0-N
    std::uint32_t m_allCaps = 0;
    UMockdevIoctlBase* m_handler = nullptr;

    mutable std::mutex m_mutex;
    std::vector<unsigned long> m_ioctls;
    bool m_gone = false;
    bool m_goAfterQueryCap = false;
};

// A camera driven by the kernel's video interface: a USB device with a video
// class interface, and the video4linux nodes of that interface.
struct VideoCamera {
    ScriptedDevice* usb = nullptr;
    std::vector<EmulatedVideoNode*> nodes;

    EmulatedVideoNode& capture() const { return *nodes.front(); }
};

// The controls of a typical UVC webcam, each at a value of its own: brightness
// 0..255 at 128, contrast 0..100 at 25, saturation 0..200 at 150, sharpness
// 0..7 at 7, gamma 100..300 at 220, gain 0..255 at 51 with automatic gain off,
// white balance automatic (temperature 2800..6500 at 4600, inactive), exposure
// manual (absolute 1..5000 at 166, i.e. 1/60 s).
std::map<std::uint32_t, VideoControlScript> TypicalUvcControls();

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

    // A USB device (its interface class made the video class) with a video
    // interface bound to driver (no driver link when empty) and these nodes.
    VideoCamera addVideoCamera(DeviceDescription description, const std::vector<VideoNodeDescription>& nodes,
                               const std::string& driver = "uvcvideo");
    // A UVC webcam with manufacturer and product strings, its capture node
    // (TypicalUvcControls, 1/30 s per frame) and its metadata node.
    VideoCamera addUvcCamera(std::uint16_t vendor, std::uint16_t product);

private:
    UMockdevTestbed* m_testbed = nullptr;
    std::string m_root;
    std::vector<std::unique_ptr<ScriptedDevice>> m_devices;
    std::vector<std::unique_ptr<EmulatedVideoNode>> m_videoNodes;
    int m_nextMinor = 0;
};
