#pragma once
// The X11 window manager that frames the program's windows.

#include <QString>

namespace WindowManager {

// The name the running window manager gives itself ("Openbox"); empty off X11 or without a
// window manager that names itself. Asked again whenever another manager has taken over (the
// root names a new check window), so a manager replaced while the program runs is seen.
QString name();

} // namespace WindowManager
