// The text-mode reader and writer on any bytes: reading line after line
// delivers the text-mode rule, and a text written then read comes back whole.
#include "fuzz/FuzzSupport.h"

#include "platform/core/TextFile.h"
#include "platform/core/WholeFile.h"

namespace {

// The file read whole line after line.
std::string readWholeLines(const std::string& path)
{
    CStdioFile file;
    FUZZ_CHECK(file.Open(path.c_str(), CStdioFile::modeRead), "a plain file always opens");
    std::string text;
    CString line;
    while (file.ReadString(line)) {
        const std::string piece = line.str();
        const size_t lf = piece.find('\n');
        FUZZ_CHECK(lf == std::string::npos || lf + 1 == piece.size(), "a line ends at its first LF");
        text += piece;
    }
    FUZZ_CHECK(line.IsEmpty(), "the end of the file gives no text");
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte is not part of the file (it chose a buffer size once), so
    // that the corpus keeps its meaning.
    const std::string_view bytes = BytesOf(data + 1, size - 1);
    static const std::string path = ScratchPath("list.txt");

    // Reading any bytes.
    WriteScratch(path, bytes);
    const std::string decoded = TextModeDecoded(bytes);
    FUZZ_CHECK(readWholeLines(path) == decoded, "whole lines of " + Shown(bytes));

    // Writing: each LF reaches the disk as CR LF, and reading gives the text
    // back up to its first 1A (which ends a text-mode file). The text is what
    // a CString hands over, up to its first NUL.
    const std::string text(bytes.substr(0, bytes.find('\0')));
    FUZZ_CHECK(SaveTextFile(path.c_str(), CString(text)) == TextSaveResult::Saved, "the text is written");
    std::string onDisk;
    for (char c : text) {
        if (c == '\n')
            onDisk += '\r';
        onDisk += c;
    }
    FUZZ_CHECK(ReadScratch(path) == onDisk, "the bytes written for " + Shown(text));
    FUZZ_CHECK(readWholeLines(path) == text.substr(0, text.find('\x1A')), "reading back " + Shown(text));
    const std::vector<std::string> left = ScratchEntries();
    FUZZ_CHECK(left.size() == 1, "only the file itself is left in its folder");
    return 0;
}
