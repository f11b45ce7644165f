// Acting on a modal dialog from inside the event loop that runs it.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs action on the next visible modal dialog of type D. Whatever the action
// leaves open is closed afterwards (reject), so a failed check never blocks the
// test; leftOpen() tells that it happened.
template <class D> class ModalWatch {
public:
    explicit ModalWatch(std::function<void(D&)> action, int timeoutMs = 10000) : m_state(std::make_shared<State>())
    {
        State* state = m_state.get();
        state->action = std::move(action);
        state->deadline = QDeadlineTimer(timeoutMs);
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
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        state->timer.start();
    }
    ~ModalWatch() { m_state->timer.stop(); }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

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
