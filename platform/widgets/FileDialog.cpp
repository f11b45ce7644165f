#include "platform/widgets/FileDialog.h"

#include "platform/core/Prompter.h"
#include "platform/core/Windows1252.h"

#include <QFileInfo>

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

} // namespace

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
