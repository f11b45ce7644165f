// Writes the udev rule that lets the user at the desk reach every camera the
// camera library recognises, from the library's own table of known webcams.
//
// Usage: make_udev_rule OUTPUT
#include "sensora/camera/Identification.h"

#include <cstdio>
#include <string>

namespace {

// The identification text as a comment: one line, without "detected".
std::string describe(const char* text)
{
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    const std::string word = " detected";
    for (auto at = line.find(word); at != std::string::npos; at = line.find(word))
        line.erase(at, word.size());
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("# Noctilog: the webcams that its camera library recognises, given to the\n"
               "# user logged in at the desk (uaccess), so that no one needs root to read\n"
               "# them. Made from the library's table of known webcams when Noctilog is\n"
               "# built: do not edit; a camera outside the table needs a rule of its own\n"
               "# in /etc/udev/rules.d.\n",
               out);
    for (const cam_known_webcam& camera : cam_known_webcams()) {
        std::fprintf(out, "\n# %s\n", describe(camera.text).c_str());
        std::fprintf(out,
                     "SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"%04x\", "
                     "ATTR{idProduct}==\"%04x\", TAG+=\"uaccess\"\n",
                     camera.vendor, camera.product);
    }
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
