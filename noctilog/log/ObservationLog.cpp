#include "noctilog/log/ObservationLog.h"

#include "common/ValueText.h"
#include "noctilog/res/Texts.h"
#include "platform/core/TextFile.h"
#include "platform/core/WholeFile.h"

#include <string_view>

namespace {

// What ends the name in a "Name : " label.
constexpr std::string_view kNameEnd = " : ";

} // namespace

CString LogValueText(const FormField& field, const ObservationValues& values)
{
    switch (field.log.format) {
    case LogFormat::Text:
    case LogFormat::Remainder: return field.text(values);
    case LogFormat::Number: return IntToText(field.number(values));
    case LogFormat::YesNo: return YesNoText(field.number(values));
    case LogFormat::Date: {
        const COleDateTime& date = field.dateTime(values);
        return IntToText(date.GetDay()) + "/" + IntToText(date.GetMonth()) + "/" + IntToText(date.GetYear());
    }
    case LogFormat::TimeOfDay: {
        const COleDateTime& time = field.dateTime(values);
        return IntToText(time.GetHour()) + ":" + IntToText(time.GetMinute()) + ":" + IntToText(time.GetSecond());
    }
    }
    return CString();
}

CString LogValueName(const FormField& field)
{
    if (field.log.name)
        return field.log.name;
    const std::string_view label(field.log.label);
    return CString(label.substr(0, label.find(kNameEnd)));
}

CString NamedValueText(const FormField& field, const ObservationValues& values)
{
    if (field.log.name)
        return LogValueText(field, values);
    return LogValueText(field, values) + field.log.after;
}

CString FormatObservationEntry(const ObservationValues& values)
{
    CString entry;
    for (const FormField* field : kLogOrder) {
        const FieldLog& log = field->log;
        if (log.heading)
            entry += CString(log.heading) + "\n";
        entry += log.label + LogValueText(*field, values) + log.after;
        // The rest of the entry ends it as it is; a line that goes on takes the next field.
        if (log.format != LogFormat::Remainder && !log.lineGoesOn)
            entry += "\n";
    }
    return entry;
}

SaveResult SaveObservationEntry(const CString& path, const CString& entry,
                                const std::function<bool(const CString& question)>& askReplace)
{
    if (IsBlank(path)) // spaces and tabs only: no path at all, for the user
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
