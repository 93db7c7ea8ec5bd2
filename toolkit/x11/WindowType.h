#pragma once
// The kind of window a top-level window announces to an X11 window manager, beyond what Qt
// derives from its flags.

class QWidget;

namespace WindowType {

// Declares the type that goes with the window's flags on its native window, if it has one.
// Openbox ignores the Motif bits for minimise and maximise and offers both on a utility
// window, but leaves them out for a torn-off toolbar, so under openbox a tool window is one.
// Others (metacity, for one) draw no frame at all around a toolbar and keep the utility
// window. Nothing the managers announce tells the two apart (both list the toolbar type in
// _NET_SUPPORTED, and the actions a manager allows show only once the window is mapped, too
// late for its type), so the manager's name decides. A manager reads the type when the window
// maps: call it each time a native window is made and each time the window is about to show,
// so a window shown again under a manager that took over meanwhile gets that one's type.
void declare(QWidget* window);

} // namespace WindowType
