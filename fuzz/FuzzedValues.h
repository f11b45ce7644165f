// The form's values from a fuzzer's input, field by field as the form's field
// table lists them, so that a new field is fuzzed as soon as it has its row.
#pragma once

#include "noctilog/log/FormFields.h"

#include <fuzzer/FuzzedDataProvider.h>

// Every field the log writes but the comment, which ends the entry and is left
// for the caller to take from what remains of the input: dates and times from
// dateTimeOf, texts from textOf, numbers and flags as any int.
template <class DateTimeOf, class TextOf>
ObservationValues FuzzedValuesBeforeComment(FuzzedDataProvider& input, DateTimeOf dateTimeOf, TextOf textOf)
{
    ObservationValues values;
    for (const FormField& field : kFormFields) {
        if (!field.log.written() || field.log.format == LogFormat::Remainder)
            continue;
        switch (field.exchange) {
        case FieldExchange::DateTime: field.dateTime(values) = dateTimeOf(input); break;
        case FieldExchange::Text:
        case FieldExchange::ComboText: field.text(values) = textOf(input); break;
        case FieldExchange::Number:
        case FieldExchange::Check: field.number(values) = input.ConsumeIntegral<int>(); break;
        }
    }
    return values;
}
