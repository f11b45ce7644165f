/*
 * Holds the observation entry as one constant table of rows and turns a row into text. Each row
 * gives a kind, a label and at most one member pointer (text or number) that matches that kind.
 * LoggedValueText reads the member chosen by the kind and formats it. EntryLineName gives the
 * value's name, either fixed for kinds the log writes without a label or cut from the label.
 */
#include "noctilog/log/EntryLines.h"

#include "common/ValueText.h"
#include "noctilog/res/Texts.h"

namespace {
using K = EntryLineKind;
using V = ObservationValues;
using namespace LogText;
} // namespace

// Rows are in the log's order, and each row's member pointer must suit its kind, since the
// functions below dereference it without checking.
const std::array<EntryLine, kEntryLineCount> kEntryLines = {{
    {K::Title, nullptr, &V::title},
    {K::DateTime, kDate},
    {K::Section, kAviSection},
    {K::Bare, nullptr, &V::aviFile},
    {K::Section, kEquipmentSection},
    {K::Text, kTelescope, &V::telescope},
    {K::Text, kEyepiece, &V::eyepiece},
    {K::Text, kBarlow, &V::barlow},
    {K::YesNo, kDiagonal, nullptr, &V::diagonal},
    {K::Text, kFilter, &V::filter},
    {K::Text, kReducer, &V::reducer},
    {K::Text, kWebcam, &V::webcam},
    {K::Section, kCaptureSection},
    {K::Text, kShutterSpeed, &V::shutterSpeed},
    {K::Integer, kFramesPerSecond, nullptr, &V::framesPerSecond},
    {K::Percent, kBrightness, nullptr, &V::brightness},
    {K::Percent, kContrast, nullptr, &V::contrast},
    {K::Percent, kGamma, nullptr, &V::gamma},
    {K::Percent, kGain, nullptr, &V::gain},
    {K::Percent, kSaturation, nullptr, &V::saturation},
    {K::YesNo, kBlackAndWhite, nullptr, &V::blackAndWhite},
    {K::Text, kWhiteBalance, &V::whiteBalance},
    {K::Percent, kSharpness, nullptr, &V::sharpness},
    {K::Section, kWeatherSection},
    {K::Text, kTurbulence, &V::turbulence},
    {K::Text, kClouds, &V::clouds},
    {K::Text, kWind, &V::wind},
    {K::Integer, kTemperature, nullptr, &V::temperature},
    {K::Text, kSeeing, &V::seeing},
    {K::Integer, kHumidity, nullptr, &V::humidity},
    {K::Section, kCommentSection},
    {K::Comment, nullptr, &V::comment},
}};

CString LoggedValueText(const EntryLine& line, const ObservationValues& values)
{
    switch (line.kind) {
    case K::Title:
    case K::Bare:
    case K::Text:
    // Text-valued kinds return a copy of the member as held.
    case K::Comment: return values.*line.text;
    case K::Integer: return IntToText(values.*line.number);
    // For example, a brightness of 50 becomes "50%".
    case K::Percent: return IntToText(values.*line.number) + "%";
    case K::YesNo: return YesNoText(values.*line.number);
    case K::DateTime:
    // Date and section rows fall through to the empty string below.
    case K::Section: break;
    }
    return CString();
}

CString EntryLineName(const EntryLine& line)
{
    switch (line.kind) {
    case K::Title: return LogbookText::kTitleName;
    case K::Bare: return LogbookText::kAviName;
    case K::Comment: return LogbookText::kCommentName;
    case K::DateTime: return LogbookText::kDateName;
    default: break;
    }
    // A label such as "Télescope : " gives "Télescope"; a label with no " : " is returned whole.
    CString name(line.label);
    const int colon = name.Find(" : ");
    return colon >= 0 ? name.Left(colon) : name;
}
