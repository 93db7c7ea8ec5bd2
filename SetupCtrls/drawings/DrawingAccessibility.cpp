/*
 * Presents a hardware drawing to assistive technology as a graphic whose name and description are
 * read from the widget at each query. For a bank that takes clicks, the action name is the only
 * link between calls: actionNames hands out address line names, and the other action methods turn
 * a name back into a switch through switchNamed. Names that match no switch go on to
 * QAccessibleWidget.
 */
#include "DrawingAccessibility.h"

#include "BaseAddress.h"
#include "HardwareDrawing.h"
#include "runtime/Application.h"

namespace {

QString lineName(const TBaseAddress* bank, int i)
{
    return QStringLiteral("A%1").arg(BaseAddress::switchBit(i, bank->NumSwitches(), bank->LeftToRight()));
}

QString onOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

} // namespace

TAccessibleDrawing::TAccessibleDrawing(THardwareDrawing* drawing)
    : QAccessibleWidget(drawing, QAccessible::Graphic) {}

QString TAccessibleDrawing::text(QAccessible::Text t) const
{
    // The cast needs no check because the constructor accepts nothing but a THardwareDrawing.
    const auto* drawing = static_cast<const THardwareDrawing*>(widget());
    switch (t) {
    case QAccessible::Name:
        // A name set on the widget wins over the kind.
        return drawing->accessibleName().isEmpty() ? drawing->KindName() : drawing->accessibleName();
    case QAccessible::Description:
        return drawing->StateText();
    default:
        return QAccessibleWidget::text(t);
    }
}

TBaseAddress* TAccessibleDrawing::pressableBank() const
{
    // The cast gives null for other drawings, which therefore offer no switch actions.
    auto* bank = qobject_cast<TBaseAddress*>(widget());
    return bank && bank->Interactive() ? bank : nullptr;
}

int TAccessibleDrawing::switchNamed(const QString& name) const
{
    const TBaseAddress* bank = pressableBank();
    if (!bank)
        return -1;
    // Names are rebuilt from the bank's present settings, so with 7 switches A3 to A9 match and A2
    // gives -1.
    for (const int i : bank->SwitchesAsShown()) {
        if (lineName(bank, i) == name)
            return i;
    }
    return -1;
}

QStringList TAccessibleDrawing::actionNames() const
{
    QStringList names;
    // In the order the switches stand, as the description reads them.
    if (const TBaseAddress* bank = pressableBank()) {
        for (const int i : bank->SwitchesAsShown())
            names.append(lineName(bank, i));
    }
    return names + QAccessibleWidget::actionNames();
}

QString TAccessibleDrawing::localizedActionName(const QString& name) const
{
    return switchNamed(name) >= 0 ? name : QAccessibleWidget::localizedActionName(name);
}

QString TAccessibleDrawing::localizedActionDescription(const QString& name) const
{
    const int i = switchNamed(name);
    if (i < 0)
        return QAccessibleWidget::localizedActionDescription(name);
    // A switch was found, so pressableBank cannot be null here.
    const bool on = pressableBank()->SwitchOn(i);
    return QStringLiteral("Switch %1 is %2; press to turn it %3").arg(name, onOff(on), onOff(!on));
}

void TAccessibleDrawing::doAction(const QString& name)
{
    const int i = switchNamed(name);
    if (i < 0) {
        QAccessibleWidget::doAction(name);
        return;
    }
    TBaseAddress* bank = pressableBank();
    // The page's handler runs inside; what it throws is reported as for a click.
    guarded([bank, i] { bank->PressSwitch(i); });
}

QStringList TAccessibleDrawing::keyBindingsForAction(const QString& name) const
{
    // Switch actions have no keyboard shortcut, hence the empty list.
    return switchNamed(name) >= 0 ? QStringList() : QAccessibleWidget::keyBindingsForAction(name);
}
