#include "formats/capture/CaptureFacts.h"

#include <limits>

namespace {

// numerator / denominator to the nearest integer, halves away from zero; the
// products are taken in 128 bits, so no quantity of a file overflows here.
std::int64_t roundedQuotient(__int128 numerator, __int128 denominator)
{
    if (denominator <= 0)
        return 0;
    const bool negative = numerator < 0;
    using Wide = unsigned __int128;
    const Wide magnitude = negative ? Wide(-numerator) : Wide(numerator);
    const Wide rounded = (2 * magnitude + Wide(denominator)) / (2 * Wide(denominator));
    // Far beyond any quantity a capture holds: held at the ends of the range.
    const Wide largest = Wide(std::numeric_limits<std::int64_t>::max());
    const std::int64_t clamped = std::int64_t(rounded > largest ? largest : rounded);
    return negative ? -clamped : clamped;
}

} // namespace

std::int64_t RoundedRatio(const Ratio& value) { return RoundedTimes(value, 1); }

std::int64_t RoundedTimes(const Ratio& value, std::int64_t factor)
{
    return roundedQuotient(__int128(value.numerator) * factor, value.denominator);
}

std::int64_t RoundedTenths(const Ratio& value) { return RoundedTimes(value, 10); }

bool SameValue(const Ratio& a, const Ratio& b)
{
    return __int128(a.numerator) * b.denominator == __int128(b.numerator) * a.denominator;
}
