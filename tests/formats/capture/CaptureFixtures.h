// Capture files built byte by byte from the formats' descriptions, and the
// facts read from them written out as one line, so that tables of cases can
// say what each file must give.
#pragma once

#include "formats/capture/CaptureFacts.h"
#include "formats/capture/SerHeader.h"

#include <QByteArray>

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace fixture {

// Builds SER headers and RIFF/AVI chunk trees as byte strings, and turns the fact records read
// back from captures into one line of text. Every integer goes out little-endian through le32 and
// le64. Because chunk, list and riff nest and each records its own size, a case can write a whole
// file as one expression. The shown overloads print each kind of fact. FactLine joins name=value
// pairs in the order they are added and leaves out absent or empty facts, and the describe
// overloads fix that order for each fact record, so a table of cases can compare whole lines.
inline std::string le32(std::uint32_t v)
{
    // Least significant byte first: le32(0x01020304) gives the bytes 04 03 02 01.
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}
inline std::string le64(std::uint64_t v) { return le32(std::uint32_t(v)) + le32(std::uint32_t(v >> 32)); }

// 100 ns ticks of a date and time.
inline SerTicks ticks(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    // Whole days counted from 1 January of year 1 in Qt's proleptic Gregorian calendar, held in 64
    // bits so the products below stay in range.
    const std::int64_t days = QDate(1, 1, 1).daysTo(QDate(year, month, day));
    // Seconds become milliseconds, then 10000 ticks of 100 ns each; one second past midnight of 1
    // January year 1 gives 1 * 1000 * 10000 = 10,000,000.
    return ((days * 86400 + hour * 3600 + minute * 60 + second) * 1000 + ms) * 10000;
}

// The 178 bytes of a SER header.
struct SerHeaderBytes {
    std::int32_t colourId = 0;
    std::int32_t littleEndian = 0;
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::int32_t depth = 8;
    std::int32_t frameCount = 3;
    std::string observer = "Jean";
    std::string instrument = "ZWO ASI290MM";
    std::string telescope = "C11";
    // Local time is two hours ahead of the UTC value below, so a reading shows which of the two a
    // fact came from.
    std::int64_t dateTime = ticks(2022, 7, 26, 22, 6, 48);
    std::int64_t dateTimeUtc = ticks(2022, 7, 26, 20, 6, 48);

    std::string bytes() const
    {
        const auto text = [](std::string t) {
            // Cut or padded with NULs to exactly SerField::kTextLength bytes, so every later field
            // keeps its fixed offset.
            t.resize(SerField::kTextLength, '\0');
            return t;
        };
        // Order: file id, a zero word, colour, endianness flag, width, height, depth, frame count,
        // the three text fields, then the two 64-bit times; signed values go out as their
        // two's-complement bit patterns.
        std::string h = std::string(kSerFileId) + le32(0) + le32(std::uint32_t(colourId)) +
                        le32(std::uint32_t(littleEndian)) + le32(std::uint32_t(width)) + le32(std::uint32_t(height)) +
                        le32(std::uint32_t(depth)) + le32(std::uint32_t(frameCount)) + text(observer) +
                        text(instrument) + text(telescope) + le64(std::uint64_t(dateTime)) +
                        le64(std::uint64_t(dateTimeUtc));
        return h;
    }
};

// A RIFF chunk (padded to an even size) and a LIST.
inline std::string chunk(const std::string& code, const std::string& body)
{
    // The size field counts only the body, and an odd body gets one NUL it leaves out, so
    // chunk("JUNK", "abc") is 4 + 4 + 3 + 1 = 12 bytes with a size of 3.
    return code + le32(std::uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}
inline std::string list(const std::string& type, const std::string& children) { return chunk("LIST", type + children); }
inline std::string riff(const std::string& form, const std::string& children)
{
    // The RIFF size covers the four-byte form code and the children but not the eight-byte RIFF
    // header itself.
    return "RIFF" + le32(std::uint32_t(4 + children.size())) + form + children;
}
// avih: 56 bytes.
inline std::string avih(std::uint32_t microSecPerFrame, std::uint32_t totalFrames, std::uint32_t width,
                        std::uint32_t height)
{
    // Ten words and 16 zero bytes: microseconds per frame, three zeros, total frames, a zero, a
    // stream count of 1, a zero, width and height.
    return chunk("avih", le32(microSecPerFrame) + le32(0) + le32(0) + le32(0) + le32(totalFrames) + le32(0) + le32(1) +
                             le32(0) + le32(width) + le32(height) + std::string(16, '\0'));
}
// strh: 56 bytes.
inline std::string strh(const std::string& type, std::uint32_t scale, std::uint32_t rate)
{
    // Two four-character codes, three zero words, then scale and rate, whose quotient rate / scale
    // is frames per second; 28 zero bytes complete the 56.
    return chunk("strh", type + std::string("DIB ") + le32(0) + le32(0) + le32(0) + le32(scale) + le32(rate) +
                             std::string(28, '\0'));
}
inline std::string dmlh(std::uint32_t totalFrames) { return chunk("dmlh", le32(totalFrames) + std::string(244, '\0')); }

// ---------------------------------------------------------------- facts as text

inline std::string shown(const CString& text) { return text.str(); }
inline std::string shown(std::int64_t n) { return std::to_string(n); }
inline std::string shown(const Ratio& r)
{
    // Reduces by the gcd, so 60000/2002 shows as 30000/1001; when both parts are zero the gcd is
    // zero and the parts are kept, so nothing divides by it.
    const std::int64_t d = std::gcd(r.numerator, r.denominator);
    const std::int64_t n = d ? r.numerator / d : r.numerator;
    const std::int64_t m = d ? r.denominator / d : r.denominator;
    return m == 1 ? std::to_string(n) : std::to_string(n) + "/" + std::to_string(m);
}
inline std::string shown(const QTime& t) { return t.toString(u"HH:mm:ss.zzz").toStdString(); }
inline std::string shown(const ClockTime& c)
{
    return c.date.toString(Qt::ISODate).toStdString() + " " + shown(c.time);
}
inline std::string shown(const QDateTime& t)
{
    return t.toUTC().toString(u"yyyy-MM-dd HH:mm:ss.zzz").toStdString() + "Z";
}

class FactLine {
public:
    template <typename T> FactLine& add(const char* name, const std::optional<T>& fact)
    {
        if (fact) {
            // Integral facts, bool included, widen to int64, so every integer type prints in the
            // same form.
            if constexpr (std::is_integral_v<T>)
                put(name, shown(std::int64_t(*fact)));
            else
                put(name, shown(*fact));
        }
        return *this;
    }
    FactLine& add(const char* name, const CString& text)
    {
        if (!text.IsEmpty())
            put(name, shown(text));
        return *this;
    }
    std::string str() const { return m_text; }

private:
    void put(const char* name, const std::string& value)
    {
        // The first pair has no separator, so a line with no facts stays the empty string.
        m_text += (m_text.empty() ? "" : "; ") + (name + ("=" + value));
    }
    std::string m_text;
};

inline std::string describe(const SerFacts& f)
{
    // Keys come out in this fixed order and absent facts drop out, so an expected line lists
    // exactly the facts found.
    return FactLine()
        .add("colourId", f.colourId)
        .add("colour", f.colour)
        .add("width", f.width)
        .add("height", f.height)
        .add("depth", f.pixelDepth)
        .add("frames", f.frameCount)
        .add("observer", f.observer)
        .add("instrument", f.instrument)
        .add("telescope", f.telescope)
        .add("local", f.localStart)
        .add("utc", f.utcStart)
        .add("first", f.firstStamp)
        .add("last", f.lastStamp)
        .str();
}

inline std::string describe(const AviFacts& f)
{
    return FactLine()
        .add("usPerFrame", f.microSecondsPerFrame)
        .add("frames", f.totalFrames)
        .add("width", f.width)
        .add("height", f.height)
        .add("rate", f.streamRate)
        .add("allFrames", f.allFrames)
        .add("digitized", f.digitized)
        .str();
}

inline std::string describe(const SettingsFacts& f)
{
    return FactLine()
        .add("program", f.program)
        .add("camera", f.camera)
        .add("telescope", f.telescope)
        .add("filter", f.filter)
        .add("target", f.target)
        .add("localStart", f.localStart)
        .add("utcStart", f.utcStart)
        .add("localMid", f.localMid)
        .add("utcMid", f.utcMid)
        .add("frames", f.frames)
        .add("fps", f.framesPerSecond)
        .add("duration", f.duration)
        .add("exposure", f.exposure)
        .add("rawGain", f.rawGain)
        .add("gain%", f.gainPercent)
        .add("temperature", f.sensorTemperature)
        .add("width", f.width)
        .add("height", f.height)
        .add("depth", f.bitDepth)
        .add("colour", f.colour)
        .add("utcOffset", f.utcOffsetMinutes)
        .str();
}

} // namespace fixture
