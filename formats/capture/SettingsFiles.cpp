/*
 * Reads the settings text files that FireCapture, SharpCap and oaCapture leave beside a capture
 * and turns them into SettingsFacts. Each file's bytes are first brought to Windows-1252 text and
 * split into lines, and the first line decides the kind. The other lines become a first-wins
 * key/value table whose views point into that text, so the text must outlive the table. Small
 * parsers turn single values into numbers, ratios, dates and times, and each kind's reader copies
 * only the values that parse, leaving the other facts empty. ReadSettingsBeside derives two
 * candidate paths from the capture's name and tries them in order.
 */
#include "formats/capture/SettingsFiles.h"

#include "formats/capture/CaptureBytes.h"
#include "formats/capture/FactText.h"

#include "platform/core/Windows1252.h"

#include <QString>
#include <QStringDecoder>

#include <utility>

namespace {

// The UTF-8 byte-order mark. windows1252Text strips it once from the front, and when present it
// makes the rest be read as UTF-8 whatever the flag says.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kDegree = '\xB0'; // "°" in Windows-1252

// ---------------------------------------------------------------- text

// The file's text as Windows-1252 bytes. A byte-order mark says UTF-8; without
// one, a file whose bytes are not all valid UTF-8 is one-byte text. What
// Windows-1252 cannot hold becomes "?", one for each character.
std::string windows1252Text(std::string_view bytes, bool oneByteText)
{
    // Set when the bytes are to be read as UTF-8: by the mark here, or below when decoding finds
    // no error.
    bool utf8 = false;
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        bytes.remove_prefix(kUtf8Mark.size());
        utf8 = true;
    }
    // Only the one mark is taken off: a second one is text, which no first
    // line of a settings file begins with.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text;
    // FireCapture files (oneByteText) without a mark skip decoding and are kept byte for byte. The
    // other kinds are tried as UTF-8 first and fall back to their raw bytes only when the decoder
    // reports an error.
    if (utf8 || !oneByteText) {
        text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        utf8 = utf8 || !decoder.hasError();
    }
    if (!utf8)
        return std::string(bytes);
    QString oneByte;
    oneByte.reserve(text.size());
    // NFC first joins a letter and a combining accent into one precomposed character, which
    // Windows-1252 may hold where the pair could not. After that each code point, including one
    // above U+FFFF, becomes exactly one byte, with "?" for any the code page lacks.
    for (char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4())
        oneByte.append(c < 0x10000 && cp1252::canEncode(QChar(char16_t(c))) ? QChar(char16_t(c)) : QChar(u'?'));
    return cp1252::fromUnicode(oneByte);
}

// Splits on "\n" and drops one "\r" before it, so CRLF and LF files give the same lines.
// "a\r\n\r\nb\n" gives "a", "", "b", with no empty line after the final newline, and empty text
// gives no lines. The views point into text.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The "Key=Value" (or "Label: value") lines after the first; the first line
// giving a key counts.
class KeyValues {
public:
    KeyValues(const std::vector<std::string_view>& lines, char separator)
    {
        // Starts at 1 because the first line is the kind's header, not a pair.
        for (size_t i = 1; i < lines.size(); ++i) {
            // Only the first separator splits, so "Time: 2022-07-26 20:06:48" keeps its later
            // colons in the value.
            const size_t at = lines[i].find(separator);
            if (at == std::string_view::npos)
                continue;
            const std::string_view key = TrimBlanks(lines[i].substr(0, at));
            // An empty key is dropped, and a repeated key keeps its first value, found by a linear
            // search of the pairs so far.
            if (!key.empty() && !value(key))
                m_pairs.emplace_back(key, TrimBlanks(lines[i].substr(at + 1)));
        }
    }

    std::optional<std::string_view> value(std::string_view key) const
    {
        for (const auto& [k, v] : m_pairs)
            if (k == key)
                return v;
        return std::nullopt;
    }

    // In file order, for readers that match labels by pattern rather than by exact key.
    const std::vector<std::pair<std::string_view, std::string_view>>& pairs() const { return m_pairs; }

private:
    std::vector<std::pair<std::string_view, std::string_view>> m_pairs;
};

// ---------------------------------------------------------------- values

template <typename T, typename Parse>
void take(std::optional<T>& fact, std::optional<std::string_view> text, Parse parse)
{
    // The fact is left as it was when the key is absent or its value fails to parse, so a failed
    // value never erases one already set.
    if (text)
        if (auto value = parse(*text))
            fact = std::move(*value);
}

// A frame count: none captured tells nothing.
std::optional<std::int64_t> count(std::string_view text)
{
    // Zero and negative counts are dropped, as is text that is not a whole number.
    const auto n = ParseWholeNumber(text);
    return n && *n > 0 ? n : std::nullopt;
}

std::optional<std::int32_t> positiveInt32(std::optional<std::int64_t> n)
{
    // Keeps 1 through INT32_MAX; zero, negatives and larger values give none.
    return n && *n > 0 && *n <= INT32_MAX ? std::optional<std::int32_t>(std::int32_t(*n)) : std::nullopt;
}

std::optional<Ratio> rate(std::string_view text)
{
    const auto r = ParseDecimal(text);
    // A negative rate is dropped; zero is kept.
    return r && r->numerator >= 0 ? r : std::nullopt;
}

// "27.0 C", "27.0°C", "27.0": degrees Celsius.
std::optional<Ratio> temperature(std::string_view text)
{
    // ParseDecimalPrefix gives the number and the text after it, which must be empty or a Celsius
    // unit. "27.0 C" leaves "C" after trimming, while "27.0 F" gives none.
    const auto number = ParseDecimalPrefix(TrimBlanks(text));
    if (!number)
        return std::nullopt;
    const std::string_view unit = TrimBlanks(number->rest);
    // The degree sign is the single Windows-1252 byte because the text was converted before
    // parsing, so a UTF-8 file's sign, once converted, matches too.
    if (unit.empty() || unit == "C" || unit == std::string_view(&kDegree, 1) ||
        unit == "\xB0"
                "C")
        return number->value;
    return std::nullopt;
}

// "8", "8 bits", "8bit".
std::optional<std::int32_t> bitDepth(std::string_view text)
{
    text = TrimBlanks(text);
    size_t digits = 0;
    // Counts the leading ASCII digits: "8bit" gives one digit and unit "bit", and "8 bits" gives
    // unit "bits" after trimming.
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    const std::string_view unit = TrimBlanks(text.substr(digits));
    if (!unit.empty() && unit != "bit" && unit != "bits")
        return std::nullopt;
    // Zero and depths above INT32_MAX are refused by positiveInt32.
    return positiveInt32(ParseWholeNumber(text.substr(0, digits)));
}

// "298 (49%)": the raw gain, and the percent when it is given.
void gain(SettingsFacts& facts, std::string_view text)
{
    const auto number = ParseDecimalPrefix(TrimBlanks(text));
    // A value whose ratio has a denominator other than 1 is not a whole gain and is not taken.
    if (!number || number->value.denominator != 1)
        return;
    const std::string_view rest = TrimBlanks(number->rest);
    if (rest.empty()) {
        facts.rawGain = number->value.numerator;
        return;
    }
    // For "298 (49%)" rest is "(49%)": at least three characters, an opening "(" and a closing
    // "%)", with "49" between them.
    if (rest.size() < 3 || rest.front() != '(' || rest.substr(rest.size() - 2) != "%)")
        return;
    const auto percent = ParseWholeNumber(rest.substr(1, rest.size() - 3));
    // A percent outside -100..100 drops the raw gain too, so rawGain is set only when the whole
    // value is understood.
    if (!percent || *percent < -100 || *percent > 100)
        return;
    facts.rawGain = number->value.numerator;
    facts.gainPercent = int(*percent);
}

void imageSize(SettingsFacts& facts, std::optional<std::string_view> text)
{
    if (!text)
        return;
    // Width and height are set together or not at all.
    if (const auto size = ParseImageSize(*text)) {
        facts.width = size->first;
        facts.height = size->second;
    }
}

std::optional<int> digitsAt(std::string_view text, size_t at, size_t count)
{
    // Needs exactly count ASCII digits starting at at, and running past the end gives none.
    // "2022-07-26" read at 5 with count 2 gives 7.
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Milliseconds from a fraction of a second written after its separator.
std::optional<int> milliseconds(std::string_view fraction, size_t mostDigits)
{
    // The fraction's first three digits give milliseconds, padded with zeros and truncated past
    // three: "5" gives 500, "25" gives 250, "123456" gives 123. Every further character must still
    // be a digit, and more than mostDigits digits is refused.
    if (fraction.empty() || fraction.size() > mostDigits)
        return std::nullopt;
    int ms = 0;
    for (size_t i = 0; i < 3; ++i) {
        // A non-digit makes fraction[i] - '0' fall outside 0..9, which the next test catches.
        const int digit = i < fraction.size() ? fraction[i] - '0' : 0;
        if (digit < 0 || digit > 9)
            return std::nullopt;
        ms = ms * 10 + digit;
    }
    for (size_t i = 3; i < fraction.size(); ++i)
        if (fraction[i] < '0' || fraction[i] > '9')
            return std::nullopt;
    return ms;
}

// "HHmmss.sss" (or "HH:mm:ss.sss"), the fraction optional.
std::optional<QTime> timeOfDay(std::string_view text)
{
    text = TrimBlanks(text);
    // The colon form needs colons at 2 and 5; otherwise fields are read as adjacent pairs.
    // "203015" and "20:30:15" both give 20:30:15, and the fraction's separator is looked for at 6
    // or 8.
    const bool colons = text.size() >= 8 && text[2] == ':' && text[5] == ':';
    const size_t step = colons ? 3 : 2;
    const auto h = digitsAt(text, 0, 2);
    const auto m = digitsAt(text, step, 2);
    const auto s = digitsAt(text, 2 * step, 2);
    const size_t end = 2 * step + 2;
    if (!h || !m || !s)
        return std::nullopt;
    int ms = 0;
    // Anything after the seconds must be "." or "," and a fraction of at most nine digits, so
    // "203015.25" gives 250 ms.
    if (text.size() > end) {
        if (text[end] != '.' && text[end] != ',')
            return std::nullopt;
        const auto fraction = milliseconds(text.substr(end + 1), 9);
        if (!fraction)
            return std::nullopt;
        ms = *fraction;
    }
    const QTime time(*h, *m, *s, ms);
    // QTime refuses hours above 23 and minutes or seconds above 59.
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// A date written as its format says: runs of "d", "M" and "y" (two digits
// each, or four for the year), other characters standing for themselves.
std::optional<QDate> dateInFormat(std::string_view value, std::string_view format)
{
    value = TrimBlanks(value);
    format = TrimBlanks(format);
    int day = 0, month = 0, year = 0;
    bool seenDay = false, seenMonth = false, seenYear = false;
    size_t at = 0;
    // Walks the format in runs of one letter. For format "dd.MM.yy" and value "26.07.22": "dd"
    // reads 26, "." must match, "MM" reads 7, "." matches, and "yy" reads 22 and adds 2000 for
    // 2022.
    for (size_t f = 0; f < format.size();) {
        const char letter = format[f];
        size_t run = 1;
        while (f + run < format.size() && format[f + run] == letter)
            ++run;
        if (letter == 'd' || letter == 'M' || letter == 'y') {
            // Only runs of two, or four for the year, are allowed; "d" or "MMM" refuse the whole
            // date.
            if (run != 2 && !(letter == 'y' && run == 4))
                return std::nullopt;
            const auto n = digitsAt(value, at, run);
            if (!n)
                return std::nullopt;
            (letter == 'd' ? day : letter == 'M' ? month : year) = *n;
            (letter == 'd' ? seenDay : letter == 'M' ? seenMonth : seenYear) = true;
            if (letter == 'y' && run == 2)
                year += 2000;
            at += run;
            f += run;
        } else {
            // Any other format character must appear as itself in the value, one character at a
            // time.
            if (at >= value.size() || value[at] != letter)
                return std::nullopt;
            ++at;
            ++f;
        }
    }
    // Leftover value characters or a missing day, month or year refuse the date, and QDate then
    // refuses impossible days such as 31.02.
    if (at != value.size() || !seenDay || !seenMonth || !seenYear)
        return std::nullopt;
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// "yyyy-mm-dd hh:mm:ss".
std::optional<ClockTime> dateAndTime(std::string_view text)
{
    text = TrimBlanks(text);
    // Only the exact 19-character form is taken, so the time is "hh:mm:ss" with no fraction, read
    // through timeOfDay's colon form.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ')
        return std::nullopt;
    const auto y = digitsAt(text, 0, 4);
    const auto mo = digitsAt(text, 5, 2);
    const auto d = digitsAt(text, 8, 2);
    const auto time = timeOfDay(text.substr(11));
    if (!y || !mo || !d || !time)
        return std::nullopt;
    const QDate date(*y, *mo, *d);
    return date.isValid() ? std::optional<ClockTime>(ClockTime{date, *time}) : std::nullopt;
}

// ISO 8601 in UTC with a final "Z": "2022-07-26T20:06:48.1234567Z", up to 7
// decimals.
std::optional<QDateTime> utcDateTime(std::string_view text)
{
    text = TrimBlanks(text);
    // At least 20 characters, "2022-07-26T20:06:48Z" being the shortest, with every separator
    // fixed by position up to the seconds.
    if (text.size() < 20 || text.back() != 'Z' || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto y = digitsAt(text, 0, 4);
    const auto mo = digitsAt(text, 5, 2);
    const auto d = digitsAt(text, 8, 2);
    const auto h = digitsAt(text, 11, 2);
    const auto mi = digitsAt(text, 14, 2);
    const auto s = digitsAt(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s)
        return std::nullopt;
    int ms = 0;
    // The text between the seconds and the final "Z" is either empty or "." followed by one to
    // seven digits; ".1234567" gives 123 ms.
    const std::string_view rest = text.substr(19, text.size() - 20);
    if (!rest.empty()) {
        if (rest.front() != '.')
            return std::nullopt;
        const auto fraction = milliseconds(rest.substr(1), 7);
        if (!fraction)
            return std::nullopt;
        ms = *fraction;
    }
    const QDate date(*y, *mo, *d);
    const QTime time(*h, *mi, *s, ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// The time between two moments, when the second is not before the first.
std::optional<Ratio> between(const QDateTime& start, const QDateTime& end)
{
    const qint64 ms = start.msecsTo(end);
    // Whole milliseconds over 1000 give seconds, so 90500 ms gives 90500/1000 = 90.5 s.
    return ms >= 0 ? std::optional<Ratio>(Ratio{ms, 1000}) : std::nullopt;
}

// SharpCap's "Colour Space": "MONO8", "RAW16", "RGB24", or a colour's name,
// told in the SER file's colour names with the depth of one sample.
void colourSpace(SettingsFacts& facts, std::string_view text)
{
    text = TrimBlanks(text);
    std::string name;
    size_t letters = 0;
    // Collects the leading ASCII letters upper-cased, so "rgb24" is read like "RGB24"; the first
    // other character ends the name.
    for (; letters < text.size(); ++letters) {
        const char c = text[letters];
        if (c >= 'a' && c <= 'z')
            name.push_back(char(c - 'a' + 'A'));
        else if (c >= 'A' && c <= 'Z')
            name.push_back(c);
        else
            break;
    }
    // Whatever follows the letters must be a positive whole number, or the value is refused with
    // nothing set.
    const auto bits = text.size() > letters ? positiveInt32(ParseWholeNumber(text.substr(letters))) : std::nullopt;
    if (text.size() > letters && !bits)
        return;
    // Planes split the sample bits into a per-sample depth; only RGB and BGR have three.
    int planes = 1;
    if (name == "MONO")
        facts.colour = CString("mono");
    else if (name == "RGB" || name == "BGR") {
        facts.colour = CString(std::string_view(name));
        planes = 3;
    } else if (name == "RGGB" || name == "GRBG" || name == "GBRG" || name == "BGGR")
        facts.colour = CString(std::string_view(name));
    else if (name != "RAW")
        return;
    // "RGB24" gives colour RGB and depth 8, "MONO16" gives mono and 16, "RAW8" sets only the
    // depth, and "RGB25" keeps the colour but sets no depth, 25 not being a multiple of 3. An
    // unknown name has already returned with nothing set.
    if (bits && *bits % planes == 0)
        facts.bitDepth = *bits / planes;
}

// ---------------------------------------------------------------- the three kinds

std::optional<SettingsFacts> fireCapture(const std::string& text)
{
    const std::vector<std::string_view> lines = linesOf(text);
    // The header is matched on its first 11 bytes exactly, before any trimming.
    if (lines.empty() || lines[0].substr(0, 11) != "FireCapture")
        return std::nullopt;
    SettingsFacts facts;
    facts.kind = SettingsKind::FireCapture;
    std::string_view program = TrimBlanks(lines[0]);
    const size_t lastBlank = program.find_last_of(" \t");
    // A last word "Settings" is dropped from the program name, so "FireCapture Beta Settings"
    // gives "FireCapture Beta".
    if (lastBlank != std::string_view::npos && program.substr(lastBlank + 1) == "Settings")
        program = TrimBlanks(program.substr(0, lastBlank));
    facts.program = FactText(program).value_or(CString());

    const KeyValues keys(lines, '=');
    take(facts.camera, keys.value("Camera"), FactText);
    take(facts.filter, keys.value("Filter"), FactText);
    take(facts.target, keys.value("Profile"), FactText);
    take(facts.telescope, keys.value("Scope"), FactText);
    std::optional<QDate> date;
    // The date needs both its value and its format, since Date_format says how Date is written.
    if (const auto value = keys.value("Date"), format = keys.value("Date_format"); value && format)
        date = dateInFormat(*value, *format);
    std::optional<QTime> start, mid, end;
    take(start, keys.value("Start"), timeOfDay);
    take(mid, keys.value("Mid"), timeOfDay);
    take(end, keys.value("End"), timeOfDay);
    // Local start and mid times need the date; the end time is used only for the duration below.
    if (date && start)
        facts.localStart = ClockTime{*date, *start};
    if (date && mid)
        facts.localMid = ClockTime{*date, *mid};
    // Mid(UT) is kept as a time of day alone, with no date.
    take(facts.utcMid, keys.value("Mid(UT)"), timeOfDay);
    take(facts.duration, keys.value("Duration"), [](std::string_view v) { return ParseSeconds(v, "s"); });
    // A parsed Duration wins; only when it is absent or unparsed is the span from Start to End
    // used.
    if (!facts.duration && start && end) {
        // A capture that runs past midnight ends on the next day.
        qint64 ms = start->msecsTo(*end);
        // Start 23:59:50 and end 00:00:10 give -86380000 ms, and adding a day gives 20000 ms, so
        // 20 s; equal times give 0.
        if (ms < 0)
            ms += 86400000;
        facts.duration = Ratio{ms, 1000};
    }
    take(facts.frames, keys.value("Frames captured"), count);
    take(facts.framesPerSecond, keys.value("FPS (avg.)"), rate);
    take(facts.exposure, keys.value("Shutter"), [](std::string_view v) { return ParseSeconds(v); });
    if (const auto value = keys.value("Gain"))
        gain(facts, *value);
    take(facts.sensorTemperature, keys.value("Sensor temperature"), temperature);
    imageSize(facts, keys.value("ROI"));
    take(facts.bitDepth, keys.value("Bit depth"), bitDepth);
    return facts;
}

std::optional<SettingsFacts> sharpCap(const std::string& text)
{
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty())
        return std::nullopt;
    const std::string_view first = TrimBlanks(lines[0]);
    // The camera name sits in square brackets, blanks trimmed around them; "[]" passes this test
    // and leaves an empty name to FactText.
    if (first.size() < 2 || first.front() != '[' || first.back() != ']')
        return std::nullopt;
    SettingsFacts facts;
    facts.kind = SettingsKind::SharpCap;
    facts.camera = FactText(first.substr(1, first.size() - 2));

    const KeyValues keys(lines, '=');
    // The version, when present and readable, is appended after a blank.
    facts.program = "SharpCap";
    if (const auto version = keys.value("SharpCapVersion"))
        if (const auto shown = FactText(*version))
            facts.program += " " + *shown;
    take(facts.exposure, keys.value("Exposure"), [](std::string_view v) { return ParseSeconds(v); });
    take(facts.rawGain, keys.value("Gain"), ParseWholeNumber);
    // Analogue Gain is consulted only when Gain is absent or not a whole number.
    if (!facts.rawGain)
        take(facts.rawGain, keys.value("Analogue Gain"), ParseWholeNumber);
    take(facts.frames, keys.value("FrameCount"), count);
    take(facts.framesPerSecond, keys.value("ActualFrameRate"), rate);
    imageSize(facts, keys.value("Capture Area"));
    if (const auto value = keys.value("Colour Space"))
        colourSpace(facts, *value);
    take(facts.sensorTemperature, keys.value("Temperature"), temperature);
    take(facts.utcStart, keys.value("StartCapture"), utcDateTime);
    std::optional<QDateTime> mid, end;
    take(mid, keys.value("MidCapture"), utcDateTime);
    take(end, keys.value("EndCapture"), utcDateTime);
    // Only MidCapture's time of day is kept, as in the FireCapture reader.
    if (mid)
        facts.utcMid = mid->time();
    // The duration needs both start and end, and an end before the start leaves it empty.
    if (facts.utcStart && end)
        facts.duration = between(*facts.utcStart, *end);
    if (const auto zone = keys.value("TimeZone"))
        if (const auto hours = ParseDecimal(*zone))
            if (const std::int64_t minutes = RoundedTimes(*hours, 60); minutes >= -24 * 60 && minutes <= 24 * 60)
                facts.utcOffsetMinutes = int(minutes);
    return facts;
}

std::optional<SettingsFacts> oaCapture(const std::string& text)
{
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty() || lines[0].substr(0, 9) != "oaCapture")
        return std::nullopt;
    SettingsFacts facts;
    facts.kind = SettingsKind::OaCapture;
    facts.program = FactText(lines[0]).value_or(CString());

    // oaCapture writes "Label: value", so the colon separates, and values keep any later colons.
    const KeyValues keys(lines, ':');
    take(facts.camera, keys.value("Camera"), FactText);
    take(facts.localStart, keys.value("Time"), dateAndTime);
    take(facts.target, keys.value("Target"), FactText);
    take(facts.filter, keys.value("Filter"), FactText);
    take(facts.frames, keys.value("Frames captured"), count);
    take(facts.framesPerSecond, keys.value("Frames per second (average)"), rate);
    take(facts.duration, keys.value("Duration (seconds)"), [](std::string_view v) { return ParseSeconds(v, "s"); });
    imageSize(facts, keys.value("Image size"));
    take(facts.rawGain, keys.value("Gain"), ParseWholeNumber);
    // "Exposure" with the unit in its value, or "Exposure (ms)" with the unit
    // in its label.
    for (const auto& [label, value] : keys.pairs()) {
        std::string_view unit;
        if (label != "Exposure") {
            // "Exposure (" is ten characters, so twelve is the shortest label with a unit of at
            // least one character before ")", as in "Exposure (ms)".
            if (label.size() < 12 || label.substr(0, 10) != "Exposure (" || label.back() != ')')
                continue;
            unit = label.substr(10, label.size() - 11);
        }
        // Plain "Exposure" passes an empty unit. The first label in file order whose value parses
        // wins, and labels whose values fail are passed over.
        if (const auto seconds = ParseSeconds(value, unit)) {
            facts.exposure = seconds;
            break;
        }
    }
    return facts;
}

std::optional<std::string> settingsFileBytes(const std::string& nativePath)
{
    // A file that is too large, not regular or unreadable gives none, and the caller moves to the
    // next candidate.
    return ReadSmallRegularFile(nativePath, kLargestSettingsFile);
}

} // namespace

std::optional<SettingsFacts> ParseFireCaptureSettings(std::string_view bytes)
{
    // FireCapture text without a mark is taken as one-byte text as it stands and is never tried as
    // UTF-8.
    return fireCapture(windows1252Text(bytes, true));
}

std::optional<SettingsFacts> ParseSharpCapSettings(std::string_view bytes)
{
    // The other two kinds are tried as UTF-8 first.
    return sharpCap(windows1252Text(bytes, false));
}

std::optional<SettingsFacts> ParseOaCaptureSettings(std::string_view bytes)
{
    return oaCapture(windows1252Text(bytes, false));
}

std::vector<SettingsFileCandidate> SettingsFilesBeside(const std::string& nativeCapturePath)
{
    // Only "/" separates directories here.
    const size_t slash = nativeCapturePath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = nativeCapturePath.rfind('.');
    // A dot that begins the name (".avi") starts no extension.
    const size_t nameEnd = dot != std::string::npos && dot > nameStart ? dot : nativeCapturePath.size();
    const std::string stem = nativeCapturePath.substr(0, nameEnd);
    return {{stem + ".txt", false}, {stem + ".CameraSettings.txt", true}};
}

std::optional<SettingsFacts> ReadSettingsBeside(const std::string& nativeCapturePath)
{
    for (const SettingsFileCandidate& candidate : SettingsFilesBeside(nativeCapturePath)) {
        // A capture named like "x.txt" would be its own candidate, so it is never read as its own
        // settings.
        if (candidate.nativePath == nativeCapturePath)
            continue;
        const auto bytes = settingsFileBytes(candidate.nativePath);
        if (!bytes)
            continue;
        std::optional<SettingsFacts> facts;
        // The file name fixes the kind for CameraSettings; a plain .txt is FireCapture or else
        // oaCapture, told apart by the first line.
        if (candidate.sharpCap)
            facts = ParseSharpCapSettings(*bytes);
        else {
            facts = ParseFireCaptureSettings(*bytes);
            if (!facts)
                facts = ParseOaCaptureSettings(*bytes);
        }
        // A file of neither kind falls through to the next candidate.
        if (facts)
            return facts;
    }
    return std::nullopt;
}
