#include "BoardAccessibility.h"

#include "BoardHighlight.h"
#include "BoardMenus.h"
#include "widgets/Menu.h"
#include "PopupForm.h"
#include "RadioPanel.h"

#include <QComboBox>
#include <QLineEdit>

namespace BoardAccessibility {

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

namespace {

QList<const TBoardHighlight*> groupOf(const TBoardHighlight* circle)
{
    QList<const TBoardHighlight*> members;
    for (const QPointer<TBoardHighlight>& member : circle->group()) {
        if (member)
            members.append(member);
    }
    if (members.isEmpty())
        members.append(circle);
    return members;
}

const TRadioPanel* panelOf(const TBoardHighlight* circle)
{
    for (const TBoardHighlight* member : groupOf(circle)) {
        if (member->RadioPanel())
            return member->RadioPanel();
    }
    return nullptr;
}

} // namespace

bool popupOpen(const TBoardHighlight* circle)
{
    for (const TBoardHighlight* member : groupOf(circle)) {
        if (member->Popup() && member->Popup()->isVisible())
            return true;
    }
    return false;
}

bool popupPinned(const TBoardHighlight* circle)
{
    for (const TBoardHighlight* member : groupOf(circle)) {
        if (member->Popup() && member->Popup()->isVisible() && member->Pinned())
            return true;
    }
    return false;
}

void popupStateChanged(TBoardHighlight* circle)
{
    // Every hover comes here: with no reader listening there is nobody to tell.
    if (!QAccessible::isActive())
        return;
    // Told once the opening or closing is over: a closing popup is still shown while its
    // close event runs, and the reader asks for the state when it hears of the change.
    QMetaObject::invokeMethod(
        circle,
        [circle] {
            QAccessible::State changed;
            changed.expanded = true;
            changed.collapsed = true;
            changed.checked = true;
            QAccessibleStateChangeEvent event(circle, changed);
            QAccessible::updateAccessibility(&event);
        },
        Qt::QueuedConnection);
}

void press(TBoardHighlight* circle)
{
    if (TMenuItem* entry = MenuEntryOf(circle))
        entry->Click();
    else
        MenuEntryClick(circle, circle);
}

} // namespace BoardAccessibility

TAccessibleCircle::TAccessibleCircle(TBoardHighlight* circle) : QAccessibleWidget(circle, QAccessible::Button) {}

TBoardHighlight* TAccessibleCircle::circle() const
{
    return static_cast<TBoardHighlight*>(widget());
}

QString TAccessibleCircle::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return widget()->accessibleName().isEmpty() ? circle()->PlainTitle() : widget()->accessibleName();
    case QAccessible::Description:
        if (const TRadioPanel* panel = BoardAccessibility::panelOf(circle()); panel && !panel->Lines().isEmpty())
            return panel->Lines().first();
        return {};
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TAccessibleCircle::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool open = BoardAccessibility::popupOpen(circle());
    s.hasPopup = true;
    s.expandable = true;
    s.expanded = open;
    s.collapsed = !open;
    // Checked while pinned, as the group's menu entry is; screen readers announce it.
    s.checkable = true;
    s.checked = BoardAccessibility::popupPinned(circle());
    return s;
}

QStringList TAccessibleCircle::actionNames() const
{
    return {pressAction()};
}

void TAccessibleCircle::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        BoardAccessibility::press(circle());
}

QStringList TAccessibleCircle::keyBindingsForAction(const QString&) const
{
    return {};
}
