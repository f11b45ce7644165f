// The webcam list on any bytes: the reader cuts every line as the format says,
// and a list written by the writer reads back as the same records.
#include "fuzz/FuzzSupport.h"

#include "formats/WebcamList.h"

namespace {

std::string shownEntry(const WebcamEntry& e)
{
    return "{" + Shown(e.mark.view()) + ", " + Shown(e.label.view()) + ", " + Shown(e.vendorId.view()) + ", " +
           Shown(e.productId.view()) + "}";
}

bool same(const WebcamEntry& a, const WebcamEntry& b)
{
    return a.mark == b.mark && a.label == b.label && a.vendorId == b.vendorId && a.productId == b.productId;
}

void checkSameRecords(const std::vector<WebcamEntry>& read, const std::vector<WebcamEntry>& expected,
                      const std::string& what)
{
    FUZZ_CHECK(read.size() == expected.size(),
               what + ": " + std::to_string(read.size()) + " records instead of " + std::to_string(expected.size()));
    for (size_t i = 0; i < read.size(); ++i)
        FUZZ_CHECK(same(read[i], expected[i]), what + ": record " + std::to_string(i) + " " + shownEntry(read[i]) +
                                                   " instead of " + shownEntry(expected[i]));
}

// The format's cut of one line L (without its line end): the mark is its first
// character, the label runs to the first "#", the vendor id lies between the
// first and the last "#", the product id follows the last; cuts are clamped.
WebcamEntry cutLine(const std::string& line)
{
    const size_t first = line.find('#');
    const size_t last = line.rfind('#');
    const auto text = [](const std::string& s) { return CString(s); };
    WebcamEntry entry;
    entry.mark = text(line.substr(0, 1));
    entry.label = text(first == std::string::npos || first == 0 ? std::string() : line.substr(1, first - 1));
    entry.vendorId =
        text(first == std::string::npos || first == last ? std::string() : line.substr(first + 1, last - first - 1));
    entry.productId = text(last == std::string::npos ? line : line.substr(last + 1));
    return entry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = BytesOf(data, size);
    static const std::string path = ScratchPath("ListeWebCam.txt");
    WriteScratch(path, bytes);

    std::vector<WebcamEntry> entries;
    FUZZ_CHECK(ReadWebcamList(entries, path.c_str()), "a plain file always opens");

    // Each line, up to a NUL and without its LF, is one record; a line with
    // nothing left is none.
    std::vector<WebcamEntry> expected;
    for (std::string line : LinesOf(TextModeDecoded(bytes))) {
        line = line.substr(0, line.find('\0'));
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (!line.empty())
            expected.push_back(cutLine(line));
    }
    checkSameRecords(entries, expected, "reading " + Shown(bytes));

    const int index = FindDefaultWebcam(entries);
    FUZZ_CHECK(index < int(entries.size()), "the default is a record");
    if (index >= 0) {
        unsigned int vendor = 0;
        unsigned int product = 0;
        const int scanned = ScanWebcamIds(entries[size_t(index)], vendor, product);
        FUZZ_CHECK(scanned >= 0 && scanned <= 2, "at most two ids scan");
    }

    FUZZ_CHECK(WriteWebcamList(entries, path.c_str()), "the list is written");
    std::vector<WebcamEntry> again;
    FUZZ_CHECK(ReadWebcamList(again, path.c_str()), "the written list opens");
    checkSameRecords(again, entries, "reading back what was written from " + Shown(bytes));
    return 0;
}
