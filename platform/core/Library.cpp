/*
 * Loads libraries through dlopen, looking for a relative name beside the program, then in the
 * registered folders in the order they were added, then through the system's own search. The
 * folder list is shared by LoadLibrary, AddLibraryFolder and ClearLibraryFolders.
 */
#include "platform/core/Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

namespace {

QStringList& libraryFolders()
{
    // A function-local static is built on first use, so folders may be added before any other
    // static is ready.
    static QStringList folders;
    return folders;
}

HMODULE openLibrary(const QString& path) { return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL); }

// The library of that name in a folder, when the file is there and loads.
HMODULE openIn(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    // A missing file returns at once, and so does one that exists but will not load; either way
    // the caller moves on to the next folder.
    if (!QFileInfo::exists(path))
        return nullptr;
    return openLibrary(path);
}

} // namespace

HMODULE LoadLibrary(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    const QString name = QString::fromLocal8Bit(fileName);
    // An absolute name skips every folder and goes to dlopen as given.
    if (QFileInfo(name).isRelative()) {
        if (QCoreApplication::instance()) {
            if (HMODULE module = openIn(QCoreApplication::applicationDirPath(), name))
                return module;
        }
        // The same folder added twice is simply tried twice.
        for (const QString& folder : libraryFolders()) {
            if (HMODULE module = openIn(folder, name))
                return module;
        }
    }
    return openLibrary(name);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
    // dlclose returns zero on success.
    return dlclose(module) == 0 ? TRUE : FALSE;
}

void AddLibraryFolder(const char* folder)
{
    // A null or empty folder is ignored, so it never turns into a search of the current directory.
    if (folder && *folder)
        libraryFolders().append(QString::fromLocal8Bit(folder));
}

void ClearLibraryFolders() { libraryFolders().clear(); }
