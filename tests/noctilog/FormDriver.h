// Driving the observation form and the modal dialogs it opens, on the offscreen
// platform.
#pragma once

#include "common/NoctilogDlg.h"

#include "tests/support/ModalWatch.h"
#include "tests/support/OpenDialog.h"
#include "tests/support/RecordingPrompter.h"

#include "platform/widgets/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The form on screen, made the way the program makes it; its messages go to the
// prompter.
struct FormDriver : OpenDialog<CNoctilogDlg> {
    explicit FormDriver(RecordingPrompter& prompter) : prompter(prompter) {}

    QLineEdit* edit(int id, std::source_location where = std::source_location::current())
    {
        return control<QLineEdit>(id, where);
    }
    QComboBox* combo(int id, std::source_location where = std::source_location::current())
    {
        return control<QComboBox>(id, where);
    }
    QString text(int id, std::source_location where = std::source_location::current())
    {
        return edit(id, where)->text();
    }

    RecordingPrompter& prompter;
    CNoctilogDlg& form = dialog;
};

// Types text key by key, as a keyboard does, whatever its characters.
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, QString(c), Qt::NoModifier);
}
