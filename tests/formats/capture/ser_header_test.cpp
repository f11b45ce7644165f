// The SER reader: the header's fields, little-endian whatever the header says,
// and the trailer's first and last stamp only when the file holds it whole.

#include "formats/capture/CaptureTime.h"
#include "formats/capture/SerHeader.h"

#include "tests/formats/capture/CaptureFixtures.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// One SER file to read: header fields, a builder for the bytes that follow, and the status and
// facts text the reader should give.
struct SerCase {
    const char* name;
    SerHeaderBytes header;
    // Bytes after the header: frames and trailer, as a function of the header.
    std::string (*after)(const SerHeaderBytes&);
    HeaderStatus status;
    const char* facts;
};
void PrintTo(const SerCase& c, std::ostream* out) { *out << c.name; }

// Leaves the file as the header alone.
std::string nothing(const SerHeaderBytes&) { return {}; }

// Frames of the header's size, then a whole trailer of stamps one second apart.
std::string framesAndTrailer(const SerHeaderBytes& h, std::uint64_t frameBytes)
{
    // Frame bytes are filled with 0x55 so they are not zeros. Then one little-endian 64-bit stamp
    // per frame follows, at 20:06:48 plus the frame's index, and 5 ms. With three frames the
    // stamps are 48.005, 49.005 and 50.005, the first and last the facts expect.
    std::string bytes(frameBytes * std::uint64_t(h.frameCount), '\x55');
    for (int i = 0; i < h.frameCount; ++i)
        bytes += le64(std::uint64_t(ticks(2022, 7, 26, 20, 6, 48 + i, 5)));
    return bytes;
}
// The default header is 4 by 2 mono at depth 8: one byte a pixel, 8 bytes a frame.
std::string mono8Trailer(const SerHeaderBytes& h) { return framesAndTrailer(h, 4 * 2); }
std::string mono8TrailerLessOneByte(const SerHeaderBytes& h)
{
    const std::string all = mono8Trailer(h);
    // Dropping the trailer's last byte leaves it incomplete, and the expected facts then carry no
    // first or last stamp.
    return all.substr(0, all.size() - 1);
}
// Bytes past a whole trailer still leave the stamps readable, as the expected facts show.
std::string mono8TrailerAndMore(const SerHeaderBytes& h) { return mono8Trailer(h) + "extra"; }
// 4 by 2 pixels, three planes, two bytes a sample: 48 bytes a frame.
std::string rgb16Trailer(const SerHeaderBytes& h) { return framesAndTrailer(h, 4 * 2 * 3 * 2); }
// Frames of the mono size with no trailer after them; zeros, unlike the 0x55 fill.
std::string framesOnly(const SerHeaderBytes& h) { return std::string(8 * std::uint64_t(h.frameCount), '\0'); }

// Takes a captureless lambda, which converts to this function pointer, so each table row can alter
// the default header inline.
SerHeaderBytes with(void (*change)(SerHeaderBytes&))
{
    SerHeaderBytes h;
    change(h);
    return h;
}

// The local and UTC times differ by 72000000000 ticks, which is 7200 seconds: the default header
// is two hours ahead of UTC.
const char* const kHeaderFacts = "colourId=0; colour=mono; width=4; height=2; depth=8; frames=3; observer=Jean; "
                                 "instrument=ZWO ASI290MM; telescope=C11; local=637944700080000000; "
                                 "utc=637944628080000000";

// Setting littleEndian still reads every field little-endian, so that row's facts equal the
// default ones.
const SerCase kCases[] = {
    {"HeaderOnly", SerHeaderBytes{}, nothing, HeaderStatus::Read, kHeaderFacts},
    {"FramesWithoutTrailer", SerHeaderBytes{}, framesOnly, HeaderStatus::Read, kHeaderFacts},
    {"WholeTrailer", SerHeaderBytes{}, mono8Trailer, HeaderStatus::Read,
     "colourId=0; colour=mono; width=4; height=2; depth=8; frames=3; observer=Jean; instrument=ZWO ASI290MM; "
     "telescope=C11; local=637944700080000000; utc=637944628080000000; first=637944628080050000; "
     "last=637944628100050000"},
    {"TrailerOneByteShort", SerHeaderBytes{}, mono8TrailerLessOneByte, HeaderStatus::Read, kHeaderFacts},
    {"BytesAfterTheTrailer", SerHeaderBytes{}, mono8TrailerAndMore, HeaderStatus::Read,
     "colourId=0; colour=mono; width=4; height=2; depth=8; frames=3; observer=Jean; instrument=ZWO ASI290MM; "
     "telescope=C11; local=637944700080000000; utc=637944628080000000; first=637944628080050000; "
     "last=637944628100050000"},
    // Three planes of two bytes: the trailer lies 48 bytes a frame further.
    {"Rgb16Trailer", with([](SerHeaderBytes& h) {
         // Colour 100 is RGB, three planes; depth 12 needs two bytes a sample, as SerFrameBytes
         // gives.
         h.colourId = 100;
         h.depth = 12;
     }),
     rgb16Trailer, HeaderStatus::Read,
     "colourId=100; colour=RGB; width=4; height=2; depth=12; frames=3; observer=Jean; instrument=ZWO ASI290MM; "
     "telescope=C11; local=637944700080000000; utc=637944628080000000; first=637944628080050000; "
     "last=637944628100050000"},
    // Read as an 8-bit file, the trailer of RGB frames is not where the size
    // says: what lies there is frame data, no time, and no stamp is given.
    {"TrailerOfAnotherFrameSize", with([](SerHeaderBytes& h) { h.colourId = 8; }), rgb16Trailer, HeaderStatus::Read,
     "colourId=8; colour=RGGB; width=4; height=2; depth=8; frames=3; observer=Jean; instrument=ZWO ASI290MM; "
     "telescope=C11; local=637944700080000000; utc=637944628080000000"},
    {"BigEndianFlagChangesNothing", with([](SerHeaderBytes& h) { h.littleEndian = 1; }), nothing, HeaderStatus::Read,
     kHeaderFacts},
    {"PaddedWithBlanksAndOddBytes", with([](SerHeaderBytes& h) {
         // Padding is trimmed from the observer, and an all-blank telescope is dropped from the
         // facts.
         h.observer = "  Jean  " + std::string(32, ' ');
         // In the expected facts both 0xE9 and 0x01 become "?".
         h.instrument = "ASI\xE9 \x01";
         h.telescope = std::string(40, ' ');
     }),
     nothing, HeaderStatus::Read,
     "colourId=0; colour=mono; width=4; height=2; depth=8; frames=3; observer=Jean; instrument=ASI? ?; "
     "local=637944700080000000; utc=637944628080000000"},
    {"NoTimesAndNoSize", with([](SerHeaderBytes& h) {
         // A zero or negative time, size or frame count is left out of the facts. Colour 7 has no
         // name, so only the raw colourId remains, with the text fields.
         h.dateTime = 0;
         h.dateTimeUtc = -5;
         h.width = 0;
         h.height = -2;
         h.depth = 0;
         h.frameCount = -1;
         h.colourId = 7;
     }),
     nothing, HeaderStatus::Read, "colourId=7; observer=Jean; instrument=ZWO ASI290MM; telescope=C11"},
    {"TimesPastTheLastDay", with([](SerHeaderBytes& h) {
         // One tick past kLastTicks is dropped as local time, while kLastTicks itself is still
         // kept as utc.
         h.dateTime = kLastTicks + 1;
         h.dateTimeUtc = kLastTicks;
     }),
     nothing, HeaderStatus::Read,
     "colourId=0; colour=mono; width=4; height=2; depth=8; frames=3; observer=Jean; instrument=ZWO ASI290MM; "
     "telescope=C11; utc=3155378975999999999"},
};

class SerFile : public testing::TestWithParam<SerCase> {};

TEST_P(SerFile, GivesTheFactsOfItsHeaderAndCompleteTrailer)
{
    const SerCase& c = GetParam();
    // The bytes after the header are built from the same header, so frame count and size agree
    // with what the reader expects.
    const std::string bytes = c.header.bytes() + c.after(c.header);
    const SerReading reading = ReadSerFile(MemoryBytes(bytes));
    // ASSERT stops the test here, because facts from a wrongly classified file would only add
    // noise.
    ASSERT_EQ(reading.status, c.status);
    EXPECT_EQ(describe(reading.facts), c.facts);
}

// The last argument names each instance after its row; gtest allows only letters, digits and
// underscores there, as every name in the table has.
INSTANTIATE_TEST_SUITE_P(Cases, SerFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SerCase>& info) { return std::string(info.param.name); });

struct NotSer {
    const char* name;
    std::string bytes;
    HeaderStatus status;
};
void PrintTo(const NotSer& c, std::ostream* out) { *out << c.name; }

class NoSerHeader : public testing::TestWithParam<NotSer> {};

TEST_P(NoSerHeader, IsToldApart) { EXPECT_EQ(ReadSerFile(MemoryBytes(GetParam().bytes)).status, GetParam().status); }

// A file shorter than the "LUCAM-RECORDER" id, or with another id, is another format; the right id
// with less than a whole header is cut short. 177 header bytes is still short of the whole header.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoSerHeader,
    testing::Values(NotSer{"Empty", "", HeaderStatus::OtherFormat},
                    NotSer{"IdCutShort", "LUCAM-RECORDE", HeaderStatus::OtherFormat},
                    NotSer{"OtherId", "LUCAM-RECORDEX" + std::string(200, '\0'), HeaderStatus::OtherFormat},
                    NotSer{"HeaderCutShort", SerHeaderBytes{}.bytes().substr(0, 177), HeaderStatus::CutShort},
                    NotSer{"IdAlone", "LUCAM-RECORDER", HeaderStatus::CutShort}),
    [](const testing::TestParamInfo<NotSer>& info) { return std::string(info.param.name); });

TEST(SerColours, AreNamedAsTheFormatNamesThem)
{
    // Bayer and CMY patterns share ids 8 to 19, with three-plane RGB and BGR at 100 and 101.
    const std::pair<int, const char*> named[] = {{0, "mono"},  {8, "RGGB"},  {9, "GRBG"},  {10, "GBRG"},
                                                 {11, "BGGR"}, {16, "CYYM"}, {17, "YCMY"}, {18, "YMCY"},
                                                 {19, "MYYC"}, {100, "RGB"}, {101, "BGR"}};
    for (const auto& [id, name] : named)
        EXPECT_STREQ(SerColourName(id), name) << id;
    // Ids in the gaps and on each side of the named ranges give nullptr, not an empty string.
    for (int id : {-1, 1, 7, 12, 15, 20, 99, 102})
        EXPECT_EQ(SerColourName(id), nullptr) << id;
}

TEST(SerFrames, HaveTheSizeTheirPlanesAndSamplesGive)
{
    // The size is width times height times planes times bytes a sample: depth above 8 takes two
    // bytes, and depth 1 still takes a whole byte.
    EXPECT_EQ(SerFrameBytes(640, 480, 0, 8), 640u * 480u);
    EXPECT_EQ(SerFrameBytes(640, 480, 8, 12), 640u * 480u * 2u);
    EXPECT_EQ(SerFrameBytes(640, 480, 101, 16), 640u * 480u * 3u * 2u);
    EXPECT_EQ(SerFrameBytes(640, 480, 100, 1), 640u * 480u * 3u);
    // INT32_MAX squared times 2 is about 9.2e18 and fits in 64 bits unsigned. Times 6 for RGB it
    // is about 2.8e19, which does not, and gives none instead of a wrapped size.
    EXPECT_EQ(SerFrameBytes(INT32_MAX, INT32_MAX, 0, 16), std::uint64_t(INT32_MAX) * INT32_MAX * 2u);
    EXPECT_EQ(SerFrameBytes(INT32_MAX, INT32_MAX, 100, 16), std::nullopt);
    // A zero or negative side gives none.
    EXPECT_EQ(SerFrameBytes(0, 480, 0, 8), std::nullopt);
    EXPECT_EQ(SerFrameBytes(640, -1, 0, 8), std::nullopt);
}

} // namespace
