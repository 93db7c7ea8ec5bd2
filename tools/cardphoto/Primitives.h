#pragma once
// Drawing primitives that the parts share.

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <initializer_list>
#include <utility>

namespace CardPhoto {

using Stops = std::initializer_list<std::pair<double, QColor>>;

QLinearGradient linear(QPointF from, QPointF to, Stops stops);
QRadialGradient radial(QPointF centre, double radius, Stops stops);

// The board's type, which the parts' own markings share.
QFont silkFont(double pixels, bool bold = true);

// The middle of leg i of a row of legs spread evenly along the width of body.
double legX(const QRectF& body, int i, int legs);

// A tinned pad of a through-hole part: it shows where a leg meets the board.
void pad(QPainter& p, QPointF at, double r = 1.5);

// The two pads of a part lying along x, half apart either side of its centre.
void padPair(QPainter& p, QPointF centre, double half, double r);

// A gold post of a pin header, seen from above.
void post(QPainter& p, QPointF at, double size = 2.1);

} // namespace CardPhoto
