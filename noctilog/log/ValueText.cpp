/*
 * Writes an integer with "%i", and a flag as the log's yes or no label.
 */
#include "common/ValueText.h"

#include "noctilog/log/LogLabels.h"

CString IntToText(int value)
{
    CString text;
    text.Format("%i", value);
    return text;
}

CString YesNoText(BOOL value) { return CString(value ? LogText::kYes : LogText::kNo); }
