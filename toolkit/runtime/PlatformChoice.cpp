/*
 * Settles the platform from four environment variables and explains a failure to open it. apply()
 * has to run before Qt reads QT_QPA_PLATFORM, while a StartGuard spans the creation of the
 * application object. The guard swaps in a message handler that stores what Qt logs; its
 * destructor puts the earlier handler back and replays the messages in order.
 */
#include "runtime/PlatformChoice.h"

#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace PlatformChoice {

QByteArray choose(const Environment& environment)
{
    if (!environment.qtQpaPlatform.isEmpty())
        return {};
    const bool wayland = !environment.waylandDisplay.isEmpty() || environment.xdgSessionType == "wayland";
    // With WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 this gives xcb. With DISPLAY empty there is no
    // X server to turn to, and Qt chooses.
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

namespace PlatformChoice {

QString displayName(const Environment& environment)
{
    const QByteArray& platform = environment.qtQpaPlatform;
    const bool waylandSession = !environment.waylandDisplay.isEmpty() || environment.xdgSessionType == "wayland";
    // Follows choose(): a Wayland session counts as Wayland here only if no X display is set,
    // since otherwise the program would have been sent to xcb. A platform set by name goes before
    // both.
    const bool wayland = platform.startsWith("wayland") || (platform.isEmpty() && waylandSession && environment.display.isEmpty());
    if (wayland) {
        // wayland-0 is the socket that Wayland clients try when the variable is unset.
        const QByteArray socket = environment.waylandDisplay.isEmpty() ? QByteArrayLiteral("wayland-0") : environment.waylandDisplay;
        return QStringLiteral("the Wayland display %1 (WAYLAND_DISPLAY)").arg(QString::fromLocal8Bit(socket));
    }
    if (platform.isEmpty() || platform.startsWith("xcb"))
        return QStringLiteral("the X display %1 (DISPLAY)").arg(QString::fromLocal8Bit(environment.display));
    return QStringLiteral("the display of the platform '%1' (QT_QPA_PLATFORM)").arg(QString::fromLocal8Bit(platform));
}

namespace {

// A message context holds bare pointers that need not outlive the handler's call, so the strings
// are copied.
struct Held {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

// A message handler is a plain function and can capture nothing, so the guard's state is kept
// here. That leaves room for one guard at a time.
QtMessageHandler previousHandler = nullptr;
QList<Held>* held = nullptr;
QByteArray programName;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The environment is read at the moment of failure, so the message also reflects a platform
    // that apply() has set.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        // Qt gives up on the platform and would abort: it could not reach the display.
        const Environment environment{qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                      qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")};
        std::fprintf(stderr,
                     "%s: could not open %s; to run it without a display: "
                     "xvfb-run -a -s '-screen 0 1280x1024x24' %s\n",
                     programName.constData(), qPrintable(displayName(environment)), programName.constData());
        std::fflush(stderr);
        // Ends the process at once, without destructors or exit handlers, which is why the line is
        // flushed by hand before it.
        std::_Exit(2);
    }
    if (type == QtFatalMsg) {
        // Any other fatal error is Qt's own, told as Qt tells it.
        qInstallMessageHandler(previousHandler);
        qt_message_output(type, context, text);
        return;
    }
    held->append({type, context.category, context.file, context.function, context.line, text});
}

} // namespace

StartGuard::StartGuard(QByteArray program)
{
    programName = std::move(program);
    // The list must exist before the handler is installed, as the first message is appended to it.
    held = new QList<Held>;
    previousHandler = qInstallMessageHandler(holdMessage);
}

StartGuard::~StartGuard()
{
    // The earlier handler must be back before the replay, or the messages would be held again.
    qInstallMessageHandler(previousHandler);
    const QList<Held> messages = std::move(*held);
    delete held;
    held = nullptr;
    for (const Held& m : messages) {
        // Empty strings go back as null pointers, the way a context marks an unknown place. The
        // pointers lead into messages, which outlives the loop.
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace PlatformChoice
