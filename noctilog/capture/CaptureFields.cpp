/*
 * Turns the facts read from a capture (its SER, AVI and settings facts) into values for the
 * observation form and a note line for its comment. Each field takes the first source, in a fixed
 * order of preference, that yields a value the form accepts; numbers are checked against the range
 * of the form field found by name. CaptureFormValuesOf gathers the values without touching the
 * form, and ApplyCaptureFormValues then writes the present ones and returns the fields it changed.
 * CaptureFailureMessage gives the text for a capture that was not read.
 */
#include "noctilog/capture/CaptureFields.h"

#include "formats/capture/CaptureTime.h"
#include "noctilog/res/Texts.h"

#include <string_view>
#include <type_traits>

namespace {

// The first day the form's date field shows (the last is 9999-12-31, the last
// the ticks count).
const QDate kFirstFieldDate(1752, 9, 14);

// What the form's exchange accepts for a number field (its row of the table).
bool inRangeOf(const char* field, std::int64_t value)
{
    // The field must name a row of the table, since the lookup's result is dereferenced; both
    // bounds are inclusive.
    const IntRange range = FindFormField(field)->range;
    return range.lower <= value && value <= range.upper;
}

std::optional<COleDateTime> formDateTime(const std::optional<ClockTime>& clock)
{
    // Missing or invalid parts, and dates before the field's first day, give nothing, so the
    // caller moves on to its next source.
    if (!clock || !clock->date.isValid() || !clock->time.isValid() || clock->date < kFirstFieldDate)
        return std::nullopt;
    const COleDateTime value(clock->date.year(), clock->date.month(), clock->date.day(), clock->time.hour(),
                             clock->time.minute(), clock->time.second());
    // COleDateTime may still refuse the combination; its status decides.
    return value.GetStatus() == COleDateTime::valid ? std::optional<COleDateTime>(value) : std::nullopt;
}

std::optional<ClockTime> localClockOfUtc(const std::optional<QDateTime>& utc)
{
    // An invalid UTC instant gives no local clock.
    return utc && utc->isValid() ? std::optional<ClockTime>(LocalClockOf(*utc)) : std::nullopt;
}

std::optional<int> roundedRate(const std::optional<Ratio>& rate)
{
    // A zero or negative numerator or denominator is no rate; a positive one is kept only when its
    // rounded value lies in the field's range.
    if (!rate || rate->denominator <= 0 || rate->numerator <= 0)
        return std::nullopt;
    const std::int64_t rounded = RoundedRatio(*rate);
    if (!inRangeOf("framesPerSecond", rounded))
        return std::nullopt;
    return int(rounded);
}

// Frames per second as count / seconds, when both make sense.
std::optional<Ratio> framesOver(std::optional<std::int64_t> frames, const std::optional<Ratio>& seconds)
{
    // Zero or negative seconds, or a negative count, give no rate.
    if (!frames || !seconds || seconds->numerator <= 0 || *frames < 0)
        return std::nullopt;
    // Frames below 2^31 times a denominator of at most 10^18 may not fit: such a
    // duration is no capture's.
    std::int64_t numerator = 0;
    // An overflowing product gives no rate instead of a wrapped one.
    if (__builtin_mul_overflow(*frames, seconds->denominator, &numerator))
        return std::nullopt;
    // frames ÷ (numerator/denominator) seconds = frames·denominator / numerator: 300 frames over
    // 25/2 s give 600/25, that is 24 frames a second.
    return Ratio{numerator, seconds->numerator};
}

// ---------------------------------------------------------------- the facts of the note

std::optional<std::int64_t> frameCount(const CaptureFacts& f)
{
    // The count prefers SER's frameCount, then AVI's allFrames, then the settings' frames, then
    // AVI's totalFrames.
    if (f.ser && f.ser->frameCount)
        return *f.ser->frameCount;
    if (f.avi && f.avi->allFrames)
        return *f.avi->allFrames;
    if (f.settings && f.settings->frames)
        return *f.settings->frames;
    if (f.avi && f.avi->totalFrames)
        return *f.avi->totalFrames;
    return std::nullopt;
}

std::optional<std::pair<std::int64_t, std::int64_t>> imageSize(const CaptureFacts& f)
{
    // Width and height come together from one source; a source holding only one of them is
    // skipped.
    if (f.ser && f.ser->width && f.ser->height)
        return std::pair<std::int64_t, std::int64_t>{*f.ser->width, *f.ser->height};
    if (f.avi && f.avi->width && f.avi->height)
        return std::pair<std::int64_t, std::int64_t>{*f.avi->width, *f.avi->height};
    if (f.settings && f.settings->width && f.settings->height)
        return std::pair<std::int64_t, std::int64_t>{*f.settings->width, *f.settings->height};
    return std::nullopt;
}

std::optional<QTime> middleUtc(const CaptureFacts& f)
{
    // Settings' UTC middle first, then their local middle made UTC, then the midpoint of the SER
    // stamps.
    if (f.settings && f.settings->utcMid)
        return f.settings->utcMid;
    if (f.settings && f.settings->localMid)
        if (const auto utc = UtcOfLocalClock(*f.settings->localMid))
            return utc->time();
    // The midpoint is first + (last − first)/2, which never adds two large tick counts; stamps out
    // of order give nothing.
    if (f.ser && f.ser->firstStamp && f.ser->lastStamp && *f.ser->lastStamp >= *f.ser->firstStamp)
        if (const auto utc = UtcOfTicks(*f.ser->firstStamp + (*f.ser->lastStamp - *f.ser->firstStamp) / 2))
            return utc->time();
    return std::nullopt;
}

// A number of tenths with one decimal and a decimal comma: "30,0", "-2,5".
CString tenthsText(std::int64_t tenths)
{
    const bool negative = tenths < 0;
    // Negating in unsigned arithmetic keeps the most negative value: 0 − 2^63 wraps to 2^63.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(tenths) : tenths;
    CString text;
    // -25 gives magnitude 25, printed "-2,5"; 5 gives "0,5".
    text.Format("%s%llu%c%llu", negative ? "-" : "", magnitude / 10, CaptureNote::kDecimalComma, magnitude % 10);
    return text;
}

} // namespace

bool CaptureFormValues::empty() const
{
    // True when no field has a value, so there is nothing to apply.
    return !time && !date && !telescope && !filter && !webcam && !gain && !shutterSpeed && !framesPerSecond &&
           !comment && !title;
}

std::optional<COleDateTime> CaptureStartOf(const CaptureFacts& f)
{
    // Start sources in order: settings' local start, SER local ticks, SER UTC ticks made local,
    // settings' UTC start made local, AVI's digitized time; one the field cannot show is passed
    // over.
    const SettingsFacts* settings = f.settings ? &*f.settings : nullptr;
    if (settings)
        if (auto start = formDateTime(settings->localStart))
            return start;
    if (f.ser && f.ser->localStart)
        if (auto start = formDateTime(ClockOfTicks(*f.ser->localStart)))
            return start;
    if (f.ser && f.ser->utcStart)
        if (auto start = formDateTime(localClockOfUtc(UtcOfTicks(*f.ser->utcStart))))
            return start;
    if (settings)
        if (auto start = formDateTime(localClockOfUtc(settings->utcStart)))
            return start;
    if (f.avi)
        if (auto start = formDateTime(f.avi->digitized))
            return start;
    return std::nullopt;
}

std::optional<int> FramesPerSecondOf(const CaptureFacts& f)
{
    // Five candidate rates in order of preference; the first that rounds into the field's range
    // wins, and an empty or unusable one is skipped.
    std::optional<Ratio> sources[5];
    if (f.settings) {
        sources[0] = f.settings->framesPerSecond;
        sources[1] = framesOver(frameCount(f), f.settings->duration);
    }
    // n frames span n − 1 intervals between the first and last stamps: 101 frames over
    // kTicksPerSecond ticks give 100·kTicksPerSecond / kTicksPerSecond, 100 frames a second.
    if (f.ser && f.ser->frameCount && f.ser->firstStamp && f.ser->lastStamp && *f.ser->frameCount > 1 &&
        *f.ser->lastStamp > *f.ser->firstStamp)
        sources[2] =
            Ratio{(std::int64_t(*f.ser->frameCount) - 1) * kTicksPerSecond, *f.ser->lastStamp - *f.ser->firstStamp};
    if (f.avi) {
        sources[3] = f.avi->streamRate;
        // 40000 microseconds per frame give 1000000/40000, 25 frames a second.
        if (f.avi->microSecondsPerFrame)
            sources[4] = Ratio{1000000, std::int64_t(*f.avi->microSecondsPerFrame)};
    }
    for (const auto& source : sources)
        if (const auto rate = roundedRate(source))
            return rate;
    return std::nullopt;
}

std::optional<CString> ShutterSpeedOf(const Ratio& exposure)
{
    if (exposure.numerator <= 0 || exposure.denominator <= 0)
        return std::nullopt;
    CString text;
    // Under a second shows as 1/N, N the rounded inverse: 1/250 gives "1/250"; otherwise rounded
    // seconds, 4/1 giving "4 s" and exactly 1/1 giving "1 s".
    if (exposure.numerator < exposure.denominator)
        text.Format("1/%lld", static_cast<long long>(RoundedRatio(Ratio{exposure.denominator, exposure.numerator})));
    else
        text.Format("%lld s", static_cast<long long>(RoundedRatio(exposure)));
    return text;
}

CString CaptureNoteLine(const CaptureFacts& f)
{
    const SettingsFacts* settings = f.settings ? &*f.settings : nullptr;
    std::vector<CString> parts;
    CString part;
    // Parts are joined in this order, each added only when its facts exist.
    if (const auto frames = frameCount(f)) {
        part.Format("%lld", static_cast<long long>(*frames));
        // A count of 1 or less takes the singular suffix.
        parts.push_back(part + (*frames > 1 ? CaptureNote::kFrames : CaptureNote::kOneFrame));
    }
    if (settings && settings->duration)
        parts.push_back(tenthsText(RoundedTenths(*settings->duration)) + CaptureNote::kSeconds);
    if (const auto size = imageSize(f)) {
        part.Format("%lldx%lld", static_cast<long long>(size->first), static_cast<long long>(size->second));
        parts.push_back(part);
    }
    // Depth and colour each prefer SER over the settings, independently of each other.
    std::optional<std::int32_t> depth = f.ser ? f.ser->pixelDepth : std::nullopt;
    if (!depth && settings)
        depth = settings->bitDepth;
    std::optional<CString> colour = f.ser ? f.ser->colour : std::nullopt;
    if (!colour && settings)
        colour = settings->colour;
    if (depth) {
        part.Format("%d", int(*depth));
        // Depth 16 with a colour "RGB" gives "16", kBits, then " RGB".
        parts.push_back(part + CaptureNote::kBits + (colour ? " " + *colour : CString()));
    } else if (colour) {
        parts.push_back(*colour);
    }
    // The raw gain is noted only when no percentage exists, as the percentage is what the gain
    // field takes.
    if (settings && settings->rawGain && !settings->gainPercent) {
        part.Format("%lld", static_cast<long long>(*settings->rawGain));
        parts.push_back(CaptureNote::kGain + part);
    }
    if (settings && settings->sensorTemperature)
        parts.push_back(CaptureNote::kSensor + tenthsText(RoundedTenths(*settings->sensorTemperature)) +
                        CaptureNote::kDegrees);
    if (const auto middle = middleUtc(f)) {
        part.Format("%02d:%02d:%02d", middle->hour(), middle->minute(), middle->second());
        parts.push_back(CaptureNote::kMiddle + part + CaptureNote::kUniversalTime);
    }
    if (settings && !settings->program.IsEmpty())
        parts.push_back(settings->program);

    // No facts give an empty line, which CaptureFormValuesOf takes as no note.
    if (parts.empty())
        return CString();
    CString line = CaptureNote::kLineStart;
    // The separator goes between parts only, never before the first.
    for (size_t i = 0; i < parts.size(); ++i)
        line += (i ? CString(CaptureNote::kSeparator) : CString()) + parts[i];
    return line;
}

CString CommentWithCaptureNote(const CString& comment, const CString& line)
{
    const std::string_view text = comment.view();
    const std::string_view start = CaptureNote::kLineStart;
    // Scans line by line for one that starts with kLineStart; the first found is replaced in
    // place, the text around it kept.
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (text.substr(at, start.size()) == start) {
            // The line runs to its CR LF (a lone LF ends it too).
            const size_t lineEnd = end > at && end < text.size() && text[end - 1] == '\r' ? end - 1 : end;
            // The tail starts at the old line's CR or LF, so what followed stays on its own line
            // and only the old note's text is dropped.
            return CString(text.substr(0, at)) + line + CString(text.substr(lineEnd));
        }
        // at may equal text.size(), so a comment ending in LF also tests its empty last line;
        // after the last line the scan stops.
        if (end == text.size())
            break;
        at = end + 1;
    }
    // No note line yet: it is appended, on a new CR LF line unless the comment is empty or already
    // ends with LF.
    if (text.empty() || text.ends_with('\n'))
        return comment + line;
    return comment + "\r\n" + line;
}

CaptureFormValues CaptureFormValuesOf(const CaptureFacts& f, const ObservationValues& form)
{
    CaptureFormValues values;
    const SettingsFacts* settings = f.settings ? &*f.settings : nullptr;
    // Date and time both take the same start value.
    if (const auto start = CaptureStartOf(f)) {
        values.date = start;
        values.time = start;
    }
    values.framesPerSecond = FramesPerSecondOf(f);
    if (settings && settings->exposure)
        values.shutterSpeed = ShutterSpeedOf(*settings->exposure);
    // A gain outside the field's range is left out rather than clamped.
    if (settings && settings->gainPercent && inRangeOf("gain", *settings->gainPercent))
        values.gain = settings->gainPercent;
    // The webcam prefers the settings' camera over SER's instrument, while the telescope below
    // prefers SER over the settings.
    if (settings && settings->camera)
        values.webcam = settings->camera;
    else if (f.ser && f.ser->instrument)
        values.webcam = f.ser->instrument;
    if (f.ser && f.ser->telescope)
        values.telescope = f.ser->telescope;
    else if (settings && settings->telescope)
        values.telescope = settings->telescope;
    if (settings && settings->filter)
        values.filter = settings->filter;
    // The target becomes the title only when the form's title is blank, so a typed title is kept.
    if (settings && settings->target && IsBlank(form.title))
        values.title = settings->target;
    // The note is merged into the form's current comment, replacing any earlier note line.
    if (const CString line = CaptureNoteLine(f); !line.IsEmpty())
        values.comment = CommentWithCaptureNote(form.comment, line);
    return values;
}

std::vector<const FormField*> ApplyCaptureFormValues(const CaptureFormValues& values, ObservationValues& form)
{
    std::vector<const FormField*> changed;
    // Writes a present value into the field found by name, choosing the accessor by the value's
    // type, and records that field as changed; an absent value changes nothing.
    const auto put = [&](const char* name, const auto& value) {
        if (!value)
            return;
        const FormField& field = *FindFormField(name);
        using Value = std::decay_t<decltype(*value)>;
        if constexpr (std::is_same_v<Value, COleDateTime>)
            field.dateTime(form) = *value;
        else if constexpr (std::is_same_v<Value, CString>)
            field.text(form) = *value;
        else
            field.number(form) = *value;
        changed.push_back(&field);
    };
    // Fields are written, and listed as changed, in this fixed order.
    put("date", values.date);
    put("time", values.time);
    put("telescope", values.telescope);
    put("filter", values.filter);
    put("webcam", values.webcam);
    put("gain", values.gain);
    put("shutterSpeed", values.shutterSpeed);
    put("framesPerSecond", values.framesPerSecond);
    put("comment", values.comment);
    put("title", values.title);
    return changed;
}

CString CaptureFailureMessage(CaptureStatus status, const CString& path)
{
    switch (status) {
    // Read is no failure: it falls through to the empty message.
    case CaptureStatus::Read: break;
    case CaptureStatus::NoPath: return kMissingCapturePath;
    case CaptureStatus::Unreadable: return CaptureUnreadableMessage(path);
    case CaptureStatus::NotACapture: return NotACaptureMessage(path);
    }
    return CString();
}
