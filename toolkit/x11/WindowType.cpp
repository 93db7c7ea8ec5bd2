/*
 * Sets or clears the toolbar type on each call, so a repeated call corrects an earlier one.
 */
#include "x11/WindowType.h"

#include "x11/WindowManager.h"

#include <QWidget>

namespace WindowType {

void declare(QWidget* window)
{
    // internalWinId() creates no native window, and testing it first spares other windows the name
    // query.
    window->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, window->windowType() == Qt::Tool && window->internalWinId() && WindowManager::name() == QLatin1String("Openbox"));
}

} // namespace WindowType
