/*
 * Reads a SER file's fixed header and, when the file is long enough, two stamps of its trailer,
 * each through CaptureBytes reads at fixed offsets. ReadSerFile checks the 14-byte file id before
 * anything else, so any other file stays OtherFormat for the AVI reader. It then reads the whole
 * header once and decodes every field from that buffer. The trailer's place is derived from the
 * header's own width, height, colour and depth. Every step is checked against 64-bit overflow and
 * against the file's size, so a header with impossible numbers simply leaves the stamps out.
 */
#include "formats/capture/SerHeader.h"

#include "formats/capture/CaptureTime.h"
#include "formats/capture/FactText.h"

#include <array>
#include <cstring>
#include <string>

namespace {

using Header = std::array<unsigned char, kSerHeaderSize>;
// kSerFileId's array holds a final NUL, which the comparison leaves out.
constexpr std::size_t kFileIdLength = sizeof kSerFileId - 1;
constexpr std::uint64_t kStampBytes = 8;

std::uint32_t le32(const unsigned char* p)
{
    // The value is built from single bytes, so it is read as little-endian whatever the machine's
    // own byte order.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::int64_t le64(const unsigned char* p)
{
    // The two halves are joined unsigned and converted only at the end, so a stamp with its top
    // bit set turns negative and is then dropped by the range checks.
    return std::int64_t(std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32);
}

std::int32_t int32At(const Header& h, int offset) { return std::int32_t(le32(h.data() + offset)); }

// An ASCII text padded with NULs or blanks; other bytes cannot be told apart
// from a writer's garbage and are shown as "?".
std::optional<CString> textAt(const Header& h, int offset)
{
    // The std::string adds its own NUL after the 40 bytes, so strlen stops at the field's end even
    // when the field holds no NUL; the text is then cut at its first NUL.
    std::string text(reinterpret_cast<const char*>(h.data() + offset), SerField::kTextLength);
    text.resize(std::strlen(text.c_str()));
    for (char& c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    return FactText(text);
}

// A time of the header: 0 (or a negative number) means none was written.
std::optional<SerTicks> ticksAt(const Header& h, int offset)
{
    const SerTicks ticks = le64(h.data() + offset);
    if (ticks <= 0 || ticks > kLastTicks)
        return std::nullopt;
    return ticks;
}

std::optional<std::int32_t> positive(std::int32_t value)
{
    return value > 0 ? std::optional<std::int32_t>(value) : std::nullopt;
}

// The trailer's first and last stamp, when the file holds it whole.
void readTrailer(const CaptureBytes& file, SerFacts& facts, std::int32_t colourId, std::int32_t pixelDepth)
{
    if (!facts.width || !facts.height || !facts.frameCount || *facts.frameCount <= 0)
        return;
    // colourId and pixelDepth are passed as the header gives them, so a depth of 0 or below still
    // counts here as one byte per sample.
    const auto frameBytes = SerFrameBytes(*facts.width, *facts.height, colourId, pixelDepth);
    const std::uint64_t frames = std::uint64_t(*facts.frameCount);
    std::uint64_t allFrames = 0;
    std::uint64_t trailerStart = 0;
    std::uint64_t trailerEnd = 0;
    // For example, 640 by 480 mono at 8 bits and 100 frames gives 307200 bytes a frame, frames
    // ending at 30720178 and a trailer ending at 30720978. A file shorter than that has no
    // complete trailer. frames × 8 needs no check, because frames is below 2^31.
    if (!frameBytes || __builtin_mul_overflow(*frameBytes, frames, &allFrames) ||
        __builtin_add_overflow(allFrames, kSerHeaderSize, &trailerStart) ||
        __builtin_add_overflow(trailerStart, frames * kStampBytes, &trailerEnd) || file.size() < trailerEnd)
        return;
    unsigned char first[kStampBytes];
    unsigned char last[kStampBytes];
    // Only the trailer's first 8 bytes and its last 8 are read, never the stamps between them.
    if (!file.read(trailerStart, first, sizeof first) || !file.read(trailerEnd - kStampBytes, last, sizeof last))
        return;
    const SerTicks firstTicks = le64(first);
    const SerTicks lastTicks = le64(last);
    // Both stamps must lie in range, or neither is kept.
    if (firstTicks <= 0 || firstTicks > kLastTicks || lastTicks <= 0 || lastTicks > kLastTicks)
        return;
    facts.firstStamp = firstTicks;
    facts.lastStamp = lastTicks;
}

} // namespace

const char* SerColourName(std::int32_t colourId)
{
    switch (colourId) {
    case 0: return "mono";
    case 8: return "RGGB";
    case 9: return "GRBG";
    case 10: return "GBRG";
    case 11: return "BGGR";
    case 16: return "CYYM";
    case 17: return "YCMY";
    case 18: return "YMCY";
    case 19: return "MYYC";
    case 100: return "RGB";
    case 101: return "BGR";
    default: return nullptr;
    }
}

std::optional<std::uint64_t> SerFrameBytes(std::int32_t width, std::int32_t height, std::int32_t colourId,
                                           std::int32_t pixelDepth)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // Only ids 100 and 101 have three planes; every other id, even one SerColourName does not
    // know, counts as one plane.
    const std::uint64_t planes = colourId == 100 || colourId == 101 ? 3 : 1;
    // A depth of 8 or less, 0 and negative depths included, is one byte per sample.
    const std::uint64_t sampleBytes = pixelDepth <= 8 ? 1 : 2;
    // Below 2^62 pixels, but six bytes each may not fit in 64 bits.
    std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height);
    // Width and height of 2^31-1 give just under 2^62 pixels; with three planes of two bytes that
    // is more than 2^64, so no size is given.
    if (__builtin_mul_overflow(bytes, planes * sampleBytes, &bytes))
        return std::nullopt;
    return bytes;
}

SerReading ReadSerFile(const CaptureBytes& file)
{
    SerReading reading;
    char fileId[kFileIdLength];
    // A file shorter than the id cannot be SER, so it stays OtherFormat without any read.
    if (file.size() < kFileIdLength)
        return reading;
    if (!file.read(0, fileId, sizeof fileId)) {
        reading.status = HeaderStatus::Unreadable;
        return reading;
    }
    if (std::memcmp(fileId, kSerFileId, kFileIdLength) != 0)
        return reading;
    // From here the file is SER, so a short one is CutShort, and the caller then does not try it
    // as AVI.
    if (file.size() < kSerHeaderSize) {
        reading.status = HeaderStatus::CutShort;
        return reading;
    }
    Header h{};
    if (!file.read(0, h.data(), h.size())) {
        reading.status = HeaderStatus::Unreadable;
        return reading;
    }
    SerFacts& facts = reading.facts;
    const std::int32_t colourId = int32At(h, SerField::kColourId);
    const std::int32_t pixelDepth = int32At(h, SerField::kPixelDepthPerPlane);
    // The id is kept even when it has no name, so an unknown colour number is still reported.
    facts.colourId = colourId;
    if (const char* name = SerColourName(colourId))
        facts.colour = CString(name);
    facts.width = positive(int32At(h, SerField::kImageWidth));
    facts.height = positive(int32At(h, SerField::kImageHeight));
    facts.pixelDepth = positive(pixelDepth);
    facts.frameCount = positive(int32At(h, SerField::kFrameCount));
    facts.observer = textAt(h, SerField::kObserver);
    facts.instrument = textAt(h, SerField::kInstrument);
    facts.telescope = textAt(h, SerField::kTelescope);
    facts.localStart = ticksAt(h, SerField::kDateTime);
    facts.utcStart = ticksAt(h, SerField::kDateTimeUtc);
    // The trailer is read last because it needs the width, height and frame count already set in
    // facts. If the trailer cannot be read, the status is still Read.
    readTrailer(file, facts, colourId, pixelDepth);
    reading.status = HeaderStatus::Read;
    return reading;
}
