#include "noctilog/log/ObservationEntryReader.h"

#include "noctilog/log/EntryLines.h"
#include "noctilog/res/Texts.h"
#include "platform/core/LineBreaks.h"

#include <climits>

namespace {

using K = EntryLineKind;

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

// The whole of text is one integer.
bool wholeInteger(std::string_view text, int& value) { return takeInteger(text, value) && text.empty(); }

// "Le d/m/y à h:m:s".
bool readDateTime(std::string_view line, ObservationValues& values)
{
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!(takeText(line, LogText::kDate) && takeInteger(line, day) && takeText(line, "/") && takeInteger(line, month) &&
          takeText(line, "/") && takeInteger(line, year) && takeText(line, LogText::kAt) && takeInteger(line, hour) &&
          takeText(line, ":") && takeInteger(line, minute) && takeText(line, ":") && takeInteger(line, second) &&
          line.empty()))
        return false;
    values.date.SetDateTime(year, month, day, 0, 0, 0);
    const bool dated = values.date.GetStatus() == COleDateTime::valid;
    values.time.SetDateTime(dated ? year : 1899, dated ? month : 12, dated ? day : 30, hour, minute, second);
    return true;
}

// The value after the line's label; a line that holds only the label without
// its final blank has an empty value.
bool valueAfterLabel(std::string_view line, const char* label, std::string_view& value)
{
    const std::string_view head(label);
    if (startsWith(line, head)) {
        value = line.substr(head.size());
        return true;
    }
    if (!head.empty() && head.back() == ' ' && line == head.substr(0, head.size() - 1)) {
        value = std::string_view();
        return true;
    }
    return false;
}

// One line of the entry (without its line end) into values.
bool readLine(const EntryLine& entryLine, std::string_view line, ObservationValues& values)
{
    std::string_view value;
    switch (entryLine.kind) {
    case K::Title: {
        const std::string_view before(LogText::kTitleBefore), after(LogText::kTitleAfter);
        if (line.size() < before.size() + after.size() || !startsWith(line, before) || !endsWith(line, after))
            return false;
        values.*entryLine.text = line.substr(before.size(), line.size() - before.size() - after.size());
        return true;
    }
    case K::DateTime: return readDateTime(line, values);
    case K::Section: return line == std::string_view(entryLine.label);
    case K::Bare: values.*entryLine.text = line; return true;
    case K::Text:
        if (!valueAfterLabel(line, entryLine.label, value))
            return false;
        values.*entryLine.text = value;
        return true;
    case K::Integer:
        return startsWith(line, entryLine.label) &&
               wholeInteger(line.substr(std::string_view(entryLine.label).size()), values.*entryLine.number);
    case K::Percent:
        return startsWith(line, entryLine.label) && endsWith(line, "%") &&
               wholeInteger(line.substr(std::string_view(entryLine.label).size(),
                                        line.size() - std::string_view(entryLine.label).size() - 1),
                            values.*entryLine.number);
    case K::YesNo:
        if (!startsWith(line, entryLine.label))
            return false;
        value = line.substr(std::string_view(entryLine.label).size());
        if (value == LogText::kYes)
            values.*entryLine.number = TRUE;
        else if (value == LogText::kNo)
            values.*entryLine.number = FALSE;
        else
            return false;
        return true;
    case K::Comment: break;
    }
    return false;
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

    ObservationValues values;
    for (const EntryLine& entryLine : kEntryLines) {
        if (entryLine.kind == K::Comment) {
            values.*entryLine.text = breaksAsTheFormHoldsThem(text)
                                         ? CString(text)
                                         : LineBreaksFromTextArea(LineBreaksForTextArea(CString(text)));
            return values;
        }
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        if (!readLine(entryLine, text.substr(0, end), values))
            return std::nullopt;
        text.remove_prefix(end + 1);
    }
    return std::nullopt;
}

bool SameLoggedValues(const ObservationValues& a, const ObservationValues& b)
{
    const auto sameDate = [](const COleDateTime& x, const COleDateTime& y) {
        return x.GetYear() == y.GetYear() && x.GetMonth() == y.GetMonth() && x.GetDay() == y.GetDay();
    };
    const auto sameTime = [](const COleDateTime& x, const COleDateTime& y) {
        return x.GetHour() == y.GetHour() && x.GetMinute() == y.GetMinute() && x.GetSecond() == y.GetSecond();
    };
    if (!sameDate(a.date, b.date) || !sameTime(a.time, b.time))
        return false;
    for (const EntryLine& line : kEntryLines) {
        if (line.text && a.*line.text != b.*line.text)
            return false;
        if (line.kind == K::YesNo && bool(a.*line.number) != bool(b.*line.number))
            return false;
        if (line.number && line.kind != K::YesNo && a.*line.number != b.*line.number)
            return false;
    }
    return true;
}
