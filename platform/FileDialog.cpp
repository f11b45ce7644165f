/*
 * Runs a file chooser through the current prompter with the options given at construction, and
 * keeps the chosen path for the caller to read once DoModal has returned IDOK.
 */
#include "FileDialog.h"

#include "Prompter.h"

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
    request.initialName = m_fileName;
    request.flags = m_flags;
    request.filter = m_filter;
    CString path;
    // A declined chooser and an empty path both count as a cancel. m_path is emptied so that no
    // path chosen in an earlier run survives.
    if (!CurrentPrompter().chooseFile(m_parent, request, path) || path.IsEmpty()) {
        m_path.Empty();
        return IDCANCEL;
    }
    m_path = path;
    return IDOK;
}
