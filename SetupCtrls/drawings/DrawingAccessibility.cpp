#include "DrawingAccessibility.h"

#include "HardwareDrawing.h"

TAccessibleDrawing::TAccessibleDrawing(THardwareDrawing* drawing) : QAccessibleWidget(drawing, QAccessible::Graphic) {}

QString TAccessibleDrawing::text(QAccessible::Text t) const
{
    const auto* drawing = static_cast<const THardwareDrawing*>(widget());
    switch (t) {
    case QAccessible::Name:
        return drawing->accessibleName().isEmpty() ? drawing->KindName() : drawing->accessibleName();
    case QAccessible::Description:
        return drawing->StateText();
    default:
        return QAccessibleWidget::text(t);
    }
}
