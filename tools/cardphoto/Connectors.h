#pragma once
// The card's connectors: the edge fingers, the box header, the D-sub and the bracket it is
// screwed to.

#include <QRectF>

class QPainter;

namespace CardPhoto {

// The gold fingers of the edge connector along the tab.
void fingers(QPainter& p);

// A shrouded two-row box header with its polarising key.
void boxHeader(QPainter& p, const QRectF& box);

// The D-sub connector seen from above: plastic body, its metal shell against the bracket,
// and the flanges with their board locks at both ends.
void dsub(QPainter& p, const QRectF& box);

// The bracket stands edge-on at the right end: a strip of plated steel, folded over at the
// top into the screw tab, running past the board into the slot below.
void bracket(QPainter& p);

} // namespace CardPhoto
