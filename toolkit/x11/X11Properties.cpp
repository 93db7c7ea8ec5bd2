/*
 * Wraps xcb's split between sending a request and reading its reply. ask() only queues a property
 * request and returns a cookie; cardinals() or bytes() later blocks for the answer, has answer()
 * check it and copies the values out. Read each cookie once, since xcb hands a reply over a single
 * time.
 */
#include "x11/X11Properties.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace X11Properties {
namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

Reply<xcb_get_property_reply_t> answer(xcb_connection_t* connection, xcb_get_property_cookie_t cookie,
                                       xcb_atom_t type, int format)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // A missing property still yields a reply, with type None and format 0, so a null check alone
    // would not catch it.
    if (reply && (reply->format != format || reply->type != type))
        reply.reset();
    return reply;
}

} // namespace

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* connection)
{
    // Takes the first screen from the setup data that xcb already holds, so this costs no round
    // trip. The connection must not be null.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

QList<xcb_atom_t> atoms(xcb_connection_t* connection, std::initializer_list<const char*> names)
{
    QList<xcb_intern_atom_cookie_t> cookies;
    // All requests go out before the first reply is read. The 0 lets the server create a name it
    // does not know yet.
    for (const char* name : names)
        cookies.append(xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name));
    QList<xcb_atom_t> result;
    for (const xcb_intern_atom_cookie_t& cookie : std::as_const(cookies)) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        // A failure still fills its slot, because callers pick atoms by index.
        result.append(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
    }
    return result;
}

xcb_get_property_cookie_t ask(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                              xcb_atom_t type, std::uint32_t length)
{
    // The length counts 32-bit units even for 8-bit data: 256 admits up to 1024 bytes, and the
    // rest is cut off. The first 0 leaves the property in place after reading.
    return xcb_get_property(connection, 0, window, property, type, 0, length);
}

QList<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type)
{
    QList<std::uint32_t> values;
    const auto reply = answer(connection, cookie, type, 32);
    if (!reply)
        return values;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 16 bytes hold 4 values.
    const int length = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < length; ++i)
        values.append(data[i]);
    return values;
}

QByteArray bytes(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type)
{
    const auto reply = answer(connection, cookie, type, 8);
    if (!reply)
        return {};
    // Copied, as the reply is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace X11Properties
