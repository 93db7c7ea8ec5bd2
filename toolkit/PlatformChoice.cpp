/*
 * Decides from four environment variables whether Qt should run on X11, and writes the answer back
 * to the environment, where Qt reads it at startup.
 */
#include "PlatformChoice.h"

#include <QtGlobal>

namespace PlatformChoice {

QByteArray choose(const Environment& environment)
{
    if (!environment.qtQpaPlatform.isEmpty())
        return {};
    const bool wayland = !environment.waylandDisplay.isEmpty() || environment.xdgSessionType == "wayland";
    // Without DISPLAY there is no X server to name, so Qt keeps its own choice.
    if (wayland && !environment.display.isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

void apply()
{
    const Environment environment{qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                  qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")};
    const QByteArray platform = choose(environment);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace PlatformChoice
