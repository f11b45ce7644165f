#include "noctilog/app/CommandLine.h"

#include "noctilog/lists/EquipmentList.h"
#include "noctilog/res/Texts.h"

#include <QDir>
#include <QFile>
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

// The name as the user can read it: what is UTF-8 as text, every other byte as
// \xNN.
QString shownName(const QByteArray& bytes)
{
    QString shown;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const QByteArray character = bytes.mid(at, length);
        const QString decoded = QString::fromUtf8(character);
        if (character.size() == length && decoded.toUtf8() == character) {
            shown += decoded;
            at += length;
        } else {
            shown += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++at;
        }
    }
    return shown;
}

// Makes the four equipment lists in the current folder as empty lists (zero
// bytes), never touching a file that is already there. A list that cannot be
// made is reported by the form at start-up, as any missing list.
void makeEmptyEquipmentLists()
{
    for (const char* name : {kTelescopeListFile, kEyepieceListFile, kWebcamListFile, kFilterListFile}) {
        QFile list(QString::fromLatin1(name));
        if (list.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            list.close();
    }
}

} // namespace

StartRequest ParseCommandLine(const QList<QByteArray>& arguments)
{
    StartRequest request;
    bool options = true;
    // A folder whose name is not UTF-8 cannot be named to the system as given
    // once it is text: it is refused rather than worked in under another name.
    QString unreadableFolder;
    for (const QByteArray& bytes : arguments) {
        const QString argument = QFile::decodeName(bytes);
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
        if (QFile::encodeName(argument) != bytes)
            unreadableFolder = withName(kFolderNameNotUtf8, shownName(bytes));
        request.folder = argument;
    }
    if (!unreadableFolder.isEmpty())
        return refused(unreadableFolder);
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
    // The folder is made here, its parents as needed, only when it is missing;
    // one that appears meanwhile was not made here, and is only entered.
    QString entered = folder;
    bool made = false;
    if (!info.exists()) {
        entered = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
        if (!QDir().mkpath(QFileInfo(entered).path()))
            return withName(kCannotCreateFolder, folder);
        made = QDir().mkdir(entered);
        if (!made && !QFileInfo(entered).isDir())
            return withName(kCannotCreateFolder, folder);
    }
    if (!QDir::setCurrent(entered))
        return withName(kCannotEnterFolder, folder);
    // A folder made for this start holds no list yet: empty ones spare the first
    // start a message for each, and the pencil buttons edit real files. A folder
    // that was there is never written to.
    if (made)
        makeEmptyEquipmentLists();
    return QString();
}
