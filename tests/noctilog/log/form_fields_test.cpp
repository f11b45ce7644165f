// The form's field table: its rows hold together (each fault a row can have is
// found), and it reaches the members of the values it describes.
#include "noctilog/log/FormFields.h"
#include "noctilog/log/ObservationLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Puts each problem on its own indented line for a failure message; no problems give an empty
// string.
std::string Listed(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems)
        text += "\n  " + problem;
    return text;
}

// Finds a row of the copied table by its name, so each broken case picks its row by what it
// describes rather than by its place.
FormField& Row(std::vector<FormField>& fields, std::string_view name)
{
    for (FormField& field : fields)
        if (name == field.name)
            return field;
    // A name no row has fails the test, yet the caller still needs a row to change, so the first
    // row is returned and the change lands there.
    ADD_FAILURE() << "no row " << name;
    return fields.front();
}

} // namespace

TEST(FormFieldTable, EveryRowHoldsTogether)
{
    // The table as shipped must raise no problem at all; Listed prints any that it does raise.
    const std::vector<std::string> problems = FormFieldProblems(kFormFields);
    EXPECT_TRUE(problems.empty()) << Listed(problems);
    EXPECT_EQ(kFormFieldCount, 29u);
    EXPECT_EQ(kLoggedFieldCount, 28u); // all but the file the entry goes to
}

TEST(FormFieldTable, TheGainSpinStopsAtZeroInsideItsRange)
{
    // A negative gain is the camera's automatic gain: the form accepts it, but
    // only the camera gives one.
    const FormField* gain = FindFormField("gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->range.lower, -100);
    EXPECT_EQ(gain->range.upper, 100);
    // The spin's range must lie inside the exchange's range; here it keeps only the non-negative
    // half.
    EXPECT_EQ(gain->spinRange.lower, 0);
    EXPECT_EQ(gain->spinRange.upper, 100);
}

// One way to break one row: breakIt is applied to a copy of the table, and the check must then
// report the exact sentence in problem.
struct BrokenRow {
    const char* what;
    std::function<void(std::vector<FormField>&)> breakIt;
    const char* problem; // the sentence the check gives
};

class FormFieldFault : public testing::TestWithParam<BrokenRow> {};

TEST_P(FormFieldFault, IsFound)
{
    // A copy, so breaking it leaves kFormFields intact for the other tests.
    std::vector<FormField> fields(std::begin(kFormFields), std::end(kFormFields));
    GetParam().breakIt(fields);
    const std::vector<std::string> problems = FormFieldProblems(fields);
    // The expected sentence must match one problem as a whole string; a break may raise other
    // problems too, and those are not checked.
    EXPECT_NE(std::find(problems.begin(), problems.end(), GetParam().problem), problems.end())
        << GetParam().what << ":" << Listed(problems);
}

// Each case breaks one rule. The orders show the log's layout: the 28 logged fields take orders 0
// to 27 and humidity, second to last, holds 26, so moving it to 40 leaves 26 empty, and swapping
// it with the comment takes the comment off the end. webcam is the last line before the Capture
// heading, so its line cannot go on; aviFile's label is its section heading rather than a "Name :
// ", so only its own log name names it.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormFieldFault,
    testing::Values(
        BrokenRow{"a spin below the exchange's range",
                  [](auto& f) {
                      // A spin starting at -1 must leave brightness's exchange range, which
                      // therefore starts at 0 or above.
                      Row(f, "brightness").spinRange = {-1, 100};
                  },
                  "brightness: a spin range that is empty or leaves the exchange's range"},
        BrokenRow{"a spin above the exchange's range",
                  [](auto& f) {
                      // gain's exchange range ends at 100, as the test above checks, so 101 leaves
                      // it.
                      Row(f, "gain").spinRange = {0, 101};
                  },
                  "gain: a spin range that is empty or leaves the exchange's range"},
        BrokenRow{"a spin on a text", [](auto& f) { Row(f, "title").spinId = 4242; },
                  "title: a spin on a field that is no number"},
        BrokenRow{"a member twice", [](auto& f) { Row(f, "contrast").value = Row(f, "brightness").value; },
                  "contrast: the member of brightness"},
        BrokenRow{"a name twice", [](auto& f) { Row(f, "wind").name = "seeing"; },
                  "seeing: no name, or the name of another row"},
        BrokenRow{"a log label missing", [](auto& f) { Row(f, "seeing").log.label = nullptr; },
                  "seeing: written to the log without a label"},
        BrokenRow{"a log label twice", [](auto& f) { Row(f, "clouds").log.label = LogText::kWind; },
                  "clouds: the log label of another row"},
        BrokenRow{"a label without a place in the log", [](auto& f) { Row(f, "saveFile").log.label = "Fichier : "; },
                  "saveFile: a log label or heading, but no place in the log"},
        BrokenRow{"a log order twice", [](auto& f) { Row(f, "wind").log.order = Row(f, "seeing").log.order; },
                  "wind: a log order that is out of range or another row's"},
        BrokenRow{"a gap in the log", [](auto& f) { Row(f, "humidity").log.order = 40; }, "no field at log order 26"},
        BrokenRow{"the comment before the end",
                  [](auto& f) { std::swap(Row(f, "comment").log.order, Row(f, "humidity").log.order); },
                  "comment: the rest of the entry, but not its last field"},
        BrokenRow{"a line going on into a heading", [](auto& f) { Row(f, "webcam").log.lineGoesOn = true; },
                  "webcam: its line goes on, but no field follows on it"},
        BrokenRow{"a text line going on", [](auto& f) { Row(f, "barlow").log.lineGoesOn = true; },
                  "barlow: its line goes on after a text, so the entry cannot be read back"},
        BrokenRow{"a bare value without a name", [](auto& f) { Row(f, "aviFile").log.name = nullptr; },
                  "aviFile: no name outside the log: its label is no \"Name : \" and it has no name of its own"},
        BrokenRow{"a number written as a text", [](auto& f) { Row(f, "gamma").log.format = LogFormat::Text; },
                  "gamma: a log format for another kind of value"},
        BrokenRow{"a number shown as Oui/Non", [](auto& f) { Row(f, "gamma").log.format = LogFormat::YesNo; },
                  "gamma: written as Oui/Non, but no check box"},
        BrokenRow{"a text exchanged as a number", [](auto& f) { Row(f, "title").exchange = FieldExchange::Number; },
                  "title: its member is not of the kind its exchange moves"},
        BrokenRow{"a control twice", [](auto& f) { Row(f, "clouds").controlId = Row(f, "wind").controlId; },
                  "clouds: no control id, or the control of another row"},
        BrokenRow{"an initial value out of range", [](auto& f) { Row(f, "humidity").initial = 101; },
                  "humidity: an initial value outside its range"},
        BrokenRow{"a length limit on a number", [](auto& f) { Row(f, "gamma").maxChars = 3; },
                  "gamma: a length limit on a field that is no plain text"}));

// The accessors return references into the values, so writing through them sets the members
// themselves.
TEST(FormFieldTable, ReachesTheMembersOfTheValues)
{
    ObservationValues values;
    FindFormField("gain")->number(values) = -7;
    FindFormField("whiteBalance")->text(values) = "FL";
    FindFormField("date")->dateTime(values).SetDateTime(2003, 12, 6, 0, 0, 0);
    EXPECT_EQ(values.gain, -7);
    EXPECT_EQ(values.whiteBalance, "FL");
    EXPECT_EQ(values.date.GetYear(), 2003);
    // Lookup by control id gives the same row object as lookup by name.
    EXPECT_EQ(FindFormFieldByControl(IDC_SHARPNESS), FindFormField("sharpness"));
    // Lookup goes by row name only; a name no row has gives nullptr.
    EXPECT_EQ(FindFormField("m_gain"), nullptr);
}

TEST(FormFieldTable, NewValuesHoldEachRowsInitialValue)
{
    const ObservationValues values;
    for (const FormField& field : kFormFields) {
        // Numbers start at their row's initial value and texts start empty; rows that have neither
        // a number nor a text member are skipped.
        if (field.value.number) {
            EXPECT_EQ(field.number(values), field.initial) << field.name;
        } else if (field.value.text) {
            EXPECT_TRUE(field.text(values).IsEmpty()) << field.name;
        }
    }
}

TEST(FormFieldTable, TheLogWritesItsFieldsInItsOwnOrder)
{
    // The entry's lines, field by field, for values that tell the fields apart.
    ObservationValues values;
    int number = 0;
    // Texts get their own row's name and numbers get 1, 2, 3 in table order, so no two fields
    // write the same value and no line can be matched by a neighbour's value.
    for (const FormField& field : kFormFields) {
        if (field.value.text)
            field.text(values) = CString(field.name);
        else if (field.value.number)
            field.number(values) = ++number;
    }
    values.date.SetDateTime(2003, 12, 6, 22, 5, 0);
    // time copies date, so both are valid and fall on the same day.
    values.time = values.date;
    const CString entry = FormatObservationEntry(values);
    std::size_t at = 0;
    // Each line is searched for from where the previous one ended, so a field written out of
    // kLogOrder is not found and the ASSERT fails, naming it.
    for (const FormField* field : kLogOrder) {
        const CString line = field->log.label + LogValueText(*field, values) + field->log.after;
        const std::size_t found = entry.view().find(line.view(), at);
        ASSERT_NE(found, std::string_view::npos) << field->name << " after byte " << at;
        at = found + line.GetLength();
    }
    // Ending exactly at the entry's length means that no byte follows the last field of kLogOrder.
    EXPECT_EQ(at, std::size_t(entry.GetLength())); // the comment ends the entry
}
