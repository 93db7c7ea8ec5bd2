/*
 * Paints the card's connectors straight onto the caller's painter, each from back to front, so
 * that later shapes cover the edges of earlier ones. The fingers and the bracket sit at fixed
 * places in the photograph, while the box header and the D-sub follow the box they are given,
 * though their pin counts and pin spacing stay fixed. Pen and brush carry over from one shape to
 * the next and are not restored at the end.
 */
#include "Connectors.h"

#include "Board.h"
#include "Colours.h"
#include "Primitives.h"

#include <QPainterPath>

namespace CardPhoto {

void fingers(QPainter& p)
{
    for (int i = 0; i < kFingers; ++i) {
        // Each finger runs from 197 to 214: it starts 1 above the board's bottom edge and stops 2
        // short of the tab's.
        const QRectF f(fingerX(i), kBoardBottom - 1, 3.0, kTabBottom - kBoardBottom - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(linear(f.topLeft(), f.topRight(),
                          {{0, QColor(170, 125, 40)}, {0.35, QColor(250, 215, 120)}, {1, QColor(180, 135, 50)}}));
        p.drawRoundedRect(f, 0.6, 0.6);
        // Wear marks where the slot's springs rubbed.
        p.setBrush(QColor(255, 240, 190, 110));
        // The remainder shifts the mark down by 0, 1 or 2, so that neighbouring fingers don't look
        // stamped from one pattern.
        p.drawRect(QRectF(f.left() + 0.6, f.top() + 6 + (i % 3), 1.2, 2));
    }
}

void boxHeader(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(5, 5, 5), 0.6));
    p.setBrush(linear(box.topLeft(), box.bottomLeft(),
                      {{0, QColor(72, 72, 76)}, {0.1, QColor(45, 45, 48)}, {1, QColor(20, 20, 22)}}));
    p.drawRect(box);
    const QRectF well = box.adjusted(3, 4, -3, -4);
    p.setBrush(QColor(12, 12, 14));
    p.drawRect(well);
    // The polarising key in the middle of one long wall.
    p.setPen(Qt::NoPen);
    // The brush is still the well's dark one, so this reads as an opening cut through the lower
    // wall.
    p.drawRect(QRectF(box.center().x() - 5, box.bottom() - 4, 10, 4));
    for (int i = 0; i < 25; ++i) {
        // The spacing doesn't scale with the box: the last post stands 5.5 + 24 * 4.6 = 115.9 from
        // the box's left edge, so a much narrower box would leave posts outside it.
        const double x = well.left() + 2.5 + i * kPitch;
        post(p, {x, well.top() + 4.5}, 1.7);
        post(p, {x, well.bottom() - 4.5}, 1.7);
    }
    p.setPen(kSilk);
    p.setBrush(kSilk);
    p.drawPolygon(QPolygonF({box.topLeft() + QPointF(-4, 2), box.topLeft() + QPointF(-1, 5),
                             box.topLeft() + QPointF(-4, 8)}));
}

void dsub(QPainter& p, const QRectF& box)
{
    // The second column sits half a step lower, 3.45 of 6.9, which staggers the two. The last pad
    // lies 12 + 18 * 6.9 + 3.45 = 139.65 below the box's top, so the box must be taller than that.
    for (int i = 0; i < 19; ++i) {
        const double y = box.top() + 12 + i * 6.9;
        pad(p, {box.left() - 2.0, y}, 1.3);
        pad(p, {box.left() + 2.0, y + 3.45}, 1.3);
    }
    const QRectF body = box.adjusted(3, 9, -4, -9);
    p.setPen(QPen(QColor(5, 5, 5), 0.6));
    p.setBrush(linear(body.topLeft(), body.topRight(),
                      {{0, QColor(40, 40, 44)}, {0.5, QColor(70, 70, 76)}, {1, QColor(25, 25, 28)}}));
    p.drawRect(body);
    for (const QRectF& flange : {QRectF(box.left() + 1, box.top(), box.width() - 1, 11),
                                 QRectF(box.left() + 1, box.bottom() - 11, box.width() - 1, 11)}) {
        p.setBrush(linear(flange.topLeft(), flange.topRight(),
                          {{0, QColor(150, 150, 155)}, {0.4, QColor(235, 235, 240)}, {1, QColor(120, 120, 125)}}));
        p.drawRect(flange);
        // Board-lock screw head.
        p.setBrush(radial(flange.center() - QPointF(1, 1), 4, {{0, QColor(250, 250, 250)}, {1, QColor(110, 110, 115)}}));
        p.drawEllipse(flange.center(), 3.4, 3.4);
        p.setPen(QPen(QColor(60, 60, 65), 0.8));
        p.drawLine(flange.center() - QPointF(2, 0), flange.center() + QPointF(2, 0));
        // The screw slot changed the pen; the next flange, and the shell after the loop, need the
        // dark outline back.
        p.setPen(QPen(QColor(5, 5, 5), 0.6));
    }
    p.setBrush(linear(QPointF(box.right() - 4, 0), QPointF(box.right(), 0),
                      {{0, QColor(130, 130, 135)}, {0.5, QColor(220, 220, 225)}, {1, QColor(110, 110, 115)}}));
    p.drawRect(QRectF(box.right() - 4, box.top() + 9, 4, box.height() - 18));
}

void bracket(QPainter& p)
{
    QPainterPath plate;
    plate.moveTo(586, 0);
    plate.lineTo(593, 0);
    plate.lineTo(593, 205);
    plate.lineTo(591, 223);
    plate.lineTo(588, 223);
    plate.lineTo(586, 205);
    plate.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 65), 0.5));
    p.setBrush(linear({586, 0}, {593, 0},
                      {{0, QColor(120, 122, 128)}, {0.3, QColor(228, 230, 235)}, {0.55, QColor(175, 178, 185)}, {1, QColor(95, 97, 104)}}));
    p.drawPath(plate);
    // The face, glimpsed in perspective, with the connector's hex posts.
    p.setBrush(linear({593, 0}, {600, 0}, {{0, QColor(200, 202, 208)}, {1, QColor(150, 152, 160)}}));
    p.drawRect(QRectF(593, 10, 7, 196));
    for (double y : {44.0, 182.0}) {
        p.setBrush(QColor(210, 212, 218));
        p.drawRect(QRectF(594, y - 3, 6, 6));
        p.setPen(QPen(QColor(90, 90, 95), 0.6));
        p.drawLine(QPointF(594, y), QPointF(600, y));
        // Puts the plate's outline pen back for the next post and for the screw tab below.
        p.setPen(QPen(QColor(60, 60, 65), 0.5));
    }
    // The screw tab folded over the top.
    p.setBrush(linear({0, 0}, {0, 10}, {{0, QColor(235, 237, 240)}, {1, QColor(130, 132, 138)}}));
    // Comes after the plate and the face because it covers the plate's top end.
    p.drawRect(QRectF(586, 0, 14, 10));
    p.setBrush(QColor(40, 40, 45));
    p.drawRoundedRect(QRectF(595, 2, 6, 4), 2, 2);
}

} // namespace CardPhoto
