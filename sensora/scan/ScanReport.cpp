/*
 * Builds a text report of every device the USB library lists. Each device gets a header line with
 * its bus and device names and its ids, then its string descriptors when it can be opened. A
 * camera outside the identification table also gets the line of its video node, and every device
 * gets cam_identify's text. The video nodes are listed once and matched to each device by bus and
 * device number. ReportText gathers the pieces; once one piece fails, the later ones are dropped
 * and the caller gets none.
 */
#include "sensora/scan/ScanReport.h"

#include "sensora/camera/Identification.h"
#include "sensora/camera/UsbBus.h"
#include "sensora/video/VideoNodes.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>
#include <usb.h>

namespace {

// The report's text, added to piece by piece. A piece that cannot be formatted,
// or that memory cannot hold, spoils the whole report; the scan still goes on.
class ReportText {
public:
    void append(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // Once the report is spoiled, later pieces are dropped without being formatted.
        if (!m_ok)
            return;
        va_list args;
        va_start(args, format);
        va_list again;
        // The copy serves the second pass, because the first vsnprintf uses up args.
        va_copy(again, args);
        // The first pass, with no buffer, only measures. Example: with 10 characters held and a
        // 5-character piece, the string grows to 15. The piece is then written at offset 10 with
        // room 6, the sixth being the terminator slot past the string's end.
        const int needed = std::vsnprintf(nullptr, 0, format, args);
        va_end(args);
        // A negative length means the format itself failed.
        if (needed < 0 || !grow(size_t(needed)))
            spoil();
        else
            std::vsnprintf(m_text.data() + m_text.size() - size_t(needed), size_t(needed) + 1, format, again);
        va_end(again);
    }

    bool ok() const { return m_ok; }
    std::string take() { return std::move(m_text); }

private:
    bool grow(size_t count)
    {
        try {
            // resize fills the new tail with '\0', which append then overwrites with the piece.
            m_text.resize(m_text.size() + count);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    void spoil()
    {
        m_ok = false;
        // Swapping with an empty string releases the buffer as well as clearing it.
        std::string().swap(m_text);
    }

    std::string m_text;
    bool m_ok = true;
};

// Appends the line of one string descriptor, if the device has it.
void append_string(ReportText& report, usb_dev_handle* handle, int index, const char* pattern, const char* failure)
{
    // String index 0 means the device has no such string, so no line is written at all, not even
    // the failure line.
    if (index == 0)
        return;
    char text[256];
    std::memset(text, 0, sizeof text);
    // Only a positive length counts as fetched; an empty string or an error gives the failure
    // line.
    if (usb_get_string_simple(handle, index, text, sizeof text) > 0)
        report.append(pattern, text);
    else
        report.append("%s", failure);
}

// A bus or device name of the USB library ("001") as its number; -1 when it is
// none.
long name_number(const char* name)
{
    char* end = nullptr;
    const long number = std::strtol(name, &end, 10);
    // Example: "001" gives 1, while "" or "1a" give -1 because the scan stopped before the end of
    // the name.
    return end == name || *end != '\0' ? -1 : number;
}

// The line of the video node that OnWebCam would read the device through.
void append_video_node(ReportText& report, const std::vector<VideoNode>& nodes, struct usb_bus* bus,
                       struct usb_device* device)
{
    const long busNumber = name_number(bus->dirname);
    const long deviceNumber = name_number(device->filename);
    // A name that is not a number cannot be matched to a node's bus or device number.
    if (busNumber < 0 || deviceNumber < 0)
        return;
    const VideoCaptureNode capture = cam_video_open_capture_node(cam_video_nodes_at(nodes, busNumber, deviceNumber));
    // Only an opened capture node is named; its descriptor is closed at once because the line
    // needs only the path and the driver.
    if (capture.outcome != VideoCaptureNode::Outcome::Opened)
        return;
    close(capture.fd);
    report.append("- Video device : %s (%s)\n", capture.node.path.c_str(), capture.node.driver.c_str());
}

void append_device(ReportText& report, const std::vector<VideoNode>& nodes, struct usb_bus* bus,
                   struct usb_device* device)
{
    const struct usb_device_descriptor& descriptor = device->descriptor;
    report.append("\nUSB Device found:\n");
    report.append(" %s/%s     0x%04X,0x%04X\n", bus->dirname, device->filename, descriptor.idVendor,
                  descriptor.idProduct);
    // A device that cannot be opened gets no string lines, but it is still identified from its
    // descriptor's ids.
    if (usb_dev_handle* handle = cam_usb_open(device)) {
        append_string(report, handle, descriptor.iManufacturer, "- Manufacturer : %s\n",
                      "- Unable to fetch manufacturer string\n");
        append_string(report, handle, descriptor.iProduct, "- Product      : %s\n",
                      "- Unable to fetch product string\n");
        append_string(report, handle, descriptor.iSerialNumber, "- Serial Number: %s\n",
                      "- Unable to fetch serial number string\n");
        usb_close(handle);
    }
    int model = CAM_MODEL_UNKNOWN;
    char identification[CAM_IDENTIFY_TEXT_SIZE];
    cam_identify(descriptor.idVendor, descriptor.idProduct, &model, identification);
    // Only models outside the table get the video line, just as only those are read through a node
    // by OnWebCam.
    if (model == CAM_MODEL_UNKNOWN)
        append_video_node(report, nodes, bus, device);
    report.append("%s\n", identification);
}

} // namespace

std::optional<std::string> cam_scan_report(cam_handle* cam)
{
    // A refused handle returns before the USB library is started.
    if (!cam_is_valid(cam))
        return std::nullopt;
    cam_usb_start(cam);
    ReportText report;
    // The system's video nodes, listed once for the whole bus.
    const std::vector<VideoNode> nodes = cam_video_nodes();
    cam_usb_for_each_device([&report, &nodes](struct usb_bus* bus, struct usb_device* device) {
        append_device(report, nodes, bus, device);
    });
    // A spoiled report gives none even though every device was visited.
    if (!report.ok())
        return std::nullopt;
    return report.take();
}
