// The program's pictures and strings.
#pragma once

#include "platform/core/String.h"

#include <QIcon>

// Makes the program's pictures available (":/res/...") and tells the platform
// where they are and the program's name, for hosts that run no CNoctilogApp
// (the tests).
void InitNoctilogResources();

// The program icon, in all its sizes.
QIcon LoadProgramIcon();

// A string of the program's string table ("" when there is none with this id).
CString LoadStringResource(unsigned id);
