// Loaded into a program with LD_PRELOAD by the whole-process benchmark: the
// process ends as soon as its first window has been exposed and painted, so
// that the time of the whole process is the time until its window is shown.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <unistd.h>

namespace {

class FirstExposure : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_seen) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                m_seen = true;
                // Queued: the window paints on this exposure before the end.
                QMetaObject::invokeMethod(
                    qApp, [] { ::_exit(0); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

void watchFirstExposure() { qApp->installEventFilter(new FirstExposure); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstExposure)
