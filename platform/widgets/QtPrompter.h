// Message boxes and file choosers in Qt's own windows, with French buttons: the
// prompter a desktop program installs at start-up (SetPrompter).
#pragma once

#include "platform/core/Prompter.h"

PLATFORM_API Prompter& QtWindowsPrompter();
