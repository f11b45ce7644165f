#include "noctilog/log/ObservationEntryReader.h"

#include "platform/core/LineBreaks.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace {

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A decimal integer as the log writes it ("%i"): an optional minus sign and
// digits, within the range of int. Reads from the front of text and moves it on.
bool takeInteger(std::string_view& text, int& value)
{
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++at;
    const size_t firstDigit = at;
    long long magnitude = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > -static_cast<long long>(INT_MIN))
            return false;
        ++at;
    }
    if (at == firstDigit)
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return false;
    value = int(signedValue);
    text.remove_prefix(at);
    return true;
}

bool takeText(std::string_view& text, std::string_view expected)
{
    if (!startsWith(text, expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// The next line of text, without its LF; false when no LF ends one.
bool takeLine(std::string_view& text, std::string_view& line)
{
    const size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// Three integers joined by a separator, as the log writes a date ("6/12/2003")
// or a time of day ("22:5:0"), from the front of text.
bool takeTriple(std::string_view& text, std::string_view separator, int (&parts)[3])
{
    return takeInteger(text, parts[0]) && takeText(text, separator) && takeInteger(text, parts[1]) &&
           takeText(text, separator) && takeInteger(text, parts[2]);
}

// True when every line break of the comment is CR LF, as the form's text area
// holds them: the comment is kept as it is.
bool breaksAsTheFormHoldsThem(std::string_view comment)
{
    for (size_t i = 0; i < comment.size(); ++i) {
        if (comment[i] == '\n' && (i == 0 || comment[i - 1] != '\r'))
            return false;
        if (comment[i] == '\r' && (i + 1 == comment.size() || comment[i + 1] != '\n'))
            return false;
    }
    return true;
}

// The text with each CR LF as LF.
std::string withoutCarriageReturns(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text.push_back(bytes[i]);
    }
    return text;
}

// What a reading has found so far: the values, and the day of the entry's date
// (day, month, year) that the time of day after it is put on.
struct Reading {
    ObservationValues values;
    int day[3] = {30, 12, 1899}; // the day count's first day, until a valid date is read
};

// A field's value, as its log format writes it, into the reading: from the
// front of value when the field's line goes on, else the whole of it.
bool takeValue(const FormField& field, std::string_view& value, Reading& reading)
{
    ObservationValues& values = reading.values;
    int parts[3] = {};
    switch (field.log.format) {
    case LogFormat::Text:
        field.text(values) = value;
        value = std::string_view();
        return true;
    case LogFormat::Remainder:
        // Its line breaks as the form's text area holds them.
        field.text(values) = breaksAsTheFormHoldsThem(value)
                                 ? CString(value)
                                 : LineBreaksFromTextArea(LineBreaksForTextArea(CString(value)));
        value = std::string_view();
        return true;
    case LogFormat::Number: return takeInteger(value, field.number(values));
    case LogFormat::YesNo:
        if (takeText(value, LogText::kYes))
            field.number(values) = TRUE;
        else if (takeText(value, LogText::kNo))
            field.number(values) = FALSE;
        else
            return false;
        return true;
    case LogFormat::Date: {
        if (!takeTriple(value, "/", parts))
            return false;
        COleDateTime& date = field.dateTime(values);
        date.SetDateTime(parts[2], parts[1], parts[0], 0, 0, 0);
        if (date.GetStatus() == COleDateTime::valid)
            std::copy(std::begin(parts), std::end(parts), reading.day);
        return true;
    }
    case LogFormat::TimeOfDay:
        if (!takeTriple(value, ":", parts))
            return false;
        field.dateTime(values).SetDateTime(reading.day[2], reading.day[1], reading.day[0], parts[0], parts[1],
                                           parts[2]);
        return true;
    }
    return false;
}

// A field from the front of line, which holds what the entry writes for it and
// for the fields its line goes on with: label, value, "after" text.
bool readField(const FormField& field, std::string_view& line, Reading& reading)
{
    const FieldLog& log = field.log;
    const std::string_view label(log.label), after(log.after);
    if (!takeText(line, label)) {
        // A text line whose value is empty may have lost the blank after its label.
        if (log.format != LogFormat::Text || !after.empty() || !label.ends_with(' ') ||
            line != label.substr(0, label.size() - 1))
            return false;
        field.text(reading.values) = CString();
        line = std::string_view();
        return true;
    }
    if (log.lineGoesOn)
        return takeValue(field, line, reading) && takeText(line, after);
    // The value runs to the "after" text that ends the line.
    if (!endsWith(line, after))
        return false;
    std::string_view value = line.substr(0, line.size() - after.size());
    line = std::string_view();
    return takeValue(field, value, reading) && value.empty();
}

} // namespace

std::optional<ObservationValues> ParseObservationEntry(std::string_view bytes)
{
    // Most files under a folder are no log at all: the title's stars tell at once.
    if (!startsWith(bytes, LogText::kTitleBefore))
        return std::nullopt;
    const size_t firstEnd = bytes.find('\n');
    if (firstEnd == std::string_view::npos)
        return std::nullopt;
    // The title line ends with stars, so a CR before the first LF is the file's line end.
    std::string decoded;
    std::string_view text = bytes;
    if (firstEnd > 0 && bytes[firstEnd - 1] == '\r') {
        decoded = withoutCarriageReturns(bytes);
        text = decoded;
    }

    // Field by field as FormatObservationEntry writes them.
    Reading reading;
    std::string_view line;   // the line being read
    bool lineGoesOn = false; // the next field is on the rest of it
    for (const FormField* field : kLogOrder) {
        const FieldLog& log = field->log;
        if (!lineGoesOn) {
            std::string_view heading;
            if (log.heading && !(takeLine(text, heading) && heading == log.heading))
                return std::nullopt;
            if (log.format == LogFormat::Remainder) {
                line = text;
                text = std::string_view();
            } else if (!takeLine(text, line)) {
                return std::nullopt;
            }
        }
        if (!readField(*field, line, reading))
            return std::nullopt;
        lineGoesOn = log.lineGoesOn;
    }
    if (lineGoesOn || !text.empty())
        return std::nullopt;
    return reading.values;
}

bool SameLoggedValues(const ObservationValues& a, const ObservationValues& b)
{
    // The date's calendar day, the time's time of day and a flag's being set or
    // not are what the log writes of them.
    return std::ranges::all_of(
        kLogOrder, [&](const FormField* field) { return LogValueText(*field, a) == LogValueText(*field, b); });
}
