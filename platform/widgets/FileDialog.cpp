#include "platform/widgets/FileDialog.h"

#include "platform/core/Prompter.h"
#include "platform/core/Windows1252.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr const char* kPathNotWritable =
    "Ce chemin ne peut pas être utilisé : certains de ses caractères ne peuvent pas être "
    "enregistrés.\nChoisissez un dossier et un nom de fichier sans ces caractères.";
constexpr const char* kReadOnlyFile = "\nCe fichier est en lecture seule.\nChoisissez un autre fichier.";

// Read-only in the sense of the file's own permissions, for root too, and also
// a file this user may not write.
bool isReadOnly(const QFileInfo& file)
{
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !file.isWritable() || !(file.permissions() & anyWrite);
}

// Qt's chooser names the parts of its window; its detailed view is this one.
QTreeView* detailViewOf(QFileDialog* chooser) { return chooser->findChild<QTreeView*>(QStringLiteral("treeView")); }

// What the size, type and date columns show for typical entries of a folder of
// captures and logs, as the chooser writes them.
QStringList typicalTexts(int column)
{
    const QLocale shown = QLocale::system();
    switch (column) {
    case 1: return {shown.formattedDataSize(999'999'999)};
    case 2: {
        QStringList types;
        const QMimeDatabase mimeTypes;
        for (const char* name : {"inode/directory", "text/plain", "video/x-msvideo", "image/png", "image/jpeg"})
            types << mimeTypes.mimeTypeForName(QLatin1String(name)).comment();
        return types;
    }
    case 3: return {shown.toString(QDateTime(QDate(2003, 12, 28), QTime(22, 55, 55)), QLocale::ShortFormat)};
    default: return {};
    }
}

// The width each column of the view wants: its heading, the typical entries,
// and what it shows already (its cells once the folder is read).
QList<int> wantedWidths(QTreeView* view, const QList<int>& before)
{
    QHeaderView* header = view->header();
    const QFontMetrics metrics(view->font());
    // The margins the view leaves around a cell's text.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 4;
    // A last column that stretches to the view's edge says nothing of its needs.
    int stretched = -1;
    for (int visual = header->count() - 1; visual >= 0 && header->stretchLastSection(); --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual))) {
            stretched = header->logicalIndex(visual);
            break;
        }
    }
    QList<int> wanted;
    for (int column = 0; column < header->count(); ++column) {
        const int shown = column == stretched ? 0 : header->sectionSize(column);
        int width =
            std::max({shown, header->sectionSizeHint(column),
                      static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column), int(before.value(column))});
        for (const QString& text : typicalTexts(column))
            width = std::max(width, metrics.horizontalAdvance(text) + margins);
        wanted.append(width);
    }
    return wanted;
}

// Gives each column its wanted width, and the chooser the size at which its
// detailed view shows them all side by side, and some rows, within its screen's
// free area.
void showColumns(QFileDialog* chooser, QTreeView* view, const QList<int>& wanted)
{
    constexpr int kRowsShown = 16;
    if (!view->isVisible())
        return; // the list view is shown instead
    QHeaderView* header = view->header();
    int columns = 0;
    for (int column = 0; column < header->count() && column < wanted.size(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        header->resizeSection(column, wanted[column]);
        columns += wanted[column];
    }
    QStyle* style = chooser->style();
    QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QScreen* screen = chooser->screen()) {
        // The frame is not known before the window is shown: room for a title
        // bar and borders.
        const int title = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, chooser),
                                   2 * chooser->fontMetrics().height());
        room = screen->availableGeometry().size() - QSize(8, title + 8);
    }
    // A vertical scroll bar may come with the rows: room for it from the start.
    const int scrollBar =
        view->verticalScrollBar()->isVisible() ? 0 : style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int rowHeight = std::max(view->fontMetrics().height(), view->iconSize().height()) + 4;
    // The chooser gives the view only part of what it grows by: a few passes.
    for (int pass = 0; pass < 3; ++pass) {
        const int widthShort = columns + scrollBar - view->viewport()->width();
        const int heightShort = header->height() + kRowsShown * rowHeight - view->height();
        const QSize wantedSize(chooser->width() + std::max(0, widthShort),
                               chooser->height() + std::max(0, heightShort));
        const QSize size = wantedSize.boundedTo(room).expandedTo(chooser->size());
        if (size == chooser->size())
            return;
        chooser->resize(size);
    }
}

// Sizes the chooser when it is about to be shown (its parts have their sizes
// then, and it is not on the screen yet), and again once the folder is read,
// for the cells it shows.
class ChooserSizer : public QObject {
public:
    static constexpr const char* kName = "chooserSizer";

    explicit ChooserSizer(QFileDialog* chooser) : QObject(chooser), m_chooser(chooser)
    {
        setObjectName(QLatin1String(kName));
        chooser->installEventFilter(this);
        if (auto* model = chooser->findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, &ChooserSizer::resize, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_chooser && event->type() == QEvent::Show && m_wanted.isEmpty())
            resize();
        return QObject::eventFilter(watched, event);
    }

private:
    void resize()
    {
        QTreeView* view = detailViewOf(m_chooser);
        if (!view || !m_chooser->isVisible())
            return;
        m_wanted = wantedWidths(view, m_wanted);
        showColumns(m_chooser, view, m_wanted);
    }

    QFileDialog* m_chooser;
    QList<int> m_wanted; // never narrower than once wanted
};

} // namespace

void SizeFileChooser(QFileDialog* chooser)
{
    if (chooser && !chooser->findChild<QObject*>(QLatin1String(ChooserSizer::kName), Qt::FindDirectChildrenOnly))
        new ChooserSizer(chooser);
}

CFileDialog::CFileDialog(BOOL openFile, const char* defaultExtension, const char* fileName, UINT flags,
                         const char* filter, QWidget* parent)
    : m_openFile(openFile != FALSE),
      m_defaultExtension(defaultExtension),
      m_fileName(fileName),
      m_flags(flags),
      m_filter(filter),
      m_parent(parent)
{
}

int CFileDialog::DoModal()
{
    FileChooserRequest request;
    request.openFile = m_openFile;
    request.defaultExtension = m_defaultExtension;
    request.initialName = m_fileName.toQString();
    request.flags = m_flags;
    request.filter = m_filter;
    m_path.Empty();
    for (;;) {
        QString path;
        if (!CurrentPrompter().chooseFile(m_parent, request, path) || path.isEmpty())
            return IDCANCEL;
        // Every path of the program is Windows-1252 text: a name it cannot hold
        // would silently become another one.
        if (!cp1252::canEncode(path)) {
            AfxMessageBox(kPathNotWritable, MB_OK);
            return IDCANCEL;
        }
        // A read-only file is refused and the chooser comes back where it was.
        const QFileInfo chosen(path);
        if ((m_flags & OFN_NOREADONLYRETURN) && chosen.isFile() && isReadOnly(chosen)) {
            AfxMessageBox(CString::FromQString(path) + kReadOnlyFile, MB_OK);
            request.initialName = path;
            continue;
        }
        m_path = CString::FromQString(path);
        return IDOK;
    }
}
