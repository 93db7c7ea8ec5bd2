#include "FrameExtents.h"

#include "WindowType.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace FrameExtents {
namespace {

// Openbox answers within a few milliseconds, but later on a busy machine, and a window placed
// by a guessed frame stays misplaced: only a manager that claims the request and then ignores
// it makes the start wait this long, once.
constexpr int AnswerTimeoutMs = 1000;

struct State {
    QHash<int, std::optional<QMargins>> known;
    bool ask = true;
};

State& state()
{
    static State s;
    return s;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window property, empty when it is missing.
QList<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                               xcb_atom_t type, std::uint32_t count)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count),
                               nullptr),
        &std::free);
    QList<std::uint32_t> values;
    if (!reply || reply->format != 32 || reply->type != type)
        return values;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < length; ++i)
        values.append(data[i]);
    return values;
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// A window manager runs when the root names a check window (EWMH).
bool windowManagerRunning(xcb_connection_t* connection)
{
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    return !cardinals(connection, rootWindow(connection), check, XCB_ATOM_WINDOW, 1).isEmpty();
}

bool supports(xcb_connection_t* connection, xcb_atom_t feature)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    return cardinals(connection, rootWindow(connection), supported, XCB_ATOM_ATOM, 4096).contains(feature);
}

// Asks the window manager for the frame of a window with these flags: a throwaway window of
// the same flags and type carries the same hints, and the manager answers by setting its
// _NET_FRAME_EXTENTS while it stays unmapped.
std::optional<QMargins> askWindowManager(xcb_connection_t* connection, Qt::WindowFlags flags)
{
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !supports(connection, request))
        return std::nullopt;

    QWidget probe(nullptr, flags);
    probe.resize(100, 100);
    const auto window = xcb_window_t(probe.winId());
    WindowType::declare(&probe);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // Read the property rather than wait for its notification: Qt's own event queue must
    // keep every event it is owed.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < AnswerTimeoutMs) {
        const QList<std::uint32_t> v = cardinals(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        if (v.size() == 4) {
            // The manager counts device pixels (left, right, top, bottom); Qt's geometry
            // counts scaled ones.
            const qreal ratio = probe.devicePixelRatio();
            const auto scaled = [ratio](std::uint32_t pixels) { return qRound(qreal(pixels) / ratio); };
            return QMargins(scaled(v[0]), scaled(v[2]), scaled(v[1]), scaled(v[3]));
        }
        QThread::msleep(1);
    }
    return std::nullopt;
}

// Platforms that frame their windows themselves know the frame as soon as the window exists.
QMargins askPlatform(Qt::WindowFlags flags)
{
    QWindow probe;
    probe.setFlags(flags);
    probe.create();
    return probe.frameMargins();
}

std::optional<QMargins> find(Qt::WindowFlags flags)
{
    if (!qGuiApp)
        return QMargins();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection() && !windowManagerRunning(x11->connection()))
        return QMargins();
    if (!state().ask)
        return std::nullopt;
    if (!x11 || !x11->connection())
        return askPlatform(flags);
    return askWindowManager(x11->connection(), flags);
}

} // namespace

std::optional<QMargins> expected(Qt::WindowFlags flags)
{
    State& s = state();
    const int key = flags.toInt();
    const auto cached = s.known.constFind(key);
    if (cached != s.known.constEnd())
        return *cached;
    const std::optional<QMargins> frame = find(flags);
    // An unanswered request is not asked again: every later window would wait as long.
    s.known.insert(key, frame);
    return frame;
}

void remember(Qt::WindowFlags flags, QMargins frame)
{
    state().known.insert(flags.toInt(), frame);
}

bool setAskWindowManager(bool ask)
{
    State& s = state();
    const bool previous = s.ask;
    s.ask = ask;
    s.known.clear();
    return previous;
}

} // namespace FrameExtents
