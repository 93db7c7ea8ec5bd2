#include "x11/FrameExtents.h"

#include "x11/WindowType.h"
#include "x11/X11Properties.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace FrameExtents {
namespace {

// Openbox answers within a few milliseconds, but later on a busy machine, and a window placed
// by a guessed frame stays misplaced: only a manager that claims the request and then ignores
// it makes the start wait this long, once.
constexpr int AnswerTimeoutMs = 1000;

// A request sent ahead of need: its throwaway window waits for the answer.
struct Pending {
    std::unique_ptr<QWidget> probe;
    xcb_connection_t* connection = nullptr;
    xcb_atom_t extents = XCB_ATOM_NONE;
    QElapsedTimer sent;
};

struct State {
    QHash<int, std::optional<QMargins>> known;
    QHash<int, std::shared_ptr<Pending>> pending;
    bool ask = true;
};

State& state()
{
    static State s;
    return s;
}

// The atoms the request needs.
struct Atoms {
    xcb_atom_t check = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

Atoms internAtoms(xcb_connection_t* connection)
{
    const QList<xcb_atom_t> a = X11Properties::atoms(
        connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
    return {a[0], a[1], a[2], a[3]};
}

struct Manager {
    bool running = false; // the root names a check window (EWMH)
    bool answersRequest = false;
};

// What the window manager offers, asked in one round trip.
Manager windowManager(xcb_connection_t* connection, const Atoms& atoms)
{
    const xcb_window_t root = X11Properties::root(connection);
    const auto check = X11Properties::ask(connection, root, atoms.check, XCB_ATOM_WINDOW, 1);
    const auto supported = X11Properties::ask(connection, root, atoms.supported, XCB_ATOM_ATOM, 4096);
    Manager manager;
    manager.running = !X11Properties::cardinals(connection, check, XCB_ATOM_WINDOW).isEmpty();
    manager.answersRequest = atoms.request != XCB_ATOM_NONE && atoms.extents != XCB_ATOM_NONE
        && X11Properties::cardinals(connection, supported, XCB_ATOM_ATOM).contains(atoms.request);
    return manager;
}

// Asks the window manager for the frame of a window with these flags: a throwaway window of
// the same flags and type carries the same hints, and the manager answers by setting its
// _NET_FRAME_EXTENTS while it stays unmapped.
std::shared_ptr<Pending> sendRequest(xcb_connection_t* connection, const Atoms& atoms, Qt::WindowFlags flags)
{
    auto pending = std::make_shared<Pending>();
    pending->probe = std::make_unique<QWidget>(nullptr, flags);
    pending->probe->resize(100, 100);
    pending->connection = connection;
    pending->extents = atoms.extents;
    const auto window = xcb_window_t(pending->probe->winId());
    WindowType::declare(pending->probe.get());

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.request;
    xcb_send_event(connection, 0, X11Properties::root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    pending->sent.start();
    return pending;
}

std::optional<QMargins> awaitAnswer(const Pending& pending)
{
    // Read the property rather than wait for its notification: Qt's own event queue must
    // keep every event it is owed. The manager answers within a millisecond or so, and the
    // program's start waits for it: look often.
    const auto window = xcb_window_t(pending.probe->winId());
    while (true) {
        const QList<std::uint32_t> v = X11Properties::cardinals(
            pending.connection, X11Properties::ask(pending.connection, window, pending.extents, XCB_ATOM_CARDINAL, 4),
            XCB_ATOM_CARDINAL);
        if (v.size() == 4) {
            // The manager counts device pixels (left, right, top, bottom); Qt's geometry
            // counts scaled ones.
            const qreal ratio = pending.probe->devicePixelRatio();
            const auto scaled = [ratio](std::uint32_t pixels) { return qRound(qreal(pixels) / ratio); };
            return QMargins(scaled(v[0]), scaled(v[2]), scaled(v[1]), scaled(v[3]));
        }
        if (pending.sent.elapsed() >= AnswerTimeoutMs)
            return std::nullopt;
        QThread::usleep(pending.sent.elapsed() < 20 ? 100 : 1000);
    }
}

// Platforms that frame their windows themselves know the frame as soon as the window exists.
QMargins askPlatform(Qt::WindowFlags flags)
{
    QWindow probe;
    probe.setFlags(flags);
    probe.create();
    return probe.frameMargins();
}

// The frame known at once, or the request that will tell it.
struct Lookup {
    std::optional<QMargins> frame;
    std::shared_ptr<Pending> pending;
};

Lookup find(Qt::WindowFlags flags)
{
    if (!qGuiApp)
        return {QMargins(), nullptr};
    xcb_connection_t* connection = X11Properties::connection();
    if (!connection)
        return {state().ask ? std::optional<QMargins>(askPlatform(flags)) : std::nullopt, nullptr};
    const Atoms atoms = internAtoms(connection);
    const Manager manager = windowManager(connection, atoms);
    if (!manager.running)
        return {QMargins(), nullptr};
    if (!state().ask || !manager.answersRequest)
        return {std::nullopt, nullptr};
    return {std::nullopt, sendRequest(connection, atoms, flags)};
}

} // namespace

std::optional<QMargins> expected(Qt::WindowFlags flags)
{
    State& s = state();
    const int key = flags.toInt();
    const auto cached = s.known.constFind(key);
    if (cached != s.known.constEnd())
        return *cached;
    std::shared_ptr<Pending> pending = s.pending.take(key);
    std::optional<QMargins> frame;
    if (!pending) {
        Lookup lookup = find(flags);
        frame = lookup.frame;
        pending = std::move(lookup.pending);
    }
    if (pending)
        frame = awaitAnswer(*pending);
    // An unanswered request is not asked again: every later window would wait as long.
    s.known.insert(key, frame);
    return frame;
}

void prefetch(Qt::WindowFlags flags)
{
    if (!X11Properties::connection())
        return;
    Lookup lookup = find(flags);
    if (!lookup.pending)
        return;
    // Filed under the flags as a window of ours ends up with them, which expected() is asked by.
    State& s = state();
    const int key = lookup.pending->probe->windowFlags().toInt();
    if (!s.known.contains(key) && !s.pending.contains(key))
        s.pending.insert(key, std::move(lookup.pending));
}

void dropPending()
{
    state().pending.clear();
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
    s.pending.clear();
    return previous;
}

} // namespace FrameExtents
