// The AVI reader on any bytes: only a RIFF "AVI " or "AVIX" form is read, a
// reading has its main header, and a file gives what its bytes in memory give.
#include "fuzz/CaptureFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

#include "formats/capture/AviHeader.h"
#include "formats/capture/CaptureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = BytesOf(data, size);
    // Reports show at most the first 300 bytes, so messages stay short.
    const std::string what = Shown(bytes.substr(0, 300));
    const AviReading reading = ReadAviFile(MemoryBytes(bytes));

    // The 12 bytes are the four-byte "RIFF" tag, the four-byte size, and the form type at offset
    // 8.
    const bool avi =
        size >= 12 && bytes.substr(0, 4) == "RIFF" && (bytes.substr(8, 4) == "AVI " || bytes.substr(8, 4) == "AVIX");
    FUZZ_CHECK(avi == (reading.status != HeaderStatus::OtherFormat), "RIFF AVI form of " + what);
    // Bytes in memory cannot fail to read, so Unreadable is itself a finding.
    FUZZ_CHECK(reading.status != HeaderStatus::Unreadable, "bytes in memory always read: " + what);
    if (reading.status != HeaderStatus::Read)
        return 0;
    // This only checks that both tags occur somewhere in the bytes, not where they occur.
    FUZZ_CHECK(bytes.find("avih") != std::string_view::npos && bytes.find("hdrl") != std::string_view::npos,
               "a main header in its list: " + what);

    const AviFacts& f = reading.facts;
    // Each optional fact is checked only when the reader produced it.
    if (f.totalFrames)
        FUZZ_CHECK(*f.totalFrames > 0, "the main header's frame count: " + what);
    if (f.streamRate)
        FUZZ_CHECK(f.streamRate->numerator > 0 && f.streamRate->denominator > 0, "stream rate of " + what);
    if (f.digitized)
        FUZZ_CHECK(f.digitized->date.isValid() && f.digitized->time.isValid(), "IDIT date of " + what);
    if (f.allFrames)
        FUZZ_CHECK(*f.allFrames > 0 && bytes.find("dmlh") != std::string_view::npos, "OpenDML count of " + what);

    CaptureFacts facts;
    facts.avi = f;
    CheckFormValues(facts, what);

    // The path is computed once per process; each input overwrites the same file.
    static const std::string path = ScratchPath("capture.avi");
    WriteScratch(path, bytes);
    const CaptureReading file = ReadCapture(CString(path.c_str()));
    // The file and the memory readings are compared through their descriptions.
    FUZZ_CHECK(file.status == CaptureStatus::Read && Described(file.facts) == Described(facts),
               "the file read as its bytes: " + what);
    return 0;
}
