// Line breaks between the text of a file and a multi-line text area.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

// The text as a text area shows it: each CR CR LF (the line end of a text the
// editor wrote), CR LF or lone CR becomes one LF.
PLATFORM_API CString LineBreaksForTextArea(const CString& text);

// The text a text area hands back: each of its line breaks (LF) as CR LF.
PLATFORM_API CString LineBreaksFromTextArea(const CString& shown);
