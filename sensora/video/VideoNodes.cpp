/*
 * Lists the system's video4linux nodes through udev, each with the ids and bus position of the USB
 * device above it. It filters that list by ids or by bus and device number, and opens the first
 * node of a list that captures video. cam_video_nodes sorts the list by minor number and the
 * filters keep that order. cam_video_open_capture_node walks the list in that order, so the
 * capturing node with the lowest minor wins. Nodes with no USB device parent or no device path are
 * left out.
 */
#include "sensora/video/VideoNodes.h"

#include "sensora/video/VideoDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <libudev.h>
#include <linux/videodev2.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A number from a sysfs attribute, in the given base; -1 when there is none.
long attribute_number(udev_device* device, const char* name, int base)
{
    const char* text = udev_device_get_sysattr_value(device, name);
    // An absent or empty attribute reads as -1.
    if (text == nullptr || *text == '\0')
        return -1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    // Only a scan that consumed no characters fails; characters after the digits are accepted.
    return end == text ? -1 : value;
}

template <class Wanted> std::vector<VideoNode> nodes_where(const std::vector<VideoNode>& nodes, Wanted wanted)
{
    std::vector<VideoNode> chosen;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(chosen), wanted);
    return chosen;
}

} // namespace

std::vector<VideoNode> cam_video_nodes()
{
    std::vector<VideoNode> nodes;
    // Without a udev context the list is simply empty, so callers see no nodes rather than an
    // error.
    udev* context = udev_new();
    if (context == nullptr)
        return nodes;
    udev_enumerate* enumeration = udev_enumerate_new(context);
    if (enumeration != nullptr && udev_enumerate_add_match_subsystem(enumeration, "video4linux") >= 0 &&
        udev_enumerate_scan_devices(enumeration) >= 0) {
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration))
        {
            udev_device* node = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
            if (node == nullptr)
                continue;
            // Parents belong to the node and go with it.
            udev_device* usbDevice = udev_device_get_parent_with_subsystem_devtype(node, "usb", "usb_device");
            const char* path = udev_device_get_devnode(node);
            if (usbDevice != nullptr && path != nullptr) {
                VideoNode found;
                found.path = path;
                // The minor number is kept only to sort the list below.
                found.minor = minor(udev_device_get_devnum(node));
                // The node's direct parent gives the driver name. When it has none, the driver
                // stays empty and is filled in when the node is opened.
                udev_device* interface = udev_device_get_parent(node);
                if (const char* driver = interface != nullptr ? udev_device_get_driver(interface) : nullptr)
                    found.driver = driver;
                found.vendor = attribute_number(usbDevice, "idVendor", 16);
                found.product = attribute_number(usbDevice, "idProduct", 16);
                found.busNumber = attribute_number(usbDevice, "busnum", 10);
                found.deviceNumber = attribute_number(usbDevice, "devnum", 10);
                nodes.push_back(std::move(found));
            }
            udev_device_unref(node);
        }
    }
    // The enumeration is released before the context it was made from.
    if (enumeration != nullptr)
        udev_enumerate_unref(enumeration);
    udev_unref(context);
    // stable_sort keeps udev's order among nodes with equal minors.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const VideoNode& a, const VideoNode& b) { return a.minor < b.minor; });
    return nodes;
}

std::vector<VideoNode> cam_video_nodes_with_ids(const std::vector<VideoNode>& nodes, unsigned short vendor,
                                                unsigned short product)
{
    // Both filters keep the order of the list they are given.
    return nodes_where(nodes, [=](const VideoNode& node) { return node.vendor == vendor && node.product == product; });
}

std::vector<VideoNode> cam_video_nodes_at(const std::vector<VideoNode>& nodes, long busNumber, long deviceNumber)
{
    return nodes_where(
        nodes, [=](const VideoNode& node) { return node.busNumber == busNumber && node.deviceNumber == deviceNumber; });
}

VideoCaptureNode cam_video_open_capture_node(const std::vector<VideoNode>& nodes)
{
    bool anyOpened = false;
    int firstError = 0;
    for (const VideoNode& node : nodes) {
        // Another program may be capturing through the node: the interface lets
        // a node be opened more than once, and reading controls does not
        // disturb that capture.
        const int fd = open(node.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // Only the first node's open error is kept, and it is reported only when no node at
            // all opened.
            if (&node == &nodes.front())
                firstError = errno;
            continue;
        }
        anyOpened = true;
        std::string driver;
        // A node that opens but does not capture is closed, and the next one is tried.
        if (cam_video_captures(fd, &driver)) {
            VideoCaptureNode found;
            found.outcome = VideoCaptureNode::Outcome::Opened;
            found.fd = fd;
            found.node = node;
            // A driver name found through udev wins; the name from VIDIOC_QUERYCAP fills in only
            // when udev gave none.
            if (found.node.driver.empty())
                found.node.driver = driver;
            // The caller owns the returned descriptor and must close it.
            return found;
        }
        close(fd);
    }
    VideoCaptureNode none;
    // An empty list, or nodes that opened but none of which captured, leave none at its default
    // outcome. Example: two nodes, the first failing to open and the second opening but not
    // capturing, keep the default outcome, because one of them opened.
    if (!nodes.empty() && !anyOpened) {
        none.outcome = VideoCaptureNode::Outcome::NoneOpened;
        none.node = nodes.front();
        none.error = firstError;
    }
    return none;
}
