#pragma once
// The kind of window a top-level window announces to an X11 window manager, beyond what Qt
// derives from its flags.

class QWidget;

namespace WindowType {

// Declares the type that goes with the window's flags on its native window, if it has one:
// a tool window is a torn-off toolbar. Openbox ignores the Motif bits for minimise and
// maximise and offers both on a utility window, but leaves them out for a toolbar. Qt writes the type only onto a native window that exists, and a window manager
// reads it when the window maps: call it each time a native window is made.
void declare(QWidget* window);

} // namespace WindowType
