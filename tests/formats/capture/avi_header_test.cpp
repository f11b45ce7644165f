// The AVI reader: chunks walked by their sizes, each checked against its list
// and the file, within the first MiB; the main header, the first video
// stream's rate, the OpenDML frame count and the IDIT date.

#include "formats/capture/AviHeader.h"

#include "tests/formats/capture/CaptureFixtures.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Drives ReadAviFile over a table of RIFF files built with the fixture helpers, checking the
// returned status and then the describe line of its facts, and checks ParseCtimeDate against a
// list of date strings. The shared pieces come first: a main header of 33333 microseconds per
// frame and 300 frames at 640 by 480, a movi list of two frames, a video stream list at
// 30000/1001, an audio stream list and an IDIT date chunk. Each case states the whole expected
// line, so a fact that appears or vanishes fails it.
const std::string kMainHeader = avih(33333, 300, 640, 480);
// Each 9-byte frame chunk takes one pad byte, making the list 8 + 4 + 2 × 18 = 48 bytes.
const std::string kMovi = list("movi", chunk("00dc", std::string(9, '\1')) + chunk("00dc", std::string(9, '\2')));
const std::string kVideo = list("strl", strh("vids", 1001, 30000) + chunk("strf", std::string(40, '\0')));
const std::string kAudio = list("strl", strh("auds", 1, 44100));
// 24 characters of date, a newline and a NUL give an even 26-byte body, so no pad byte follows.
const std::string kIdit = chunk("IDIT", std::string("Tue Jul 26 20:06:48 2022\n") + '\0');
const char* const kMainFacts = "usPerFrame=33333; frames=300; width=640; height=480";

struct AviCase {
    const char* name;
    std::string bytes;
    HeaderStatus status;
    const char* facts;
};
// Prints only the case name, so gtest does not dump a case's raw bytes.
void PrintTo(const AviCase& c, std::ostream* out) { *out << c.name; }

// A RIFF whose size says more than the file holds, as a capture cut short has.
std::string cutShort(const std::string& bytes, size_t keep) { return bytes.substr(0, keep); }

// The first video stream alone sets the rate: in FirstVideoStreamOnly its scale of 0 gives no
// rate, and the later stream at 30000/1001 is not used. MainHeaderPastTheFile keeps 12 RIFF bytes,
// 12 of list header and type, 8 of avih header and 40 of its 56 body bytes. In the MiB cases the
// 96 subtracted are 12 RIFF, 8 JUNK header, 12 list header and type, and 64 of avih, so the first
// header ends at the limit and the second two bytes past it.
const AviCase kCases[] = {
    {"MainHeaderAlone", riff("AVI ", list("hdrl", kMainHeader) + kMovi), HeaderStatus::Read, kMainFacts},
    {"VideoStreamRate", riff("AVI ", list("hdrl", kMainHeader + kVideo) + kMovi), HeaderStatus::Read,
     "usPerFrame=33333; frames=300; width=640; height=480; rate=30000/1001"},
    {"AudioStreamFirst", riff("AVI ", list("hdrl", kMainHeader + kAudio + kVideo) + kMovi), HeaderStatus::Read,
     "usPerFrame=33333; frames=300; width=640; height=480; rate=30000/1001"},
    {"FirstVideoStreamOnly",
     riff("AVI ", list("hdrl", kMainHeader + list("strl", strh("vids", 0, 25)) + kVideo) + kMovi), HeaderStatus::Read,
     kMainFacts},
    {"OpenDmlCount", riff("AVI ", list("hdrl", kMainHeader + kVideo + list("odml", dmlh(123456))) + kMovi),
     HeaderStatus::Read, "usPerFrame=33333; frames=300; width=640; height=480; rate=30000/1001; allFrames=123456"},
    {"DigitizedInHeaderList", riff("AVI ", list("hdrl", kMainHeader + kIdit) + kMovi), HeaderStatus::Read,
     "usPerFrame=33333; frames=300; width=640; height=480; digitized=2022-07-26 20:06:48.000"},
    {"DigitizedInInfoList", riff("AVI ", list("hdrl", kMainHeader) + list("INFO", kIdit) + kMovi), HeaderStatus::Read,
     "usPerFrame=33333; frames=300; width=640; height=480; digitized=2022-07-26 20:06:48.000"},
    {"DigitizedInAnotherForm", riff("AVI ", list("hdrl", kMainHeader + chunk("IDIT", "2022:07:26 20:06:48")) + kMovi),
     HeaderStatus::Read, kMainFacts},
    {"OddChunksArePadded",
     riff("AVI ", chunk("JUNK", "abc") + list("hdrl", chunk("JUNK", "x") + kMainHeader + kVideo) + kMovi),
     HeaderStatus::Read, "usPerFrame=33333; frames=300; width=640; height=480; rate=30000/1001"},
    {"SegmentOfAnOpenDmlFile", riff("AVIX", list("hdrl", kMainHeader) + kMovi), HeaderStatus::Read, kMainFacts},
    {"ZerosAreNoValues", riff("AVI ", list("hdrl", avih(0, 0, 0, 0) + list("odml", dmlh(0)))), HeaderStatus::Read, ""},
    {"CaptureCutInItsFrames", cutShort(riff("AVI ", list("hdrl", kMainHeader + kVideo) + kMovi), 300),
     HeaderStatus::Read, "usPerFrame=33333; frames=300; width=640; height=480; rate=30000/1001"},
    // Whatever follows a chunk that runs past its list cannot be trusted.
    {"ChunkPastItsList", riff("AVI ", list("hdrl", kMainHeader + "strl" + le32(9999) + kVideo) + kMovi),
     HeaderStatus::Read, kMainFacts},
    {"MainHeaderPastTheFile", cutShort(riff("AVI ", list("hdrl", kMainHeader)), 12 + 12 + 8 + 40),
     HeaderStatus::CutShort, ""},
    {"MainHeaderTooSmall", riff("AVI ", list("hdrl", chunk("avih", std::string(40, '\1')))), HeaderStatus::CutShort,
     ""},
    {"MainHeaderOutsideItsList", riff("AVI ", kMainHeader + list("hdrl", kVideo)), HeaderStatus::CutShort, ""},
    {"NoHeaderList", riff("AVI ", kMovi), HeaderStatus::CutShort, ""},
    // Beyond the first MiB nothing is read.
    {"HeaderBeyondTheFirstMiB",
     riff("AVI ", chunk("JUNK", std::string(kAviReadLimit, '\0')) + list("hdrl", kMainHeader)), HeaderStatus::CutShort,
     ""},
    {"HeaderEndingJustWithinTheFirstMiB",
     riff("AVI ", chunk("JUNK", std::string(kAviReadLimit - 12 - 8 - 12 - 64, '\0')) + list("hdrl", kMainHeader)),
     HeaderStatus::Read, kMainFacts},
    {"HeaderEndingJustPastTheFirstMiB",
     riff("AVI ", chunk("JUNK", std::string(kAviReadLimit - 12 - 8 - 12 - 62, '\0')) + list("hdrl", kMainHeader)),
     HeaderStatus::CutShort, ""},
    {"WaveForm", riff("WAVE", list("hdrl", kMainHeader)), HeaderStatus::OtherFormat, ""},
    {"RiffCutShort", "RIFF\4\0\0\0AVI", HeaderStatus::OtherFormat, ""},
    {"Text", "Hello, this is no capture at all", HeaderStatus::OtherFormat, ""},
};

class AviFile : public testing::TestWithParam<AviCase> {};

TEST_P(AviFile, GivesTheFactsOfItsHeaders)
{
    const AviCase& c = GetParam();
    const AviReading reading = ReadAviFile(MemoryBytes(c.bytes));
    // ASSERT stops on a wrong status, so the fact line is compared only after the expected
    // outcome.
    ASSERT_EQ(reading.status, c.status);
    EXPECT_EQ(describe(reading.facts), c.facts);
}

INSTANTIATE_TEST_SUITE_P(Cases, AviFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AviCase>& info) { return std::string(info.param.name); });

struct CtimeCase {
    const char* text;
    const char* clock; // nullptr: passed over
};
void PrintTo(const CtimeCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class IditDate : public testing::TestWithParam<CtimeCase> {};

TEST_P(IditDate, IsReadInTheCtimeFormOnly)
{
    const auto clock = ParseCtimeDate(GetParam().text);
    // Both sides compare as text, with "none" for no date, so a failure prints the parsed and the
    // expected date together.
    EXPECT_EQ(clock ? shown(*clock) : "none", GetParam().clock ? GetParam().clock : "none");
}

// Accepted: a day padded with a space or not, a trailing LF or CRLF, and 29 February in a leap
// year. Rejected: another date form, a missing or two-digit year, trailing words, a lowercase
// month, an unknown day name, impossible days or hours, an unpadded minute and empty text.
INSTANTIATE_TEST_SUITE_P(
    Forms, IditDate,
    testing::Values(CtimeCase{"Tue Jul 26 20:06:48 2022", "2022-07-26 20:06:48.000"},
                    CtimeCase{"Sat Aug  6 01:02:03 2022\n", "2022-08-06 01:02:03.000"},
                    CtimeCase{"Sat Aug 6 01:02:03 2022\r\n", "2022-08-06 01:02:03.000"},
                    CtimeCase{"Mon Feb 29 23:59:59 2016", "2016-02-29 23:59:59.000"},
                    CtimeCase{"2022:07:26 20:06:48", nullptr}, CtimeCase{"Tue Jul 26 20:06:48", nullptr},
                    CtimeCase{"Tue Jul 26 20:06:48 2022 extra", nullptr},
                    CtimeCase{"Tue jul 26 20:06:48 2022", nullptr}, CtimeCase{"Mar Jul 26 20:06:48 2022", nullptr},
                    CtimeCase{"Tue Jul 32 20:06:48 2022", nullptr}, CtimeCase{"Tue Feb 29 20:06:48 2022", nullptr},
                    CtimeCase{"Tue Jul 26 24:06:48 2022", nullptr}, CtimeCase{"Tue Jul 26 20:6:48 2022", nullptr},
                    CtimeCase{"Tue Jul 26 20:06:48 22", nullptr}, CtimeCase{"", nullptr}));

} // namespace
