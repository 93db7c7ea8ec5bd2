/*
 * Keeps one setting's panel: its anchors, its design-time visibility, the controls linked to it
 * and the radio behaviour of its jumpers. The anchors wait in m_finalAnchors until the panel is in
 * a popup. SelectJumper works on the panel's direct children and fires OnRadioChange at most once
 * per call.
 */
#include "RadioPanel.h"

#include "page/ComponentRegistry.h"
#include "widgets/Anchors.h"
#include "widgets/Control.h"

TRadioPanel::TRadioPanel(QWidget* parent)
    : TPanel(parent)
{
    Anchors::set(this, akLeft | akTop);
    setBevelOuter(bvNone);
    resize(194, 100);
    hide();
}

void TRadioPanel::setFinalAnchors(TAnchors anchors)
{
    m_finalAnchors = anchors;
    if (InPopup)
        Anchors::set(this, anchors);
}

QList<QWidget*> TRadioPanel::LinkedBy() const
{
    QList<QWidget*> linked;
    // Controls destroyed without Unlink leave null pointers behind, which are skipped here.
    for (const QPointer<QWidget>& control : m_linkedBy) {
        if (control)
            linked.append(control);
    }
    return linked;
}

void TRadioPanel::Link(QWidget* control)
{
    if (control && !m_linkedBy.contains(control))
        m_linkedBy.append(control);
}

void TRadioPanel::Unlink(QWidget* control)
{
    m_linkedBy.removeAll(control);
}

bool TRadioPanel::Visible() const
{
    return ComponentRegistry::inDesignMode(this) ? m_storedVisible : !isHidden();
}

void TRadioPanel::setVisible(bool visible)
{
    m_storedVisible = visible;
    // In design mode the widget is shown whatever was asked; the request survives only in
    // m_storedVisible.
    TPanel::setVisible(ComponentRegistry::inDesignMode(this) || visible);
}

void TRadioPanel::paintEvent(QPaintEvent* event)
{
    if (ComponentRegistry::inDesignMode(this) && !m_designPainted) {
        // Set first, so this runs once per panel and later paints leave a value chosen by the
        // designer alone.
        m_designPainted = true;
        m_storedVisible = false;
        if (property("Visible").isValid())
            setProperty("Visible", false);
    }
    TPanel::paintEvent(event);
}

void TRadioPanel::SelectJumper(TRadioMember* jumper, bool closedBefore)
{
    if (!jumper)
        return;
    bool changed = false;
    for (QObject* child : children()) {
        if (child->metaObject() != jumper->radioClass())
            continue;
        auto* other = dynamic_cast<TRadioMember*>(child);
        if (!other)
            continue;
        const bool target = other == jumper;
        // A click on the closed jumper has already opened it, but closedBefore is true: it is
        // closed again and no change is reported. A click on an open one compares false with true
        // and reports.
        const bool before = other == jumper ? closedBefore : other->Closed();
        if (before != target)
            changed = true;
        other->setClosed(target);
    }
    // Fired after the loop, so a handler finds the whole group settled.
    if (changed)
        fire(OnRadioChange, dynamic_cast<QObject*>(jumper));
}

void TRadioPanel::SelectJumper(TRadioMember* jumper)
{
    SelectJumper(jumper, jumper && jumper->Closed());
}
