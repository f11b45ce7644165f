/*
 * Trims blanks, drops one leading plus sign that from_chars would refuse, then needs from_chars to
 * consume every remaining character.
 */
#include "platform/core/IntegerText.h"

#include <charconv>
#include <string_view>

bool ParseIntegerText(const CString& text, int& value)
{
    std::string_view digits = text.view();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!digits.empty() && blank(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back()))
        digits.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    int parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // "12a" stops early and is refused; a value beyond int gives result_out_of_range. On failure
    // value is untouched because only the local was written.
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    value = parsed;
    return true;
}
