// The log reader against the log writer: an entry the writer formats from any
// values the form can hold reads back as the same values, from the file on
// disk (CR LF) and from the entry's text (LF). Any bytes at all are read
// without harm, and an entry read from them reads back the same once written.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzedValues.h"

#include "noctilog/log/ObservationEntryReader.h"
#include "platform/core/LineBreaks.h"
#include "platform/core/WholeFile.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// A single-line field holds no line feed.
CString lineOf(FuzzedDataProvider& input)
{
    std::string text = input.ConsumeRandomLengthString(48);
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    return CString(text);
}

COleDateTime dateTimeOf(FuzzedDataProvider& input)
{
    COleDateTime value;
    value.SetDateTime(input.ConsumeIntegralInRange(-1, 10001), input.ConsumeIntegralInRange(-1, 13),
                      input.ConsumeIntegralInRange(-1, 32), input.ConsumeIntegralInRange(-1, 24),
                      input.ConsumeIntegralInRange(-1, 60), input.ConsumeIntegralInRange(-1, 60));
    return value;
}

void checkReadBack(const ObservationValues& values, const char* what)
{
    const CString entry = FormatObservationEntry(values);
    const std::optional<ObservationValues> fromText = ParseObservationEntry(entry.view());
    FUZZ_CHECK(fromText.has_value(), std::string(what) + ": the entry's text is no entry: " + Shown(entry.view()));
    FUZZ_CHECK(SameLoggedValues(*fromText, values), std::string(what) + ": the entry's text reads back as " +
                                                        Shown(FormatObservationEntry(*fromText).view()) +
                                                        " instead of " + Shown(entry.view()));
    const std::string onDisk = TextModeBytes(entry.view());
    const std::optional<ObservationValues> fromFile = ParseObservationEntry(onDisk);
    FUZZ_CHECK(fromFile.has_value(), std::string(what) + ": the saved file is no entry: " + Shown(onDisk));
    FUZZ_CHECK(SameLoggedValues(*fromFile, values), std::string(what) + ": the saved file reads back as " +
                                                        Shown(FormatObservationEntry(*fromFile).view()) +
                                                        " instead of " + Shown(entry.view()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Any bytes: read without harm; an entry read from them is one the writer gives back.
    if (const std::optional<ObservationValues> read = ParseObservationEntry(BytesOf(data, size)))
        checkReadBack(*read, "an entry read from the input");

    FuzzedDataProvider input(data, size);
    ObservationValues v = FuzzedValuesBeforeComment(input, dateTimeOf, lineOf);
    // The comment as the form's text area hands it over: every line break CR LF.
    v.comment = LineBreaksFromTextArea(LineBreaksForTextArea(CString(input.ConsumeRemainingBytesAsString())));
    checkReadBack(v, "the form's values");
    return 0;
}
