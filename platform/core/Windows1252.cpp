/*
 * Converts between Windows-1252 bytes and UTF-16 text one unit at a time. Bytes 80 to 9F go
 * through the 32-entry table, and every other byte keeps its value as its code point. The reverse
 * lookup in byteFor searches that same table, so both directions agree.
 */
#include "platform/core/Windows1252.h"

#include <array>

namespace {

// Unicode of the bytes 80 to 9F; the others equal their Latin-1 code point.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns the byte for a UTF-16 unit, or -1 when no byte has it; a unit from 80 to 9F counts only
// if the table lists it.
int byteFor(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i)
        if (kHighControls[size_t(i)] == unit)
            return 0x80 + i;
    return -1;
}

} // namespace

namespace cp1252 {

QString toUnicode(const std::string& bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (unsigned char b : bytes)
        text.append(QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b)));
    return text;
}

std::string fromUnicode(const QString& text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar c : text) {
        const int b = byteFor(c.unicode());
        // A character with no byte becomes '?', so fromUnicode never fails; canEncode tells
        // beforehand whether that would happen.
        bytes.push_back(b < 0 ? '?' : char(b));
    }
    return bytes;
}

bool canEncode(QChar c) { return byteFor(c.unicode()) >= 0; }

bool canEncode(const QString& text)
{
    for (QChar c : text)
        if (!canEncode(c))
            return false;
    return true;
}

} // namespace cp1252
