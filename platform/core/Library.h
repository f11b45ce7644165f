// Loading a library at run time.
#pragma once

#include "Types.h"

using HMODULE = void*;
using FARPROC = void (*)();

// Loads a library by file name: beside the running program first, then where
// the system looks for libraries. Returns nullptr when it cannot be loaded.
PLATFORM_API HMODULE LoadLibrary(const char* fileName);
// Finds an entry of a loaded library by its name; nullptr when it has none.
PLATFORM_API FARPROC GetProcAddress(HMODULE module, const char* name);
PLATFORM_API BOOL FreeLibrary(HMODULE module);
