/*
 * Looks up form fields and checks a table of fields for consistency. FindFormField and
 * FindFormFieldByControl scan kFormFields in order. FormFieldProblems first walks the rows once,
 * collecting each row's faults and filling byOrder with one slot per log order. It then walks the
 * log orders to check the sequence as a whole. The helpers in the anonymous namespace reduce
 * exchanges, log formats and members to a common ValueKind so they can be compared.
 */
#include "noctilog/log/FormFields.h"

#include <set>

const FormField* FindFormField(std::string_view name)
{
    // A linear scan in table order; the first match wins.
    for (const FormField& field : kFormFields)
        if (name == field.name)
            return &field;
    return nullptr;
}

const FormField* FindFormFieldByControl(int controlId)
{
    for (const FormField& field : kFormFields)
        if (field.controlId == controlId)
            return &field;
    return nullptr;
}

namespace {

// Both ends are inclusive: {1, 10} lies within {0, 10}.
bool Within(IntRange inner, IntRange outer) { return outer.lower <= inner.lower && inner.upper <= outer.upper; }

// The kind of value the exchange moves, and the kind the log's format writes.
enum class ValueKind { DateTime, Text, Number };

ValueKind KindOf(FieldExchange exchange)
{
    // Number and Check both end up as Number, since flags are held as ints.
    switch (exchange) {
    case FieldExchange::DateTime: return ValueKind::DateTime;
    case FieldExchange::Text:
    case FieldExchange::ComboText: return ValueKind::Text;
    case FieldExchange::Number:
    case FieldExchange::Check: break;
    }
    return ValueKind::Number;
}

ValueKind KindOf(LogFormat format)
{
    switch (format) {
    case LogFormat::Date:
    case LogFormat::TimeOfDay: return ValueKind::DateTime;
    case LogFormat::Text:
    case LogFormat::Remainder: return ValueKind::Text;
    case LogFormat::Number:
    case LogFormat::YesNo: break;
    }
    return ValueKind::Number;
}

// The kind of the member a row names, or none when it names none or several.
int MemberKinds(const FieldMember<ObservationValues>& member)
{
    // The bools add up to the count of set pointers, from 0 to 3.
    return (member.dateTime != nullptr) + (member.text != nullptr) + (member.number != nullptr);
}

ValueKind KindOf(const FieldMember<ObservationValues>& member)
{
    if (member.dateTime)
        return ValueKind::DateTime;
    // Only meaningful when exactly one pointer is set; the caller checks that first.
    return member.text ? ValueKind::Text : ValueKind::Number;
}

bool SameMember(const FieldMember<ObservationValues>& a, const FieldMember<ObservationValues>& b)
{
    // All three pointers are compared, so two rows naming the same member match whatever its kind.
    return a.dateTime == b.dateTime && a.text == b.text && a.number == b.number;
}

} // namespace

std::vector<std::string> FormFieldProblems(std::span<const FormField> fields)
{
    std::vector<std::string> problems;
    std::set<std::string_view> names;
    std::set<int> controls;
    std::set<std::string_view> labels;
    // A valid order is below fields.size(), so each one has its own slot here.
    std::vector<const FormField*> byOrder(fields.size(), nullptr);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FormField& f = fields[i];
        // An unnamed row is reported by its index, for example "(row 3)".
        const std::string name = f.name ? f.name : "(row " + std::to_string(i) + ")";
        const auto fault = [&](const std::string& text) { problems.push_back(name + ": " + text); };

        // The set holds views into the rows' own strings; a null or repeated name is one fault.
        if (!f.name || !names.insert(f.name).second)
            fault("no name, or the name of another row");
        if (MemberKinds(f.value) != 1)
            fault("not exactly one member");
        else if (KindOf(f.value) != KindOf(f.exchange))
            fault("its member is not of the kind its exchange moves");
        // Each earlier row with the same member is reported separately.
        for (std::size_t j = 0; j < i; ++j)
            if (SameMember(fields[j].value, f.value))
                fault(std::string("the member of ") + (fields[j].name ? fields[j].name : "another row"));

        // Control and spin ids share one set, so a spin id equal to any control id, or to any
        // other spin id, is caught in either order.
        if (f.controlId <= 0 || !controls.insert(f.controlId).second)
            fault("no control id, or the control of another row");
        if (f.spinId != 0 && !controls.insert(f.spinId).second)
            fault("a spin id that is another row's control or spin");

        const bool number = f.exchange == FieldExchange::Number;
        if (number && f.range.lower > f.range.upper)
            fault("an empty range");
        if (number && (f.initial < f.range.lower || f.initial > f.range.upper))
            fault("an initial value outside its range");
        if (f.spinId != 0 && !number)
            fault("a spin on a field that is no number");
        // The spin range must be non-empty (lower < upper) and inside range: spin {0, 100} with
        // range {0, 50} fails.
        if (f.spinId != 0 && (f.spinRange.lower >= f.spinRange.upper || !Within(f.spinRange, f.range)))
            fault("a spin range that is empty or leaves the exchange's range");
        if (f.maxChars != 0 && (f.exchange != FieldExchange::Text || f.maxChars < 0))
            fault("a length limit on a field that is no plain text");
        // Only a Number exchange or a text kind may be read from the camera; Check and DateTime
        // are rejected.
        if (f.fromCamera && f.exchange != FieldExchange::Number && KindOf(f.exchange) != ValueKind::Text)
            fault("read from the camera, but neither a number nor a text");

        const FieldLog& log = f.log;
        if (!log.written()) {
            if (log.label || log.heading)
                fault("a log label or heading, but no place in the log");
            // Rows the log does not write skip every log check.
            continue;
        }
        // With a duplicated order the first row keeps the slot and the later one is reported.
        if (log.order < 0 || std::size_t(log.order) >= fields.size() || byOrder[std::size_t(log.order)])
            fault("a log order that is out of range or another row's");
        else
            byOrder[std::size_t(log.order)] = &f;
        if (!log.label)
            fault("written to the log without a label");
        else if (!log.name && !std::string_view(log.label).ends_with(" : "))
            fault("no name outside the log: its label is no \"Name : \" and it has no name of its own");
        else if (*log.label && !labels.insert(log.label).second)
            fault("the log label of another row");
        if (!log.after)
            fault("no text after its value (\"\" for none)");
        if (KindOf(log.format) != KindOf(f.exchange))
            fault("a log format for another kind of value");
        if (log.format == LogFormat::YesNo && f.exchange != FieldExchange::Check)
            fault("written as Oui/Non, but no check box");
    }

    // The written fields follow one another from order 0; the remainder of the
    // entry comes last, and no line goes on past the last field or into a heading.
    const auto written = std::size_t(std::ranges::count_if(fields, [](const FormField& f) { return f.log.written(); }));
    for (std::size_t order = 0; order < written; ++order) {
        const FormField* f = byOrder[order];
        if (!f) {
            problems.push_back("no field at log order " + std::to_string(order));
            continue;
        }
        const bool last = order + 1 == written;
        const std::string name = f->name ? f->name : "(no name)";
        if (f->log.format == LogFormat::Remainder && !last)
            problems.push_back(name + ": the rest of the entry, but not its last field");
        // The last-row test comes first, so byOrder[order + 1] is read only when it lies below
        // written.
        if (f->log.lineGoesOn && (last || byOrder[order + 1] == nullptr || byOrder[order + 1]->log.heading))
            problems.push_back(name + ": its line goes on, but no field follows on it");
        // A text runs to the end of its line: the log could not be read back.
        if (f->log.lineGoesOn && KindOf(f->log.format) == ValueKind::Text)
            problems.push_back(name + ": its line goes on after a text, so the entry cannot be read back");
    }
    // An empty list means the table holds together.
    return problems;
}
