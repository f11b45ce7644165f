/*
 * Reads the header facts of an AVI capture. ReadAviFile checks the 12-byte RIFF header, then a
 * Walk descends through the chunks of the hdrl, strl, odml and INFO lists, with each chunk held
 * within its list and within kAviReadLimit. The walk keeps the first main header, the rate of the
 * first video stream, the OpenDML total frame count and the IDIT date, which ParseCtimeDate reads.
 * Any failed read marks the walk failed, and the file is reported Unreadable; a walk that found no
 * main header is reported CutShort.
 */
#include "formats/capture/AviHeader.h"

#include "formats/capture/FactText.h"

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr std::uint64_t kChunkHeader = 8; // four-character code and size
constexpr std::uint64_t kListType = 4;
constexpr int kDeepestList = 3; // hdrl > strl, odml; INFO
constexpr std::size_t kLongestIdit = 256;

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

bool isCode(const unsigned char* p, const char (&code)[5]) { return std::memcmp(p, code, 4) == 0; }

class Walk {
public:
    explicit Walk(const CaptureBytes& file) : m_file(file) {}

    // The chunks of one list's content, from begin to end.
    void chunks(std::uint64_t begin, std::uint64_t end, const char (&listType)[5], int depth)
    {
        std::uint64_t at = begin;
        // A chunk is read only when its whole 8-byte header lies within the list and within the
        // read limit.
        while (!m_failed && at < end && end - at >= kChunkHeader && at + kChunkHeader <= kAviReadLimit) {
            unsigned char head[kChunkHeader];
            if (!read(at, head, sizeof head))
                return;
            const std::uint64_t size = le32(head + 4);
            const std::uint64_t body = at + kChunkHeader;
            // A chunk that ends beyond its list stops the walk of that list, because every chunk
            // after it is located from its size. The test cannot underflow, because the loop
            // condition keeps body at or before end.
            if (size > end - body) // runs past its list or the file: nothing after it can be trusted
                return;
            chunk(head, body, size, listType, depth);
            // An odd size skips one pad byte: a 5-byte body at offset 20 puts the next chunk at
            // 26. If this passes end, the loop stops.
            at = body + size + (size & 1); // chunks are padded to an even size
        }
    }

    AviFacts facts;
    bool mainHeader = false;
    bool failed() const { return m_failed; }

private:
    void chunk(const unsigned char* code, std::uint64_t body, std::uint64_t size, const char (&listType)[5], int depth)
    {
        if (isCode(code, "LIST")) {
            // A list is entered when its type lies in the part read; each of its
            // chunks is then held to that part on its own.
            unsigned char type[kListType];
            // A list that is too small for its type, nested three deep already, or whose type lies
            // past the read limit is passed over. The movi list and other list types are never
            // entered.
            if (size < kListType || depth >= kDeepestList || body + kListType > kAviReadLimit ||
                !read(body, type, sizeof type))
                return;
            const std::uint64_t end = body + size;
            if (isCode(type, "hdrl"))
                chunks(body + kListType, end, "hdrl", depth + 1);
            else if (isCode(type, "strl") && std::strcmp(listType, "hdrl") == 0)
                chunks(body + kListType, end, "strl", depth + 1);
            else if (isCode(type, "odml") && std::strcmp(listType, "hdrl") == 0)
                chunks(body + kListType, end, "odml", depth + 1);
            else if (isCode(type, "INFO"))
                chunks(body + kListType, end, "INFO", depth + 1);
            return;
        }
        // A chunk whose body runs past the read limit is skipped, but the walk goes on with the
        // chunks after it.
        if (body + size > kAviReadLimit)
            return;
        // Each fact is taken from the first chunk that gives it; later duplicates are passed over.
        if (isCode(code, "avih") && std::strcmp(listType, "hdrl") == 0 && !mainHeader)
            mainHeaderChunk(body, size);
        else if (isCode(code, "strh") && std::strcmp(listType, "strl") == 0 && !m_videoStream)
            streamHeader(body, size);
        else if (isCode(code, "dmlh") && std::strcmp(listType, "odml") == 0 && !facts.allFrames)
            openDmlHeader(body, size);
        else if (isCode(code, "IDIT") && !facts.digitized)
            digitizingDate(body, size);
    }

    void mainHeaderChunk(std::uint64_t body, std::uint64_t size)
    {
        std::array<unsigned char, AviField::kAvihSize> avih{};
        if (size < avih.size() || !read(body, avih.data(), avih.size()))
            return;
        // The main header counts as found once its fixed part is read, even when all its fields
        // are zero.
        mainHeader = true;
        // A zero field means unknown, so it becomes an empty optional rather than a 0.
        const auto nonZero = [](std::uint32_t v) { return v ? std::optional<std::uint32_t>(v) : std::nullopt; };
        facts.microSecondsPerFrame = nonZero(le32(avih.data() + AviField::kMicroSecPerFrame));
        facts.totalFrames = nonZero(le32(avih.data() + AviField::kTotalFrames));
        facts.width = nonZero(le32(avih.data() + AviField::kWidth));
        facts.height = nonZero(le32(avih.data() + AviField::kHeight));
    }

    // Only the first video stream counts; a stream of another kind is passed over.
    void streamHeader(std::uint64_t body, std::uint64_t size)
    {
        std::array<unsigned char, AviField::kStrhRead> strh{};
        if (size < strh.size() || !read(body, strh.data(), strh.size()) ||
            !isCode(strh.data() + AviField::kStreamType, "vids"))
            return;
        m_videoStream = true;
        const std::uint32_t scale = le32(strh.data() + AviField::kScale);
        const std::uint32_t rate = le32(strh.data() + AviField::kRate);
        // The rate is kept as rate over scale: rate 30000 and scale 1001 give about 29.97 frames
        // per second. A zero in either field leaves it unset.
        if (scale != 0 && rate != 0)
            facts.streamRate = Ratio{rate, scale};
    }

    void openDmlHeader(std::uint64_t body, std::uint64_t size)
    {
        unsigned char total[4];
        if (size < sizeof total || !read(body + AviField::kDmlhTotalFrames, total, sizeof total))
            return;
        if (const std::uint32_t frames = le32(total))
            facts.allFrames = frames;
    }

    void digitizingDate(std::uint64_t body, std::uint64_t size)
    {
        // An IDIT chunk longer than 256 bytes is ignored and not read.
        if (size > kLongestIdit)
            return;
        std::string text(size, '\0');
        if (read(body, text.data(), text.size()))
            facts.digitized = ParseCtimeDate(text);
    }

    bool read(std::uint64_t offset, void* into, std::size_t count)
    {
        // Any failed read sets m_failed, which ends every pending loop of chunks and makes the
        // whole file Unreadable.
        if (!m_file.read(offset, into, count)) {
            m_failed = true;
            return false;
        }
        return true;
    }

    const CaptureBytes& m_file;
    bool m_videoStream = false;
    bool m_failed = false;
};

// Returns 1 to 12 for an English three-letter month name, with exact case, or 0 for anything else.
int monthNumber(std::string_view name)
{
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i] == name)
            return int(i) + 1;
    return 0;
}

bool isWeekday(std::string_view name)
{
    for (std::string_view day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
        if (day == name)
            return true;
    return false;
}

// Exactly count digits (or, when count is negative, one or two).
std::optional<int> digits(std::string_view text, int count)
{
    const bool oneOrTwo = count < 0;
    // With a count of -1, "7" and "07" both give 7, while "" and "123" give nothing. A count of 4
    // accepts only four digits.
    if (oneOrTwo ? text.empty() || text.size() > 2 : text.size() != size_t(count))
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<ClockTime> ParseCtimeDate(std::string_view text)
{
    // Trailing NUL, CR and LF bytes are stripped, because an IDIT text may carry padding and the
    // line end of ctime.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    text = TrimBlanks(text);
    // Five words apart by blanks: a day of the month below 10 is written after two.
    std::array<std::string_view, 5> words;
    size_t count = 0;
    while (!text.empty()) {
        if (count == words.size())
            return std::nullopt;
        // find gives npos when there is no blank, so the last word runs to the end of the text.
        const size_t end = std::min(text.find(' '), text.size());
        words[count++] = text.substr(0, end);
        text = TrimBlanks(text.substr(end));
    }
    // More than five words or fewer than five fail. The weekday is only checked to be a name,
    // never against the date.
    if (count != words.size() || !isWeekday(words[0]))
        return std::nullopt;
    const int month = monthNumber(words[1]);
    const auto day = digits(words[2], -1);
    const std::string_view clock = words[3];
    const auto year = digits(words[4], 4);
    if (month == 0 || !day || !year || clock.size() != 8 || clock[2] != ':' || clock[5] != ':')
        return std::nullopt;
    const auto hour = digits(clock.substr(0, 2), 2);
    const auto minute = digits(clock.substr(3, 2), 2);
    const auto second = digits(clock.substr(6, 2), 2);
    if (!hour || !minute || !second)
        return std::nullopt;
    // QDate rejects a day that its month lacks, such as 31 in Feb, and QTime rejects a value such
    // as 25 for the hour.
    const QDate date(*year, month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return ClockTime{date, time};
}

AviReading ReadAviFile(const CaptureBytes& file)
{
    AviReading reading;
    unsigned char riff[12];
    // A file shorter than the RIFF header, or one that is not RIFF AVI or AVIX, returns the
    // reading as default-constructed and unmarked.
    if (file.size() < sizeof riff)
        return reading;
    if (!file.read(0, riff, sizeof riff)) {
        reading.status = HeaderStatus::Unreadable;
        return reading;
    }
    if (!isCode(riff, "RIFF") || !(isCode(riff + 8, "AVI ") || isCode(riff + 8, "AVIX")))
        return reading;
    // A capture cut short says more in its RIFF size than the file holds.
    const std::uint64_t end = std::min<std::uint64_t>(kChunkHeader + le32(riff + 4), file.size());
    Walk walk(file);
    // The walk starts after the 12-byte RIFF header, at depth 0, with "RIFF" as the enclosing list
    // type.
    walk.chunks(sizeof riff, end, "RIFF", 0);
    if (walk.failed())
        reading.status = HeaderStatus::Unreadable;
    else if (!walk.mainHeader)
        reading.status = HeaderStatus::CutShort;
    else {
        reading.status = HeaderStatus::Read;
        reading.facts = walk.facts;
    }
    return reading;
}
