// Qt widgets that give the dialog templates the behaviour their controls need.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QValidator>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLineEdit;
class QToolButton;

// True when text may enter a field: every character has a Windows-1252 byte,
// and none is a NUL.
PLATFORM_API bool canBeTyped(const QString& text);

// A multi-line edit as the dialogs use it: it does not take the Enter key (Enter
// reaches the dialog and presses its default button), Ctrl+Enter inserts a line
// break, and its text crosses the widget boundary with CR LF line breaks.
class PLATFORM_API MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineEdit(QWidget* parent = nullptr);

    // Each CR CR LF, CR LF, lone LF or lone CR is shown as one line break.
    void setWindowsText(const CString& text);
    // The shown text, each line break as CR LF.
    CString windowsText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
};

// A drop-down box whose text is typed freely, as Windows' are: it completes
// nothing. It is editable from the start, with a line edit that never had
// Qt's own completer, which costs more to make than the rest of the box.
class PLATFORM_API EditableComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit EditableComboBox(QWidget* parent = nullptr);
};

// Up-down arrows with no buddy: a press reports a proposed step of -1 for the up
// arrow and +1 for the down arrow; a held arrow repeats and, the longer it is
// held, reports larger steps.
class PLATFORM_API SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

    // The step a held arrow reports after it has been held for heldMs.
    static int acceleratedStep(qint64 heldMs);

signals:
    void deltaPos(int delta);

private:
    void press(int direction);
    void release();
    void repeat();

    QToolButton* m_up;
    QToolButton* m_down;
    QTimer m_repeat;
    QElapsedTimer m_held;
    int m_direction = 0;
};

// A push button drawn with four pictures: normal, pressed, focused, disabled.
class PLATFORM_API PictureButton : public QPushButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    enum Picture { Up, Down, Focused, Disabled };
    // Reads the button's picture of a state: a null picture where it has none.
    using PictureReader = std::function<QPixmap(Picture)>;
    void setPictures(const QPixmap& up, const QPixmap& down, const QPixmap& focused, const QPixmap& disabled);
    // The normal picture now; each other one read the first time the button
    // shows it (most are never shown in a session, and a form starts sooner).
    void setPictures(const QPixmap& up, PictureReader readOthers);
    bool hasPictures() const { return !m_pictures[Up].isNull(); }
    // The picture that the button's current state shows.
    Picture currentPicture() const;
    // The picture drawn in a state: the normal one where there is none for it.
    const QPixmap& shownPicture(Picture state);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pictures[4];
    PictureReader m_readOthers; // for the pictures not read yet
    bool m_read[4] = {true, true, true, true};
};

// Keeps a single-line field to what a Windows-1252 text can hold and, when a
// limit is set, stops typing at that many characters (a longer text placed by the
// program stays as it is and can still be shortened).
class PLATFORM_API TextInputValidator : public QValidator {
    Q_OBJECT
public:
    explicit TextInputValidator(QLineEdit* edit);
    void setMaxChars(int maxChars) { m_maxChars = maxChars; }
    // The program is about to place a text of this length: it stands, whatever
    // the limit.
    void acceptProgramText(qsizetype length) { m_acceptedLength = length; }
    int maxChars() const { return m_maxChars; }
    State validate(QString& input, int& pos) const override;

private:
    int m_maxChars = -1;
    qsizetype m_acceptedLength; // the length of the text before the change validated
};

// Prepares the controls of a dialog made from a template: Windows-1252 input only
// in every text field, digits only where a field asks for it (property
// "digitsOnly"), combo boxes that neither complete nor insert by themselves.
PLATFORM_API void PrepareTemplateControls(QWidget* root);

// The validator of a single-line field prepared above (nullptr if none).
PLATFORM_API TextInputValidator* textValidatorOf(QLineEdit* edit);

// Puts text into an editable combo box's field and shows it from its first
// character: a text longer than the field is cut at its end, not at its start.
PLATFORM_API void SetComboEditText(QComboBox* combo, const QString& text);

// A scroll area that asks for the size that shows all it holds without scrolling
// (each field at its least size) but makes do with little: where the screen has
// room, its window opens as it would without the area, with no scroll bars. A
// control inside it that takes the focus is scrolled into view whole (a field,
// not only its text cursor).
class PLATFORM_API FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScrollArea(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Scrolls as little as needed for the widget to be seen whole, as far as
    // the area holds it (else its top left corner first).
    void showWhole(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Moves every row of a window's grid layout but its last into a scroll area that
// takes their place, so that on a screen too small for the whole window the
// fields scroll while the last row (the window's buttons) stays in view. The
// tab order stays as it was. Returns the scroll area.
PLATFORM_API QScrollArea* ScrollAllButLastRow(QGridLayout* layout);

// Gives a window the size it asks for, within the free area of its screen less
// room for the window's frame; where the height is cut, a scroll bar's width is
// added so that nothing is cut across.
PLATFORM_API void FitWindowToScreen(QWidget* window);
