#pragma once
// The X11 window manager that frames the program's windows.

#include <QString>

namespace WindowManager {

// The name the running window manager gives itself ("Openbox"), read once; empty off X11 or
// without a window manager that names itself.
QString name();

} // namespace WindowManager
