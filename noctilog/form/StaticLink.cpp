/*
 * Makes an attached QLabel act as a clickable link. DDX_Control calls SubclassLabel once the
 * control becomes attached. SubclassLabel installs an EventFilter on the label, makes its text
 * plain and non-interactive, gives it the hand cursor and applies the underlined look in the
 * current colour. The filter turns a left press followed by a left release inside the label into
 * OnLinkClicked. OnLinkClicked opens the target and, when the desktop accepts, marks the link
 * visited and reapplies the look so its colour switches.
 */
#include "noctilog/form/StaticLink.h"

#include "noctilog/form/Resources.h"

#include "platform/core/Prompter.h"
#include "platform/widgets/Shell.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

class CStaticLink::EventFilter : public QObject {
public:
    // m_link is not owned; the CStaticLink owns this filter through m_filter and removes it from
    // the label in its destructor.
    explicit EventFilter(CStaticLink* link) : m_link(link) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            // The look is there from the first paint on, whatever changed the
            // label's font or palette since.
            if (!m_link->m_hasUnderlineFont)
                m_link->applyLook();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Consuming the press keeps it from the label; m_pressed pairs it with the release
                // that follows.
                m_pressed = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_pressed) {
                m_pressed = false;
                auto* widget = static_cast<QWidget*>(watched);
                // A release outside the label's rect cancels the click but is still consumed.
                if (widget->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                    m_link->OnLinkClicked();
                return true;
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CStaticLink* m_link;
    bool m_pressed = false;
};

// Each byte channel of the COLORREF becomes the matching QColor channel; alpha stays opaque.
QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

QCursor LoadHandCursor()
{
    InitNoctilogResources();
    const QPixmap hand(QStringLiteral(":/res/hand.png"));
    // Falls back to Qt's pointing hand when the resource image does not load; otherwise the hot
    // spot is pixel (12, 1) of the image.
    return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 12, 1);
}

CStaticLink::CStaticLink() = default;

CStaticLink::~CStaticLink()
{
    // The label may outlive this object, so the filter is detached before m_filter deletes it.
    if (QLabel* l = label())
        l->removeEventFilter(m_filter.get());
}

QLabel* CStaticLink::label() const { return qobject_cast<QLabel*>(widget()); }

void CStaticLink::SubclassLabel()
{
    QLabel* l = label();
    // Without a label nothing happens, and a second call is ignored, so the label never gets two
    // filters.
    if (!l || m_filter)
        return;
    m_filter = std::make_unique<EventFilter>(this);
    l->installEventFilter(m_filter.get());
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setOpenExternalLinks(false);
    l->setTextFormat(Qt::PlainText);
    l->setCursor(LoadHandCursor());
    applyLook();
}

void CStaticLink::applyLook()
{
    QLabel* l = label();
    if (!l)
        return;
    if (!m_hasUnderlineFont) {
        // The font is copied from the label only once; font changes made to the label afterwards
        // are overwritten by this copy.
        m_underlineFont = l->font();
        m_underlineFont.setUnderline(true);
        m_hasUnderlineFont = true;
    }
    l->setFont(m_underlineFont);
    QPalette palette = l->palette();
    // CurrentColor picks the visited colour once m_isVisited is set, so calling this again after a
    // click recolours the text.
    palette.setColor(QPalette::WindowText, ToQColor(CurrentColor()));
    l->setPalette(palette);
    l->setAutoFillBackground(false); // the dialog's background shows through
    l->update();
}

void CStaticLink::OnLinkClicked()
{
    // An empty target is filled from the text once, and is then kept even if the text changes.
    if (m_target.IsEmpty())
        m_target = GetWindowText();
    if (OpenDocument(m_target)) {
        m_isVisited = TRUE;
        applyLook();
    } else {
        // On failure m_isVisited is left as it was, so the colour does not change.
        MessageBeep(0);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CStaticLink& control)
{
    // Comparing before and after means only the call that actually attaches the control subclasses
    // it; later exchanges leave it alone.
    const bool wasAttached = control.IsAttached();
    DDX_Control(pDX, id, static_cast<CWnd&>(control));
    if (!wasAttached && control.IsAttached())
        control.SubclassLabel();
}
