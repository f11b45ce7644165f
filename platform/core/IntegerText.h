// Reading an integer typed into a field.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

// One whole decimal integer within the range of int, optionally signed (+ or
// -), with blanks (spaces, tabs) before and after. Anything else is no integer:
// returns false and leaves value as it was.
PLATFORM_API bool ParseIntegerText(const CString& text, int& value);
