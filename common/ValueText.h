// How the observation form writes its numbers and flags as text (the log's
// format); defined with the log (noctilog/log/ValueText.cpp).
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

// Decimal text of an int ("%i").
CString IntToText(int value);
// "Oui" when the flag is set, else "Non".
CString YesNoText(BOOL value);
