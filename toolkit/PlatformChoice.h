#pragma once
// Which Qt platform the program runs on. Its popups are placed by screen position and kept
// on top, which Wayland clients cannot do; in a Wayland session with X11 beside it
// (XWayland) the program therefore runs on X11, unless the user chose a platform.

#include <QByteArray>

namespace PlatformChoice {

// What the choice depends on: the environment variables of the same names.
struct Environment {
    QByteArray qtQpaPlatform;   // QT_QPA_PLATFORM
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
    QByteArray xdgSessionType;  // XDG_SESSION_TYPE
    QByteArray display;         // DISPLAY
};

// The platform to ask Qt for, or empty to leave Qt's own choice.
QByteArray choose(const Environment& environment);

// Reads the environment and sets QT_QPA_PLATFORM when choose() names a platform; run before
// the application object exists.
void apply();

} // namespace PlatformChoice
