// Control objects: thin handles on the widgets of a dialog, attached by id.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <vector>

class CDialog;
class QComboBox;

constexpr int CB_ERR = -1;

// A handle on one window (a dialog or one of its controls).
class PLATFORM_API CWnd {
public:
    CWnd() = default;
    explicit CWnd(QWidget* widget) : m_widget(widget) {}
    virtual ~CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Attaches the object to a widget; a second attachment changes nothing.
    void Attach(QWidget* widget);
    bool IsAttached() const { return !m_widget.isNull(); }
    QWidget* widget() const { return m_widget.data(); }

    // The text of the window: an edit's text (line breaks as CR LF), a combo
    // box's edit field, a button's or a label's caption, a dialog's title.
    CString GetWindowText() const;
    void SetWindowText(const CString& text);

    BOOL EnableWindow(BOOL enable = TRUE);

protected:
    QPointer<QWidget> m_widget;
};

// The resource id a template gives a control (property "resourceId"), 0 if none.
PLATFORM_API int ControlId(const QWidget* widget);

class PLATFORM_API CEdit : public CWnd {};

class PLATFORM_API CStatic : public CWnd {};

class PLATFORM_API CButton : public CWnd {};

// A drop-down combo box with an editable field. When its template marks it
// "sorted", added entries are kept in alphabetical order without regard to case.
class PLATFORM_API CComboBox : public CWnd {
public:
    // Removes every entry and clears the edit field.
    void ResetContent();
    // Adds an entry (in sorted place for a sorted combo); returns its index.
    int AddString(const CString& text);
    // Adds entries as many AddString calls would, in one step: an empty sorted
    // combo sorts them once and takes them in one batch.
    void AddStrings(const std::vector<CString>& texts);
    // Selects the first entry after startAfter (-1: from the top) whose text begins
    // with prefix, without regard to case, and shows it in the edit field. Returns
    // its index, or CB_ERR (the selection then stays as it was).
    int SelectString(int startAfter, const CString& prefix);

    // The rules above, usable on any combo box.
    static int findPrefix(const QComboBox* combo, int startAfter, const QString& prefix);
    static bool isSorted(const QComboBox* combo);

private:
    QComboBox* combo() const;
};

class PLATFORM_API CDateTimeCtrl : public CWnd {
public:
    BOOL SetTime(const COleDateTime& time);
    COleDateTime GetTime() const;
};

// A picture button: AutoLoad attaches it to control id and loads its four
// pictures named after its caption: caption + "U" (normal) at once, "D"
// (pressed), "F" (focused) and "X" (disabled) when the button first shows them.
class PLATFORM_API CBitmapButton : public CButton {
public:
    BOOL AutoLoad(int id, CDialog* parent);
};

// Where the program keeps its pictures (a resource folder such as ":/pictures/");
// the program says so at start-up.
PLATFORM_API void SetPictureFolder(const QString& folder);
// The picture of that file in that format ("bmp", "png"...), null when it
// cannot be read as such.
PLATFORM_API QPixmap ReadPicture(const QString& path, const char* format);
// A bitmap of the program's pictures, by name ("<folder><name>.bmp", or .png).
PLATFORM_API QPixmap LoadBitmapResource(const CString& name);
