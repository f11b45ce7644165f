#include "platform/widgets/Widgets.h"

#include "platform/core/LineBreaks.h"
#include "platform/core/Windows1252.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

// ---------------------------------------------------------------- MultiLineEdit

bool canBeTyped(const QString& text)
{
    // A NUL would end the text on its way to a file.
    return cp1252::canEncode(text) && !text.contains(QChar(0));
}

MultiLineEdit::MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

void MultiLineEdit::setWindowsText(const CString& text) { setPlainText(LineBreaksForTextArea(text).toQString()); }

CString MultiLineEdit::windowsText() const
{
    // The raw text keeps every character as typed (the usual plain-text reading
    // would turn a non-breaking space into a blank); only its paragraph and line
    // separators become line breaks.
    QString shown = document()->toRawText();
    shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return LineBreaksFromTextArea(CString::FromQString(shown));
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ControlModifier) {
            textCursor().insertText(QStringLiteral("\n"));
            event->accept();
        } else {
            event->ignore(); // the dialog presses its default button
        }
        return;
    }
    if (!event->text().isEmpty() && !canBeTyped(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool MultiLineEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() && canBeTyped(source->text());
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source)
{
    if (!canInsertFromMimeData(source)) {
        QApplication::beep();
        return;
    }
    textCursor().insertText(source->text());
}

// ---------------------------------------------------------------- SpinButton

namespace {
constexpr int kFirstRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 80;
} // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        arrow->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(arrow);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(QStringLiteral("Plus"));
    m_down->setAccessibleName(QStringLiteral("Moins"));
    connect(m_up, &QToolButton::pressed, this, [this] { press(-1); });
    connect(m_down, &QToolButton::pressed, this, [this] { press(+1); });
    connect(m_up, &QToolButton::released, this, &SpinButton::release);
    connect(m_down, &QToolButton::released, this, &SpinButton::release);
    connect(&m_repeat, &QTimer::timeout, this, &SpinButton::repeat);
    setFixedSize(16, 24);
}

int SpinButton::acceleratedStep(qint64 heldMs)
{
    if (heldMs >= 5000)
        return 20;
    if (heldMs >= 2000)
        return 5;
    return 1;
}

void SpinButton::press(int direction)
{
    m_direction = direction;
    m_held.start();
    emit deltaPos(direction);
    m_repeat.start(kFirstRepeatDelayMs);
}

void SpinButton::repeat()
{
    m_repeat.setInterval(kRepeatIntervalMs);
    if (m_direction != 0)
        emit deltaPos(m_direction * acceleratedStep(m_held.elapsed()));
}

void SpinButton::release()
{
    m_repeat.stop();
    m_direction = 0;
}

// ---------------------------------------------------------------- PictureButton

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {}

void PictureButton::setPictures(const QPixmap& up, const QPixmap& down, const QPixmap& focused, const QPixmap& disabled)
{
    m_pictures[Up] = up;
    m_pictures[Down] = down;
    m_pictures[Focused] = focused;
    m_pictures[Disabled] = disabled;
    m_readOthers = nullptr;
    std::fill(std::begin(m_read), std::end(m_read), true);
    updateGeometry();
    update();
}

void PictureButton::setPictures(const QPixmap& up, PictureReader readOthers)
{
    setPictures(up, QPixmap(), QPixmap(), QPixmap());
    m_readOthers = std::move(readOthers);
    m_read[Down] = m_read[Focused] = m_read[Disabled] = !m_readOthers;
}

const QPixmap& PictureButton::shownPicture(Picture state)
{
    if (!m_read[state]) {
        m_read[state] = true;
        m_pictures[state] = m_readOthers(state);
    }
    return m_pictures[state].isNull() ? m_pictures[Up] : m_pictures[state];
}

PictureButton::Picture PictureButton::currentPicture() const
{
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Down;
    if (hasFocus())
        return Focused;
    return Up;
}

QSize PictureButton::sizeHint() const { return hasPictures() ? m_pictures[Up].size() : QPushButton::sizeHint(); }

void PictureButton::paintEvent(QPaintEvent* event)
{
    if (!hasPictures()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPixmap& picture = shownPicture(currentPicture());
    const QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    painter.drawPixmap(at, picture);
}

// ---------------------------------------------------------------- input filters

TextInputValidator::TextInputValidator(QLineEdit* edit) : QValidator(edit), m_acceptedLength(edit->text().size())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_acceptedLength = text.size(); });
}

QValidator::State TextInputValidator::validate(QString& input, int&) const
{
    if (!canBeTyped(input))
        return Invalid;
    if (m_maxChars >= 0 && input.size() > m_maxChars && input.size() > m_acceptedLength)
        return Invalid;
    return Acceptable;
}

namespace {

// Lets only digits be typed, as a number field does; other keys pass.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            for (QChar c : text) {
                if (c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
                    QApplication::beep();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TextInputValidator* textValidatorOf(QLineEdit* edit)
{
    return edit ? qobject_cast<TextInputValidator*>(const_cast<QValidator*>(edit->validator())) : nullptr;
}

namespace {

// A field's text is shown from its first character: the line edit scrolls to
// keep its cursor in view, and a text set whole leaves the cursor at its end.
void showFromStart(QComboBox* combo)
{
    if (QLineEdit* edit = combo->lineEdit())
        edit->setCursorPosition(0);
}

} // namespace

void SetComboEditText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
    showFromStart(combo);
}

void PrepareTemplateControls(QWidget* root)
{
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        if (!combo->isEditable())
            continue;
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setDuplicatesEnabled(true);
        // A plain QComboBox the template makes editable got Qt's completer, which
        // goes here; an EditableComboBox never had one.
        combo->lineEdit()->setCompleter(nullptr);
        // An entry chosen from the list (by the mouse, the arrow keys or the
        // wheel) is shown from its start too.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { showFromStart(combo); });
        QObject::connect(combo, &QComboBox::activated, combo, [combo] { showFromStart(combo); });
    }
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            continue;
        if (!edit->validator())
            edit->setValidator(new TextInputValidator(edit));
        if (edit->property("digitsOnly").toBool())
            edit->installEventFilter(new DigitsOnlyFilter(edit));
    }
}

// ---------------------------------------------------------------- EditableComboBox

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent)
{
    // A box makes a completer for a line edit given without one: this one has
    // one while it is given, and none afterwards. The one all boxes pass is
    // the application's.
    static QPointer<QCompleter> passing;
    if (!passing)
        passing = new QCompleter(qApp);
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(passing);
    setLineEdit(edit);
    edit->setCompleter(nullptr);
    // As making a box editable does: its size is taken now, before any item.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
}

// ---------------------------------------------------------------- windows on small screens

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The fields take the focus, not the area around them.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !widget() || !widget()->isAncestorOf(now))
            return;
        // The part of a control that holds the focus (a combo box's field)
        // shows with its control.
        QWidget* control = now;
        while (control->parentWidget() != widget() && control->parentWidget()->focusPolicy() != Qt::NoFocus)
            control = control->parentWidget();
        showWhole(control);
    });
}

void FittingScrollArea::showWhole(QWidget* w)
{
    if (!widget() || !widget()->isAncestorOf(w))
        return;
    const QRect place(w->mapTo(widget(), QPoint(0, 0)), w->size());
    const QRect seen(-widget()->pos(), viewport()->size());
    // The first place the range first..last is seen whole from, or its start.
    auto scroll = [](QScrollBar* bar, int first, int last, int seenFirst, int seenLast) {
        int shift = 0;
        if (last > seenLast)
            shift = last - seenLast;
        if (first < seenFirst + shift)
            shift = first - seenFirst;
        bar->setValue(bar->value() + shift);
    };
    scroll(verticalScrollBar(), place.top(), place.bottom(), seen.top(), seen.bottom());
    scroll(horizontalScrollBar(), place.left(), place.right(), seen.left(), seen.right());
}

QSize FittingScrollArea::sizeHint() const
{
    QWidget* shown = widget();
    if (!shown)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return shown->minimumSizeHint().expandedTo(shown->minimumSize()) + QSize(frame, frame);
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // What is shown asks for another size: so does the area, to its window.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QScrollArea* ScrollAllButLastRow(QGridLayout* layout)
{
    QWidget* window = layout->parentWidget();
    struct Place {
        int row, column, rowSpan, columnSpan;
    };
    auto placeOf = [layout](int index) {
        Place p{};
        layout->getItemPosition(index, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        return p;
    };
    int lastRow = 0;
    for (int i = 0; i < layout->count(); ++i)
        lastRow = std::max(lastRow, placeOf(i).row + placeOf(i).rowSpan - 1);

    auto* area = new FittingScrollArea(window);
    area->setObjectName(QStringLiteral("fieldsScrollArea"));
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("fieldsPanel"));
    // Inside the window before any field moves in: a field that stays in its
    // window keeps its place in the tab order.
    area->setWidget(fields);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(layout->horizontalSpacing());
    grid->setVerticalSpacing(layout->verticalSpacing());
    for (int column = 0; column < layout->columnCount(); ++column) {
        grid->setColumnStretch(column, layout->columnStretch(column));
        grid->setColumnMinimumWidth(column, layout->columnMinimumWidth(column));
    }
    for (int row = 0; row < lastRow; ++row) {
        grid->setRowStretch(row, layout->rowStretch(row));
        grid->setRowMinimumHeight(row, layout->rowMinimumHeight(row));
        layout->setRowStretch(row, 0);
        layout->setRowMinimumHeight(row, 0);
    }
    for (int i = layout->count() - 1; i >= 0; --i) {
        const Place p = placeOf(i);
        if (p.row + p.rowSpan - 1 >= lastRow)
            continue;
        QLayoutItem* item = layout->takeAt(i);
        if (QWidget* w = item->widget()) {
            grid->addWidget(w, p.row, p.column, p.rowSpan, p.columnSpan, item->alignment());
            delete item;
        } else if (QLayout* inner = item->layout()) {
            inner->setParent(nullptr);
            grid->addLayout(inner, p.row, p.column, p.rowSpan, p.columnSpan, item->alignment());
        } else {
            grid->addItem(item, p.row, p.column, p.rowSpan, p.columnSpan, item->alignment());
        }
    }
    layout->addWidget(area, 0, 0, 1, std::max(1, layout->columnCount()));
    layout->setRowStretch(0, 1);

    return area;
}

void FitWindowToScreen(QWidget* window)
{
    QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint());
    QScreen* screen = window->screen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    // Before the window is shown its frame is not known: room is left for a
    // title bar and borders.
    QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
    const int title =
        std::max(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 2 * window->fontMetrics().height());
    const QSize room = screen->availableGeometry().size() - QSize(2 * border, title + 2 * border);
    if (wanted.height() > room.height())
        wanted.rwidth() += style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSizeHint()));
}
