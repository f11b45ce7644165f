// The observation form on a small screen (a laptop at 200 %): the window fits,
// every field can be reached, the row of "Sauver sous", "&Sauver" and
// "&Fermer" stays in view, and the file chooser fits with its columns readable. Run once per screen of screens/, the
// offscreen platform given that screen (NOCTILOG_SCREEN names its logical size).
#include "common/NoctilogDlg.h"
#include "noctilog/res/resource.h"

#include "tests/noctilog/FormDriver.h"
#include "tests/noctilog/NoctilogTestMain.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/TestFiles.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

#include "platform/widgets/QtPrompter.h"

namespace {

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QString describe(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What of the widget its parents leave to be seen (a scroll area's viewport
// cuts what lies beyond its edges), in the widget's coordinates.
QRect unclipped(const QWidget* w)
{
    QRect shown = w->rect();
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget())
        shown &= QRect(w->mapFrom(p->parentWidget(), QPoint(0, 0)), p->parentWidget()->size());
    return shown;
}

// The widget is drawn whole on the screen: inside the screen's free area, and
// not cut by a scroll area's edge or anything else of its window.
void checkWhollyInView(QWidget* w, const QString& what)
{
    const QRect free = w->screen()->availableGeometry();
    QVERIFY2(free.contains(globalRect(w)), qPrintable(what + QStringLiteral(" is at ") + describe(globalRect(w)) +
                                                      QStringLiteral(", the screen ") + describe(free)));
    QVERIFY2(w->isVisible() && unclipped(w) == w->rect(),
             qPrintable(what + QStringLiteral(" shows ") + describe(unclipped(w)) + QStringLiteral(" of ") +
                        describe(w->rect())));
}

// The part of the window's picture where the widget is.
QImage pictureOf(QWidget* window, QWidget* w)
{
    const QImage picture = window->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const QRect place(w->mapTo(window, QPoint(0, 0)) * ratio, w->size() * ratio);
    return picture.copy(place).convertToFormat(QImage::Format_RGB32);
}

constexpr int kBottomRow[] = {IDC_SAVE_FILE, IDC_BROWSE_LOG, IDC_VIEW_LOG, IDOK, IDCANCEL};

} // namespace

class TestFormOnSmallScreens : public QObject {
    Q_OBJECT

private slots:
    void theScreenIsTheOneAsked()
    {
        // Without its screen this test would show nothing of small screens.
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), qEnvironmentVariable("NOCTILOG_SCREEN"));
    }

    void theFormFitsTheScreen()
    {
        ScopedWorkDir dir;
        RecordingPrompter prompter;
        FormDriver f(prompter);
        const QRect free = f.form.screen()->availableGeometry();
        QVERIFY2(free.contains(f.form.frameGeometry()),
                 qPrintable(describe(f.form.frameGeometry()) + QStringLiteral(" on ") + describe(free)));
        QVERIFY(f.form.minimumSize().width() <= free.width() && f.form.minimumSize().height() <= free.height());
        for (int id : kBottomRow)
            checkWhollyInView(control(f.form, id), QString::number(id));
    }

    void everyFieldIsReachedWithTabAndShownWhole()
    {
        ScopedWorkDir dir;
        RecordingPrompter prompter;
        FormDriver f(prompter);
        auto* area = f.form.findChild<QScrollArea*>();
        QVERIFY(area);
        QSet<int> reached;
        QWidget* first = control(f.form, IDC_TITLE);
        QTRY_COMPARE(QApplication::focusWidget(), first);
        for (int step = 0; step < 200; ++step) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            // A combo's field has the focus for its combo box.
            QWidget* w = ControlId(focused) ? focused : focused->parentWidget();
            if (ControlId(w)) {
                reached.insert(ControlId(w));
                checkWhollyInView(w, QString::number(ControlId(w)));
            }
            QTest::keyClick(focused, Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                break;
        }
        // Every field that takes the focus, in the groups and in the bottom row.
        for (QWidget* w : f.form.findChildren<QWidget*>()) {
            if (ControlId(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                QVERIFY2(reached.contains(ControlId(w)), qPrintable(QString::number(ControlId(w))));
        }
        // Every control, the disabled camera buttons and the arrows too, is seen
        // whole at some place of the scroll bars.
        for (QWidget* w : area->widget()->findChildren<QWidget*>()) {
            if (!ControlId(w))
                continue;
            const QPoint place = w->mapTo(area->widget(), QPoint(0, 0));
            area->horizontalScrollBar()->setValue(place.x());
            area->verticalScrollBar()->setValue(place.y());
            checkWhollyInView(w, QString::number(ControlId(w)));
        }
    }

    void theSaveButtonIsShownAndAClickOnItSaves()
    {
        ScopedWorkDir dir;
        RecordingPrompter prompter;
        FormDriver f(prompter);
        prompter.messages.clear();
        f.edit(IDC_TITLE)->setText(QStringLiteral("Jupiter"));
        f.edit(IDC_SAVE_FILE)->setText(QStringLiteral("jupiter.txt"));
        auto* save = f.control<QPushButton>(IDOK);
        checkWhollyInView(save, QStringLiteral("\"&Sauver\""));

        // The screenshot: the window's picture holds the button, drawn as itself.
        QCOMPARE(pictureOf(&f.form, save), save->grab().toImage().convertToFormat(QImage::Format_RGB32));

        // A click where the button is on the screen, as the mouse gives it to the window.
        const QPoint at = save->mapTo(&f.form, save->rect().center());
        QTest::mouseClick(f.form.windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(prompter.messages.empty());
        QVERIFY(readBytes("jupiter.txt").starts_with("**** Jupiter ****\r\n"));
        QVERIFY(f.form.isVisible());
    }

    void theLogChooserFitsWithItsColumnsSideBySide()
    {
        ScopedWorkDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Captures"));
        writeBytes("jupiter-2003-12-06.txt", std::string(2048, 'x'));
        RecordingPrompter prompter;
        FormDriver f(prompter);
        // Qt's own chooser, as the program shows it.
        Prompter* recording = SetPrompter(&QtWindowsPrompter());
        QStringList faults;
        ModalWatch<QFileDialog> watch([&](QFileDialog& chooser) {
            auto* view = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
            if (!view || !QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; })) {
                faults << QStringLiteral("no folder shown");
                return;
            }
            QTest::qWait(50);
            if (!chooser.screen()->availableGeometry().contains(chooser.frameGeometry()))
                faults << describe(chooser.frameGeometry());
            QHeaderView* header = view->header();
            for (int column = 0; column < header->count(); ++column) {
                const int width = header->sectionSize(column);
                if (header->isSectionHidden(column) || header->sectionViewportPosition(column) < 0 ||
                    header->sectionViewportPosition(column) + width > view->viewport()->width() ||
                    width < header->sectionSizeHint(column) ||
                    width < static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
                    faults << QStringLiteral("column %1").arg(column);
            }
        });
        f.click(IDC_BROWSE_LOG);
        SetPrompter(recording);
        QVERIFY(watch.opened());
        QCOMPARE(faults, QStringList());
    }
};

NOCTILOG_TEST_MAIN(TestFormOnSmallScreens)
#include "tst_form_on_small_screens.moc"
