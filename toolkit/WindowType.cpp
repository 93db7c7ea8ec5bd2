/*
 * Sets or clears Qt's X11 toolbar type; internalWinId() asks for the native window without
 * creating one.
 */
#include "WindowType.h"

#include <QWidget>

namespace WindowType {

void declare(QWidget* window)
{
    window->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar,
                         window->windowType() == Qt::Tool && window->internalWinId());
}

} // namespace WindowType
