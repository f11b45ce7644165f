#include "Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

HMODULE openLibrary(const QString& path) { return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL); }

} // namespace

HMODULE LoadLibrary(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    const QString name = QString::fromLocal8Bit(fileName);
    if (QCoreApplication::instance() && QFileInfo(name).isRelative()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo::exists(beside)) {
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
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
    return dlclose(module) == 0 ? TRUE : FALSE;
}
