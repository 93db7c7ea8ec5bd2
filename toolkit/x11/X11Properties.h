#pragma once
// Reading window properties on an X11 display through Qt's own connection, with requests sent
// together so that several answers cost one round trip.

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <cstdint>
#include <initializer_list>

namespace X11Properties {

// Qt's connection, or null when the program does not run on X11.
xcb_connection_t* connection();

xcb_window_t root(xcb_connection_t* connection);

// The atoms of these names, in their order (XCB_ATOM_NONE for one that cannot be made).
QList<xcb_atom_t> atoms(xcb_connection_t* connection, std::initializer_list<const char*> names);

// A property request; its answer is read by one of the functions below.
xcb_get_property_cookie_t ask(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                              xcb_atom_t type, std::uint32_t length);

// The 32-bit values of the answer, empty when the property is missing or of another type.
QList<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type);
// The 8-bit value of the answer, empty when the property is missing or of another type.
QByteArray bytes(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type);

} // namespace X11Properties
