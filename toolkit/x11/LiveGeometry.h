#pragma once
// What the display server knows this moment, where Qt's own copy may lag behind: a window
// that the window manager is dragging reports its new place to Qt only when the drag ends.

#include <QRect>
#include <optional>

class QWidget;

namespace LiveGeometry {

// The window's client area on the screen as the display server has it now; nullopt where it
// cannot be asked (off X11, or no native window yet).
std::optional<QRect> clientRect(const QWidget* window);

// The pointer is in the window (its top-level window and the window's native widget), not in
// another window stacked over it, as the display server has it now; nullopt where it cannot be
// asked.
std::optional<bool> pointerIn(const QWidget* window);

// A mouse button is held down, wherever it was pressed: also on a window manager's frame,
// which Qt hears nothing of.
bool buttonHeld();

} // namespace LiveGeometry
