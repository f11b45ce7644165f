// The camera library's choice of ids on any webcam list and any WCT_DEVICE:
// the list's default when it gives two ids, else the variable when it gives
// two, else the built-in ids; plain hexadecimal ids read as their value.
#include "fuzz/FuzzSupport.h"

#include "sensora/interface/CameraSelection.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <optional>

namespace {

// "v,p" of one to eight hexadecimal digits each, with an optional 0x: their
// values; anything else: none (the scan's own rules decide).
std::optional<CameraIds> plainIds(std::string_view text)
{
    // The 0x prefix is stripped only when digits follow it. "0x" alone stays two characters, then
    // fails at 'x'. At most eight digits are accepted, so the value stays within 32 bits.
    const auto number = [](std::string_view digits, unsigned int& value) {
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            digits.remove_prefix(2);
        if (digits.empty() || digits.size() > 8)
            return false;
        value = 0;
        for (char c : digits) {
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                return false;
            // For example "1A" gives 1*16+10 = 26.
            value = value * 16 + unsigned(d);
        }
        return true;
    };
    // The split is at the first comma, so "1,2,3" leaves "2,3" as the product, which fails at its
    // comma.
    const size_t comma = text.find(',');
    CameraIds ids;
    if (comma == std::string_view::npos || !number(text.substr(0, comma), ids.vendor) ||
        !number(text.substr(comma + 1), ids.product))
        return std::nullopt;
    return ids;
}

std::string shownIds(const CameraIds& ids) { return std::to_string(ids.vendor) + "/" + std::to_string(ids.product); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The consumption order is two flags, a variable of up to 40 bytes, then the list as the rest.
    // Changing this order changes what every corpus input means.
    const bool withList = input.ConsumeBool();
    const bool withVariable = input.ConsumeBool();
    std::string variable = input.ConsumeRandomLengthString(40);
    // setenv takes a C string, so the variable is cut at its first NUL.
    variable = variable.substr(0, variable.find('\0'));
    const std::string list = input.ConsumeRemainingBytesAsString();

    static const std::string path = ScratchPath("ListeWebCam.txt");
    // The file is removed each run so that a list from an earlier input does not linger when
    // withList is false.
    std::remove(path.c_str());
    if (withList)
        WriteScratch(path, list);
    if (withVariable)
        setenv("WCT_DEVICE", variable.c_str(), 1);
    else
        unsetenv("WCT_DEVICE");

    const CameraIds chosen = cam_choose_ids(path.c_str());

    std::optional<CameraIds> expected;
    if (withList) {
        std::vector<WebcamEntry> entries;
        // The expectation is rebuilt with the library's own list functions; plainIds only
        // cross-checks the plain hexadecimal cases.
        FUZZ_CHECK(ReadWebcamList(entries, path.c_str()), "the list opens");
        const int index = FindDefaultWebcam(entries);
        CameraIds fromList;
        // The list decides only when the scan returns 2, meaning both ids were read.
        if (index >= 0 && ScanWebcamIds(entries[size_t(index)], fromList.vendor, fromList.product) == 2)
            expected = fromList;
        if (index >= 0) {
            const WebcamEntry& e = entries[size_t(index)];
            // When the default entry's ids are plain hex, the scan must have read the same values.
            // For example "0x46d" and "825" must give 1133 and 2085.
            if (const auto plain = plainIds((e.vendorId + "," + e.productId).view())) {
                FUZZ_CHECK(expected && expected->vendor == plain->vendor && expected->product == plain->product,
                           "plain ids of the list " + Shown(list));
            }
        }
    }
    // WCT_DEVICE is consulted only when the list gave no ids.
    if (!expected && withVariable) {
        CameraIds fromVariable;
        if (cam_scan_ids(variable.c_str(), fromVariable))
            expected = fromVariable;
        if (const auto plain = plainIds(variable)) {
            FUZZ_CHECK(expected && expected->vendor == plain->vendor && expected->product == plain->product,
                       "plain ids of WCT_DEVICE " + Shown(variable));
        }
    }
    // With neither source usable, the expected ids are these built-in ones.
    if (!expected)
        expected = CameraIds{0x0471, 0x0311};
    // The report names the chosen and expected ids and both inputs, with "none" or "unset" where
    // absent.
    FUZZ_CHECK(chosen.vendor == expected->vendor && chosen.product == expected->product,
               "chose " + shownIds(chosen) + " instead of " + shownIds(*expected) + " (list " +
                   (withList ? Shown(list) : "none") + ", WCT_DEVICE " + (withVariable ? Shown(variable) : "unset") +
                   ")");
    return 0;
}
