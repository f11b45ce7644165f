// Widgets of the dialog templates: what their texts hold at the boundary.
#include "platform/widgets/Controls.h"
#include "platform/widgets/Widgets.h"

#include <QLineEdit>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(MultiLineEdit, LineBreaksBecomeCrLfAndOtherCharactersStay)
{
    MultiLineEdit edit;
    edit.setWindowsText("C8\r\r\nETX\xA0"
                        "90\r\nNewton\nDobson\rEnd");
    EXPECT_EQ(edit.blockCount(), 5);
    EXPECT_EQ(edit.windowsText(), "C8\r\nETX\xA0"
                                  "90\r\nNewton\r\nDobson\r\nEnd");
}

namespace {
// Pastes as the edit's own paste command does, from any data.
struct PastingEdit : MultiLineEdit {
    void pasteData(const QString& text)
    {
        QMimeData data;
        data.setText(text);
        insertFromMimeData(&data);
    }
};
} // namespace

TEST(MultiLineEdit, RefusesPastedTextItCannotHold)
{
    PastingEdit edit;
    edit.pasteData(QString::fromUtf16(u"Saturne \u2644"));
    edit.pasteData(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    EXPECT_TRUE(edit.toPlainText().isEmpty());
    edit.pasteData(QStringLiteral("Été"));
    EXPECT_EQ(edit.windowsText(), "Été");
}

TEST(TextInputValidator, StopsTypingAtTheLimitButKeepsLongerProgramTexts)
{
    QLineEdit edit;
    auto* validator = new TextInputValidator(&edit);
    edit.setValidator(validator);
    validator->setMaxChars(3);
    CWnd(&edit).SetWindowText("12345"); // placed by the program
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    edit.end(false);
    edit.insert(QStringLiteral("6"));
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    edit.backspace();
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
    edit.clear();
    edit.insert(QStringLiteral("ab"));
    edit.insert(QStringLiteral("cd"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
    edit.insert(QStringLiteral("c"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}
