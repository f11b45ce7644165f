// Every message box, yes/no question and file chooser goes through one
// replaceable prompter: a desktop program installs one that shows windows, tests
// install one that answers and records, and a host that installs none gets its
// messages on standard error.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget; // only passed through, as the owner of a window

struct MessageRequest {
    CString text;
    CString caption;
    UINT type = MB_OK; // buttons (MB_OK, MB_YESNO, ...) and icon (MB_ICON...)
    int buttons() const { return int(type & MB_TYPEMASK); }
    int icon() const { return int(type & MB_ICONMASK); }
};

struct FileChooserRequest {
    bool openFile = true; // open-style (TRUE) or save-style (FALSE) chooser
    CString defaultExtension;
    QString initialName; // the file system's own text, as a chooser gave it
    UINT flags = 0;
    CString filter; // "Name (*.ext)|*.ext||" as given by the caller
};

// A few lines of text to ask for at once, each with its label, filled in
// beforehand with values the user may change.
struct TextFieldsRequest {
    CString caption;
    std::vector<CString> labels;
    QStringList values; // as many as labels; Unicode, as the user may type anything
};

class PLATFORM_API Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message and returns the button pressed (IDOK, IDYES, IDNO, ...).
    virtual int showMessage(QWidget* owner, const MessageRequest& request) = 0;
    // Runs a file chooser; returns true and the full path when a file was chosen.
    // The path is the file system's own text, which Windows-1252 may not hold.
    virtual bool chooseFile(QWidget* owner, const FileChooserRequest& request, QString& path) = 0;
    // A short warning sound.
    virtual void beep() = 0;
    // Asks for the texts of the request; returns true and the texts as
    // confirmed, or false when the user declined. A prompter with no window to
    // ask in declines.
    virtual bool askTexts(QWidget* owner, const TextFieldsRequest& request, QStringList& values);
};

// The prompter in use: the one installed last, else standard error.
PLATFORM_API Prompter& CurrentPrompter();
// Installs a prompter (nullptr restores standard error); returns the previous one.
PLATFORM_API Prompter* SetPrompter(Prompter* prompter);

// The application's title, used as the caption of AfxMessageBox; the program
// sets it at start-up ("" until then).
PLATFORM_API CString AfxGetAppName();
PLATFORM_API void AfxSetAppName(const char* name);

// A message with the application's title as caption; an exclamation icon is shown
// when the type asks for no icon.
PLATFORM_API int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);

// A message box with its own caption, owned by a window (or none).
PLATFORM_API int ShowMessageBox(QWidget* owner, const CString& text, const CString& caption, UINT type);

PLATFORM_API void MessageBeep(UINT type);
