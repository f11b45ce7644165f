// The form's side of the field table (log/FormFields.h): CNoctilogDlg's member
// for each field, and the exchange of a field with its control.
#pragma once

#include "common/NoctilogDlg.h"
#include "noctilog/log/FormFields.h"

#include <type_traits>

// CNoctilogDlg's member of each field, at the field's index in kFormFields.
inline constexpr FieldMember<CNoctilogDlg> kFormMembers[] = {
#define NOCTILOG_FORM_FIELD(member, Type, ...) FieldMember<CNoctilogDlg>(&CNoctilogDlg::m_##member),
#include "noctilog/log/FormFields.def"
#undef NOCTILOG_FORM_FIELD
};
static_assert(std::size(kFormMembers) == kFormFieldCount);

// Each member of the form is of its row's type.
#define NOCTILOG_FORM_FIELD(member, Type, ...)                                                                         \
    static_assert(std::is_same_v<decltype(CNoctilogDlg::m_##member), Type>,                                            \
                  "CNoctilogDlg::m_" #member " is not of the type of its row");
#include "noctilog/log/FormFields.def"
#undef NOCTILOG_FORM_FIELD

// The form's member of one of the fields of kFormFields.
inline const FieldMember<CNoctilogDlg>& FormMemberOf(const FormField& field)
{
    return kFormMembers[std::size_t(&field - kFormFields)];
}

// The values a new form holds: each field's initial value, and the current
// date and time.
void SetInitialValues(CNoctilogDlg& form);

// Exchanges a field between its member and its control, as its row says.
void ExchangeFieldControl(CDataExchange* pDX, CNoctilogDlg& form, const FormField& field);
// The same, then the field's check (range, length), as the form's exchange does.
void ExchangeField(CDataExchange* pDX, CNoctilogDlg& form, const FormField& field);

// The form's values as its members hold them (after a read-back, what it shows).
ObservationValues ObservationValuesOf(const CNoctilogDlg& form);
// The values into the form's members (a display exchange shows them).
void SetObservationValues(CNoctilogDlg& form, const ObservationValues& values);
