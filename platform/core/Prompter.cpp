#include "platform/core/Prompter.h"

#include <cstdio>

namespace {

// With no window to show them in (a command-line host, a test), messages go to
// standard error; a question is answered no, so that nothing is replaced
// without a person saying so, and no file is chosen.
class StandardErrorPrompter final : public Prompter {
public:
    int showMessage(QWidget*, const MessageRequest& request) override
    {
        if (!request.caption.IsEmpty())
            std::fprintf(stderr, "%s: ", request.caption.toQString().toLocal8Bit().constData());
        std::fprintf(stderr, "%s\n", request.text.toQString().toLocal8Bit().constData());
        switch (request.buttons()) {
        case MB_YESNO: return IDNO;
        case MB_OKCANCEL: return IDCANCEL;
        default: return IDOK;
        }
    }
    bool chooseFile(QWidget*, const FileChooserRequest&, QString&) override { return false; }
    void beep() override {}
};

StandardErrorPrompter g_standardErrorPrompter;
Prompter* g_prompter = nullptr;
CString g_appName;

} // namespace

bool Prompter::askTexts(QWidget*, const TextFieldsRequest&, QStringList&) { return false; }

Prompter& CurrentPrompter() { return g_prompter ? *g_prompter : g_standardErrorPrompter; }

Prompter* SetPrompter(Prompter* prompter)
{
    Prompter* previous = g_prompter;
    g_prompter = prompter;
    return previous;
}

CString AfxGetAppName() { return g_appName; }

void AfxSetAppName(const char* name) { g_appName = name; }

int AfxMessageBox(const CString& text, UINT type, UINT)
{
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    // No owner: the prompter puts the box over whatever window is active.
    return CurrentPrompter().showMessage(nullptr, MessageRequest{text, AfxGetAppName(), type});
}

int ShowMessageBox(QWidget* owner, const CString& text, const CString& caption, UINT type)
{
    return CurrentPrompter().showMessage(owner, MessageRequest{text, caption, type});
}

void MessageBeep(UINT) { CurrentPrompter().beep(); }
