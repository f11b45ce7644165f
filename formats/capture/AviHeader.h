// The AVI file: a RIFF form "AVI " (or "AVIX") whose chunks are walked by their
// sizes, every size checked against its list and the file, within the first
// MiB of the file; the frames (the "movi" list) are stepped over, never read.
#pragma once

#include "formats/capture/CaptureBytes.h"
#include "formats/capture/CaptureFacts.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Chunks are read only when they end within this many bytes from the start.
inline constexpr std::uint64_t kAviReadLimit = 1024 * 1024;

// Where the fields read lie in their chunks.
namespace AviField {
inline constexpr int kAvihSize = 56;
inline constexpr int kMicroSecPerFrame = 0; // avih
inline constexpr int kTotalFrames = 16;
inline constexpr int kWidth = 32;
inline constexpr int kHeight = 36;
inline constexpr int kStreamType = 0; // strh: "vids" for video
inline constexpr int kScale = 20;
inline constexpr int kRate = 24;
inline constexpr int kStrhRead = 28;       // the part of strh read
inline constexpr int kDmlhTotalFrames = 0; // odml/dmlh
} // namespace AviField

struct AviReading {
    HeaderStatus status = HeaderStatus::OtherFormat;
    AviFacts facts; // when Read
};

// Reads the main header (avih, which must be there whole), the first video
// stream's header, the OpenDML header and the IDIT date.
AviReading ReadAviFile(const CaptureBytes& file);

// The C library's ctime form, "Tue Jul 26 20:06:48 2022" (a final line end and
// NULs allowed); none for any other form.
std::optional<ClockTime> ParseCtimeDate(std::string_view text);
