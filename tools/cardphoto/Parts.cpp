/*
 * Paints the board's remaining parts, one function for each kind, directly onto the caller's
 * painter. Each starts with its solder pads or leads, where it has any, then lays the body over
 * them and adds markings last, so the order of the draws decides what stays visible. Sizes are in
 * photograph pixels, and highlights lean towards the upper left to keep the light consistent. The
 * functions leave their own pen, brush and font on the painter, so whatever is drawn next must set
 * what it needs.
 */
#include "Parts.h"

#include "Chips.h"
#include "Primitives.h"
#include "Random.h"

#include <QPainter>

namespace CardPhoto {

void chip(QPainter& p, const QRectF& body, const QStringList& marking, double textSize)
{
    const int perSide = legsPerSide(body);
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < perSide; ++i) {
            // paintCopper takes its leg positions from the same legX and legsPerSide and starts
            // its runs 2.0 outside the body, which is where these pads sit. Changing one side
            // alone would part the traces from the legs.
            const double x = legX(body, i, perSide);
            const double y = side ? body.bottom() : body.top();
            pad(p, {x, side ? y + 2.0 : y - 2.0}, 1.4);
            p.setPen(Qt::NoPen);
            p.setBrush(linear({x - 1, 0}, {x + 1, 0},
                              {{0, QColor(120, 120, 118)}, {0.5, QColor(225, 225, 220)}, {1, QColor(110, 110, 108)}}));
            // Either way the leg reaches 0.5 under the body and 2.6 out of it; the body, painted
            // afterwards, hides the inner end so that no gap shows.
            p.drawRect(QRectF(x - 1.0, side ? y - 0.5 : y - 2.6, 2.0, 3.1));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(linear(body.topLeft(), body.bottomLeft(),
                      {{0, QColor(58, 58, 62)}, {0.12, QColor(36, 36, 40)}, {0.85, QColor(24, 24, 27)}, {1, QColor(12, 12, 14)}}));
    p.drawRoundedRect(body, 1.2, 1.2);
    p.setPen(QPen(QColor(255, 255, 255, 45), 0.8));
    p.drawLine(body.topLeft() + QPointF(1, 0.6), body.topRight() + QPointF(-1, 0.6));
    // The satin epoxy catches the same window as the board does.
    p.setPen(Qt::NoPen);
    // The sheen is strongest halfway along the diagonal, at an alpha of 18 out of 255, and fades
    // to nothing at both corners.
    p.setBrush(linear(body.topLeft(), body.bottomRight(),
                      {{0, QColor(255, 255, 255, 0)}, {0.5, QColor(255, 255, 255, 18)}, {1, QColor(255, 255, 255, 0)}}));
    p.drawRoundedRect(body, 1.2, 1.2);
    // The notch at pin 1's end, and the ejector-pin dimple beside pin 1.
    p.setBrush(QColor(8, 8, 10));
    p.drawEllipse(QPointF(body.left(), body.center().y()), 2.0, 2.4);
    p.setBrush(QColor(50, 50, 55));
    p.drawEllipse(QPointF(body.left() + 4, body.bottom() - 3.5), 1.3, 1.3);
    // Laser-etched type.
    p.setFont(silkFont(textSize, false));
    p.setPen(QColor(175, 175, 170, 210));
    // Each marking string becomes a line of its own, so U1 shows two. The wider left margin moves
    // the type away from the notch and the dimple.
    p.drawText(body.adjusted(5, 1, -2, -1), Qt::AlignVCenter | Qt::AlignHCenter, marking.join(QLatin1Char('\n')));
}

void resistorPack(QPainter& p, const QRectF& body, const QString& value)
{
    const int pins = 10;
    // A single row of pads along the lower edge; the count is fixed and doesn't follow the body's
    // width.
    for (int i = 0; i < pins; ++i)
        pad(p, {legX(body, i, pins), body.bottom() + 1.6}, 1.3);
    p.setPen(QPen(QColor(120, 90, 20), 0.5));
    p.setBrush(linear(body.topLeft(), body.bottomLeft(),
                      {{0, QColor(245, 215, 110)}, {0.5, QColor(215, 175, 60)}, {1, QColor(150, 115, 30)}}));
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    p.drawEllipse(QPointF(body.left() + 2.5, body.center().y()), 0.9, 0.9);
    p.setFont(silkFont(4.2, false));
    p.setPen(QColor(60, 40, 10));
    // The rectangle starts 5 in from the left to clear the dot, and grows by 1 above and below to
    // give the type more height than the body has.
    p.drawText(body.adjusted(5, -1, 0, 1), Qt::AlignCenter, value);
}

void capacitor(QPainter& p, QPointF at)
{
    padPair(p, at, 2.3, 1.2);
    p.setPen(QPen(QColor(120, 70, 20), 0.4));
    p.setBrush(radial(at - QPointF(1, 1), 4, {{0, QColor(250, 200, 90)}, {1, QColor(190, 110, 30)}}));
    p.drawEllipse(at, 3.2, 2.3);
}

void electrolytic(QPainter& p, const QRectF& box)
{
    const QPointF c = box.center();
    // Only the width sets the radius; the height merely moves the centre. A box 20 by 30 gives a
    // circle of radius 10, centred 15 below the top.
    const double r = box.width() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(radial(c - QPointF(r * 0.35, r * 0.35), r * 1.2,
                      {{0, QColor(70, 90, 170)}, {0.8, QColor(25, 35, 90)}, {1, QColor(10, 15, 40)}}));
    p.drawEllipse(c, r, r);
    // The polarity stripe, then the aluminium top with its vent.
    p.setBrush(QColor(200, 205, 220, 170));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this wedge
    // covers 200 to 250 degrees, at the lower left. The top disc then hides its inner 72 percent
    // and leaves a stripe on the rim.
    p.drawPie(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 200 * 16, 50 * 16);
    p.setBrush(radial(c - QPointF(1.5, 1.5), r * 0.8, {{0, QColor(240, 240, 240)}, {1, QColor(140, 140, 145)}}));
    p.drawEllipse(c, r * 0.72, r * 0.72);
    p.setPen(QPen(QColor(90, 90, 95), 0.8));
    p.drawLine(c - QPointF(r * 0.45, 0), c + QPointF(r * 0.45, 0));
    p.drawLine(c - QPointF(0, r * 0.45), c + QPointF(0, r * 0.45));
}

void resistor(QPainter& p, QPointF centre, std::initializer_list<QColor> bands)
{
    padPair(p, centre, 8.5, 1.3);
    p.setPen(QPen(QColor(190, 190, 185), 0.8));
    // The lead reaches 8.5 to either side, the same distance given to padPair, and the body then
    // covers its middle.
    p.drawLine(centre + QPointF(-8.5, 0), centre + QPointF(8.5, 0));
    const QRectF body(centre.x() - 5.5, centre.y() - 2.0, 11, 4.0);
    p.setPen(Qt::NoPen);
    p.setBrush(linear(body.topLeft(), body.bottomLeft(),
                      {{0, QColor(235, 215, 170)}, {0.4, QColor(210, 185, 135)}, {1, QColor(140, 115, 75)}}));
    p.drawRoundedRect(body, 1.8, 1.8);
    // Bands are 1.0 wide and 1.9 apart. A fifth would cover 9.6 to 10.6 of the body's 11, while a
    // sixth would start at 11.5, off its end.
    double x = body.left() + 2.0;
    for (const QColor& band : bands) {
        p.setBrush(band);
        p.drawRect(QRectF(x, body.top() + 0.3, 1.0, body.height() - 0.6));
        x += 1.9;
    }
}

void tantalum(QPainter& p, QPointF centre)
{
    padPair(p, centre, 2.5, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(centre - QPointF(1, 1.2), 4, {{0, QColor(255, 225, 90)}, {1, QColor(200, 150, 20)}}));
    p.drawEllipse(centre, 3.0, 3.4);
    p.setPen(QPen(QColor(120, 80, 10), 0.6));
    p.drawLine(centre + QPointF(-1.2, -1), centre + QPointF(-1.2, 1));
}

void oscillator(QPainter& p, const QRectF& can)
{
    for (const QPointF& at : {can.topLeft() + QPointF(2, 2), can.topRight() + QPointF(-2, 2),
                              can.bottomLeft() + QPointF(2, -2), can.bottomRight() + QPointF(-2, -2)})
        pad(p, at, 1.3);
    p.setPen(QPen(QColor(90, 90, 95), 0.6));
    p.setBrush(linear(can.topLeft(), can.bottomRight(),
                      {{0, QColor(245, 245, 245)}, {0.35, QColor(175, 177, 180)}, {0.6, QColor(215, 216, 218)}, {1, QColor(120, 122, 126)}}));
    p.drawRoundedRect(can, 2.5, 2.5);
    p.setFont(silkFont(4.2, false));
    p.setPen(QColor(40, 40, 45));
    p.drawText(can, Qt::AlignCenter, QStringLiteral("8.000\nMHz"));
}

void serialLabel(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 236, 228));
    p.drawRect(r);
    // The fixed seed keeps the bars alike from run to run; adding a draw or changing their order
    // alters the pattern.
    Random bars(11);
    double x = r.left() + 3;
    // Each pass moves x on by at least 1.0, so the loop ends. The last bar starts more than 3 from
    // the right edge and is at most 1.5 wide, so it stays on the label.
    while (x < r.right() - 3) {
        const double w = 0.5 + bars.below(3) * 0.5;
        p.setBrush(QColor(25, 25, 25));
        p.drawRect(QRectF(x, r.top() + 1.5, w, r.height() - 6));
        x += w + 0.5 + bars.below(2) * 0.6;
    }
    p.setFont(silkFont(4, false));
    p.setPen(QColor(30, 30, 30));
    // The number takes the bottom 5 of the label, below the bars, which stop 4.5 above its lower
    // edge.
    p.drawText(r.adjusted(0, r.height() - 5, 0, 0), Qt::AlignCenter, QStringLiteral("S/N 360-04817"));
}

} // namespace CardPhoto
