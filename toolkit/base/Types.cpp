/*
 * Turns a TColor into a QColor, through the current application palette if the top bit is set.
 */
#include "base/Types.h"

#include <QApplication>
#include <QPalette>

QColor toQColor(TColor color)
{
    if (color & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        // Only the low byte chooses: 0x8000000F gives 0x0F, the button colour.
        switch (color & 0xFF) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::WindowText);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    // Red is lowest: 0x336699 becomes red 0x99, green 0x66, blue 0x33.
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}
