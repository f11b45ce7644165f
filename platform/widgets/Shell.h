// Opening a document or an address with the program the desktop chooses for it.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <functional>

// Opens target: an address with a scheme ("https://...", "file:///...",
// "mailto:...") or a local path. Returns TRUE when the desktop accepted to open
// it; a local file that does not exist is refused without asking the desktop.
PLATFORM_API BOOL OpenDocument(const CString& target);

// Replaces what OpenDocument does, e.g. in tests; an empty function restores the
// desktop. Returns the previous replacement.
using DocumentOpener = std::function<bool(const CString& target)>;
PLATFORM_API DocumentOpener SetDocumentOpener(DocumentOpener opener);
