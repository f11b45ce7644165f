// Reading an integer typed into a field, on any text: a whole decimal integer
// within the range of int, with an optional sign and blanks around it.
#include "fuzz/FuzzSupport.h"

#include "platform/core/IntegerText.h"

#include <climits>
#include <cstring>

namespace {

// The rule written out: blanks, an optional sign, one digit at least, blanks.
bool expectedInteger(std::string_view text, int& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Held just past the range of int, so that any longer number stays out of it.
        magnitude = std::min(magnitude * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 2);
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    value = int(signedValue);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = BytesOf(data, size);
    int value = 12345;
    int expected = 12345;
    const bool read = ParseIntegerText(CString(text), value);
    FUZZ_CHECK(read == expectedInteger(text, expected), "read or refused: " + Shown(text));
    FUZZ_CHECK(value == expected, "the value of " + Shown(text) + ": " + std::to_string(value));

    // Every int written as the form writes it reads back, with or without a
    // plus sign and blanks.
    if (size >= 4) {
        int number = 0;
        std::memcpy(&number, data, sizeof number);
        for (const std::string& written : {std::to_string(number), " \t" + std::to_string(number) + "\t ",
                                           (number >= 0 ? "+" : "") + std::to_string(number)}) {
            int back = ~number;
            FUZZ_CHECK(ParseIntegerText(CString(written), back) && back == number, "reading back " + written);
        }
    }
    return 0;
}
