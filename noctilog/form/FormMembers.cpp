/*
 * Each operation walks kFormFields and pairs every row with its form member through FormMemberOf,
 * so the table's order fixes the order in which fields are set, exchanged and copied.
 */
#include "noctilog/form/FormMembers.h"

#include "platform/widgets/DataExchange.h"

void SetInitialValues(CNoctilogDlg& form)
{
    for (const FormField& field : kFormFields) {
        const FieldMember<CNoctilogDlg>& member = FormMemberOf(field);
        // Every date or time field starts at the current moment, and number fields take their
        // row's initial value; text fields are left as constructed.
        if (member.dateTime)
            form.*member.dateTime = COleDateTime::GetCurrentTime();
        else if (member.number)
            form.*member.number = field.initial;
    }
}

void ExchangeFieldControl(CDataExchange* pDX, CNoctilogDlg& form, const FormField& field)
{
    const FieldMember<CNoctilogDlg>& member = FormMemberOf(field);
    // Number and Check rows both use the number member, while Text and ComboText rows use the text
    // member.
    switch (field.exchange) {
    case FieldExchange::DateTime: DDX_DateTimeCtrl(pDX, field.controlId, form.*member.dateTime); break;
    case FieldExchange::Text: DDX_Text(pDX, field.controlId, form.*member.text); break;
    case FieldExchange::ComboText: DDX_CBString(pDX, field.controlId, form.*member.text); break;
    case FieldExchange::Number: DDX_Text(pDX, field.controlId, form.*member.number); break;
    case FieldExchange::Check: DDX_Check(pDX, field.controlId, form.*member.number); break;
    }
}

void ExchangeField(CDataExchange* pDX, CNoctilogDlg& form, const FormField& field)
{
    ExchangeFieldControl(pDX, form, field);
    const FieldMember<CNoctilogDlg>& member = FormMemberOf(field);
    // Only Number rows get a range check; for the others the length check applies only when
    // maxChars is positive, so zero means no limit.
    if (field.exchange == FieldExchange::Number)
        DDV_MinMaxInt(pDX, form.*member.number, field.range.lower, field.range.upper);
    else if (field.maxChars > 0)
        DDV_MaxChars(pDX, form.*member.text, field.maxChars);
}

ObservationValues ObservationValuesOf(const CNoctilogDlg& form)
{
    ObservationValues values;
    // CopyField's argument order gives the direction: member first copies out of the form, values
    // first (as in SetObservationValues) copies into it.
    for (const FormField& field : kFormFields)
        CopyField(FormMemberOf(field), form, field.value, values);
    return values;
}

void SetObservationValues(CNoctilogDlg& form, const ObservationValues& values)
{
    for (const FormField& field : kFormFields)
        CopyField(field.value, values, FormMemberOf(field), form);
}
