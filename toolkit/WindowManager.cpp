/*
 * Finds the window manager's name in two steps: a property of the root window gives the id of a
 * second window, and that window's own property holds the name.
 */
#include "WindowManager.h"

#include "X11Properties.h"

#include <optional>

namespace WindowManager {

QString name()
{
    // Read once: a window manager replaced while the program runs keeps the first one's name.
    static std::optional<QString> known;
    // An empty result counts as known too, so a first call that finds no connection or name is not
    // retried.
    if (known)
        return *known;
    xcb_connection_t* connection = X11Properties::connection();
    if (!connection)
        return *(known = QString());
    const QList<xcb_atom_t> atoms =
        X11Properties::atoms(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
    const QList<std::uint32_t> check = X11Properties::cardinals(
        connection, X11Properties::ask(connection, X11Properties::root(connection), atoms[0], XCB_ATOM_WINDOW, 1),
        XCB_ATOM_WINDOW);
    if (check.isEmpty())
        return *(known = QString());
    const QByteArray own =
        X11Properties::bytes(connection, X11Properties::ask(connection, check[0], atoms[1], atoms[2], 256), atoms[2]);
    return *(known = QString::fromUtf8(own));
}

} // namespace WindowManager
