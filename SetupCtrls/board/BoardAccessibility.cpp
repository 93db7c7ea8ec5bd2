/*
 * Presents a highlight circle to assistive technology as a button, reading its name, state and
 * description from the circle and its group at each query. Nothing is cached here, so
 * TBoardHighlight::tellReaders need only announce that the state changed.
 */
#include "BoardAccessibility.h"

#include "BoardHighlight.h"
#include "HighlightGroup.h"
#include "RadioPanel.h"

TAccessibleCircle::TAccessibleCircle(TBoardHighlight* circle)
    : QAccessibleWidget(circle, QAccessible::Button) {}

TBoardHighlight* TAccessibleCircle::circle() const
{
    return static_cast<TBoardHighlight*>(widget());
}

QString TAccessibleCircle::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // An accessible name set on the widget wins over the title, which comes without its
        // ampersands.
        return widget()->accessibleName().isEmpty() ? circle()->PlainTitle() : widget()->accessibleName();
    case QAccessible::Description:
        if (const TRadioPanel* panel = THighlightGroup(circle()).panel(); panel && !panel->Lines().isEmpty())
            return panel->Lines().first();
        // With no panel, or a panel without lines, the description is empty.
        return {};
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TAccessibleCircle::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool open = THighlightGroup(circle()).popupOpen();
    s.hasPopup = true;
    s.expandable = true;
    s.expanded = open;
    s.collapsed = !open;
    // Checked while pinned, as the group's menu entry is; screen readers announce it.
    s.checkable = true;
    s.checked = THighlightGroup(circle()).popupPinned();
    return s;
}

QStringList TAccessibleCircle::actionNames() const
{
    // Replaces the base class's list, so press is the one action offered; doAction ignores other
    // names.
    return {pressAction()};
}

void TAccessibleCircle::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        THighlightGroup(circle()).press();
}

QStringList TAccessibleCircle::keyBindingsForAction(const QString&) const
{
    return {};
}
