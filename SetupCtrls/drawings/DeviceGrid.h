#pragma once
// Where page-pixel edges of a drawing fall on the device's pixels. A drawing is laid out in
// page pixels; at a device pixel ratio s its corner goes to the window's device pixel nearest
// to it, and the edge at page x from there to device round(x * s): boxes that meet share their
// edge, and equal drawings come out pixel for pixel alike wherever they stand. At s = 1 every
// edge stays where it is.

#include "SetupTypes.h"

#include <QPointF>
#include <QSize>

namespace DeviceGrid {

// One axis of the upright drawing, length page pixels long, seen from the device.
struct Axis {
    qreal origin = 0; // the device coordinate of the control's edge on this axis
    qreal scale = 1;
    int length = 0;
    bool flipped = false; // the upright axis runs against the control's axis

    // The device coordinate of the control's first pixel on this axis.
    int first() const;
    // Device pixels across.
    int size() const;
    // The device column (or row) of the upright image at which the page edge x lies.
    int edge(int x) const;
    // Where the unrounded page coordinate 0 lies in the image, in page pixels: what a painter
    // drawing text at page coordinates adds so the text sits on the same grid.
    qreal textOffset() const;
};

struct Grid {
    Axis x;
    Axis y;
    QSize deviceSize() const { return {x.size(), y.size()}; }
    // The outline that is one page pixel wide: round(s) device pixels, at least one.
    int line() const;
};

// The grid of a control whose top-left corner lies at device point origin, for the upright
// drawing of size page turned to orientation.
Grid forControl(QPointF origin, qreal scale, QSize page, TOrientationType orientation);

// Where the view image goes in the control's logical coordinates so that its pixels land on
// whole device pixels, the first on the one nearest to the control's corner.
QPointF viewOffset(const Grid& grid, QPointF origin, TOrientationType orientation);

} // namespace DeviceGrid
