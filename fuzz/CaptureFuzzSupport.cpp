/*
 * Shared checks for the capture fuzz targets. CheckFactTexts and CheckFormValues inspect facts
 * from any reader. FuzzSettingsFile runs one settings parser on raw bytes and requires it to
 * accept them exactly when the first line names its kind, then applies both checks. It then writes
 * the bytes beside a scratch SER file and requires ReadCapture to find the same facts through the
 * file path. The scratch capture is written once per process, and the settings file is rewritten
 * on every call.
 */
#include "fuzz/CaptureFuzzSupport.h"

#include "fuzz/FuzzSupport.h"

#include "formats/capture/CaptureReader.h"
#include "formats/capture/SerHeader.h"
#include "formats/capture/SettingsFiles.h"
#include "noctilog/capture/CaptureFields.h"
#include "tests/formats/capture/CaptureFixtures.h"

namespace {

bool oneLine(const CString& text)
{
    // Bytes below 0x20, including CR and LF, fail, as does DEL; bytes from 0x80 up pass as
    // Windows-1252 characters. The cast keeps them from reading as negative where char is signed.
    for (char c : text.view())
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

void checkText(const std::optional<CString>& text, const char* name, const std::string& what)
{
    // An absent text passes; a present one must be nonempty as well as one line.
    if (text)
        FUZZ_CHECK(!text->IsEmpty() && oneLine(*text), std::string(name) + " " + Shown(text->view()) + " of " + what);
}

bool digitsOnly(std::string_view text)
{
    // A nonempty run of digits with no leading zero, so "0" and "05" fail, and a shutter of "1/0"
    // is refused.
    if (text.empty() || text.front() == '0')
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

void CheckFactTexts(const CaptureFacts& f, const std::string& what)
{
    if (f.ser) {
        checkText(f.ser->observer, "observer", what);
        checkText(f.ser->instrument, "instrument", what);
        checkText(f.ser->telescope, "telescope", what);
        const CString instrument = f.ser->instrument.value_or(CString());
        // Only the instrument must be ASCII; observer and telescope are checked only for being one
        // line.
        for (char c : instrument.view())
            FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80, "SER texts are ASCII: " + what);
    }
    if (f.settings) {
        checkText(f.settings->camera, "camera", what);
        checkText(f.settings->telescope, "scope", what);
        checkText(f.settings->filter, "filter", what);
        checkText(f.settings->target, "target", what);
        checkText(f.settings->colour, "colour", what);
        FUZZ_CHECK(oneLine(f.settings->program), "program " + Shown(f.settings->program.view()) + " of " + what);
        if (f.settings->gainPercent)
            FUZZ_CHECK(*f.settings->gainPercent >= -100 && *f.settings->gainPercent <= 100, "gain percent of " + what);
        // Sensor temperature appears in this loop only, since it may be below zero.
        for (const auto& r :
             {f.settings->framesPerSecond, f.settings->duration, f.settings->exposure, f.settings->sensorTemperature})
            if (r)
                FUZZ_CHECK(r->denominator > 0, "a quantity's denominator of " + what);
        for (const auto& r : {f.settings->framesPerSecond, f.settings->duration, f.settings->exposure})
            if (r)
                FUZZ_CHECK(r->numerator >= 0, "a negative rate or time of " + what);
    }
}

void CheckFormValues(const CaptureFacts& facts, const std::string& what)
{
    ObservationValues form;
    // An older "Capture : " line sits between two others with CRLF breaks, so the check below can
    // see the new line take its place with its neighbours kept.
    form.comment = "Bonne nuit\r\nCapture : ancienne\r\nSeeing 6";
    const CaptureFormValues values = CaptureFormValuesOf(facts, form);
    if (values.framesPerSecond)
        FUZZ_CHECK(*values.framesPerSecond >= 0 && *values.framesPerSecond <= 1000, "frames per second of " + what);
    if (values.gain)
        FUZZ_CHECK(*values.gain >= -100 && *values.gain <= 100, "gain of " + what);
    if (values.date)
        FUZZ_CHECK(values.date->GetStatus() == COleDateTime::valid && values.date->GetYear() >= 1752,
                   "date of " + what);
    checkText(values.webcam, "webcam", what);
    checkText(values.telescope, "telescope field", what);
    checkText(values.filter, "filter field", what);
    checkText(values.title, "title", what);
    if (values.shutterSpeed) {
        const std::string_view s = values.shutterSpeed->view();
        const bool fraction = s.substr(0, 2) == "1/" && digitsOnly(s.substr(2));
        const bool seconds = s.size() > 2 && s.substr(s.size() - 2) == " s" && digitsOnly(s.substr(0, s.size() - 2));
        FUZZ_CHECK(fraction || seconds, "shutter speed " + Shown(s) + " of " + what);
    }

    const CString line = CaptureNoteLine(facts);
    // A comment is produced exactly when the facts yield a note line.
    FUZZ_CHECK(line.IsEmpty() == !values.comment, "a comment exactly when there is a line: " + what);
    if (line.IsEmpty())
        return;
    FUZZ_CHECK(line.view().substr(0, 10) == "Capture : " && oneLine(line), "the line " + Shown(line.view()));
    FUZZ_CHECK(*values.comment == "Bonne nuit\r\n" + line + "\r\nSeeing 6",
               "the line in place of the former: " + Shown(values.comment->view()));
    // Putting the same line into the result again changes nothing, and an empty comment becomes
    // the line alone.
    FUZZ_CHECK(CommentWithCaptureNote(*values.comment, line) == *values.comment, "a second reading: " + what);
    FUZZ_CHECK(CommentWithCaptureNote("", line) == line, "the line alone: " + what);
}

std::string Described(const CaptureFacts& f)
{
    // Present parts only, each in its own braces; facts with no parts give an empty string.
    return (f.ser ? "ser{" + fixture::describe(*f.ser) + "}" : std::string()) +
           (f.avi ? "avi{" + fixture::describe(*f.avi) + "}" : std::string()) +
           (f.settings ? "settings{" + fixture::describe(*f.settings) + "}" : std::string());
}

namespace {

std::string_view firstLine(std::string_view bytes)
{
    // Matches the parsers' view of the first line: one byte-order mark and a trailing CR removed.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

bool ofKind(std::string_view bytes, SettingsKind kind)
{
    std::string_view line = firstLine(bytes);
    switch (kind) {
    case SettingsKind::FireCapture: return line.substr(0, 11) == "FireCapture";
    case SettingsKind::OaCapture: return line.substr(0, 9) == "oaCapture";
    // Spaces and tabs around the line are trimmed before looking for the brackets.
    case SettingsKind::SharpCap:
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        return line.size() >= 2 && line.front() == '[' && line.back() == ']';
    }
    return false;
}

} // namespace

void FuzzSettingsFile(std::string_view bytes, SettingsKind kind)
{
    // Only the first 300 bytes go into failure messages.
    const std::string what = Shown(bytes.substr(0, 300));
    const std::optional<SettingsFacts> facts = kind == SettingsKind::FireCapture ? ParseFireCaptureSettings(bytes)
                                               : kind == SettingsKind::SharpCap  ? ParseSharpCapSettings(bytes)
                                                                                 : ParseOaCaptureSettings(bytes);
    // The parser must accept the bytes exactly when the first line says they are its kind.
    FUZZ_CHECK(facts.has_value() == ofKind(bytes, kind), "the kind told by the first line of " + what);
    if (!facts)
        return;
    FUZZ_CHECK(facts->kind == kind, "the kind of " + what);

    CaptureFacts all;
    all.settings = facts;
    CheckFactTexts(all, what);
    CheckFormValues(all, what);

    // Beside a capture, under the name its kind has.
    static const std::string capture = ScratchPath("capture.ser");
    static const std::string textFile = ScratchPath("capture.txt");
    static const std::string sharpCapFile = ScratchPath("capture.CameraSettings.txt");
    // The SER file holds only its identifier and a zeroed header, written once per process.
    static const bool captureWritten = [] {
        WriteScratch(capture, std::string(kSerFileId) + std::string(kSerHeaderSize, '\0'));
        return true;
    }();
    FUZZ_CHECK(captureWritten, "the capture");
    // The bytes go under the name that their kind is looked for beside the capture.
    WriteScratch(kind == SettingsKind::SharpCap ? sharpCapFile : textFile, bytes);
    const CaptureReading reading = ReadCapture(CString(capture.c_str()));
    // Reading through the capture must succeed and yield the same settings as parsing the bytes
    // directly.
    FUZZ_CHECK(reading.status == CaptureStatus::Read && reading.facts.settings &&
                   fixture::describe(*reading.facts.settings) == fixture::describe(*facts),
               "the file beside the capture read as its bytes: " + what);
}
