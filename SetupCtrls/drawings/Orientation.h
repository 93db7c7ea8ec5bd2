#pragma once
// How an upright drawing of W x H pixels is turned for each orientation, shared by the three
// hardware drawings.

#include "SetupTypes.h"

#include <QImage>
#include <QSize>

namespace Orientation {

// otLeft and otRight lay the drawing on its side; otUp and otDown keep it upright.
constexpr bool isSideways(TOrientationType orientation)
{
    return orientation == otLeft || orientation == otRight;
}

// The upright drawing's W x H for a control of the given size.
QSize drawingSize(QSize control, TOrientationType orientation);

// Turns work into view: otUp unchanged, otDown half a turn, otLeft a quarter turn
// counter-clockwise ((x, y) to (y, W - 1 - x)), otRight a quarter turn clockwise
// ((x, y) to (H - 1 - y, x)). work must be Format_RGB32; view is reallocated only when its
// size or format differs, so a control that keeps its size turns without allocating.
void turn(const QImage& work, QImage& view, TOrientationType orientation);

} // namespace Orientation
