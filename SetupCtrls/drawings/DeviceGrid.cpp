#include "DeviceGrid.h"

#include "Orientation.h"

#include <algorithm>
#include <cmath>

namespace DeviceGrid {

namespace {

int snap(qreal v)
{
    // A hair of slack keeps an edge that is a whole number in exact arithmetic from falling
    // to the pixel below through a rounding error of the product.
    return int(std::floor(v + 0.5 + 1e-9));
}

} // namespace

int Axis::first() const
{
    return snap(origin);
}

int Axis::size() const
{
    return snap(length * scale);
}

int Axis::edge(int x) const
{
    // A turned drawing keeps the control's grid: its edges mirror the control's.
    if (flipped)
        return size() - snap((length - x) * scale);
    return snap(x * scale);
}

qreal Axis::textOffset() const
{
    return flipped ? (size() - length * scale) / scale : 0;
}

int Grid::line() const
{
    return std::max(1, snap(x.scale));
}

Grid forControl(QPointF origin, qreal scale, QSize page, TOrientationType orientation)
{
    Grid grid;
    grid.x.scale = grid.y.scale = scale;
    grid.x.length = page.width();
    grid.y.length = page.height();
    // The upright x axis runs along the control's x for otUp and otDown, along its y when the
    // drawing lies on its side (see Orientation::turn).
    const bool sideways = Orientation::isSideways(orientation);
    grid.x.origin = sideways ? origin.y() : origin.x();
    grid.y.origin = sideways ? origin.x() : origin.y();
    grid.x.flipped = orientation == otDown || orientation == otLeft;
    grid.y.flipped = orientation == otDown || orientation == otRight;
    return grid;
}

QPointF viewOffset(const Grid& grid, QPointF origin, TOrientationType orientation)
{
    const bool sideways = Orientation::isSideways(orientation);
    const Axis& cx = sideways ? grid.y : grid.x;
    const Axis& cy = sideways ? grid.x : grid.y;
    return {(cx.first() - origin.x()) / cx.scale, (cy.first() - origin.y()) / cy.scale};
}

} // namespace DeviceGrid
