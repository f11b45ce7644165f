// Loading a library at run time.
#pragma once

#include "platform/core/Types.h"

using HMODULE = void*;
using FARPROC = void (*)();

// Loads a library by file name. A relative name is looked for beside the
// running program first, then in the folders given to AddLibraryFolder (in the
// order given), then where the system looks for libraries. Returns nullptr when it
// cannot be loaded.
PLATFORM_API HMODULE LoadLibrary(const char* fileName);
// Finds an entry of a loaded library by its name; nullptr when it has none.
PLATFORM_API FARPROC GetProcAddress(HMODULE module, const char* name);
PLATFORM_API BOOL FreeLibrary(HMODULE module);

// Adds a folder where LoadLibrary looks for libraries named by a relative
// name, after the program's own folder. The program names its own private
// folder here; the platform knows of none.
PLATFORM_API void AddLibraryFolder(const char* folder);
// Forgets every folder given to AddLibraryFolder.
PLATFORM_API void ClearLibraryFolders();
