/*
 * Hands Qt a factory that wraps circles, the board image and hardware drawings in accessible
 * interfaces, chosen by class name.
 */
#include "Accessibility.h"

#include "board/BoardAccessibility.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "drawings/DrawingAccessibility.h"
#include "drawings/HardwareDrawing.h"

#include <QAccessible>

namespace {

// Qt asks with each class name up the object's chain, most derived first.
QAccessibleInterface* setupInterface(const QString& className, QObject* object)
{
    // The name comes from the object's own class chain, so the cast also holds for a derived
    // class.
    if (className == QLatin1String("TBoardHighlight"))
        return new TAccessibleCircle(static_cast<TBoardHighlight*>(object));
    if (className == QLatin1String("TBoardImage"))
        return new QAccessibleWidget(static_cast<TBoardImage*>(object), QAccessible::Graphic);
    if (className == QLatin1String("THardwareDrawing"))
        return new TAccessibleDrawing(static_cast<THardwareDrawing*>(object));
    // Null sends Qt on to its other factories and then to the next base class name.
    return nullptr;
}

} // namespace

void installSetupAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(setupInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
