/*
 * Moves and sizes anchored controls when their parent is resized. Each control's AnchorRule holds
 * a baseline, its own geometry and the parent's size at that time, and a ParentWatch on the parent
 * runs realign() over the rules. New positions are worked out from the baseline and not from the
 * previous result, so rounding does not build up over many resizes.
 */
#include "widgets/Anchors.h"

#include "base/HelperChild.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// One filter on a parent for all its anchored children: a filter per child would put every
// event of a parent with a thousand children through a thousand filters.
class ParentWatch : public ParentHelper<ParentWatch, QWidget> {
public:
    explicit ParentWatch(QWidget* parent)
        : ParentHelper(parent)
    {
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentObject() && event->type() == QEvent::Resize)
            Anchors::realign(parentObject());
        return false;
    }
};

// Lives as a child of the anchored control and remembers where it stood against its parent.
class AnchorRule : public QObject {
public:
    explicit AnchorRule(QWidget* control)
        : QObject(control), m_control(control)
    {
        setObjectName(QStringLiteral("tkAnchorRule"));
        control->installEventFilter(this);
        watchParent();
    }

    TAnchors anchors;

    // Makes the present place the baseline. m_lastSet starts out equal to it, so the next apply()
    // does not take the control for moved.
    void rebase()
    {
        m_origin = m_control->geometry();
        m_lastSet = m_origin;
        m_parentOrigin = m_parent ? m_parent->size() : QSize();
        m_parentSize = m_parentOrigin;
    }

    void apply()
    {
        if (!m_parent)
            return;
        const QSize size = m_parent->size();
        if (m_control->geometry() != m_lastSet) {
            // Moved by code since the last alignment: that is the new designed place.
            m_origin = m_control->geometry();
            // The control was placed while the parent still had the size seen at the last
            // alignment, so that size belongs to the new baseline. It must be read before
            // m_parentSize is overwritten below.
            m_parentOrigin = m_parentSize;
        }
        m_parentSize = size;
        const int dw = size.width() - m_parentOrigin.width();
        const int dh = size.height() - m_parentOrigin.height();
        QRect r = m_origin;
        axis(anchors.testFlag(akLeft), anchors.testFlag(akRight), dw, r, true);
        axis(anchors.testFlag(akTop), anchors.testFlag(akBottom), dh, r, false);
        m_lastSet = r;
        if (r != m_control->geometry())
            m_control->setGeometry(r);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Distances to the old parent mean nothing in the new one, so the baseline is taken afresh
        // there.
        if (watched == m_control && event->type() == QEvent::ParentChange) {
            watchParent();
            rebase();
        }
        return false;
    }

private:
    // Take a control at 20, 80 wide, whose parent grows by 60. Anchored right only, it moves to
    // 80; anchored on both sides, it stays at 20 and becomes 140 wide; with neither, it moves by
    // half, to 50. Anchored left only, it is unchanged.
    static void axis(bool near, bool far, int delta, QRect& r, bool horizontal)
    {
        int start = horizontal ? r.left() : r.top();
        int extent = horizontal ? r.width() : r.height();
        if (near && far)
            extent += delta;
        else if (far)
            start += delta;
        else if (!near)
            start += delta / 2;
        if (horizontal) {
            // moveLeft() keeps the width, where setLeft() would move one edge and change it.
            r.moveLeft(start);
            // A parent that shrinks by 100 would leave a control 80 wide at -20; it gets 0
            // instead. The baseline still holds the 80.
            r.setWidth(qMax(0, extent));
        } else {
            r.moveTop(start);
            r.setHeight(qMax(0, extent));
        }
    }

    void watchParent()
    {
        // Null for a control without a parent; apply() then does nothing until a ParentChange
        // brings one.
        m_parent = m_control->parentWidget();
        if (m_parent)
            ParentWatch::of(m_parent);
    }

    QWidget* m_control;
    QPointer<QWidget> m_parent;
    QRect m_origin;
    QRect m_lastSet;
    QSize m_parentOrigin;
    QSize m_parentSize;
};

AnchorRule* ruleOf(const QWidget* control)
{
    return helperChild<AnchorRule>(control);
}

} // namespace

namespace Anchors {

TAnchors get(const QWidget* control)
{
    const AnchorRule* rule = ruleOf(control);
    // A control without a rule stays where it is when the parent is resized, which is what left
    // and top anchors mean.
    return rule ? rule->anchors : TAnchors(akLeft | akTop);
}

void set(QWidget* control, TAnchors anchors)
{
    AnchorRule* rule = ruleOf(control);
    if (!rule)
        rule = new AnchorRule(control);
    rule->anchors = anchors;
    // Setting anchors also measures anew, so the control's place at this call is the one they
    // preserve.
    rule->rebase();
}

void realign(QWidget* parent)
{
    for (QObject* child : parent->children()) {
        // A window can be a child as well, but its position is on the screen and not inside the
        // parent.
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
            if (AnchorRule* rule = ruleOf(widget))
                rule->apply();
        }
    }
}

} // namespace Anchors
