// Widgets of the dialog templates: what their texts hold at the boundary.
#include "platform/widgets/Controls.h"
#include "platform/widgets/QtPrompter.h"
#include "platform/widgets/Widgets.h"

#include "tests/support/ModalWatch.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

TEST(MultiLineEdit, LineBreaksBecomeCrLfAndOtherCharactersStay)
{
    MultiLineEdit edit;
    // The literal is split after \xA0 because a hex escape takes every hex digit that follows it,
    // so "\xA090" would be read as one escape. The input holds four breaks ("\r\r\n", "\r\n", a
    // lone "\n" and a lone "\r"), which gives five blocks.
    edit.setWindowsText("C8\r\r\nETX\xA0"
                        "90\r\nNewton\nDobson\rEnd");
    EXPECT_EQ(edit.blockCount(), 5);
    // Each break comes back as exactly one "\r\n", including the doubled carriage return before
    // the line feed. The byte \xA0 between the texts is kept unchanged.
    EXPECT_EQ(edit.windowsText(), "C8\r\nETX\xA0"
                                  "90\r\nNewton\r\nDobson\r\nEnd");
}

namespace {
// Pastes as the edit's own paste command does, from any data.
struct PastingEdit : MultiLineEdit {
    // The subclass exists to reach the protected insertFromMimeData, the step a paste passes its
    // data through, so any text can be pasted without touching the system clipboard.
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
    // Neither paste leaves a trace, not even the readable prefix "Saturne " or "a". A paste
    // holding one character the edit cannot take is refused whole.
    edit.pasteData(QString::fromUtf16(u"Saturne \u2644"));
    edit.pasteData(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    EXPECT_TRUE(edit.toPlainText().isEmpty());
    // An accented text the edit can hold is accepted after the two refusals, so a refused paste
    // does not block later ones.
    edit.pasteData(QStringLiteral("Été"));
    EXPECT_EQ(edit.windowsText(), "Été");
}

TEST(TextInputValidator, StopsTypingAtTheLimitButKeepsLongerProgramTexts)
{
    QLineEdit edit;
    // Parented to the edit, the validator is deleted with it through Qt's object tree.
    auto* validator = new TextInputValidator(&edit);
    edit.setValidator(validator);
    validator->setMaxChars(3);
    CWnd(&edit).SetWindowText("12345"); // placed by the program
    // The program's five characters stay whole although the limit is three, because the limit only
    // governs what is typed.
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    edit.end(false);
    // Typing at the end of a text already over the limit is refused, which leaves it at five
    // characters.
    edit.insert(QStringLiteral("6"));
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    // Deleting still works on an over-long text: it goes from five to four characters even though
    // four is still above the limit.
    edit.backspace();
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
    edit.clear();
    edit.insert(QStringLiteral("ab"));
    // "ab" plus "cd" would make four characters, so this insertion is refused whole rather than
    // cut to "abc".
    edit.insert(QStringLiteral("cd"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
    // Three characters is exactly the limit and is accepted, so the limit is inclusive.
    edit.insert(QStringLiteral("c"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

namespace {

// Collects the item texts in the order the list shows them, so two combo boxes can be compared
// with one EXPECT_EQ.
QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// Both sorted tests share this setup: an editable combo box given the dynamic property "sorted"
// before a CComboBox is attached to it.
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
    // The lists cover the cases where a batch sort could differ from repeated insertion. Each one
    // mixes case-only variants, exact duplicates ("c8" twice), an empty entry, entries starting
    // with a space, an asterisk or a digit, and bytes above 0x7F.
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
        // Adding the entries one at a time gives the reference order the batch must match.
        for (const CString& item : list)
            oneByOne.control.AddString(item);
        SortedCombo batch;
        // A typed text set before the batch shows that loading the list neither replaces that text
        // nor selects an item.
        batch.box.setEditText(QStringLiteral("typed"));
        batch.control.AddStrings(list);

        // On failure the reference order is printed joined with "|", so the expected sequence can
        // be read at once.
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
    // Since 7919 shares no factor with 2000, i * 7919 % 2000 visits every number from 0 to 1999
    // exactly once, in scrambled order (i = 1 gives 1919, i = 2 gives 1838). The batch therefore
    // starts from a shuffled list of distinct entries.
    for (int i = 0; i < 2000; ++i)
        many.push_back(CString(QString::number(i * 7919 % 2000).toLatin1().constData()));
    combo.control.AddStrings(many);
    combo.control.AddStrings({"Beta"});
    // "BETA" differs from "Beta" only by case, so it must land right after it, at the index of
    // "Beta" plus one.
    EXPECT_EQ(combo.control.AddString("BETA"), combo.box.findText(QStringLiteral("Beta")) + 1);
    // "alpha" lands after the 2000 numbers (indices 0 to 1999) and before "Beta", which puts it at
    // index 2000.
    EXPECT_EQ(combo.control.AddString("alpha"), 2000);
    // "0" equals the first entry and goes after it, at index 1, not before it at 0.
    EXPECT_EQ(combo.control.AddString("0"), 1);
    const QStringList items = itemsOf(combo.box);
    // The 2000 numbers plus "Beta", "BETA", "alpha" and the second "0" make 2004.
    EXPECT_EQ(items.size(), 2004);
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_LE(QCollator(QLocale(QLocale::French, QLocale::France)).compare(items[i - 1], items[i]), 0) << i;
}

// ---------------------------------------------------------------- long entries

namespace {

const QString kLongEntry = QStringLiteral("Dobson 300 très long tube à grand champ, monture altazimutale");

// An editable combo box as the dialog templates make it, too narrow for the
// long entry, in a shown window whose focus is elsewhere (no text cursor drawn).
struct NarrowCombo {
    NarrowCombo()
    {
        auto* layout = new QVBoxLayout(&window);
        combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({QStringLiteral("C8"), kLongEntry});
        // The fixed width of 140 pixels is what makes the field narrower than the long entry.
        combo->setFixedWidth(140);
        layout->addWidget(combo);
        elsewhere = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(elsewhere);
        PrepareTemplateControls(&window);
        control.Attach(combo);
        window.show();
        elsewhere->setFocus();
    }
    // The field's picture where its text begins: the width of the entry's first
    // characters.
    QImage beginning() const
    {
        // The strip covers the entry's first six characters, "Dobson", plus two pixels, so only
        // the start of the field is compared.
        const int width = combo->lineEdit()->fontMetrics().horizontalAdvance(kLongEntry.left(6));
        return combo->lineEdit()->grab(QRect(0, 0, width + 2, combo->lineEdit()->height())).toImage();
    }
    QWidget window;
    QComboBox* combo;
    QPushButton* elsewhere;
    CComboBox control;
};

} // namespace

// However the long entry reaches the field, its first characters are the ones
// shown, as the same field shows a text short enough to fit.
TEST(CComboBox, ALongEntryIsShownFromItsFirstCharacter)
{
    // Each way pairs a label, printed with any failure, with the action that brings the long entry
    // into the field.
    const std::vector<std::pair<const char*, std::function<void(NarrowCombo&)>>> ways = {
        {"selected by the program", [](NarrowCombo& c) { c.control.SelectString(-1, "Dob"); }},
        {"written by the program", [](NarrowCombo& c) { c.control.SetWindowText(CString::FromQString(kLongEntry)); }},
        {"chosen with the arrow key",
         [](NarrowCombo& c) {
             // Starting from index 0 makes the Down key move to index 1, the long entry.
             c.combo->setCurrentIndex(0);
             QTest::keyClick(c.combo, Qt::Key_Down);
         }},
        {"chosen from the open list",
         [](NarrowCombo& c) {
             c.combo->showPopup();
             QAbstractItemView* list = c.combo->view();
             // Row 1 is made current in the open list, and Return then commits it as the choice.
             list->setCurrentIndex(list->model()->index(1, 0));
             QTest::keyClick(list, Qt::Key_Return);
         }},
        {"added while shown",
         [](NarrowCombo& c) {
             // Clearing the list means the long text arrives only as written text. The later
             // AddString then checks that adding an item while the box is shown does not move the
             // view off the text's start.
             c.combo->clear();
             c.combo->setEditText(QStringLiteral("x"));
             c.control.SetWindowText(CString::FromQString(kLongEntry));
             c.control.AddString("Newton");
         }},
    };
    // A fresh NarrowCombo for each way keeps one way's scroll position or selection from carrying
    // into the next.
    for (const auto& [way, bring] : ways) {
        NarrowCombo shown;
        bring(shown);
        // A fatal assertion here ends the whole test, later ways included, because comparing
        // pictures means nothing when another text is in the field.
        ASSERT_EQ(shown.combo->currentText(), kLongEntry) << way;
        EXPECT_EQ(shown.combo->lineEdit()->cursorPosition(), 0) << way;
        // The picture: what a short text that fits shows at the start of the field.
        const QImage picture = shown.beginning();
        // The first eight characters, "Dobson 3", fit in the field, so their picture is the start
        // as any fitting text shows it. The long entry's picture must match it pixel for pixel.
        shown.combo->lineEdit()->setText(kLongEntry.left(8));
        EXPECT_TRUE(picture == shown.beginning()) << way;
    }
}

TEST(EditableComboBox, ATypedTextIsCompletedByNothing)
{
    EditableComboBox combo;
    combo.addItems({QStringLiteral("Newton 200"), QStringLiteral("Mak 127")});
    // With no item selected the field starts empty, so every character in it comes from the
    // keyboard.
    combo.setCurrentIndex(-1);
    ASSERT_TRUE(combo.isEditable());
    // The line edit's completer and the box's completer must both be absent; QComboBox normally
    // gives an editable box a completer of its own.
    EXPECT_EQ(combo.lineEdit()->completer(), nullptr);
    EXPECT_EQ(combo.completer(), nullptr);
    combo.show();
    combo.setFocus();
    QTest::keyClicks(&combo, QStringLiteral("new"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("new"));
    // An empty selection means no completion was proposed inline. With Qt's default completer,
    // "new" would become "Newton 200" with the added part selected.
    EXPECT_EQ(combo.lineEdit()->selectedText(), QString());
}

TEST(EditableComboBox, ItsListIsShownAsAnEditableBoxShowsIt)
{
    // The reference: a box Qt makes editable itself.
    QComboBox qtBox;
    qtBox.setEditable(true);
    EditableComboBox box;
    // Both boxes get the same forty items and are shown, so any difference can only come from how
    // each was made editable.
    for (QComboBox* b : {static_cast<QComboBox*>(&qtBox), static_cast<QComboBox*>(&box)}) {
        for (int i = 0; i < 40; ++i)
            b->addItem(QStringLiteral("Filtre %1").arg(i));
        b->show();
    }
    EXPECT_EQ(box.sizeHint(), qtBox.sizeHint());
    // One list is open at a time: each is looked at while it is.
    qtBox.showPopup();
    // The popup's size is read from the view's top-level window, the frame that holds the open
    // list.
    const QSize qtList = qtBox.view()->window()->size();
    const bool qtBar = qtBox.view()->verticalScrollBar()->isVisible();
    qtBox.hidePopup();
    box.showPopup();
    // The same scroll bar policy, the same bar visibility and the same popup size together make
    // the two lists look alike.
    EXPECT_EQ(box.view()->verticalScrollBarPolicy(), qtBox.view()->verticalScrollBarPolicy());
    EXPECT_EQ(box.view()->verticalScrollBar()->isVisible(), qtBar);
    EXPECT_EQ(box.view()->window()->size(), qtList);
    box.hidePopup();
}

// ---------------------------------------------------------------- small screens

namespace {

// The widgets that Tab reaches, in order, from the window's first one.
QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> chain;
    // The walk ends once it comes back round to the window, and the cap of 1000 ends it if it
    // never does. Only widgets that accept Tab are kept, so group boxes stay out of the list.
    for (QWidget* w = window->nextInFocusChain(); w != window && chain.size() < 1000; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w);
    return chain;
}

} // namespace

TEST(ScrollAllButLastRow, TheFieldsScrollTheLastRowStaysAndTabKeepsItsOrder)
{
    QDialog window;
    auto* grid = new QGridLayout(&window);
    auto* title = new QLineEdit;
    // Row 0 holds the title across both columns. Rows 1 and 2 hold two groups of four fields each,
    // 16 fields in all, and row 3, the last, holds the save controls.
    grid->addWidget(title, 0, 0, 1, 2);
    QList<QLineEdit*> fields;
    for (int row = 1; row <= 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* group = new QGroupBox(QStringLiteral("Groupe"));
            auto* inside = new QVBoxLayout(group);
            for (int i = 0; i < 4; ++i) {
                fields.append(new QLineEdit);
                inside->addWidget(fields.last());
            }
            grid->addWidget(group, row, column);
        }
    }
    auto* bottom = new QHBoxLayout;
    auto* saveAs = new QLineEdit;
    auto* save = new QPushButton(QStringLiteral("&Sauver"));
    bottom->addWidget(saveAs);
    bottom->addWidget(save);
    grid->addLayout(bottom, 3, 0, 1, 2);
    // A tab order of the template's own, not the order the fields were made in.
    QWidget::setTabOrder(title, fields[5]);
    QWidget::setTabOrder(fields[5], fields[0]);
    QWidget::setTabOrder(save, saveAs);
    // Taken before the grid is wrapped, as the reference the wrapped window must keep.
    const QList<QWidget*> before = tabChain(&window);

    QScrollArea* area = ScrollAllButLastRow(grid);

    ASSERT_TRUE(area);
    EXPECT_EQ(area->parentWidget(), &window);
    // Rows 0 to 2, from the title to the last field, end up inside the scrolled widget.
    EXPECT_TRUE(area->widget()->isAncestorOf(title));
    for (QLineEdit* field : fields)
        EXPECT_TRUE(area->widget()->isAncestorOf(field));
    // The last row, with saveAs and save, stays outside the scroll area.
    EXPECT_FALSE(area->isAncestorOf(saveAs));
    EXPECT_FALSE(area->isAncestorOf(save));
    EXPECT_EQ(tabChain(&window), before);

    // Too low for the fields: they scroll, the last row is seen whole.
    window.show();
    // The height of minimumSizeHint is the lowest the layout allows, and here it is low enough
    // that the fields cannot all show.
    window.resize(window.sizeHint().width(), window.minimumSizeHint().height());
    // Lets the resize and the layout take effect before any sizes are read.
    QCoreApplication::processEvents();
    EXPECT_LT(area->viewport()->height(), area->widget()->height());
    // The save button's rectangle, mapped into window coordinates, must lie entirely inside the
    // window.
    EXPECT_TRUE(window.rect().contains(QRect(save->mapTo(&window, QPoint(0, 0)), save->size())));
    // A field that takes the focus is scrolled into view whole.
    QLineEdit* last = fields.last();
    // The last field sits at the bottom of the scrolled content, so focusing it forces a scroll
    // down.
    last->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(last->mapTo(area->viewport(), QPoint(0, 0)), last->size())));
    // Focusing the title afterwards needs a scroll back to the top.
    title->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(title->mapTo(area->viewport(), QPoint(0, 0)), title->size())));
}

TEST(FitWindowToScreen, AWindowTallerThanTheScreenFitsItAndASmallOneKeepsItsSize)
{
    QDialog tall;
    auto* grid = new QGridLayout(&tall);
    auto* fields = new QVBoxLayout;
    // Eighty line edits make the size hint taller than the screen's free area, which the ASSERT_GT
    // below confirms before anything else is checked.
    for (int i = 0; i < 80; ++i)
        fields->addWidget(new QLineEdit);
    grid->addLayout(fields, 0, 0);
    grid->addWidget(new QPushButton(QStringLiteral("&Fermer")), 1, 0);
    // Wrapping the fields in a scroll area lets the window be lower than its fields need.
    ScrollAllButLastRow(grid);
    const QRect free = tall.screen()->availableGeometry();
    // On a screen tall enough to hold the window, the test stops here instead of passing without
    // anything being fitted.
    ASSERT_GT(tall.sizeHint().height(), free.height());
    FitWindowToScreen(&tall);
    tall.show();
    // frameGeometry includes the window's frame, so the title bar must fit on the screen too.
    EXPECT_TRUE(free.contains(tall.frameGeometry()));

    QDialog small;
    auto* layout = new QVBoxLayout(&small);
    layout->addWidget(new QLineEdit);
    FitWindowToScreen(&small);
    // A window that already fits keeps the size its layout asks for.
    EXPECT_EQ(small.size(), small.sizeHint());
}

// ---------------------------------------------------------------- file choosers

namespace {

// A folder of captures and logs, as an observer's folder holds them.
struct TypicalFolder {
    TypicalFolder()
    {
        // The Captures folder plus the four files make the kEntries count of five.
        QDir(dir.path()).mkdir(QStringLiteral("Captures"));
        // Names with spaces and accents, and sizes from 96 bytes to 734,003,200, give the name and
        // size columns both short and long values.
        const std::pair<const char16_t*, qint64> files[] = {
            {u"jupiter-2003-12-06-22h05.avi", 734'003'200},
            {u"observation du 6 décembre.txt", 1'024},
            {u"telescope.txt", 96},
            {u"saturne-empilée.png", 2'400'000},
        };
        for (const auto& [name, size] : files) {
            QFile file(dir.filePath(QString::fromUtf16(name)));
            file.open(QIODevice::WriteOnly);
            file.resize(size); // sparse: no room taken on the disk
        }
    }
    QTemporaryDir dir;
    // The row count the chooser's model must reach before its columns are checked.
    static constexpr int kEntries = 5;
};

} // namespace

// At its first size the chooser shows every column of a typical folder side by
// side and whole (heading and cells), and fits the screen.
TEST(SizeFileChooser, TheColumnsOfATypicalFolderAreReadableAtFirstSight)
{
    TypicalFolder folder;
    // Faults are collected as text instead of being raised with EXPECTs inside the callback. They
    // are compared with an empty list at the end, so every fault is printed together.
    std::vector<std::string> faults;
    bool checked = false;
    ModalWatch<QFileDialog> watch([&](QFileDialog& chooser) {
        // Taken before the folder is read, so any growth afterwards shows the first size was not
        // enough.
        const QSize firstSize = chooser.size();
        // The detailed list is found by its object name, "treeView".
        auto* view = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view) {
            faults.push_back("no detailed view");
            return;
        }
        // The folder is read in the background, so the check waits until the view's root holds all
        // five entries.
        if (!QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == TypicalFolder::kEntries; })) {
            faults.push_back("the folder was not read");
            return;
        }
        QTest::qWait(50); // what the chooser does once the folder is read
        // Set only after both waits succeed, so the final EXPECT_TRUE(checked) catches a callback
        // that gave up or never ran.
        checked = true;
        if (chooser.size() != firstSize)
            faults.push_back("the first size was not enough");
        if (!chooser.screen()->availableGeometry().contains(chooser.frameGeometry()))
            faults.push_back("larger than the screen");
        QHeaderView* header = view->header();
        for (int column = 0; column < header->count(); ++column) {
            const std::string name = header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
            if (header->isSectionHidden(column)) {
                faults.push_back(name + " hidden");
                continue;
            }
            const int width = header->sectionSize(column);
            // A column counts as beyond the edge if it starts left of the viewport or ends past
            // its width.
            if (header->sectionViewportPosition(column) < 0 ||
                header->sectionViewportPosition(column) + width > view->viewport()->width())
                faults.push_back(name + " beyond the view's edge");
            if (width < header->sectionSizeHint(column))
                faults.push_back(name + ": heading cut");
            // The cast reaches QAbstractItemView's public sizeHintForColumn, which QTreeView
            // redeclares as protected; the call still dispatches to the tree view's own version.
            if (width < static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
                faults.push_back(name + ": cells cut");
        }
    });
    FileChooserRequest request;
    request.openFile = true;
    // A file name inside the folder makes the chooser open on that folder.
    request.initialName = folder.dir.filePath(QStringLiteral("telescope.txt"));
    QString path;
    QtWindowsPrompter().chooseFile(nullptr, request, path);
    EXPECT_TRUE(watch.opened());
    EXPECT_TRUE(checked);
    // Comparing with an empty vector prints every collected fault on failure.
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST(PictureButton, EachStateShowsItsPictureOnceReadAndTheNormalOneWhereThereIsNone)
{
    // Each picture is 8 by 8 pixels of one colour, so any single pixel tells which picture is
    // shown.
    const auto filled = [](Qt::GlobalColor color) {
        QPixmap picture(8, 8);
        picture.fill(color);
        return picture;
    };
    PictureButton button;
    // The button has the pictures' size, so its centre pixel (4, 4) lies inside the drawn picture.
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
    // Down is cleared first, so the pressed picture cannot mask the disabled one.
    button.setEnabled(false);
    EXPECT_EQ(drawn(), QColor(Qt::blue));
}
