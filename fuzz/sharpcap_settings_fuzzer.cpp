// SharpCap's "[camera]" then "Key=Value" file on any bytes: read only when its first line says
// so, its facts within their fields, and the same beside a capture.
#include "fuzz/CaptureFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSettingsFile(BytesOf(data, size), SettingsKind::SharpCap);
    return 0;
}
