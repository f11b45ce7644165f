#include "platform/widgets/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

DocumentOpener g_opener;

QUrl urlOf(const QString& target)
{
    // A scheme of two letters or more: "C:\..." stays a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch())
        return QUrl(target, QUrl::TolerantMode);
    return QUrl::fromLocalFile(target);
}

bool openWithDesktop(const CString& target)
{
    const QUrl url = urlOf(target.toQString().trimmed());
    if (!url.isValid() || url.isEmpty())
        return false;
    // The desktop reports a missing file only in a window of its own, if at all.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace

BOOL OpenDocument(const CString& target)
{
    if (target.IsEmpty())
        return FALSE;
    const bool opened = g_opener ? g_opener(target) : openWithDesktop(target);
    return opened ? TRUE : FALSE;
}

DocumentOpener SetDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}
