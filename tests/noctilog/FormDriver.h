// Driving the observation form and the modal dialogs it opens, on the offscreen
// platform.
#pragma once

#include "common/NoctilogDlg.h"

#include "RecordingPrompter.h"

#include "platform/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// The form on screen, made the way the program makes it.
struct FormDriver {
    explicit FormDriver(RecordingPrompter& prompter) : prompter(prompter)
    {
        form.Create();
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    ~FormDriver()
    {
        if (!form.IsEnded())
            form.EndDialog(IDCANCEL);
    }

    QLineEdit* edit(int id) { return form.item<QLineEdit>(id); }
    QComboBox* combo(int id) { return form.item<QComboBox>(id); }
    QString text(int id) { return edit(id)->text(); }
    void click(int id) { form.item<QPushButton>(id)->click(); }

    RecordingPrompter& prompter;
    CNoctilogDlg form;
};

// Types text key by key, as a keyboard does, whatever its characters.
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, QString(c), Qt::NoModifier);
}

// Acts on the next modal dialog of type D, from inside the event loop that runs
// it. A dialog the action leaves open is cancelled afterwards, so a failed check
// never blocks the test; leftOpen says whether that happened.
template <class D>
class ModalAction {
public:
    explicit ModalAction(std::function<void(D&)> action) : m_state(std::make_shared<State>())
    {
        State* state = m_state.get(); // owns the timer, so it outlives every timeout
        state->action = std::move(action);
        state->deadline = QDeadlineTimer(5000);
        state->timer.setInterval(5);
        QObject::connect(&state->timer, &QTimer::timeout, [state] {
            auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                if (state->deadline.hasExpired())
                    state->timer.stop();
                return;
            }
            state->timer.stop();
            state->opened = true;
            state->action(*dialog);
            if (dialog->isVisible()) {
                state->leftOpen = true;
                dialog->SendCommand(IDCANCEL);
            }
        });
        state->timer.start();
    }
    ~ModalAction() { m_state->timer.stop(); }

    bool opened() const { return m_state->opened; }
    bool leftOpen() const { return m_state->leftOpen; }

private:
    struct State {
        std::function<void(D&)> action;
        QTimer timer;
        QDeadlineTimer deadline;
        bool opened = false;
        bool leftOpen = false;
    };
    std::shared_ptr<State> m_state;
};
