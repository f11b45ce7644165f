/*
 * Loads libraries by name, finds their entries and frees them, on Windows through the Win32 calls
 * and elsewhere through dlopen. A relative name is tried beside the running program first, then as
 * given.
 */
#include "Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

HMODULE openLibrary(const QString& path)
{
#if defined(_WIN32)
    // LoadLibraryW takes UTF-16, which is what QString holds, so names outside the local code page
    // still reach the system intact.
    return HMODULE(::LoadLibraryW(reinterpret_cast<LPCWSTR>(path.utf16())));
#else
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than at the first
    // call; RTLD_LOCAL keeps the library's symbols from resolving other libraries' references.
    return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
#endif
}

} // namespace

HMODULE LoadLibrary(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    const QString name = QString::fromLocal8Bit(fileName);
    // The program's folder is only known once an application object exists; without one the name
    // goes straight to the system.
    if (QCoreApplication::instance() && QFileInfo(name).isRelative()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo::exists(beside)) {
            // A file that is beside the program but fails to load falls through to the plain name.
            if (HMODULE module = openLibrary(beside))
                return module;
        }
    }
    return openLibrary(name);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name)
        return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<FARPROC>(::GetProcAddress(HMODULE(module), name));
#else
    return reinterpret_cast<FARPROC>(dlsym(module, name));
#endif
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
#if defined(_WIN32)
    return ::FreeLibrary(HMODULE(module)) ? TRUE : FALSE;
#else
    return dlclose(module) == 0 ? TRUE : FALSE;
#endif
}
