/*
 * Resolves the files the program ships from its folder: each build-given relative path is joined
 * to that folder and cleaned, and the guide is looked for beside the program before its installed
 * place.
 */
#include "noctilog/app/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString fromProgram(const QString& programFolder, const char* relative)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QString::fromUtf8(relative)));
}

} // namespace

QString PrivateLibraryFolder()
{
    return fromProgram(QCoreApplication::applicationDirPath(), NOCTILOG_LIBRARY_FOLDER_FROM_PROGRAM);
}

QString UserGuideFile(const QString& programFolder)
{
    const QString beside = QDir(programFolder).filePath(QStringLiteral("guide.html"));
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = fromProgram(programFolder, NOCTILOG_GUIDE_FROM_PROGRAM);
    if (QFileInfo::exists(installed))
        return installed;
    // Neither file exists: the path beside the program is returned anyway.
    return beside;
}
