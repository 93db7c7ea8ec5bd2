#pragma once
// Where a circle's popup first appears: the radio panel's page position, shifted by as much as
// the board image has moved since it was laid out, or just below the board without a panel;
// then kept on the screen.

#include <QPoint>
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

} // namespace PopupPlacement
