// A static text that looks and acts like a hyperlink: underlined, blue until it
// has been opened and purple afterwards, a pointing hand while the mouse is over
// it; a click asks the desktop to open its target.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DataExchange.h"

#include <QColor>
#include <QCursor>
#include <QFont>

#include <memory>

class QLabel;
class QObject;

class CStaticLink : public CStatic {
public:
    CStaticLink();
    ~CStaticLink() override;

    COLORREF m_linkColor = RGB(0, 0, 255);      // not opened yet
    COLORREF m_visitedColor = RGB(128, 0, 128); // opened
    BOOL m_isVisited = FALSE;                   // the desktop accepted to open the target
    CString m_target;                           // what a click opens; the text when empty

    // Makes the attached label a link (DDX_Control does it once).
    void SubclassLabel();
    // What a click does: opens the target, or beeps when the desktop refuses it.
    void OnLinkClicked();
    // The colour the text is drawn in now.
    COLORREF CurrentColor() const { return m_isVisited ? m_visitedColor : m_linkColor; }

private:
    class EventFilter;
    QLabel* label() const;
    void applyLook();

    QFont m_underlineFont; // underlined copy of the label's font
    bool m_hasUnderlineFont = false;
    std::unique_ptr<EventFilter> m_filter;
};

// Attaches a link to its static control and makes it act as one.
void DDX_Control(CDataExchange* pDX, int id, CStaticLink& control);

// The pointing hand shown over links (cursor 1040, hot spot at the fingertip).
QCursor LoadHandCursor();
QColor ToQColor(COLORREF color);
