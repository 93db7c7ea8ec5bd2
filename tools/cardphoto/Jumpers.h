#pragma once
// The parts that the highlight circles point at: jumper headers and the DIP switch, each
// filling its circle's box.

#include <QColor>
#include <QRectF>

class QPainter;

namespace CardPhoto {

// A three-pin jumper lying along x inside box; the cap joins the middle pin to one side.
void threePinJumper(QPainter& p, const QRectF& box, bool capLeft, QColor capColour);

// A row of two-pin jumpers side by side: each column is a post pair across the box; a cap on
// column capAt, none when it is negative.
void jumperRow(QPainter& p, const QRectF& box, int columns, int capAt);

// SW1 as the Base Address drawing shows it, turned the same way: ON along the left side,
// A9 at the top down to A5, set to the page's starting address 200 (A9 OFF, the rest ON).
void dipSwitch(QPainter& p, const QRectF& box);

} // namespace CardPhoto
