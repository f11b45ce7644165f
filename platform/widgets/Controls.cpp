/*
 * Gives Qt widgets window-style accessors. CWnd holds a guarded widget pointer and dispatches text
 * reads and writes on the widget's concrete type. CComboBox keeps a box marked "sorted" in French
 * case-insensitive collation order and preserves the edit field when items are inserted.
 * CDateTimeCtrl shows a missing date as a blank picker at its minimum, and GetTime reads that
 * state back. Bitmap buttons load pictures named after their caption from a folder set once by
 * SetPictureFolder.
 */
#include "platform/widgets/Controls.h"

#include "platform/widgets/Dialog.h"
#include "platform/widgets/Widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- CWnd

void CWnd::Attach(QWidget* widget)
{
    // A second Attach is ignored while the first widget lives; once that widget is destroyed the
    // guarded pointer is null and a new one can be attached.
    if (m_widget.isNull())
        m_widget = widget;
}

CString CWnd::GetWindowText() const
{
    QWidget* w = m_widget.data();
    if (!w)
        return CString();
    // The casts are tried in this order and the first match wins; a widget matching none falls
    // back to its window title.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return CString::FromQString(edit->text());
    if (auto* multi = qobject_cast<MultiLineEdit*>(w))
        return multi->windowsText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return CString::FromQString(combo->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return CString::FromQString(button->text());
    if (auto* label = qobject_cast<QLabel*>(w))
        return CString::FromQString(label->text());
    if (auto* picker = qobject_cast<QDateTimeEdit*>(w))
        return CString::FromQString(picker->text());
    return CString::FromQString(w->windowTitle());
}

void CWnd::SetWindowText(const CString& text)
{
    QWidget* w = m_widget.data();
    if (!w)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        const QString shown = text.toQString();
        // The validator is told the length of program-set text before setText runs, so that text
        // passes through it.
        if (TextInputValidator* validator = textValidatorOf(edit))
            validator->acceptProgramText(shown.size());
        edit->setText(shown);
    } else if (auto* multi = qobject_cast<MultiLineEdit*>(w))
        multi->setWindowsText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        SetComboEditText(combo, text.toQString());
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text.toQString());
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text.toQString());
    else
        w->setWindowTitle(text.toQString());
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    const bool wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable != FALSE);
    // Returns the previous state, not the new one: disabling an enabled widget returns FALSE,
    // enabling a disabled one returns TRUE.
    return wasDisabled ? TRUE : FALSE;
}

// A null widget, or one without a "resourceId" property, gives 0.
int ControlId(const QWidget* widget) { return widget ? widget->property("resourceId").toInt() : 0; }

// ---------------------------------------------------------------- CEdit, CButton

// ---------------------------------------------------------------- CComboBox

QComboBox* CComboBox::combo() const { return qobject_cast<QComboBox*>(widget()); }

bool CComboBox::isSorted(const QComboBox* combo) { return combo && combo->property("sorted").toBool(); }

int CComboBox::findPrefix(const QComboBox* combo, int startAfter, const QString& prefix)
{
    if (!combo)
        return CB_ERR;
    // The search starts just after startAfter, so -1 searches from the first item; an empty prefix
    // matches the first item searched.
    for (int i = startAfter + 1; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return CB_ERR;
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = combo()) {
        c->clear();
        SetComboEditText(c, QString());
    }
}

namespace {

// The order of a sorted combo box: alphabetical in French, without regard to
// case. Made once: building a collator costs more than many comparisons.
const QCollator& listCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Inserts items at a place, selecting nothing new and leaving the edit field
// as it was.
void insertKeepingTheEditField(QComboBox* c, int at, const QStringList& items)
{
    const QString shown = c->currentText();
    // When no item was current, insertItems may make one current and change the edit text; both
    // are undone below.
    const bool noneSelected = c->currentIndex() < 0;
    c->insertItems(at, items);
    if (noneSelected) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            SetComboEditText(c, shown);
    }
}

} // namespace

int CComboBox::AddString(const CString& text)
{
    QComboBox* c = combo();
    if (!c)
        return CB_ERR;
    const QString item = text.toQString();
    int at = c->count();
    if (isSorted(c)) {
        // A new entry goes after the entries that compare equal to it: the first
        // entry that sorts after it, found by halving.
        const QCollator& collator = listCollator();
        // Upper-bound search: with items a, b, b, c and new item b, middle 2 (b) compares <= so
        // low becomes 3, then middle 3 (c) is greater so high becomes 3, and the item goes in at
        // 3.
        int low = 0;
        int high = c->count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (collator.compare(c->itemText(middle), item) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        at = low;
    }
    insertKeepingTheEditField(c, at, {item});
    return at;
}

void CComboBox::AddStrings(const std::vector<CString>& texts)
{
    QComboBox* c = combo();
    if (!c || texts.empty())
        return;
    // A sorted box that already has entries takes each new one at its collated place through
    // AddString; an empty one is sorted once and filled in a single insert.
    if (isSorted(c) && c->count() > 0) {
        for (const CString& text : texts)
            AddString(text);
        return;
    }
    QStringList items;
    items.reserve(qsizetype(texts.size()));
    for (const CString& text : texts)
        items.append(text.toQString());
    if (isSorted(c)) {
        // Sorted once; equal entries keep the order they came in, as one
        // AddString after the other would leave them.
        const QCollator& collator = listCollator();
        std::stable_sort(items.begin(), items.end(),
                         [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }
    insertKeepingTheEditField(c, c->count(), items);
}

int CComboBox::SelectString(int startAfter, const CString& prefix)
{
    QComboBox* c = combo();
    // findPrefix returns CB_ERR for a null box, so c is only dereferenced once an item was found.
    const int index = findPrefix(c, startAfter, prefix.toQString());
    if (index != CB_ERR) {
        c->setCurrentIndex(index);
        if (c->isEditable())
            SetComboEditText(c, c->itemText(index));
    }
    return index;
}

// ---------------------------------------------------------------- CDateTimeCtrl

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time)
{
    auto* picker = qobject_cast<QDateTimeEdit*>(widget());
    if (!picker)
        return FALSE;
    // A valid time clears the blank text first; otherwise a real date equal to the minimum would
    // read back as no date.
    if (time.GetStatus() == COleDateTime::valid) {
        picker->setSpecialValueText(QString());
        picker->setDateTime(time.toQDateTime());
    } else {
        // No date: the picker rests at its minimum, shown blank.
        picker->setSpecialValueText(QStringLiteral(" "));
        picker->setDateTime(picker->minimumDateTime());
    }
    return TRUE;
}

COleDateTime CDateTimeCtrl::GetTime() const
{
    auto* picker = qobject_cast<QDateTimeEdit*>(widget());
    COleDateTime value;
    // A missing picker, or the blank state (special text set and the value at the minimum), reads
    // as an invalid date.
    if (!picker || (!picker->specialValueText().isEmpty() && picker->dateTime() == picker->minimumDateTime()))
        value.SetStatus(COleDateTime::invalid);
    else
        value = COleDateTime(picker->dateTime());
    return value;
}

// ---------------------------------------------------------------- CBitmapButton

namespace {
// Joined to the picture name without a separator, so it must end with one; it is empty until
// SetPictureFolder is called.
QString g_pictureFolder;
}

void SetPictureFolder(const QString& folder) { g_pictureFolder = folder; }

QPixmap ReadPicture(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    // The name says the format: no image plugin is loaded to guess it (each
    // guess would load every plugin of the system, a jpeg library among them).
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

QPixmap LoadBitmapResource(const CString& name)
{
    // The bmp file is tried before the png one; the first picture that loads is returned, and a
    // null pixmap when neither does.
    for (const char* format : {"bmp", "png"}) {
        const QPixmap picture =
            ReadPicture(g_pictureFolder + name.toQString() + QLatin1Char('.') + QLatin1String(format), format);
        if (!picture.isNull())
            return picture;
    }
    return QPixmap();
}

BOOL CBitmapButton::AutoLoad(int id, CDialog* parent)
{
    auto* button = parent ? qobject_cast<PictureButton*>(parent->GetDlgItem(id)) : nullptr;
    if (!button)
        return FALSE;
    Attach(button);
    const CString caption = CString::FromQString(button->text());
    // Pictures are named by the caption plus a state letter: U for up, D down, F focused, X
    // otherwise. Without an up picture the call fails, though the button is already attached.
    const QPixmap up = LoadBitmapResource(caption + "U");
    if (up.isNull())
        return FALSE;
    // The other states' pictures are read when the button first shows them.
    button->setPictures(up, [caption](PictureButton::Picture state) {
        const char* suffix = state == PictureButton::Down ? "D" : state == PictureButton::Focused ? "F" : "X";
        return LoadBitmapResource(caption + suffix);
    });
    return TRUE;
}
