/*
 * Gives a form its own window menu. InstallWindowMenu puts a ContextMenuFilter on the window and
 * binds Alt+Space, and both open the menu through openMenu. openMenu builds a fresh popup each
 * time with restore, move, minimize and close, plus an optional extra item. Choosing an item posts
 * its command number to the onCommand callback. DefaultSysCommand maps the standard command
 * numbers to QWidget calls. CNoctilogDlg::OnSysCommand shows the About box for its own item and
 * hands every other number on.
 */
#include "noctilog/form/WindowMenu.h"

#include "common/NoctilogDlg.h"
#include "noctilog/form/AboutDlg.h"
#include "noctilog/res/resource.h"

#include "noctilog/res/Texts.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/Shell.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QWindow>

namespace {

void openMenu(QWidget* window, const QPoint& globalPos, const CString& extraText, UINT extraCommand,
              const std::function<void(UINT)>& onCommand)
{
    auto* menu = new QMenu(window);
    // A new menu is built on each opening, so it deletes itself when closed rather than piling up
    // under the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("windowMenu"));
    const bool minimized = window->isMinimized();
    // Restore is offered only when the window is minimized or maximized; move and minimize are
    // disabled while it is minimized.
    const bool reduced = minimized || window->isMaximized();
    // Capturing by reference is fine here because add runs only inside openMenu; the connected
    // lambda copies onCommand and command because it runs later.
    auto add = [&](const QString& text, UINT command, bool enabled) {
        QAction* action = menu->addAction(text);
        action->setData(command);
        action->setEnabled(enabled);
        // Queued, so that the menu is closed before a command opens a window.
        QObject::connect(
            action, &QAction::triggered, window, [onCommand, command] { onCommand(command); }, Qt::QueuedConnection);
    };
    add(CString(kRestoreMenuItem).toQString(), SC_RESTORE, reduced);
    add(CString(kMoveMenuItem).toQString(), SC_MOVE, !minimized);
    add(CString(kMinimizeMenuItem).toQString(), SC_MINIMIZE, !minimized);
    menu->addSeparator();
    add(CString(kCloseMenuItem).toQString(), SC_CLOSE, true);
    if (!extraText.IsEmpty()) {
        menu->addSeparator();
        add(extraText.toQString(), extraCommand, true);
    }
    // popup returns at once; the command arrives later through the queued connections.
    menu->popup(globalPos);
}

// Right clicks that reach the window itself: its background, its labels and
// group boxes; fields keep their own menus.
class ContextMenuFilter : public QObject {
public:
    // Parented to the window, so the filter is deleted with it; it keeps its own copies of the
    // text and callback.
    ContextMenuFilter(QWidget* window, const CString& extraText, UINT extraCommand, std::function<void(UINT)> onCommand)
        : QObject(window),
          m_window(window),
          m_extraText(extraText),
          m_extraCommand(extraCommand),
          m_onCommand(std::move(onCommand))
    {
    }

    void open(const QPoint& globalPos) { openMenu(m_window, globalPos, m_extraText, m_extraCommand, m_onCommand); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only context-menu events that reach the window itself are handled; a child that accepts
        // its own event never passes it here.
        if (watched == m_window && event->type() == QEvent::ContextMenu) {
            open(static_cast<QContextMenuEvent*>(event)->globalPos());
            // Returning true consumes the event so no other menu opens for it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    CString m_extraText;
    UINT m_extraCommand;
    std::function<void(UINT)> m_onCommand;
};

} // namespace

void InstallWindowMenu(QWidget* window, const CString& extraText, UINT extraCommand,
                       std::function<void(UINT command)> onCommand)
{
    auto* filter = new ContextMenuFilter(window, extraText, extraCommand, std::move(onCommand));
    window->installEventFilter(filter);
    // Parented to the window and active only while that window is active.
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, filter,
                     [window, filter] { filter->open(window->mapToGlobal(QPoint(0, 0))); });
}

void DefaultSysCommand(QWidget* window, UINT command)
{
    // The low four bits are masked off, so for example 0xF012 is handled as SC_MOVE (0xF010).
    switch (command & 0xFFF0) {
    case SC_RESTORE: window->showNormal(); break;
    case SC_MINIMIZE: window->showMinimized(); break;
    case SC_CLOSE: window->close(); break;
    case SC_MOVE:
        // Without a native window handle nothing happens; the result of startSystemMove is not
        // checked.
        if (QWindow* handle = window->windowHandle())
            handle->startSystemMove();
        break;
    // Any other number, including the extra command, is ignored here.
    default: break;
    }
}

void CNoctilogDlg::OnSysCommand(UINT id, long)
{
    // The same low-bit mask applies before comparing with the About item.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        // DoModal blocks until the About box is closed; the queued connection means the menu has
        // already closed by then.
        about.DoModal();
        return;
    }
    DefaultSysCommand(this, id);
}

void CNoctilogDlg::OnHelp()
{
    // The guide the About box links to; as with its link, a guide the desktop
    // cannot open gives a beep.
    if (!OpenDocument(UserGuideAddress()))
        MessageBeep(0);
}
