#include "ObservationLog.h"

#include "common/ValueText.h"
#include "log/LogLabels.h"
#include "platform/core/TextFile.h"
#include "platform/core/WholeFile.h"
#include "res/Texts.h"

CString FormatObservationEntry(const ObservationValues& values)
{
    using namespace LogText;
    const auto line = [](const char* label, const CString& value) { return label + value + "\n"; };
    const auto percent = [](const char* label, int value) { return label + IntToText(value) + "%\n"; };
    const auto section = [](const char* head) { return CString(head) + "\n"; };
    CString e;
    e += kTitleBefore + values.title + kTitleAfter + "\n";
    e += kDate + IntToText(values.date.GetDay()) + "/" + IntToText(values.date.GetMonth()) + "/" +
         IntToText(values.date.GetYear()) + kAt + IntToText(values.time.GetHour()) + ":" +
         IntToText(values.time.GetMinute()) + ":" + IntToText(values.time.GetSecond()) + "\n";
    e += section(kAviSection);
    e += values.aviFile + "\n";
    e += section(kEquipmentSection);
    e += line(kTelescope, values.telescope);
    e += line(kEyepiece, values.eyepiece);
    e += line(kBarlow, values.barlow);
    e += line(kDiagonal, YesNoText(values.diagonal));
    e += line(kFilter, values.filter);
    e += line(kReducer, values.reducer);
    e += line(kWebcam, values.webcam);
    e += section(kCaptureSection);
    e += line(kShutterSpeed, values.shutterSpeed);
    e += line(kFramesPerSecond, IntToText(values.framesPerSecond));
    e += percent(kBrightness, values.brightness);
    e += percent(kContrast, values.contrast);
    e += percent(kGamma, values.gamma);
    e += percent(kGain, values.gain);
    e += percent(kSaturation, values.saturation);
    e += line(kBlackAndWhite, YesNoText(values.blackAndWhite));
    e += line(kWhiteBalance, values.whiteBalance);
    e += percent(kSharpness, values.sharpness);
    e += section(kWeatherSection);
    e += line(kTurbulence, values.turbulence);
    e += line(kClouds, values.clouds);
    e += line(kWind, values.wind);
    e += line(kTemperature, IntToText(values.temperature));
    e += line(kSeeing, values.seeing);
    e += line(kHumidity, IntToText(values.humidity));
    e += section(kCommentSection);
    e += values.comment;
    return e;
}

namespace {

// Spaces and tabs only: no path at all, for the user.
bool IsBlank(const CString& text)
{
    for (char c : text.view())
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

} // namespace

SaveResult SaveObservationEntry(const CString& path, const CString& entry,
                                const std::function<bool(const CString& question)>& askReplace)
{
    if (IsBlank(path))
        return SaveResult::NoPath;
    // Looked at without opening it: opening a named pipe would wait for a writer.
    if (KindOfFile(path) == FileKind::Other)
        return SaveResult::NotAFile;
    // Only a plain file that can be read is asked about.
    if (FileCanBeRead(path) && !askReplace(ReplaceQuestion(path)))
        return SaveResult::Declined;
    switch (SaveTextFile(path, entry)) {
    case TextSaveResult::Saved: return SaveResult::Saved;
    case TextSaveResult::CannotOpen: return SaveResult::CannotOpen;
    case TextSaveResult::WriteFailed: break;
    }
    return SaveResult::WriteFailed;
}
