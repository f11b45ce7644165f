#include "sensora/camera/CameraHandle.h"

#include <cstdlib>

cam_handle* cam_create()
{
    auto* cam = static_cast<cam_handle*>(std::calloc(1, sizeof(cam_handle)));
    if (cam != nullptr)
        cam->magic = CAM_MAGIC;
    return cam;
}

void cam_free(cam_handle* cam)
{
    if (cam != nullptr)
        cam->magic = 0; // a stale pointer to a released handle is refused
    std::free(cam);
}

bool cam_is_valid(const cam_handle* cam) { return cam != nullptr && cam->magic == CAM_MAGIC; }
