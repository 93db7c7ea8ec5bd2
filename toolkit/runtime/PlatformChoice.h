#pragma once
// Which Qt platform the program runs on. Its popups are placed by screen position and kept
// on top, which Wayland clients cannot do; in a Wayland session with X11 beside it
// (XWayland) the program therefore runs on X11, unless the user chose a platform.

#include <QByteArray>
#include <QString>

namespace PlatformChoice {

// What the choice depends on: the environment variables of the same names.
struct Environment {
    QByteArray qtQpaPlatform;  // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray xdgSessionType; // XDG_SESSION_TYPE
    QByteArray display;        // DISPLAY
};

// The platform to ask Qt for, or empty to leave Qt's own choice.
QByteArray choose(const Environment& environment);

// Reads the environment and sets QT_QPA_PLATFORM when choose() names a platform; run before
// the application object exists.
void apply();

} // namespace PlatformChoice

namespace PlatformChoice {

// The display Qt is to open, in words for a message: "the X display :987 (DISPLAY)", "the
// Wayland display wayland-3 (WAYLAND_DISPLAY)", or the platform named by QT_QPA_PLATFORM.
QString displayName(const Environment& environment);

// While it lives, a platform that cannot start ends the program with status 2 and one line on
// standard error that names the display and how to run the program under Xvfb, instead of
// Qt's abort. What Qt logs meanwhile is held back and handed on when the guard goes.
class StartGuard {
public:
    explicit StartGuard(QByteArray program);
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
};

} // namespace PlatformChoice
