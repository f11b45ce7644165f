#include "sensora/camera/UsbBus.h"

#include <cerrno>
#include <usb.h>

void cam_usb_start(cam_handle* cam)
{
    if (cam->usb_ready != 0)
        return;
    cam->device = nullptr;
    cam->dev_handle = nullptr;
    usb_init();
    cam->usb_ready = 1;
}

void cam_usb_for_each_device(const std::function<void(struct usb_bus*, struct usb_device*)>& visit)
{
    usb_find_busses();
    usb_find_devices();
    for (struct usb_bus* bus = usb_get_busses(); bus != nullptr; bus = bus->next) {
        for (struct usb_device* device = bus->devices; device != nullptr; device = device->next)
            visit(bus, device);
    }
}

usb_dev_handle* cam_usb_open(struct usb_device* device)
{
    usb_dev_handle* handle = usb_open(device);
    if (handle == nullptr)
        return nullptr;
    // This USB library hands out a handle even for a device node it could not
    // open; every call on such a handle then fails with -EBADF. Releasing an
    // interface that was never claimed touches neither the device nor the bus,
    // so it tells the two apart.
    if (usb_release_interface(handle, 0) == -EBADF) {
        usb_close(handle);
        return nullptr;
    }
    return handle;
}
