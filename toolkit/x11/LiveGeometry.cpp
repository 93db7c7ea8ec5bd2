/*
 * Asks the X server itself where a window is, whether the pointer is in it and whether a button is
 * down, and turns the replies into Qt types. Each call blocks until its replies arrive and keeps
 * nothing for the next call. Without an X11 connection the two window queries return nullopt,
 * while the button query falls back on Qt's own state.
 */
#include "x11/LiveGeometry.h"

#include "x11/X11Properties.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>

namespace LiveGeometry {
namespace {

// xcb allocates replies with malloc and leaves them to the caller; this frees them on every return
// path and accepts a null reply.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

std::optional<QRect> clientRect(const QWidget* window)
{
    xcb_connection_t* connection = X11Properties::connection();
    // Tested before winId(), which would otherwise create the native window as a side effect of a
    // mere query.
    if (!connection || !window || !window->windowHandle() || !window->windowHandle()->handle())
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    // Both asked before either answer is read: one round trip.
    const auto where = xcb_translate_coordinates(connection, id, X11Properties::root(connection), 0, 0);
    const auto size = xcb_get_geometry(connection, id);
    Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(connection, where, nullptr), &std::free);
    Reply<xcb_get_geometry_reply_t> extent(xcb_get_geometry_reply(connection, size, nullptr), &std::free);
    if (!at || !extent)
        return std::nullopt;
    // The server counts device pixels, Qt's geometry scaled ones.
    const qreal ratio = window->devicePixelRatio();
    // At a ratio of 1.5, 300 device pixels become 200.
    const auto scaled = [ratio](int pixels) { return qRound(qreal(pixels) / ratio); };
    return QRect(scaled(at->dst_x), scaled(at->dst_y), scaled(extent->width), scaled(extent->height));
}

std::optional<bool> pointerIn(const QWidget* window)
{
    xcb_connection_t* connection = X11Properties::connection();
    if (!connection || !window || !window->windowHandle() || !window->windowHandle()->handle())
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    // Down from the root through the windows that hold the pointer: the window manager's
    // frame, then the program's own window.
    xcb_window_t at = X11Properties::root(connection);
    // Each level costs a round trip, so the depth is bounded. With a frame around the window, the
    // root is looked at first, the frame second and the window third. A child of None means that
    // the pointer is in no deeper window.
    for (int depth = 0; depth < 16 && at != XCB_WINDOW_NONE; ++depth) {
        if (at == id)
            return true;
        const auto cookie = xcb_query_pointer(connection, at);
        Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(connection, cookie, nullptr), &std::free);
        // A window that vanished during the walk gives a null reply and counts as "not in it", not
        // as unknown.
        if (!pointer || !pointer->same_screen)
            return false;
        at = pointer->child;
    }
    return false;
}

bool buttonHeld()
{
    xcb_connection_t* connection = X11Properties::connection();
    if (!connection)
        return QGuiApplication::mouseButtons() != Qt::NoButton;
    const auto cookie = xcb_query_pointer(connection, X11Properties::root(connection));
    Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(connection, cookie, nullptr), &std::free);
    constexpr std::uint16_t buttons =
        XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
    // The mask carries modifier keys such as Shift as well, so only the button bits count. A
    // failed query reads as no button held.
    return pointer && (pointer->mask & buttons);
}

} // namespace LiveGeometry
