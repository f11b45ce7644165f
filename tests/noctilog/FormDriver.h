// Driving the observation form and the modal dialogs it opens, on the offscreen
// platform.
#pragma once

#include "common/NoctilogDlg.h"

#include "ModalWatch.h"
#include "RecordingPrompter.h"

#include "platform/widgets/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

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
