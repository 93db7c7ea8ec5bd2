/*
 * Finds the window manager's name in two steps, first the check window that the root names, then
 * the name set on that window. The result is kept in function statics, so a call that finds the
 * same check window costs one property read.
 */
#include "x11/WindowManager.h"

#include "x11/X11Properties.h"

namespace WindowManager {

QString name()
{
    xcb_connection_t* connection = X11Properties::connection();
    if (!connection)
        return {};
    // The manager's check window, and so its name, changes only when another manager takes over.
    static xcb_connection_t* askedOn = nullptr;
    static xcb_window_t checkWindow = XCB_WINDOW_NONE;
    static QString known;
    static QList<xcb_atom_t> atoms;
    if (connection != askedOn) {
        atoms = X11Properties::atoms(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
        checkWindow = XCB_WINDOW_NONE;
        known.clear();
        askedOn = connection;
    }
    const QList<std::uint32_t> check = X11Properties::cardinals(
        connection, X11Properties::ask(connection, X11Properties::root(connection), atoms[0], XCB_ATOM_WINDOW, 1),
        XCB_ATOM_WINDOW);
    const xcb_window_t now = check.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : check[0];
    // Also true on a first call without a manager: both are None and the name is empty.
    if (now == checkWindow)
        return known;
    // Stored before the name is read, so a manager without a readable name is not asked for it
    // again on each call.
    checkWindow = now;
    known = now == XCB_WINDOW_NONE
        ? QString()
        : QString::fromUtf8(X11Properties::bytes(
            connection, X11Properties::ask(connection, now, atoms[1], atoms[2], 256), atoms[2]));
    return known;
}

} // namespace WindowManager
