#include "platform/widgets/Widgets.h"

#include "platform/core/LineBreaks.h"
#include "platform/core/Windows1252.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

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
    updateGeometry();
    update();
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
    const QPixmap& picture = m_pictures[currentPicture()].isNull() ? m_pictures[Up] : m_pictures[currentPicture()];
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

void PrepareTemplateControls(QWidget* root)
{
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        if (!combo->isEditable())
            continue;
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setDuplicatesEnabled(true);
        if (combo->lineEdit())
            combo->lineEdit()->setCompleter(nullptr);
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
