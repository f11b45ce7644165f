// The SER reader on any bytes: the header's fields are the little-endian
// numbers at their places, the trailer's stamps are read only when the file
// holds it whole, and a file gives what its bytes in memory give.
#include "fuzz/CaptureFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

#include "formats/capture/CaptureReader.h"
#include "formats/capture/CaptureTime.h"
#include "formats/capture/SerHeader.h"

#include <cstring>

namespace {

// The bytes are assembled little-endian, and a 4-byte field is sign-extended. FF FF FF FF
// therefore reads as -1, and any 4-byte field with its top bit set is negative.
std::int64_t le(std::string_view bytes, size_t at, size_t size)
{
    std::uint64_t v = 0;
    for (size_t i = 0; i < size; ++i)
        v |= std::uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return size == 4 ? std::int64_t(std::int32_t(std::uint32_t(v))) : std::int64_t(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = BytesOf(data, size);
    const std::string what = Shown(bytes.substr(0, 200));
    const SerReading reading = ReadSerFile(MemoryBytes(bytes));

    // An input shorter than 14 bytes yields a shorter substring, which can never match, so it
    // counts as OtherFormat.
    const bool serId = bytes.substr(0, 14) == kSerFileId;
    // The id is tested before the length, so a short input without the id is OtherFormat, not
    // CutShort.
    const HeaderStatus expected = !serId                  ? HeaderStatus::OtherFormat
                                  : size < kSerHeaderSize ? HeaderStatus::CutShort
                                                          : HeaderStatus::Read;
    FUZZ_CHECK(reading.status == expected, "status of " + what);
    if (reading.status != HeaderStatus::Read)
        return 0;

    const SerFacts& f = reading.facts;
    const std::int64_t width = le(bytes, SerField::kImageWidth, 4);
    const std::int64_t height = le(bytes, SerField::kImageHeight, 4);
    const std::int64_t count = le(bytes, SerField::kFrameCount, 4);
    FUZZ_CHECK(f.colourId == le(bytes, SerField::kColourId, 4), "colour of " + what);
    // A zero or negative width, including one negative through sign extension, must leave the
    // width unset.
    FUZZ_CHECK(width > 0 ? f.width == width : !f.width, "width of " + what);
    FUZZ_CHECK(height > 0 ? f.height == height : !f.height, "height of " + what);
    FUZZ_CHECK(count > 0 ? f.frameCount == count : !f.frameCount, "frame count of " + what);
    const std::int64_t local = le(bytes, SerField::kDateTime, 8);
    // DateTime is kept only when it lies in the range (0, kLastTicks].
    FUZZ_CHECK(local > 0 && local <= kLastTicks ? f.localStart == local : !f.localStart, "DateTime of " + what);

    // The trailer: one stamp per frame right after the frames.
    const auto frameBytes = SerFrameBytes(std::int32_t(width), std::int32_t(height), *f.colourId,
                                          std::int32_t(le(bytes, SerField::kPixelDepthPerPlane, 4)));
    // The trailer is whole when the header, count frames and eight bytes per frame fit in size.
    // For example, count 2 with frames of 100 bytes needs kSerHeaderSize+200+16 bytes. The frame
    // size is checked against size first, so the product is of a frame size no larger than the
    // input and a count below 2^31.
    const bool whole = frameBytes && count > 0 && *frameBytes <= size &&
                       kSerHeaderSize + *frameBytes * std::uint64_t(count) + 8 * std::uint64_t(count) <= size;
    if (!whole)
        FUZZ_CHECK(!f.firstStamp && !f.lastStamp, "stamps of an incomplete trailer: " + what);
    if (f.firstStamp) {
        // The first stamp sits at the trailer's start and the last at trailer + 8*(count-1).
        const size_t trailer = size_t(kSerHeaderSize + *frameBytes * std::uint64_t(count));
        FUZZ_CHECK(whole && *f.firstStamp == le(bytes, trailer, 8) &&
                       *f.lastStamp == le(bytes, trailer + 8 * size_t(count - 1), 8),
                   "stamps of " + what);
    }

    CaptureFacts facts;
    facts.ser = f;
    // The texts and the form values derived from the facts are checked too.
    CheckFactTexts(facts, what);
    CheckFormValues(facts, what);

    // The same bytes are written once more to a file, which must read exactly as they did in
    // memory.
    static const std::string path = ScratchPath("capture.ser");
    WriteScratch(path, bytes);
    const CaptureReading file = ReadCapture(CString(path.c_str()));
    FUZZ_CHECK(file.status == CaptureStatus::Read && Described(file.facts) == Described(facts),
               "the file read as its bytes: " + what);
    return 0;
}
