#include "sensora/scan/ScanReport.h"

#include "sensora/camera/Identification.h"
#include "sensora/camera/UsbBus.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <usb.h>

namespace {

// A zero-terminated text in a malloc'd buffer that grows as pieces are added.
class ReportBuffer {
public:
    ReportBuffer() : m_text(static_cast<char*>(std::malloc(kInitialSize))), m_size(kInitialSize)
    {
        if (m_text != nullptr)
            m_text[0] = '\0';
    }
    ~ReportBuffer() { std::free(m_text); }
    ReportBuffer(const ReportBuffer&) = delete;
    ReportBuffer& operator=(const ReportBuffer&) = delete;

    bool ok() const { return m_text != nullptr; }

    bool append(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (m_text == nullptr)
            return false;
        va_list args;
        va_start(args, format);
        va_list again;
        va_copy(again, args);
        const int needed = std::vsnprintf(nullptr, 0, format, args);
        va_end(args);
        bool fits = needed >= 0 && reserve(m_length + size_t(needed) + 1);
        if (fits)
            std::vsnprintf(m_text + m_length, m_size - m_length, format, again);
        va_end(again);
        if (!fits) {
            std::free(m_text);
            m_text = nullptr;
            return false;
        }
        m_length += size_t(needed);
        return true;
    }

    char* release()
    {
        char* text = m_text;
        m_text = nullptr;
        return text;
    }

private:
    static constexpr size_t kInitialSize = 4096;

    bool reserve(size_t size)
    {
        if (size <= m_size)
            return true;
        size_t grown = m_size * 2;
        while (grown < size)
            grown *= 2;
        char* text = static_cast<char*>(std::realloc(m_text, grown));
        if (text == nullptr)
            return false;
        m_text = text;
        m_size = grown;
        return true;
    }

    char* m_text;
    size_t m_size;
    size_t m_length = 0;
};

// Appends the line of one string descriptor, if the device has it.
void append_string(ReportBuffer& report, usb_dev_handle* handle, int index, const char* pattern, const char* failure)
{
    if (index == 0)
        return;
    char text[256];
    std::memset(text, 0, sizeof text);
    if (usb_get_string_simple(handle, index, text, sizeof text) > 0)
        report.append(pattern, text);
    else
        report.append("%s", failure);
}

} // namespace

char* cam_scan_report(cam_handle* cam)
{
    if (!cam_is_valid(cam))
        return nullptr;
    cam_usb_start(cam);
    ReportBuffer report;
    if (!report.ok())
        return nullptr;
    cam_usb_for_each_device(cam_usb_debug_level_scan, [&report](struct usb_bus* bus, struct usb_device* device) {
        const struct usb_device_descriptor& descriptor = device->descriptor;
        report.append("\nUSB Device found:\n");
        report.append(" %s/%s     0x%04X,0x%04X\n", bus->dirname, device->filename, descriptor.idVendor,
                      descriptor.idProduct);
        if (usb_dev_handle* handle = cam_usb_open(device)) {
            append_string(report, handle, descriptor.iManufacturer, "- Manufacturer : %s\n",
                          "- Unable to fetch manufacturer string\n");
            append_string(report, handle, descriptor.iProduct, "- Product      : %s\n",
                          "- Unable to fetch product string\n");
            append_string(report, handle, descriptor.iSerialNumber, "- Serial Number: %s\n",
                          "- Unable to fetch serial number string\n");
            usb_close(handle);
        }
        char identification[CAM_IDENTIFY_TEXT_SIZE];
        cam_identify(descriptor.idVendor, descriptor.idProduct, nullptr, identification);
        report.append("%s\n", identification);
    });
    return report.release();
}
