#include "RadioPanel.h"

#include "Anchors.h"
#include "Control.h"
#include "drawings/TwoJumper.h"

TRadioPanel::TRadioPanel(QWidget* parent) : TPanel(parent)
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

void TRadioPanel::SelectJumper(TTwoJumper* jumper, bool closedBefore)
{
    bool changed = false;
    for (QObject* child : children()) {
        if (!Control::isExactly<TTwoJumper>(child))
            continue;
        auto* other = static_cast<TTwoJumper*>(child);
        const bool target = other == jumper;
        const bool before = other == jumper ? closedBefore : other->Closed();
        if (before != target)
            changed = true;
        other->setClosed(target);
    }
    if (changed)
        fire(OnRadioChange, jumper);
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper)
{
    SelectJumper(jumper, jumper && jumper->Closed());
}
