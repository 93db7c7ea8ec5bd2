#pragma once
// The kind of window a top-level window announces to an X11 window manager, beyond what Qt
// derives from its flags.

class QWidget;

namespace WindowType {

// Declares the type that goes with the window's flags on its native window, if it has one.
// Openbox ignores the Motif bits for minimise and maximise and offers both on a utility
// window, but leaves them out for a torn-off toolbar, so under openbox a tool window is one.
// Others (metacity, for one) draw no frame at all around a toolbar and keep
// the utility window. Qt writes the type only onto a native window that exists, and a window
// manager reads it when the window maps: call it each time a native window is made.
void declare(QWidget* window);

} // namespace WindowType
