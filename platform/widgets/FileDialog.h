// File choosers, run through the prompter.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

class QFileDialog;
class QWidget;

// Chooser options.
constexpr UINT OFN_READONLY = 0x0001;
constexpr UINT OFN_OVERWRITEPROMPT = 0x0002;
constexpr UINT OFN_HIDEREADONLY = 0x0004;
constexpr UINT OFN_NOCHANGEDIR = 0x0008;
constexpr UINT OFN_NOREADONLYRETURN = 0x8000;

class PLATFORM_API CFileDialog {
public:
    // openFile: an open-style chooser (TRUE) or a save-style one (FALSE). The
    // filter is "Name (*.ext)|*.ext||" pairs; none lists every file.
    CFileDialog(BOOL openFile, const char* defaultExtension = nullptr, const char* fileName = nullptr, UINT flags = 0,
                const char* filter = nullptr, QWidget* parent = nullptr);

    // Runs the chooser; IDOK when a file was chosen, IDCANCEL otherwise.
    int DoModal();
    // The full path of the chosen file, or "" when none was chosen.
    CString GetPathName() const { return m_path; }

private:
    bool m_openFile;
    CString m_defaultExtension;
    CString m_fileName;
    UINT m_flags;
    CString m_filter;
    QWidget* m_parent;
    CString m_path;
};

// Opens Qt's own chooser at a size where the columns of its detailed view (name,
// size, type, date) show a typical folder whole: each as wide as its heading and
// as a typical entry (a capture of some hundreds of MB, a text log, a folder),
// all side by side, within the free area of the chooser's screen. Once the
// folder is read, a column still too narrow for what it shows is widened, and
// the chooser with it as far as the screen allows.
PLATFORM_API void SizeFileChooser(QFileDialog* chooser);
