// Opening a dialog in a Qt Test and finding its controls by resource id.
#pragma once

#include "platform/core/Types.h"
#include "platform/widgets/Dialog.h"

#include <QByteArray>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <source_location>

// The control of a dialog with a resource id, of kind W. A control that the
// template lacks, or that is of another kind, fails the running test at once at
// the caller's line, naming the template and the id. A hidden stand-in W is then
// handed back, so that the test goes on to its next check instead of crashing.
template <class W = QWidget>
W* control(CDialog& dialog, int id, std::source_location where = std::source_location::current())
{
    QWidget* found = dialog.GetDlgItem(id);
    if (auto* wanted = qobject_cast<W*>(found))
        return wanted;
    QByteArray fault = "dialog template " + QByteArray::number(dialog.GetTemplateId());
    if (found)
        fault += ": control " + QByteArray::number(id) + " is a " + found->metaObject()->className() + ", not a " +
                 W::staticMetaObject.className();
    else
        fault += " has no control " + QByteArray::number(id);
    QTest::qFail(fault.constData(), where.file_name(), int(where.line()));
    auto* standIn = new W(&dialog);
    standIn->hide();
    return standIn;
}

// A dialog made for a test, shown and active, as the program shows it; ended
// (IDCANCEL) at the end of the test if it is still open. A dialog that ends while
// it is made, or that does not become active, fails the test at once.
template <class D> class OpenDialog {
public:
    // prepare, when given, runs before the dialog is created, e.g. to set members
    // that its initialisation shows.
    explicit OpenDialog(const std::function<void(D&)>& prepare = {},
                        std::source_location where = std::source_location::current())
    {
        if (prepare)
            prepare(dialog);
        const QByteArray name = "dialog template " + QByteArray::number(dialog.GetTemplateId());
        if (!dialog.Create()) {
            QTest::qFail((name + " ended while it was made").constData(), where.file_name(), int(where.line()));
            return;
        }
        dialog.show();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            QTest::qFail((name + " did not become active").constData(), where.file_name(), int(where.line()));
    }
    ~OpenDialog()
    {
        if (!dialog.IsEnded())
            dialog.EndDialog(IDCANCEL);
    }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

    template <class W = QWidget> W* control(int id, std::source_location where = std::source_location::current())
    {
        return ::control<W>(dialog, id, where);
    }
    // Clicks a push button, as the mouse does.
    void click(int id, std::source_location where = std::source_location::current())
    {
        control<QPushButton>(id, where)->click();
    }

    D dialog;
};
