// The behaviour the circles call on: each call is the circle's highlight group's to answer.

#include "HighlightBehaviour.h"

#include "BoardHighlight.h"
#include "BoardSurface.h"
#include "HighlightGroup.h"
#include "RadioPanel.h"
#include "base/Seams.h"
#include "page/ComponentRegistry.h"
#include "widgets/Control.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Names the panel's edit fields and combo boxes after the group, where the page named none.
void nameFields(TRadioPanel* panel, const QString& title)
{
    if (!panel || title.isEmpty())
        return;
    for (QWidget* field : panel->findChildren<QWidget*>()) {
        // A combo box's own line edit speaks through the box.
        const bool edit = qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field->parentWidget());
        if ((edit || qobject_cast<QComboBox*>(field)) && field->accessibleName().isEmpty())
            field->setAccessibleName(title);
    }
}

void refusalBox(const TRadioPanel* panel, const TBoardHighlight* other)
{
    Seams::MessageBoxRequest box;
    box.caption = QStringLiteral("Error");
    box.text = panel->objectName() + QStringLiteral(" has already been assigned to ") + other->objectName()
        + QStringLiteral(".");
    box.icon = Seams::MessageIcon::Error;
    box.buttons = {Seams::MessageButton::Ok};
    box.defaultButton = Seams::MessageButton::Ok;
    Seams::messageBox(box);
}

} // namespace

class TGroupBehaviour final : public THighlightBehaviour {
public:
    void enter(TBoardHighlight* circle, int marker) override { THighlightGroup(circle).enter(marker); }
    void leave(TBoardHighlight* circle, int marker) override { THighlightGroup(circle).leave(marker); }
    void click(TBoardHighlight* circle) override { THighlightGroup(circle).pin(); }
    void pin(TBoardHighlight* circle) override { THighlightGroup(circle).pin(); }
    void popupActivated(TBoardHighlight* circle, bool active) override
    {
        THighlightGroup(circle).setPopupActive(active);
    }
    void firstPaint(TBoardHighlight* circle) override
    {
        nameFields(circle->RadioPanel(), circle->PlainTitle());
        THighlightGroup group(circle);
        circle->m_menu = group.m_board ? group.m_board->Menu() : nullptr;
        if (group.m_board)
            group.addMenuEntry();
    }
    void popupGoing(TBoardHighlight* circle) override
    {
        // The group's one popup goes with this circle without closing, so nothing else would
        // darken the rest of the group; a later entry there builds a popup anew.
        for (const QPointer<TBoardHighlight>& member : THighlightGroup(circle).members()) {
            if (member && member != circle)
                member->ClearHot();
        }
    }
    bool mayLink(TBoardHighlight* circle, TRadioPanel* panel) override
    {
        QWidget* parent = circle->parentWidget();
        if (!parent)
            return true;
        for (QWidget* linked : panel->LinkedBy()) {
            if (linked == circle || linked->parentWidget() != parent || !Control::isExactly<TBoardHighlight>(linked))
                continue;
            const auto* other = static_cast<TBoardHighlight*>(linked);
            if (other->RadioPanel() == panel
                && (other->Title() != circle->Title() || other->HighlightType() != circle->HighlightType())) {
                if (ComponentRegistry::inDesignMode(parent))
                    refusalBox(panel, other);
                return false;
            }
        }
        return true;
    }
    void linked(TBoardHighlight* circle, TRadioPanel* panel) override
    {
        const QList<QPointer<TBoardHighlight>> all = THighlightGroup(circle).members();
        for (const QPointer<TBoardHighlight>& other : all) {
            if (other == circle || !other || other->RadioPanel() == panel)
                continue;
            Seams::MessageBoxRequest box;
            box.caption = QStringLiteral("Confirm");
            box.text = circle->objectName()
                + QStringLiteral("'s RadioPanel property changed. Synchronize linked component ")
                + other->objectName() + QStringLiteral("?");
            box.icon = Seams::MessageIcon::Question;
            box.buttons = {Seams::MessageButton::Yes, Seams::MessageButton::No};
            box.defaultButton = Seams::MessageButton::Yes;
            // Yes links directly: the group agrees on the panel, so there is nothing to refuse.
            if (Seams::messageBox(box) == Seams::MessageButton::Yes)
                other->m_radioPanel = panel;
        }
    }
};

THighlightBehaviour& THighlightBehaviour::instance()
{
    static TGroupBehaviour behaviour;
    return behaviour;
}
