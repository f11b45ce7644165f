// Widgets of the dialog templates: what their texts hold at the boundary.
#include "platform/widgets/Controls.h"
#include "platform/widgets/Widgets.h"

#include <QCollator>
#include <QComboBox>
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

namespace {

QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

struct SortedCombo {
    SortedCombo()
    {
        box.setEditable(true);
        box.setProperty("sorted", true);
        control.Attach(&box);
    }
    QComboBox box;
    CComboBox control;
};

} // namespace

// A list loaded in one batch shows exactly what adding its entries one by one
// showed: the French order without regard to case, equal entries in the order
// they came, and nothing selected.
TEST(CComboBox, ABatchIsSortedAsOneAddAfterTheOther)
{
    const std::vector<std::vector<CString>> lists = {
        {"Zeta", "alpha", "Beta"},
        {"\xC9toile", "etoile", "Etoile", "\xE9toile", "ETOILE", "Ezra",
         "\xC9"
         "cran",
         "ecran"},
        {"C8", "c8", "C8 XLT", "", "C 8", "c8", "*C8", " C8", "10", "9", "Z", "\xC0 part", "a part"},
        {"Newton 200", "Newton 114", "Newton 1000", "Mak 127", "mak 90", "\xC6quinoxe", "Oe",
         "\x8C"
         "il"},
    };
    for (const auto& list : lists) {
        SortedCombo oneByOne;
        for (const CString& item : list)
            oneByOne.control.AddString(item);
        SortedCombo batch;
        batch.box.setEditText(QStringLiteral("typed"));
        batch.control.AddStrings(list);

        EXPECT_EQ(itemsOf(batch.box), itemsOf(oneByOne.box)) << itemsOf(oneByOne.box).join(u'|').toStdString();
        EXPECT_EQ(batch.box.currentIndex(), -1);
        EXPECT_EQ(batch.box.currentText(), QStringLiteral("typed"));
    }
}

// A later entry finds its place among many by halving, after its equals.
TEST(CComboBox, AnEntryAddedLaterGoesAfterItsEquals)
{
    SortedCombo combo;
    std::vector<CString> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(CString(QString::number(i * 7919 % 2000).toLatin1().constData()));
    combo.control.AddStrings(many);
    combo.control.AddStrings({"Beta"});
    EXPECT_EQ(combo.control.AddString("BETA"), combo.box.findText(QStringLiteral("Beta")) + 1);
    EXPECT_EQ(combo.control.AddString("alpha"), 2000);
    EXPECT_EQ(combo.control.AddString("0"), 1);
    const QStringList items = itemsOf(combo.box);
    EXPECT_EQ(items.size(), 2004);
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_LE(QCollator(QLocale(QLocale::French, QLocale::France)).compare(items[i - 1], items[i]), 0) << i;
}

TEST(PictureButton, EachStateShowsItsPictureOnceReadAndTheNormalOneWhereThereIsNone)
{
    const auto filled = [](Qt::GlobalColor color) {
        QPixmap picture(8, 8);
        picture.fill(color);
        return picture;
    };
    PictureButton button;
    button.resize(8, 8);
    // Read when first shown: pressed red, disabled blue, no focused picture.
    button.setPictures(filled(Qt::white), [&](PictureButton::Picture state) {
        return state == PictureButton::Down       ? filled(Qt::red)
               : state == PictureButton::Disabled ? filled(Qt::blue)
                                                  : QPixmap();
    });
    const struct {
        PictureButton::Picture state;
        QColor shown;
    } cases[] = {
        {PictureButton::Up, Qt::white},
        {PictureButton::Down, Qt::red},
        {PictureButton::Focused, Qt::white},
        {PictureButton::Disabled, Qt::blue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(button.shownPicture(c.state).toImage().pixelColor(4, 4), c.shown) << c.state;

    // What the button draws in its states.
    const auto drawn = [&] { return button.grab().toImage().pixelColor(4, 4); };
    EXPECT_EQ(drawn(), QColor(Qt::white));
    button.setDown(true);
    EXPECT_EQ(drawn(), QColor(Qt::red));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(drawn(), QColor(Qt::blue));
}
