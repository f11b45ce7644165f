// Dialogs made from templates, run modally, exchanging values with their controls.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/widgets/Controls.h"

#include <QDialog>
#include <QHash>
#include <QLoggingCategory>
#include <functional>
#include <map>

class CDataExchange;
class QIcon;

// Builds the controls of one dialog template (a Qt Designer form) into a dialog.
using DialogTemplate = void (*)(QDialog* dialog);

// Faults in the wiring between a dialog's code and its template are warned about
// here at once, naming the template and the control id: two controls of one
// template with the same id (when the dialog is created), and an exchanged id
// that the template lacks (at each exchange). Such a fault would otherwise pass
// unseen, and a read-back would quietly empty the member.
PLATFORM_API const QLoggingCategory& lcDialogWiring();

class PLATFORM_API CDialog : public QDialog, public CWnd {
    Q_OBJECT
public:
    CDialog(UINT templateId, DialogTemplate setup, QWidget* parent = nullptr);
    ~CDialog() override;

    // Makes the window from its template, binds the handlers and runs
    // OnInitDialog, without running the dialog. Returns FALSE when the
    // initialisation ended the dialog.
    BOOL Create();
    // Creates the dialog if needed and runs it until it is closed; returns the
    // closing code (IDOK, IDCANCEL, or -1 when the initialisation failed).
    int DoModal();
    // Ends the dialog with a closing code.
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int ResultCode() const { return m_resultCode; }

    // FALSE: members to controls. TRUE: controls to members, with the checks of
    // DoDataExchange; returns FALSE when a field was rejected.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The control with a resource id, or nullptr.
    QWidget* GetDlgItem(int id) const;
    template <class W> W* item(int id) const { return qobject_cast<W*>(GetDlgItem(id)); }
    void SetDlgItemText(int id, const CString& text);

    // A message box owned by this dialog.
    int MessageBox(const CString& text, const CString& caption, UINT type = MB_OK);

    void SetIcon(const QIcon& icon, BOOL bigIcon);
    UINT GetTemplateId() const { return m_templateId; }

    // Runs the handler bound to a command id, as a click on its button does.
    void SendCommand(int id);

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // Binds command ids to handlers (MapCommand); IDOK and IDCANCEL are bound to
    // OnOK and OnCancel beforehand.
    virtual void BuildMessageMap() {}

    void MapCommand(int id, std::function<void()> handler);
    template <class D> void MapCommand(int id, void (D::*handler)())
    {
        D* self = static_cast<D*>(this);
        MapCommand(id, [self, handler] { (self->*handler)(); });
    }

    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void focusFirstControl();

    UINT m_templateId;
    DialogTemplate m_setup;
    bool m_created = false;
    bool m_ended = false;
    bool m_exchanging = false;
    int m_resultCode = 0;
    std::map<int, std::function<void()>> m_commands;
    QHash<int, QWidget*> m_items;
};

// The application: one object, whose InitInstance runs the program.
class PLATFORM_API CWinApp {
public:
    explicit CWinApp(const char* appName);
    virtual ~CWinApp();
    virtual BOOL InitInstance() { return FALSE; }
    // The process's exit code when InitInstance has returned FALSE.
    virtual int ExitInstance() { return 0; }

    QWidget* m_pMainWnd = nullptr;
};

// Starts the toolkit (French texts for its own dialogs and buttons), runs the
// application object's InitInstance and returns the process's exit code (the
// application's ExitInstance when InitInstance returned FALSE).
PLATFORM_API int AfxWinMain(int argc, char** argv);
