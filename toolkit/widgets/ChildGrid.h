#pragma once
// Where a widget's children stand, for asking which of them lie over a rectangle without
// walking them all: a board of thousands of circles asks once for each circle. Kept beside the
// parent, built at the first question and built again after a child came, went, moved,
// changed its size or its place in the stacking order.

#include <QList>
#include <QRect>

class QWidget;

namespace ChildGrid {

// The parent's child widgets stacked below before (all of them when before is null), in
// stacking order, whose geometry intersects area. Windows and hidden children are left out.
QList<QWidget*> below(QWidget* parent, const QWidget* before, const QRect& area);

} // namespace ChildGrid
