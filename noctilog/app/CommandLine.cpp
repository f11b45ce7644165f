#include "app/CommandLine.h"

#include "res/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString text(const char* cp1252) { return CString(cp1252).toQString(); }

QString withName(const char* cp1252, const QString& name) { return text(cp1252).arg(QDir::toNativeSeparators(name)); }

StartRequest refused(const QString& message)
{
    StartRequest request;
    request.action = StartRequest::Action::Refuse;
    request.message = message;
    return request;
}

} // namespace

StartRequest ParseCommandLine(const QStringList& arguments)
{
    StartRequest request;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (argument == QLatin1String("--help")) {
                request.action = StartRequest::Action::ShowHelp;
                return request;
            }
            if (argument == QLatin1String("--version")) {
                request.action = StartRequest::Action::ShowVersion;
                return request;
            }
            if (argument == QLatin1String("--menu")) {
                request.fromMenu = true;
                continue;
            }
            return refused(withName(kUnknownOption, argument));
        }
        if (request.folder)
            return refused(text(kTooManyFolders));
        request.folder = argument;
    }
    return request;
}

QString DocumentsFolder()
{
    // Qt reads the folders of xdg-user-dirs and falls back on ~/Documents.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString MenuWorkingFolder() { return QDir(DocumentsFolder()).filePath(text(kMenuFolderName)); }

std::optional<QString> ChosenWorkingFolder(const StartRequest& request)
{
    if (request.folder)
        return request.folder;
    if (request.fromMenu)
        return MenuWorkingFolder();
    return std::nullopt;
}

QString EnterWorkingFolder(const QString& folder)
{
    if (folder.isEmpty())
        return text(kEmptyFolderName);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return withName(kNotAFolder, folder);
    if (!info.exists() && !QDir().mkpath(folder))
        return withName(kCannotCreateFolder, folder);
    if (!QDir::setCurrent(folder))
        return withName(kCannotEnterFolder, folder);
    return QString();
}
