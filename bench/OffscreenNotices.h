#pragma once
// The benchmarks run on the offscreen platform, which has no window system to raise a window in
// or to hand size hints to, and says so on every such call: Qt raises each tool window it
// shows, and a popup's minimum size goes out as size hints. Those two notices, and only while
// the platform is offscreen, are dropped; every other message goes where it went before, and
// on a real window system (bench_startup under Xvfb) nothing is dropped.

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace OffscreenNotices {

inline QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline bool isNotice(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg
        && (text == QLatin1String("This plugin does not support raise()")
            || text == QLatin1String("This plugin does not support propagateSizeHints()"))
        && QGuiApplication::platformName() == QLatin1String("offscreen");
}

inline void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (isNotice(type, text))
        return;
    if (const QtMessageHandler previous = previousHandler())
        previous(type, context, text);
}

// Once; the handler installed before goes on receiving every other message.
inline void install()
{
    static const bool installed = [] {
        previousHandler() = qInstallMessageHandler(handle);
        return true;
    }();
    (void)installed;
}

} // namespace OffscreenNotices
