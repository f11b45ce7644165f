/*
 * Builds a dialog's controls once from its template function, indexes them by resource id and
 * binds command handlers to buttons. It then runs OnInitDialog, which pushes members into
 * controls; DoModal shows the dialog only if that did not end it. Clicks, Enter and Escape all go
 * through SendCommand, which ignores commands while values are being exchanged. OnOK closes the
 * dialog only if reading back rejected no field. The application part keeps one global application
 * object, set up by its constructor, whose InitInstance AfxWinMain runs after setting up Qt with
 * French texts.
 */
#include "platform/widgets/Dialog.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcDialogWiring, "platform.dialog.wiring")

CDialog::CDialog(UINT templateId, DialogTemplate setup, QWidget* parent)
    : QDialog(parent),
      CWnd(this),
      m_templateId(templateId),
      m_setup(setup)
{
}

CDialog::~CDialog() = default;

BOOL CDialog::Create()
{
    // A second call builds nothing again; it only reports whether the dialog is still open.
    if (m_created)
        return !m_ended;
    m_created = true;
    if (m_setup)
        m_setup(this);
    // findChildren searches all descendants, so controls nested inside group boxes or layouts get
    // their ids too.
    for (QWidget* child : findChildren<QWidget*>()) {
        const int id = ControlId(child);
        if (id == 0)
            continue;
        // The first control keeps the id, as before; the second is a template fault.
        if (m_items.contains(id))
            qCWarning(lcDialogWiring, "dialog template %u has two controls with id %d", m_templateId, id);
        else
            m_items.insert(id, child);
    }
    PrepareTemplateControls(this);

    // These are bound before BuildMessageMap, so a subclass that maps IDOK or IDCANCEL replaces
    // them (MapCommand overwrites).
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
    BuildMessageMap();
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // Only buttons whose id has a handler are connected, and they go through SendCommand so
        // the exchange guard applies to them as well.
        if (auto* button = qobject_cast<QAbstractButton*>(it.value()); button && m_commands.count(it.key())) {
            const int id = it.key();
            connect(button, &QAbstractButton::clicked, this, [this, id] { SendCommand(id); });
        }
    }

    if (OnInitDialog())
        focusFirstControl();
    return !m_ended;
}

int CDialog::DoModal()
{
    // When the initialisation ended the dialog, for example with -1 after a failed
    // UpdateData(FALSE), it is never shown.
    if (!Create())
        return m_resultCode;
    if (!m_ended)
        exec();
    return m_resultCode;
}

void CDialog::EndDialog(int result)
{
    // Set before done() so that Create and DoModal see the end even when it comes before the event
    // loop runs.
    m_ended = true;
    m_resultCode = result;
    done(result);
}

BOOL CDialog::OnInitDialog()
{
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    // Only the outermost call clears the flag, so a nested UpdateData does not reopen command
    // handling in the middle of an outer pass.
    const bool outer = !m_exchanging;
    m_exchanging = true;
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    if (outer)
        m_exchanging = false;
    return exchange.HasFailed() ? FALSE : TRUE;
}

QWidget* CDialog::GetDlgItem(int id) const { return m_items.value(id, nullptr); }

void CDialog::SetDlgItemText(int id, const CString& text)
{
    CWnd control(GetDlgItem(id));
    control.SetWindowText(text);
}

int CDialog::MessageBox(const CString& text, const CString& caption, UINT type)
{
    return ShowMessageBox(this, text, caption, type);
}

void CDialog::SetIcon(const QIcon& icon, BOOL)
{
    // Qt takes every size of the program icon at once.
    setWindowIcon(icon);
}

void CDialog::MapCommand(int id, std::function<void()> handler) { m_commands[id] = std::move(handler); }

void CDialog::SendCommand(int id)
{
    // Notifications that arrive while values are being exchanged are not handled.
    if (m_exchanging)
        return;
    if (auto it = m_commands.find(id); it != m_commands.end())
        it->second();
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter counts only alone or with Shift or the keypad modifier; Ctrl+Enter and similar go to
    // QDialog's own handling.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    if (!enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Accepted so that QDialog does not also act on the same key.
    event->accept();
    // Enter presses the focused push button, else the default button, else OK.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
        focused->click();
        return;
    }
    // The first push button that is default, enabled and visible wins.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
    }
    SendCommand(IDOK);
}

void CDialog::reject()
{
    // Escape and the window's close command both cancel.
    SendCommand(IDCANCEL);
}

void CDialog::focusFirstControl()
{
    QWidget* w = this;
    // Walks the focus chain from the dialog to the first enabled, shown, tab-focusable descendant;
    // it stops when the chain comes back to the dialog, and the counter caps the walk.
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == this)
            return;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() && isAncestorOf(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// ---------------------------------------------------------------- application

namespace {
// The application object constructed last; it is cleared only by that object's destructor.
CWinApp* g_app = nullptr;
} // namespace

CWinApp::CWinApp(const char* appName)
{
    g_app = this;
    AfxSetAppName(appName);
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setStyle(new DialogStyle);
    QApplication::setApplicationName(AfxGetAppName().toQString());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator translator;
    // The translator lives in the same scope as exec(), so it stays installed while the program
    // runs.
    if (translator.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    // With no application object the exit code is 1.
    if (!g_app)
        return 1;
    // When InitInstance returns TRUE the event loop runs; when it returns FALSE, ExitInstance
    // supplies the exit code.
    if (g_app->InitInstance())
        return application.exec();
    return g_app->ExitInstance();
}
