// The form's commands that need no window: the spin steps.
#pragma once

#include "noctilog/log/FormFields.h"

#include "platform/core/String.h"

#include <algorithm>
#include <array>

// One up-down control of the form and the number field it steps.
struct SpinPair {
    int spinId;
    int editId;
    int lower;
    int upper;
};

// The up-down controls of the field table, each with the edit at its left and
// its spin range (which for the gain stops short of the field's range).
inline constexpr std::size_t kSpinCount =
    std::ranges::count_if(kFormFields, [](const FormField& field) { return field.spinId != 0; });
inline constexpr std::array<SpinPair, kSpinCount> kSpinPairs = [] {
    std::array<SpinPair, kSpinCount> pairs{};
    std::size_t next = 0;
    for (const FormField& field : kFormFields)
        if (field.spinId != 0)
            pairs[next++] = {field.spinId, field.controlId, field.spinRange.lower, field.spinRange.upper};
    return pairs;
}();

// The pair of an up-down control, or nullptr.
const SpinPair* FindSpinPair(int spinId);

// The number a spin step leaves in a field that shows text: the first nine
// characters read as atoi does (no leading digits: 0), minus the proposed step
// (-1 up, +1 down, larger while an arrow is held); a step that would leave
// [lower, upper] is refused as a whole and the number read stays.
int SteppedSpinValue(const CString& shown, int delta, int lower, int upper);
