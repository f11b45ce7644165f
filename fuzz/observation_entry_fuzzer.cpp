// The observation entry formatter on any values: the entry is the 32 lines of
// the log's table, in order, each value written as held.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzedValues.h"

#include "common/ValueText.h"
#include "noctilog/log/LogLabels.h"
#include "noctilog/log/ObservationLog.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Text values take up to 64 bytes, which may include NULs or control bytes.
CString textOf(FuzzedDataProvider& input) { return CString(input.ConsumeRandomLengthString(64)); }

// A date and time from the input, valid or not; a valid one gives back its parts.
COleDateTime dateTimeOf(FuzzedDataProvider& input)
{
    // The year may be any int. The other parts range one step past their valid bounds on each
    // side, so values such as month 0, 13 or -1 are tried.
    const int year = input.ConsumeIntegral<int>();
    const int month = input.ConsumeIntegralInRange(-1, 14);
    const int day = input.ConsumeIntegralInRange(-1, 33);
    const int hour = input.ConsumeIntegralInRange(-1, 25);
    const int minute = input.ConsumeIntegralInRange(-1, 61);
    const int second = input.ConsumeIntegralInRange(-1, 61);
    COleDateTime value;
    // SetDateTime returning 0 is treated here as success, and every part must then read back
    // exactly as given.
    if (value.SetDateTime(year, month, day, hour, minute, second) == 0) {
        const int parts[] = {value.GetYear(), value.GetMonth(),  value.GetDay(),
                             value.GetHour(), value.GetMinute(), value.GetSecond()};
        const int given[] = {year, month, day, hour, minute, second};
        for (int i = 0; i < 6; ++i)
            FUZZ_CHECK(parts[i] == given[i], "part " + std::to_string(i) + " of a valid date and time: " +
                                                 std::to_string(parts[i]) + " instead of " + std::to_string(given[i]));
    } else {
        // Only the year and hour of an invalid value are checked to be -1.
        FUZZ_CHECK(value.GetYear() == -1 && value.GetHour() == -1, "an invalid date and time has -1 parts");
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // Values are taken in kFormFields order, and the comment then takes every remaining byte.
    ObservationValues v = FuzzedValuesBeforeComment(input, dateTimeOf, textOf);
    v.comment = CString(input.ConsumeRemainingBytesAsString());

    using namespace LogText;
    // The date parts also go through IntToText, so an invalid date is written with its -1 parts.
    const auto n = [](int value) { return IntToText(value); };
    // Fields appear in the log's table order. Section headings stand alone on their lines, and the
    // two flags are written as "Oui" or "Non".
    const CString lines[] = {
        kTitleBefore + v.title + kTitleAfter,
        kDate + n(v.date.GetDay()) + "/" + n(v.date.GetMonth()) + "/" + n(v.date.GetYear()) + kAt +
            n(v.time.GetHour()) + ":" + n(v.time.GetMinute()) + ":" + n(v.time.GetSecond()),
        kAviSection,
        v.aviFile,
        kEquipmentSection,
        kTelescope + v.telescope,
        kEyepiece + v.eyepiece,
        kBarlow + v.barlow,
        kDiagonal + CString(v.diagonal ? "Oui" : "Non"),
        kFilter + v.filter,
        kReducer + v.reducer,
        kWebcam + v.webcam,
        kCaptureSection,
        kShutterSpeed + v.shutterSpeed,
        kFramesPerSecond + n(v.framesPerSecond),
        kBrightness + n(v.brightness) + "%",
        kContrast + n(v.contrast) + "%",
        kGamma + n(v.gamma) + "%",
        kGain + n(v.gain) + "%",
        kSaturation + n(v.saturation) + "%",
        kBlackAndWhite + CString(v.blackAndWhite ? "Oui" : "Non"),
        kWhiteBalance + v.whiteBalance,
        kSharpness + n(v.sharpness) + "%",
        kWeatherSection,
        kTurbulence + v.turbulence,
        kClouds + v.clouds,
        kWind + v.wind,
        kTemperature + n(v.temperature),
        kSeeing + v.seeing,
        kHumidity + n(v.humidity),
        kCommentSection,
    };
    CString expected;
    for (const CString& line : lines)
        expected += line + "\n";
    expected += v.comment;

    const CString entry = FormatObservationEntry(v);
    // The report shows both texts escaped, the formatted entry first.
    FUZZ_CHECK(entry == expected, "the entry " + Shown(entry.view()) + " instead of " + Shown(expected.view()));
    return 0;
}
