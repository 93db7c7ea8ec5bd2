#pragma once
// Where a circle's popup first appears: the radio panel's page position, shifted by as much as
// the board image has moved since it was laid out, or just below the board without a panel;
// then kept on the screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace PopupPlacement {

struct Input {
    bool hasPanel = false;
    bool onBoardImage = false; // the circle's parent is a board image
    QPoint designed;           // the board image's DesignedLeft, DesignedTop
    QPoint panel;              // the panel's Left, Top on the page
    QPoint parent;             // the circle's parent's Left, Top
    int parentHeight = 0;
};

// The popup's outer top-left corner, in the main window's client coordinates, which are taken
// as screen coordinates.
QPoint Position(const Input& input);

// The popup's first outer size: the size it would have, raised to 194 x 122.
QSize FirstOuterSize(QSize natural);

// Moves a window of the given outer size inside the screen: a start left of or above the
// screen becomes 0, an end past its right or bottom edge pulls the window back.
QPoint ClampToScreen(QPoint topLeft, QSize outer, QSize screen);

// A popup whose window (the outer rectangle less the frame) would cover the middle of the
// circle it opens from, so that the circle can hardly be reached, moves up or down just clear
// of the circle: to the side that keeps it on the screen, the nearer one when both do. Where
// neither does it stays. Returns the outer top-left corner.
QPoint ClearOfCircle(QRect outer, QMargins frame, QRect circle, QSize screen);

} // namespace PopupPlacement
