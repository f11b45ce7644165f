#include "formats/WebcamList.h"

#include "formats/ListFiles.h"
#include "platform/core/TextFile.h"
#include "platform/core/WholeFile.h"

#include <cstdio>
#include <string>
#include <string_view>

WebcamEntry CutWebcamLine(const CString& line)
{
    const int first = line.Find('#');
    const int last = line.ReverseFind('#');

    // Every cut is clamped to the line, so a line with one "#" or none still
    // gives four (possibly empty) fields.
    WebcamEntry entry;
    entry.mark = line.Left(1);
    entry.label = line.Mid(1, first - 1);
    entry.vendorId = line.Mid(first + 1, last - first - 1);
    entry.productId = line.Mid(last + 1);
    return entry;
}

namespace {

// Appends the line of one record, "\n" included.
void appendWebcamLine(std::string& text, const WebcamEntry& entry)
{
    // A line that begins with "#" has that "#" as both its mark and its first
    // separator, so its label is always empty: written with one "#" more, the
    // line would read back with the vendor id starting with "#", and grow by
    // one at every save. Written as it was read, it reads back the same.
    text += entry.mark.view();
    if (!(entry.mark == "#" && entry.label.IsEmpty())) {
        text += entry.label.view();
        text += '#';
    }
    text += entry.vendorId.view();
    text += '#';
    text += entry.productId.view();
    text += '\n';
}

} // namespace

CString WebcamLine(const WebcamEntry& entry)
{
    std::string line;
    appendWebcamLine(line, entry);
    return CString(line);
}

bool ReadWebcamList(std::vector<WebcamEntry>& entries, const char* path)
{
    entries.clear();
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead, kLargestListFile))
        return false;

    // A line of any length is one record; only a NUL ends it early.
    CString whole;
    while (file.ReadString(whole)) {
        std::string_view line(whole.c_str());
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        // A line with nothing but its line end carries no record; keeping it
        // would make every save add a line of two separators.
        if (line.empty())
            continue;
        entries.push_back(CutWebcamLine(CString(line)));
    }
    file.Close();
    return true;
}

bool WriteWebcamList(const std::vector<WebcamEntry>& entries, const char* path)
{
    // Each line appended to one text, whose room grows geometrically: the
    // writing costs as much as the list is long.
    std::string text;
    for (const WebcamEntry& entry : entries)
        appendWebcamLine(text, entry);
    // The text ends at its first NUL, as every text the program saves does.
    return ReplaceFileContent(path, TextModeBytes(std::string_view(text.c_str()))) == TextSaveResult::Saved;
}

int FindDefaultWebcam(const std::vector<WebcamEntry>& entries)
{
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        if (entries[size_t(i)].mark == "*")
            return i;
    }
    return -1;
}

WebcamRecordFault CheckNewWebcamRecord(const CString& label, const CString& vendorId, const CString& productId)
{
    if (label.IsEmpty() || vendorId.IsEmpty() || productId.IsEmpty())
        return WebcamRecordFault::EmptyField;
    if (label.Find(kWebcamFieldSeparator) >= 0 || vendorId.Find(kWebcamFieldSeparator) >= 0 ||
        productId.Find(kWebcamFieldSeparator) >= 0)
        return WebcamRecordFault::HoldsSeparator;
    if (label.GetLength() + vendorId.GetLength() + productId.GetLength() > kMaxWebcamTextLength)
        return WebcamRecordFault::TooLong;
    return WebcamRecordFault::None;
}

int ScanWebcamIds(const WebcamEntry& entry, unsigned int& vendorId, unsigned int& productId)
{
    const CString joined = entry.vendorId + "," + entry.productId;
    return ScanHexIdPair(joined.c_str(), vendorId, productId);
}

int ScanHexIdPair(const char* text, unsigned int& vendorId, unsigned int& productId)
{
    unsigned int vendor = 0;
    unsigned int product = 0;
    const int scanned = std::sscanf(text, "%x,%x", &vendor, &product);
    if (scanned >= 1)
        vendorId = vendor;
    if (scanned >= 2)
        productId = product;
    return scanned < 0 ? 0 : scanned;
}
