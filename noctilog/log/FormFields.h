// The form's field table: each field of the observation form, declared once
// (log/FormFields.def), with its control, its checks, its initial value and its
// place in the log. The form's exchange, its spin steps, the camera reading, the
// values the log is written from and the log writer all go through it.
//
// No window here: the form's side of the table (CNoctilogDlg's member for each
// field) is form/FormMembers.h.
#pragma once

#include "noctilog/log/LogLabels.h"
#include "noctilog/res/resource.h"

#include "platform/core/DateTime.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// How the form exchanges a field with its control.
enum class FieldExchange {
    DateTime,  // DDX_DateTimeCtrl: a date or time picker
    Text,      // DDX_Text on the text, then DDV_MaxChars when maxChars is set
    ComboText, // DDX_CBString: a combo box's text (showing it selects the entry it begins)
    Number,    // DDX_Text on the number, then DDV_MinMaxInt over range
    Check,     // DDX_Check: a check box, set or not
};

// How the log writes a field's value.
enum class LogFormat {
    Text,      // as held
    Number,    // in decimal ("%i")
    YesNo,     // "Oui" when set, else "Non"
    Date,      // day/month/year of the value, no leading zeros ("6/12/2003")
    TimeOfDay, // hour:minute:second of the value, no leading zeros ("22:5:0")
    Remainder, // as held, line breaks and all: the rest of the entry
};

struct IntRange {
    int lower = 0;
    int upper = 0;
};

// Where and how the log entry writes a field. A written field is one line:
// heading line (if any), then label, value and after; a field whose line goes
// on is followed on the same line by the field of the next order. The entry is
// read back by the same rows (log/ObservationEntryReader.h).
struct FieldLog {
    static constexpr int kNotWritten = -1;
    int order = kNotWritten;       // rank among the fields the entry writes, from 0
    const char* heading = nullptr; // the section line written just before the field
    const char* label = nullptr;   // written before the value ("" for a bare value)
    // The field's name outside the log (the logbook's columns, its exports),
    // for a label that is no "Name : "; never written in the log.
    const char* name = nullptr;
    LogFormat format = LogFormat::Text;
    const char* after = ""; // written after the value ("%", the title's " ****")
    bool lineGoesOn = false;

    constexpr bool written() const { return order != kNotWritten; }
};

// A row of the table but its member: what log/FormFields.def gives for a field.
struct FieldRow {
    FieldExchange exchange = FieldExchange::Text;
    int controlId = 0;
    int spinId = 0;          // the up-down control that steps it; 0 when none
    IntRange range = {};     // Number: what the exchange accepts
    IntRange spinRange = {}; // what a spin step may reach; within range
    int maxChars = 0;        // Text: the most characters the exchange accepts; 0 for any
    int initial = 0;         // Number and Check: the value of a new form and of new values
    bool fromCamera = false; // "WebCam" may write it (common/UnreadSetting.h)
    FieldLog log = {};
};

// The value a new record holds for a field: texts empty, dates and times as
// their type makes them (the form then puts the current time in its own).
template <class T> T InitialFieldValue(const FieldRow& row)
{
    if constexpr (std::is_same_v<T, int>)
        return row.initial;
    else
        return T{};
}

// What one capture's entry is made of: the observation form's values, one
// member per row of the table, in its order, with their initial values.
struct ObservationValues {
#define NOCTILOG_FORM_FIELD(member, Type, ...) Type member = InitialFieldValue<Type>(FieldRow{__VA_ARGS__});
#include "noctilog/log/FormFields.def"
#undef NOCTILOG_FORM_FIELD
};

// Which member of a record (ObservationValues, or the form) holds a field: one
// of its three kinds of value is set. Numbers and flags (BOOL) are ints.
template <class Record> struct FieldMember {
    COleDateTime Record::*dateTime = nullptr;
    CString Record::*text = nullptr;
    int Record::*number = nullptr;

    constexpr FieldMember(COleDateTime Record::*member) : dateTime(member) {}
    constexpr FieldMember(CString Record::*member) : text(member) {}
    constexpr FieldMember(int Record::*member) : number(member) {}
};

// Copies a field's value between two records, each with its own member.
template <class From, class To>
void CopyField(const FieldMember<From>& from, const From& source, const FieldMember<To>& to, To& target)
{
    if (from.dateTime)
        target.*to.dateTime = source.*from.dateTime;
    else if (from.text)
        target.*to.text = source.*from.text;
    else
        target.*to.number = source.*from.number;
}

// One field of the form.
struct FormField : FieldRow {
    const char* name;                     // its member in ObservationValues; the form's is "m_" and this
    FieldMember<ObservationValues> value; // that member

    // The field's value in a record. Each is valid for its kind of field only:
    // dateTime for FieldExchange::DateTime, text for Text and ComboText, number
    // for Number and Check.
    COleDateTime& dateTime(ObservationValues& values) const { return values.*value.dateTime; }
    const COleDateTime& dateTime(const ObservationValues& values) const { return values.*value.dateTime; }
    CString& text(ObservationValues& values) const { return values.*value.text; }
    const CString& text(const ObservationValues& values) const { return values.*value.text; }
    int& number(ObservationValues& values) const { return values.*value.number; }
    int number(const ObservationValues& values) const { return values.*value.number; }
};

// Every field, in the form's exchange order.
inline constexpr FormField kFormFields[] = {
#define NOCTILOG_FORM_FIELD(member, Type, ...) FormField{FieldRow{__VA_ARGS__}, #member, &ObservationValues::member},
#include "noctilog/log/FormFields.def"
#undef NOCTILOG_FORM_FIELD
};
inline constexpr std::size_t kFormFieldCount = std::size(kFormFields);

inline constexpr std::size_t kLoggedFieldCount =
    std::ranges::count_if(kFormFields, [](const FormField& field) { return field.log.written(); });

namespace FormFieldsDetail {
// The index in kFormFields of each field the entry writes, by its log order; a
// gap in the orders is left as kFormFieldCount.
inline constexpr std::array<std::size_t, kLoggedFieldCount> kLogOrderIndex = [] {
    std::array<std::size_t, kLoggedFieldCount> index{};
    index.fill(kFormFieldCount);
    for (std::size_t i = 0; i < kFormFieldCount; ++i)
        if (const int order = kFormFields[i].log.order; order >= 0 && std::size_t(order) < kLoggedFieldCount)
            index[std::size_t(order)] = i;
    return index;
}();
static_assert(std::ranges::find(kLogOrderIndex, kFormFieldCount) == kLogOrderIndex.end(),
              "the log orders of the form's fields run from 0 without a gap");
} // namespace FormFieldsDetail

// The fields the log entry writes, in the entry's order.
inline constexpr std::array<const FormField*, kLoggedFieldCount> kLogOrder = [] {
    std::array<const FormField*, kLoggedFieldCount> fields{};
    for (std::size_t order = 0; order < kLoggedFieldCount; ++order)
        fields[order] = &kFormFields[FormFieldsDetail::kLogOrderIndex[order]];
    return fields;
}();

// The field whose member of ObservationValues has this name ("gain"), whose
// control has this id, or nullptr.
const FormField* FindFormField(std::string_view name);
const FormField* FindFormFieldByControl(int controlId);

// What does not hold together in a table of fields, one sentence a fault;
// empty when it is sound. The form's own table is checked by its tests.
std::vector<std::string> FormFieldProblems(std::span<const FormField> fields);
