// The text-mode reader and writer on any bytes: both ways of reading a line
// deliver the text-mode rule, and a text written then read comes back whole.
#include "fuzz/FuzzSupport.h"

#include "platform/core/TextFile.h"
#include "platform/core/WholeFile.h"

#include <algorithm>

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

// The file read in pieces of at most bufferSize - 1 characters.
std::string readPieces(const std::string& path, int bufferSize)
{
    CStdioFile file;
    FUZZ_CHECK(file.Open(path.c_str(), CStdioFile::modeRead), "a plain file always opens");
    std::vector<char> buffer(size_t(bufferSize) + 1, 'z');
    std::string text;
    while (const char* piece = file.ReadString(buffer.data(), bufferSize)) {
        // A NUL in the file shortens what the piece shows, never its length.
        const std::string_view shown(piece);
        FUZZ_CHECK(shown.size() <= size_t(bufferSize - 1), "a piece fits its buffer");
        FUZZ_CHECK(buffer[size_t(bufferSize)] == 'z', "nothing is written past the buffer");
        text += shown;
    }
    return text;
}

// What the pieces show: the text cut after each LF and every bufferSize - 1
// characters, each piece up to its first NUL.
std::string expectedPieces(std::string_view text, int bufferSize)
{
    std::string shown;
    const size_t most = size_t(bufferSize - 1);
    while (most > 0 && !text.empty()) {
        const size_t lf = text.find('\n');
        const size_t length = std::min(most, lf == std::string_view::npos ? text.size() : lf + 1);
        const std::string_view piece = text.substr(0, length);
        shown += piece.substr(0, piece.find('\0'));
        text.remove_prefix(length);
    }
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int bufferSize = 1 + data[0] % 40;
    const std::string_view bytes = BytesOf(data + 1, size - 1);
    static const std::string path = ScratchPath("list.txt");

    // Reading any bytes.
    WriteScratch(path, bytes);
    const std::string decoded = TextModeDecoded(bytes);
    FUZZ_CHECK(readWholeLines(path) == decoded, "whole lines of " + Shown(bytes));
    FUZZ_CHECK(readPieces(path, bufferSize) == expectedPieces(decoded, bufferSize),
               "pieces of " + std::to_string(bufferSize - 1) + " of " + Shown(bytes));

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
