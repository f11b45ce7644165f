// Reading the values of capture files: texts and numbers as their files write
// them, whatever the locale of the computer that reads them.
#pragma once

#include "formats/capture/CaptureFacts.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The text without the blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

// A text fact from Windows-1252 bytes: trimmed, every control character (and
// every byte Windows-1252 leaves undefined) made "?", so that no fact breaks a
// line of the form; none when nothing is left.
std::optional<CString> FactText(std::string_view windows1252);

// A decimal number at the start of text: an optional sign, digits, and an
// optional fraction after "." or "," (the capturing computer's locale decides
// which); at most 18 digits in all. Gives the number and what follows it.
struct DecimalPrefix {
    Ratio value;
    std::string_view rest;
};
std::optional<DecimalPrefix> ParseDecimalPrefix(std::string_view text);
// The whole text (trimmed) as such a number.
std::optional<Ratio> ParseDecimal(std::string_view text);
// The whole text (trimmed) as a whole number of at most 18 digits, with an
// optional sign.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// A time in seconds from a number and its unit: "12.5ms", "1.2 s", "250us",
// "250µs"; a value without a unit takes defaultUnit when one is given ("s",
// "ms", "us" or "µs"). None for another unit or a negative time.
std::optional<Ratio> ParseSeconds(std::string_view text, std::string_view defaultUnit = {});

// "640x480" (blanks around the "x" allowed): width and height, both above zero.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseImageSize(std::string_view text);
