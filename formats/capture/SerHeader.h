// The SER file: a header of 178 bytes, the frames, then an optional trailer of
// one UTC time stamp per frame. Every number is little-endian, whatever the
// header's LittleEndian field says (most writers set it the wrong way).
#pragma once

#include "formats/capture/CaptureBytes.h"
#include "formats/capture/CaptureFacts.h"

#include <cstdint>
#include <optional>

inline constexpr std::uint64_t kSerHeaderSize = 178;
inline constexpr char kSerFileId[] = "LUCAM-RECORDER"; // the first 14 bytes

// Where each field lies in the header.
namespace SerField {
inline constexpr int kLuId = 14;
inline constexpr int kColourId = 18;
inline constexpr int kLittleEndian = 22;
inline constexpr int kImageWidth = 26;
inline constexpr int kImageHeight = 30;
inline constexpr int kPixelDepthPerPlane = 34;
inline constexpr int kFrameCount = 38;
inline constexpr int kObserver = 42;
inline constexpr int kInstrument = 82;
inline constexpr int kTelescope = 122;
inline constexpr int kTextLength = 40;
inline constexpr int kDateTime = 162;
inline constexpr int kDateTimeUtc = 170;
} // namespace SerField

// The colours of ColorID: 0 "mono", 8 to 11 "RGGB", "GRBG", "GBRG", "BGGR",
// 16 to 19 "CYYM", "YCMY", "YMCY", "MYYC", 100 "RGB", 101 "BGR"; nullptr for
// any other number.
const char* SerColourName(std::int32_t colourId);

// Bytes of one frame: width × height × planes (3 for RGB and BGR, else 1) ×
// bytes per sample (1 up to 8 bits, else 2); none when the header's numbers
// give no size, or one beyond 64 bits.
std::optional<std::uint64_t> SerFrameBytes(std::int32_t width, std::int32_t height, std::int32_t colourId,
                                           std::int32_t pixelDepth);

struct SerReading {
    HeaderStatus status = HeaderStatus::OtherFormat;
    SerFacts facts; // when Read
};

// Reads the header, and the trailer's first and last stamp only when the file's
// size says the trailer is complete; the frames are never read.
SerReading ReadSerFile(const CaptureBytes& file);
