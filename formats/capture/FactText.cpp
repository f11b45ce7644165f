/*
 * Parses the texts and numbers of capture files byte by byte, so the locale of the computer
 * reading them never changes the result. A number becomes an exact ratio: an integer mantissa over
 * a power of ten. ParseDecimalPrefix is the base that ParseDecimal, ParseWholeNumber and
 * ParseSeconds build on, and each of them adds its own check on what follows the number.
 */
#include "formats/capture/FactText.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

// 10^18 - 1 fits in int64, so a mantissa of at most 18 digits cannot overflow; nineteen nines
// would.
constexpr int kMostDigits = 18; // what a 64-bit integer always holds

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that have no place in a one-line text: controls, and the five that
// Windows-1252 leaves undefined (they stand for controls too).
bool isControl(unsigned char b)
{
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// It is called with at most 18, the digit limit, so the result is at most 10^18.
std::int64_t powerOfTen(int exponent)
{
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// The units of a time, in Windows-1252 ("µ" is B5) and in UTF-8.
std::optional<std::int64_t> unitDivisor(std::string_view unit)
{
    if (unit == "s")
        return 1;
    if (unit == "ms")
        return 1000;
    // Microseconds are taken in three spellings: ASCII "us", the Windows-1252 byte B5 before "s",
    // and the UTF-8 pair C2 B5 before "s".
    if (unit == "us" || unit == "\xB5s" || unit == "\xC2\xB5s")
        return 1000000;
    return std::nullopt;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<CString> FactText(std::string_view windows1252)
{
    // The text is trimmed before controls are replaced, so a tab at either end is removed rather
    // than turned into "?".
    std::string text(TrimBlanks(windows1252));
    for (char& c : text)
        if (isControl(static_cast<unsigned char>(c)))
            c = '?';
    if (text.empty())
        return std::nullopt;
    return CString(std::string_view(text));
}

std::optional<DecimalPrefix> ParseDecimalPrefix(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    // A sign alone gives none further on, because no digit follows it.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            // Leading zeros and fraction digits count toward the limit as well, so a 19-digit
            // "0.000…1" is refused.
            if (++digits > kMostDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - '0');
            if (inFraction)
                ++fractionDigits;
        } else if ((c == '.' || c == ',') && !inFraction && digits > 0 && i + 1 < text.size() && isDigit(text[i + 1])) {
            // A separator counts only once, only after a digit, and only before another digit. So
            // "5." gives 5 with rest ".", and ".5" gives none.
            inFraction = true;
        } else {
            // Any other byte ends the number; that byte and everything after it become rest.
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // For example, "12,50" gives 1250 over 100, kept unreduced, and "-0.5ms" gives -5 over 10 with
    // rest "ms".
    return DecimalPrefix{Ratio{negative ? -mantissa : mantissa, powerOfTen(fractionDigits)}, text.substr(i)};
}

std::optional<Ratio> ParseDecimal(std::string_view text)
{
    const auto number = ParseDecimalPrefix(TrimBlanks(text));
    if (!number || !number->rest.empty())
        return std::nullopt;
    return number->value;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text)
{
    const auto number = ParseDecimal(text);
    // A denominator of 1 means no fraction was written, so "5.0" is refused even though its value
    // is whole.
    if (!number || number->denominator != 1)
        return std::nullopt;
    return number->numerator;
}

std::optional<Ratio> ParseSeconds(std::string_view text, std::string_view defaultUnit)
{
    const auto number = ParseDecimalPrefix(TrimBlanks(text));
    if (!number || number->value.numerator < 0)
        return std::nullopt;
    const std::string_view unit = TrimBlanks(number->rest);
    // Blanks between the number and its unit are allowed. When neither a unit nor defaultUnit is
    // given, no divisor is found and the bare number is refused.
    const auto divisor = unitDivisor(unit.empty() ? defaultUnit : unit);
    if (!divisor)
        return std::nullopt;
    // A fraction of more than 12 digits in microseconds would not fit.
    Ratio seconds = number->value;
    // For example, "12.5ms" is 125/10, and its denominator times 1000 gives 125/10000 seconds.
    if (seconds.denominator > std::numeric_limits<std::int64_t>::max() / *divisor)
        return std::nullopt;
    seconds.denominator *= *divisor;
    return seconds;
}

std::optional<std::pair<std::int32_t, std::int32_t>> ParseImageSize(std::string_view text)
{
    text = TrimBlanks(text);
    // The first x or X splits the text. ParseWholeNumber trims the blanks on each side, and it
    // also allows a sign, so "+640x480" is accepted.
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = ParseWholeNumber(text.substr(0, x));
    const auto height = ParseWholeNumber(text.substr(x + 1));
    // The int32 bound is checked after the int64 parse, so "3000000000x10" is refused here.
    if (!width || !height || *width <= 0 || *height <= 0 || *width > INT32_MAX || *height > INT32_MAX)
        return std::nullopt;
    return std::pair{std::int32_t(*width), std::int32_t(*height)};
}
