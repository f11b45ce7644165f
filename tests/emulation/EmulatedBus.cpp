/*
 * Builds a umockdev testbed in which scripted USB devices and V4L2 video nodes answer a client
 * process's ioctls. EmulatedBus writes a sysfs record for each device and its nodes, then attaches
 * an ioctl handler whose signal callback forwards to the ScriptedDevice or EmulatedVideoNode
 * object. Those objects answer on umockdev's thread under their own mutex, while the test thread
 * changes their scripts and reads back what they recorded. Each answer that must be delayed, for a
 * time-out or a slow control, waits after the mutex is released, so the test can still query the
 * object while the client waits.
 */
#include "tests/emulation/EmulatedBus.h"

#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <linux/usbdevice_fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Every device goes on this bus; it appears in the node path, the sysfs path and the BUSNUM/busnum
// entries.
constexpr int kBusNumber = 1;

// Two upper-case hex digits per byte, e.g. {0x0A, 0xFF} gives "0AFF"; an empty vector gives an
// empty string.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char digits[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

// Appends low byte first, so 0x0110 becomes 0x10, 0x01.
void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
    bytes.push_back(std::uint8_t(value & 0xFF));
    bytes.push_back(std::uint8_t(value >> 8));
}

// Device descriptor followed by one configuration descriptor (with one
// interface) per configuration.
std::vector<std::uint8_t> Descriptors(const DeviceDescription& d)
{
    // The device part is 18 bytes and each configuration adds 18 more, so one configuration makes
    // 36 bytes in all.
    std::vector<std::uint8_t> bytes{18, 1};
    Put16(bytes, 0x0110);
    bytes.insert(bytes.end(), {d.deviceClass, 0, 0, 8});
    Put16(bytes, d.vendor);
    Put16(bytes, d.product);
    Put16(bytes, 0x0100);
    bytes.insert(bytes.end(), {d.iManufacturer, d.iProduct, d.iSerialNumber, d.numConfigurations});
    for (int configuration = 1; configuration <= d.numConfigurations; ++configuration) {
        bytes.insert(bytes.end(), {9, 2, 18, 0, 1, std::uint8_t(configuration), 0, 0x80, 0x32});
        bytes.insert(bytes.end(), {9, 4, 0, 0, 0, d.interfaceClass, d.interfaceSubClass, d.interfaceProtocol, 0});
    }
    return bytes;
}

// Widens each ASCII character to two bytes with a zero high byte, e.g. "ab" gives {6, 3, 'a', 0,
// 'b', 0}.
std::vector<std::uint8_t> StringDescriptor(const std::string& text)
{
    // The descriptor's length is one byte: at most 126 characters.
    if (text.size() > 126)
        throw std::invalid_argument("a USB string holds at most 126 characters");
    // With 126 characters the length is 2 + 252 = 254, which still fits the byte; 127 would need
    // 256 and wrap.
    std::vector<std::uint8_t> bytes{std::uint8_t(2 + 2 * text.size()), 3};
    for (char c : text) {
        bytes.push_back(std::uint8_t(c));
        bytes.push_back(0);
    }
    return bytes;
}

// The umockdev signal hands back the object registered in Attach; returning TRUE tells umockdev
// the ioctl was handled here.
gboolean OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer device)
{
    return static_cast<ScriptedDevice*>(device)->handleIoctl(client) ? TRUE : FALSE;
}

gboolean OnVideoIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer node)
{
    return static_cast<EmulatedVideoNode*>(node)->handleIoctl(client) ? TRUE : FALSE;
}

// Turns umockdev's GError into an exception, freeing the error first so only the copied message
// survives.
void AddRecord(UMockdevTestbed* testbed, const std::string& record)
{
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed, record.c_str(), &error)) {
        std::string message = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot add an emulated device: " + message);
    }
}

// On success the caller owns the returned handler and must detach and unref it; on failure it is
// unreferenced here before throwing.
UMockdevIoctlBase* Attach(UMockdevTestbed* testbed, const std::string& path, GCallback handler, gpointer target)
{
    UMockdevIoctlBase* base = umockdev_ioctl_base_new();
    g_signal_connect(base, "handle-ioctl", handler, target);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(testbed, path.c_str(), base, &error)) {
        std::string message = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        g_object_unref(base);
        throw std::runtime_error("cannot attach the emulated device: " + message);
    }
    return base;
}

// Copies a text into a fixed field of a V4L2 structure.
template <size_t N> void PutText(std::uint8_t (&field)[N], const std::string& text)
{
    // Zero-fills first so the text is always NUL-terminated, cutting it to N - 1 bytes when
    // longer.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The argument of an ioctl, as a structure of the caller's.
template <class T> UMockdevIoctlData* Resolve(UMockdevIoctlClient* client)
{
    // Failure is reported only by a null result; the error is discarded, and callers then complete
    // the ioctl with EFAULT.
    GError* error = nullptr;
    UMockdevIoctlData* data = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(T), &error);
    g_clear_error(&error);
    return data;
}

} // namespace

std::string Describe(const Transfer& t)
{
    char text[160];
    std::snprintf(text, sizeof text, "{type 0x%02X, request %d, value 0x%04X, index %d, length %d, %u ms, data %s}",
                  t.requestType, t.request, t.value, t.index, t.length, t.timeoutMs, Hex(t.data).c_str());
    return text;
}

// One script per request number and selector: a later answer, accept, fail or timeOut for the same
// pair replaces the earlier one.
void ScriptedDevice::answer(int request, int selector, std::vector<std::uint8_t> reply)
{
    std::lock_guard lock(m_mutex);
    m_scripts[{request, selector}] = Script{Behaviour::Reply, std::move(reply), 0};
}

// A setting needs no reply bytes; an empty reply makes a host-to-device transfer succeed with its
// full length.
void ScriptedDevice::accept(int request, int selector) { answer(request, selector, std::vector<std::uint8_t>{}); }

void ScriptedDevice::fail(int request, int selector, int errnoValue)
{
    std::lock_guard lock(m_mutex);
    m_scripts[{request, selector}] = Script{Behaviour::Fail, {}, errnoValue};
}

// The errno is kept for completeness, but handleControl looks only at the behaviour and always
// ends a timed-out request with ETIMEDOUT.
void ScriptedDevice::timeOut(int request, int selector)
{
    std::lock_guard lock(m_mutex);
    m_scripts[{request, selector}] = Script{Behaviour::TimeOut, {}, ETIMEDOUT};
}

// Overrides every script, including failures, so each vendor request then waits for its own
// time-out; string descriptor requests are still answered.
void ScriptedDevice::stopAnswering()
{
    std::lock_guard lock(m_mutex);
    m_silent = true;
}

// Returns a copy, so the caller can inspect it while the client keeps sending transfers.
std::vector<Transfer> ScriptedDevice::vendorTransfers() const
{
    std::lock_guard lock(m_mutex);
    return m_transfers;
}

int ScriptedDevice::stringRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_stringRequests;
}

// Every request is completed here and true is returned in every case, so nothing reaches a real
// device; unknown requests get ENOTTY.
bool ScriptedDevice::handleIoctl(UMockdevIoctlClient* client)
{
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* argument = umockdev_ioctl_client_get_arg(client);
    if (request == USBDEVFS_CONNECTINFO) {
        GError* error = nullptr;
        UMockdevIoctlData* data = umockdev_ioctl_data_resolve(argument, 0, sizeof(usbdevfs_connectinfo), &error);
        if (data == nullptr) {
            g_clear_error(&error);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return true;
        }
        // Writes the answer directly into the client's structure through the resolved data.
        auto* info = reinterpret_cast<usbdevfs_connectinfo*>(data->data);
        info->devnum = unsigned(m_deviceNumber);
        info->slow = 0;
        umockdev_ioctl_client_complete(client, 0, 0);
        // The node is removed only after the reply is completed, so this enumeration succeeds and
        // a later open finds no file.
        umockdev_ioctl_data_unref(data);
        // The USB library asks for the device number while it lists the bus; a
        // device whose node is gone afterwards is listed but cannot be opened.
        if (!m_description.canBeOpened)
            unlink(m_rootNode.c_str());
        return true;
    }
    // Releasing an interface always succeeds and changes nothing in the emulated state.
    if (request == USBDEVFS_RELEASEINTERFACE) {
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    if (request == USBDEVFS_CONTROL) {
        handleControl(client);
        return true;
    }
    umockdev_ioctl_client_complete(client, -1, ENOTTY);
    return true;
}

// Resolves the transfer header, then the data buffer it points to, answers under the mutex, and
// completes the ioctl with the byte count or -1 and an errno.
void ScriptedDevice::handleControl(UMockdevIoctlClient* client)
{
    GError* error = nullptr;
    UMockdevIoctlData* argument = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* control = umockdev_ioctl_data_resolve(argument, 0, sizeof(usbdevfs_ctrltransfer), &error);
    if (control == nullptr) {
        g_clear_error(&error);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return;
    }
    const usbdevfs_ctrltransfer header = *reinterpret_cast<usbdevfs_ctrltransfer*>(control->data);
    UMockdevIoctlData* buffer = nullptr;
    if (header.wLength > 0) {
        // The buffer is reached through the header's data pointer field, for exactly wLength
        // bytes; with a zero length no buffer is resolved.
        buffer = umockdev_ioctl_data_resolve(control, offsetof(usbdevfs_ctrltransfer, data), header.wLength, &error);
        if (buffer == nullptr) {
            g_clear_error(&error);
            umockdev_ioctl_data_unref(control);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return;
        }
    }

    int result = 0;
    int errnoValue = 0;
    unsigned int waitMs = 0;
    const bool deviceToHost = (header.bRequestType & 0x80) != 0;
    // Bits 5 and 6 of the request type select the vendor type; every other non-string request
    // falls to the stall at the end.
    const bool vendor = (header.bRequestType & 0x60) == 0x40;
    {
        std::lock_guard lock(m_mutex);
        if (header.bRequestType == 0x80 && header.bRequest == 6 && (header.wValue >> 8) == 3) {
            // String descriptor: index 0 lists the languages (US English only).
            ++m_stringRequests;
            // Counted before the lookup, so requests for missing strings are included in the
            // count.
            const int index = header.wValue & 0xFF;
            std::vector<std::uint8_t> reply;
            if (index == 0)
                reply = {4, 3, 0x09, 0x04};
            else if (auto found = m_description.strings.find(index); found != m_description.strings.end())
                reply = StringDescriptor(found->second);
            // An index with no string in the description stalls, as does any index of a language
            // other than the one listed.
            if (reply.empty()) {
                result = -1;
                errnoValue = EPIPE;
            } else {
                // The reply is cut to the caller's length, e.g. a 30-byte descriptor read with
                // wLength 2 returns 2, only the length and type bytes.
                result = int(std::min<size_t>(reply.size(), header.wLength));
                std::copy_n(reply.begin(), result, buffer->data);
            }
        } else if (vendor) {
            // Every vendor transfer is recorded, failed and timed-out ones included, whether or
            // not a script exists for it.
            Transfer transfer{
                header.bRequestType, header.bRequest, header.wValue, header.wIndex, header.wLength, header.timeout, {}};
            auto script = m_scripts.find({header.bRequest, header.wValue});
            const bool known = script != m_scripts.end();
            // For a setting the recorded data is what the host sent; for a reading it is filled
            // below only when the reply succeeds.
            if (!deviceToHost && buffer != nullptr)
                transfer.data.assign(buffer->data, buffer->data + header.wLength);
            if (m_silent || (known && script->second.behaviour == Behaviour::TimeOut)) {
                // The wait happens after the lock is released, so a 1000 ms time-out delays only
                // this client call.
                waitMs = header.timeout;
                result = -1;
                errnoValue = ETIMEDOUT;
            } else if (!known) {
                result = -1;
                errnoValue = EPIPE; // a request the device does not know stalls
            } else if (script->second.behaviour == Behaviour::Fail) {
                result = -1;
                errnoValue = script->second.errnoValue;
            } else if (deviceToHost) {
                const std::vector<std::uint8_t>& reply = script->second.reply;
                result = int(std::min<size_t>(reply.size(), header.wLength));
                std::copy_n(reply.begin(), result, buffer->data);
                // Records exactly the bytes sent, e.g. a 1-byte script read with wLength 4 records
                // one byte and returns 1.
                transfer.data.assign(reply.begin(), reply.begin() + result);
            } else {
                // A setting reports all its bytes as written, whatever the script's reply holds.
                result = header.wLength;
            }
            m_transfers.push_back(std::move(transfer));
        } else {
            result = -1;
            errnoValue = EPIPE;
        }
    }
    // Sleeping outside the lock lets the test thread read transfers or change scripts while the
    // client waits.
    if (waitMs > 0)
        g_usleep(gulong(waitMs) * 1000);
    if (buffer != nullptr)
        umockdev_ioctl_data_unref(buffer);
    umockdev_ioctl_data_unref(control);
    umockdev_ioctl_client_complete(client, result, errnoValue);
}

std::map<std::uint32_t, VideoControlScript> TypicalUvcControls()
{
    // Fields are minimum, maximum, value and then flags, so {2800, 6500, 4600, inactive} is a
    // range with its current value, not a default.
    return {
        {V4L2_CID_BRIGHTNESS, {0, 255, 128}},
        {V4L2_CID_CONTRAST, {0, 100, 25}},
        {V4L2_CID_SATURATION, {0, 200, 150}},
        {V4L2_CID_SHARPNESS, {0, 7, 7}},
        {V4L2_CID_GAMMA, {100, 300, 220}},
        {V4L2_CID_GAIN, {0, 255, 51}},
        {V4L2_CID_AUTOGAIN, {0, 1, 0}},
        {V4L2_CID_AUTO_WHITE_BALANCE, {0, 1, 1}},
        {V4L2_CID_WHITE_BALANCE_TEMPERATURE, {2800, 6500, 4600, V4L2_CTRL_FLAG_INACTIVE}},
        {V4L2_CID_EXPOSURE_AUTO, {0, 3, V4L2_EXPOSURE_MANUAL}},
        {V4L2_CID_EXPOSURE_ABSOLUTE, {1, 5000, 166}},
    };
}

// Replaces any control of this id, or adds it.
void EmulatedVideoNode::setControl(std::uint32_t id, VideoControlScript control)
{
    std::lock_guard lock(m_mutex);
    m_description.controls[id] = control;
}

void EmulatedVideoNode::removeControl(std::uint32_t id)
{
    std::lock_guard lock(m_mutex);
    m_description.controls.erase(id);
}

// Uses operator[], so an id without a control gets a default one (0..255 at 0) that now reads with
// this errno.
void EmulatedVideoNode::failControl(std::uint32_t id, int errnoValue)
{
    std::lock_guard lock(m_mutex);
    m_description.controls[id].readErrno = errnoValue;
}

// Like failControl, this creates a default control when the id has none; the delay then applies to
// that control's reads.
void EmulatedVideoNode::answerSlowly(std::uint32_t id, unsigned int milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_description.controls[id].answerAfterMs = milliseconds;
}

void EmulatedVideoNode::setTimePerFrame(std::optional<std::pair<std::uint32_t, std::uint32_t>> timePerFrame)
{
    std::lock_guard lock(m_mutex);
    m_description.timePerFrame = timePerFrame;
}

// Only the file inside the testbed is removed; the sysfs record stays, so the node is still listed
// but cannot be opened.
void EmulatedVideoNode::vanish() { unlink(m_rootNode.c_str()); }

void EmulatedVideoNode::goAfterQueryCap()
{
    std::lock_guard lock(m_mutex);
    m_goAfterQueryCap = true;
}

std::vector<unsigned long> EmulatedVideoNode::ioctls() const
{
    std::lock_guard lock(m_mutex);
    return m_ioctls;
}

// Each request is recorded first, so ioctls() also lists requests received after the node has
// gone.
bool EmulatedVideoNode::handleIoctl(UMockdevIoctlClient* client)
{
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    int errnoValue = 0;
    unsigned int waitMs = 0;
    {
        std::lock_guard lock(m_mutex);
        m_ioctls.push_back(request);
        if (m_gone) {
            errnoValue = ENODEV;
        } else {
            errnoValue = answer(client, request, waitMs);
            // The flag is set after the answer, so this VIDIOC_QUERYCAP succeeds and only later
            // requests fail with ENODEV.
            if (request == VIDIOC_QUERYCAP && m_goAfterQueryCap)
                m_gone = true;
        }
    }
    if (waitMs > 0)
        g_usleep(gulong(waitMs) * 1000);
    // The kernel convention: 0 on success, otherwise -1 with errno set.
    umockdev_ioctl_client_complete(client, errnoValue == 0 ? 0 : -1, errnoValue);
    return true;
}

// Called with the mutex held.
int EmulatedVideoNode::answer(UMockdevIoctlClient* client, unsigned long request, unsigned int& waitMs)
{
    int errnoValue = 0;
    UMockdevIoctlData* data = nullptr;
    // Resolve runs only for its own request; if it fails, data stays null and the request lands in
    // the EFAULT branch below.
    if (request == VIDIOC_QUERYCAP && (data = Resolve<v4l2_capability>(client)) != nullptr) {
        auto* capability = reinterpret_cast<v4l2_capability*>(data->data);
        std::memset(capability, 0, sizeof *capability);
        PutText(capability->driver, m_description.capabilityDriver);
        PutText(capability->card, "Emulated UVC Camera");
        PutText(capability->bus_info, m_busInfo);
        capability->version = 0x00060100;
        // capabilities is the union of all nodes of the camera, while device_caps is this node's
        // own, e.g. the metadata node reports capture in the first field but not the second.
        capability->capabilities = m_allCaps | V4L2_CAP_DEVICE_CAPS;
        capability->device_caps = m_description.deviceCaps;
    } else if (request == VIDIOC_QUERYCTRL && (data = Resolve<v4l2_queryctrl>(client)) != nullptr) {
        auto* query = reinterpret_cast<v4l2_queryctrl*>(data->data);
        auto found = m_description.controls.find(query->id);
        if (found == m_description.controls.end()) {
            errnoValue = EINVAL;
        } else {
            const std::uint32_t id = query->id;
            const VideoControlScript& control = found->second;
            std::memset(query, 0, sizeof *query);
            query->id = id;
            // VIDIOC_QUERYCTRL's range and flags come from the script, but the default is reported
            // as the minimum rather than the current value: brightness 0..255 at 128 reports
            // default 0 while VIDIOC_G_CTRL gives 128.
            query->type = id == V4L2_CID_EXPOSURE_AUTO                   ? V4L2_CTRL_TYPE_MENU
                          : control.maximum == 1 && control.minimum == 0 ? V4L2_CTRL_TYPE_BOOLEAN
                                                                         : V4L2_CTRL_TYPE_INTEGER;
            PutText(query->name, "Emulated control");
            query->minimum = control.minimum;
            query->maximum = control.maximum;
            query->step = 1;
            query->default_value = control.minimum;
            query->flags = control.flags;
        }
    } else if (request == VIDIOC_G_CTRL && (data = Resolve<v4l2_control>(client)) != nullptr) {
        auto* value = reinterpret_cast<v4l2_control*>(data->data);
        auto found = m_description.controls.find(value->id);
        // A disabled control reads as EINVAL, the same as a missing one, before any scripted read
        // errno is considered.
        if (found == m_description.controls.end() || (found->second.flags & V4L2_CTRL_FLAG_DISABLED) != 0)
            errnoValue = EINVAL;
        else if (found->second.readErrno != 0)
            errnoValue = found->second.readErrno;
        else
            value->value = found->second.value;
        // The delay applies whenever the control exists, even when the read fails.
        if (found != m_description.controls.end())
            waitMs = found->second.answerAfterMs;
    } else if (request == VIDIOC_G_PARM && (data = Resolve<v4l2_streamparm>(client)) != nullptr) {
        auto* parameters = reinterpret_cast<v4l2_streamparm*>(data->data);
        // Only the video capture type is answered; e.g. a time per frame of {1, 30} comes back as
        // numerator 1, denominator 30.
        if (parameters->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || !m_description.timePerFrame) {
            errnoValue = EINVAL;
        } else {
            std::memset(&parameters->parm, 0, sizeof parameters->parm);
            parameters->parm.capture.capability = V4L2_CAP_TIMEPERFRAME;
            parameters->parm.capture.timeperframe.numerator = m_description.timePerFrame->first;
            parameters->parm.capture.timeperframe.denominator = m_description.timePerFrame->second;
        }
    } else if (request == VIDIOC_QUERYCAP || request == VIDIOC_QUERYCTRL || request == VIDIOC_G_CTRL ||
               request == VIDIOC_G_PARM) {
        errnoValue = EFAULT; // an argument that could not be reached
    } else {
        errnoValue = ENOTTY; // everything else, settings included, is refused
    }
    if (data != nullptr)
        umockdev_ioctl_data_unref(data);
    return errnoValue;
}

// The root directory string is copied into m_root and the GLib copy freed; device files inside the
// testbed are found under it.
EmulatedBus::EmulatedBus()
{
    m_testbed = umockdev_testbed_new();
    gchar* root = umockdev_testbed_get_root_dir(m_testbed);
    m_root = root;
    g_free(root);
}

EmulatedBus::~EmulatedBus()
{
    // Handlers are detached before the device and node objects are destroyed with the members, so
    // none is left pointing at a freed object.
    for (auto& device : m_devices) {
        umockdev_testbed_detach_ioctl(m_testbed, device->m_nodePath.c_str(), nullptr);
        g_object_unref(device->m_handler);
    }
    for (auto& node : m_videoNodes) {
        umockdev_testbed_detach_ioctl(m_testbed, node->m_path.c_str(), nullptr);
        g_object_unref(node->m_handler);
    }
    g_object_unref(m_testbed); // removes the testbed's directory
}

ScriptedDevice& EmulatedBus::addDevice(const DeviceDescription& description)
{
    auto device = std::make_unique<ScriptedDevice>();
    device->m_description = description;
    // Numbers start at 2 and follow the order of addition: the first device is
    // /dev/bus/usb/001/002, the second 003.
    device->m_deviceNumber = int(m_devices.size()) + 2; // 1 is the root hub's number on a real bus
    char node[64];
    std::snprintf(node, sizeof node, "bus/usb/%03d/%03d", kBusNumber, device->m_deviceNumber);
    device->m_nodePath = std::string("/dev/") + node;
    // The file inside the testbed that stands for the node; unlinking it makes opens fail.
    device->m_rootNode = m_root + device->m_nodePath;

    std::string descriptors;
    // The hex text becomes the node file's contents through the N line of the record below.
    for (std::uint8_t byte : Descriptors(description)) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte); // umockdev wants upper case here
        descriptors += digits;
    }
    char record[1024];
    std::snprintf(record, sizeof record,
                  "P: /devices/pci0000:00/0000:00:14.0/usb%d/%d-%d\n"
                  "N: %s=%s\n"
                  "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DEVNAME=/dev/%s\n"
                  "E: BUSNUM=%03d\nE: DEVNUM=%03d\n"
                  "A: idVendor=%04x\nA: idProduct=%04x\nA: busnum=%d\nA: devnum=%d\n",
                  kBusNumber, kBusNumber, device->m_deviceNumber, node, descriptors.c_str(), node, kBusNumber,
                  device->m_deviceNumber, description.vendor, description.product, kBusNumber, device->m_deviceNumber);
    AddRecord(m_testbed, record);
    // The unique_ptr keeps the object at a fixed address, so the pointer given to the handler and
    // the returned reference stay valid as m_devices grows.
    device->m_handler = Attach(m_testbed, device->m_nodePath, G_CALLBACK(OnIoctl), device.get());
    m_devices.push_back(std::move(device));
    return *m_devices.back();
}

ScriptedDevice& EmulatedBus::addCamera(std::uint16_t vendor, std::uint16_t product, const std::string& serial)
{
    DeviceDescription description;
    description.vendor = vendor;
    description.product = product;
    description.iManufacturer = 1;
    description.iProduct = 2;
    description.strings = {{1, "Emulated Optics"}, {2, "Emulated Webcam"}};
    // Without a serial, iSerialNumber stays 0, so the descriptor names no serial string.
    if (!serial.empty()) {
        description.iSerialNumber = 3;
        description.strings[3] = serial;
    }
    ScriptedDevice& camera = addDevice(description);
    AnswerAsWebcam(camera);
    return camera;
}

// Sets the readings to one byte of 0, then the two lines after the loop replace selectors 0x2000
// and 0x2500, as later answers win.
void AnswerAsWebcam(ScriptedDevice& camera)
{
    for (int selector : {0x2000, 0x2100, 0x2400, 0x2500, 0x2700, 0x2B00, 0x2C00})
        camera.answer(2, selector, 0);
    camera.answer(2, 0x2000, 0); // automatic gain
    camera.answer(2, 0x2500, 1); // automatic contour
    for (int selector : {0x1300, 0x1400, 0x1600, 0x1700})
        camera.answer(4, selector, 0);
    camera.answer(4, 0x1000, 4); // automatic white balance
    for (int selector : {0x0500, 0x0C00, 0x3700})
        camera.answer(6, selector, 0);
    // Request 5 is scripted only as settings: reads of these selectors get an empty reply of
    // length 0.
    camera.accept(5, 0x3200);
    camera.accept(5, 0x3400);
}

ScriptedDevice& EmulatedBus::addHub()
{
    DeviceDescription description;
    description.vendor = 0x1D6B;
    description.product = 0x0002;
    description.deviceClass = 9;
    description.interfaceClass = 9;
    // The indices are mapped out of order, so manufacturer is string 3 and serial is string 1.
    description.iManufacturer = 3;
    description.iProduct = 2;
    description.iSerialNumber = 1;
    description.strings = {{1, "0000:00:14.0"}, {2, "xHCI Host Controller"}, {3, "Linux xhci-hcd"}};
    return addDevice(description);
}

ScriptedDevice& EmulatedBus::addKeyboard()
{
    DeviceDescription description;
    description.vendor = 0x04D9;
    description.product = 0x1603;
    description.interfaceClass = 3;
    description.interfaceSubClass = 1;
    description.interfaceProtocol = 1;
    description.iManufacturer = 1;
    description.iProduct = 2;
    description.strings = {{1, "Emulated Keys"}, {2, "USB Keyboard"}};
    return addDevice(description);
}

VideoCamera EmulatedBus::addVideoCamera(DeviceDescription description, const std::vector<VideoNodeDescription>& nodes,
                                        const std::string& driver)
{
    // The description is taken by value, so these overrides do not change the caller's copy.
    description.interfaceClass = 0x0E; // video
    description.interfaceSubClass = 1; // video control
    VideoCamera camera;
    camera.usb = &addDevice(description);
    char usbPath[96];
    std::snprintf(usbPath, sizeof usbPath, "/devices/pci0000:00/0000:00:14.0/usb%d/%d-%d", kBusNumber, kBusNumber,
                  camera.usb->deviceNumber());
    char interfaceName[32];
    std::snprintf(interfaceName, sizeof interfaceName, "%d-%d:1.0", kBusNumber, camera.usb->deviceNumber());
    // The interface's sysfs folder sits under the device's, named
    // bus-device:configuration.interface, e.g. "1-2:1.0".
    const std::string interfacePath = std::string(usbPath) + "/" + interfaceName;
    std::string record = "P: " + interfacePath +
                         "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\n"
                         "A: bInterfaceClass=0e\nA: bInterfaceSubClass=01\nA: bInterfaceNumber=00\n";
    if (!driver.empty()) // from the interface's folder up to /sys
        record += "E: DRIVER=" + driver + "\nL: driver=../../../../../../bus/usb/drivers/" + driver + "\n";
    AddRecord(m_testbed, record);

    // Computed over all nodes before any is built, so every node's VIDIOC_QUERYCAP reports the
    // same union.
    std::uint32_t allCaps = 0;
    for (const VideoNodeDescription& node : nodes)
        allCaps |= node.deviceCaps;
    for (const VideoNodeDescription& description : nodes) {
        auto node = std::make_unique<EmulatedVideoNode>();
        node->m_description = description;
        // A node without a minor takes the next free one; an explicit minor pushes the counter
        // past it, e.g. 5 makes the next automatic minor 6.
        if (node->m_description.minor < 0)
            node->m_description.minor = m_nextMinor;
        m_nextMinor = std::max(m_nextMinor, node->m_description.minor + 1);
        const int minor = node->m_description.minor;
        node->m_path = "/dev/video" + std::to_string(minor);
        node->m_rootNode = m_root + node->m_path;
        // The bus info ends with the USB device number, e.g. "usb-0000:00:14.0-2" for the first
        // device on the bus.
        node->m_busInfo = "usb-0000:00:14.0-" + std::to_string(camera.usb->deviceNumber());
        node->m_allCaps = allCaps;
        const std::string name = "video" + std::to_string(minor);
        AddRecord(m_testbed, "P: " + interfacePath + "/video4linux/" + name + "\nN: " + name +
                                 "\nE: SUBSYSTEM=video4linux\nE: DEVNAME=" + node->m_path +
                                 "\nE: MAJOR=81\nE: MINOR=" + std::to_string(minor) +
                                 "\nA: dev=81:" + std::to_string(minor) + "\nA: name=Emulated UVC Camera\n");
        // As with devices, the node's address is stable inside its unique_ptr, and VideoCamera
        // keeps plain pointers owned by the bus.
        node->m_handler = Attach(m_testbed, node->m_path, G_CALLBACK(OnVideoIoctl), node.get());
        camera.nodes.push_back(node.get());
        m_videoNodes.push_back(std::move(node));
    }
    return camera;
}

// The capture node comes first, so VideoCamera::capture() returns it; its minor is allocated
// before the metadata node's.
VideoCamera EmulatedBus::addUvcCamera(std::uint16_t vendor, std::uint16_t product)
{
    DeviceDescription description;
    description.vendor = vendor;
    description.product = product;
    description.deviceClass = 0xEF; // miscellaneous: interface association
    description.iManufacturer = 1;
    description.iProduct = 2;
    description.strings = {{1, "Emulated Optics"}, {2, "Emulated UVC Camera"}};
    VideoNodeDescription capture;
    capture.controls = TypicalUvcControls();
    VideoNodeDescription metadata;
    metadata.deviceCaps = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    // With no time per frame, VIDIOC_G_PARM on the metadata node fails with EINVAL; it also has no
    // controls, so its control queries fail too.
    metadata.timePerFrame.reset();
    return addVideoCamera(description, {capture, metadata});
}
