/*
 * Paints the jumper headers and the DIP switch, scaling the pin positions to the box each one is
 * given. The headers are built upwards: plastic base, posts, then the cap, which has to come last
 * to hide the posts it joins. Both header painters share the base and cap helpers, and every shape
 * sets the pen and brush it needs.
 */
#include "Jumpers.h"

#include "Primitives.h"

#include <QPainter>

namespace CardPhoto {

namespace {

void headerBase(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(5, 5, 5), 0.5));
    p.setBrush(linear(r.topLeft(), r.bottomLeft(), {{0, QColor(78, 78, 82)}, {1, QColor(30, 30, 33)}}));
    p.drawRect(r);
}

// A jumper cap standing over two posts: its top face lit, its sides in shade.
void cap(QPainter& p, const QRectF& r, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(260));
    // The darkened copy, shifted down and to the right, shows past the top face as the cap's
    // shaded sides.
    p.drawRoundedRect(r.translated(0.8, 1.0), 1.2, 1.2);
    p.setBrush(linear(r.topLeft(), r.bottomRight(),
                      {{0, colour.lighter(260)}, {0.4, colour.lighter(140)}, {1, colour.darker(160)}}));
    p.drawRoundedRect(r, 1.2, 1.2);
    // The grip ridges across the top.
    p.setPen(QPen(colour.lighter(300), 0.5));
    // Ridges run across the cap's shorter dimension, at a quarter, half and three quarters of the
    // longer one. A square cap gets horizontal ridges.
    const bool across = r.width() > r.height();
    for (int i = 1; i < 4; ++i) {
        if (across) {
            const double x = r.left() + r.width() * i / 4;
            p.drawLine(QPointF(x, r.top() + 1.2), QPointF(x, r.bottom() - 1.2));
        } else {
            const double y = r.top() + r.height() * i / 4;
            p.drawLine(QPointF(r.left() + 1.0, y), QPointF(r.right() - 1.0, y));
        }
    }
}

} // namespace

void threePinJumper(QPainter& p, const QRectF& box, bool capLeft, QColor capColour)
{
    const double pitch = box.width() / 3;
    const double cy = box.center().y() + 0.5;
    headerBase(p, QRectF(box.left() + 0.3, cy - 3.2, box.width() - 0.6, 6.4));
    for (int i = 0; i < 3; ++i)
        post(p, {box.left() + (i + 0.5) * pitch, cy});
    // The cap spans two pitches. In a box 15 wide the posts stand at 2.5, 7.5 and 12.5; a left cap
    // covers 0.2 to 9.8 and a right one 5.2 to 14.8, so the middle post is under it either way.
    const double left = capLeft ? box.left() : box.left() + pitch;
    cap(p, QRectF(left + 0.2, box.top() + 0.8, 2 * pitch - 0.4, box.height() - 1.6), capColour);
}

void jumperRow(QPainter& p, const QRectF& box, int columns, int capAt)
{
    // columns must be above zero, since it divides the width.
    const double pitch = box.width() / columns;
    headerBase(p, box.adjusted(0.3, 1.2, -0.3, -1.2));
    for (int i = 0; i < columns; ++i) {
        const double x = box.left() + (i + 0.5) * pitch;
        post(p, {x, box.top() + box.height() * 0.3});
        post(p, {x, box.top() + box.height() * 0.7});
    }
    // Only a negative capAt is filtered out; a column number at or past columns would put the cap
    // beyond the box.
    if (capAt >= 0) {
        const double x = box.left() + capAt * pitch;
        cap(p, QRectF(x + 0.2, box.top() + 0.3, pitch - 0.4, box.height() - 0.6), QColor(170, 25, 25));
    }
}

void dipSwitch(QPainter& p, const QRectF& box)
{
    for (int i = 0; i < 5; ++i) {
        const double y = box.top() + (i + 0.5) * box.height() / 5;
        pad(p, {box.left() - 1.2, y}, 1.1);
        pad(p, {box.right() + 1.2, y}, 1.1);
    }
    p.setPen(QPen(QColor(10, 25, 80), 0.6));
    p.setBrush(linear(box.topLeft(), box.bottomRight(), {{0, QColor(70, 120, 230)}, {1, QColor(20, 50, 150)}}));
    p.drawRoundedRect(box, 1.0, 1.0);
    // Index 0 is the top switch. An OFF switch counts as its address bit, so A9 alone OFF gives
    // hex 200, which is 2 to the power 9.
    const bool on[5] = {false, true, true, true, true}; // A9, A8, A7, A6, A5
    for (int i = 0; i < 5; ++i) {
        const double y = box.top() + i * box.height() / 5;
        const QRectF slot(box.left() + 2.5, y + 1.0, box.width() - 5.0, box.height() / 5 - 1.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(15, 20, 45));
        p.drawRect(slot);
        // ON puts the knob against the slot's left end, OFF against its right end.
        const QRectF knob(on[i] ? slot.left() : slot.right() - 5.2, slot.top() - 0.2, 5.2, slot.height() + 0.4);
        p.setBrush(linear(knob.topLeft(), knob.bottomLeft(), {{0, QColor(255, 255, 250)}, {1, QColor(190, 190, 180)}}));
        p.drawRect(knob);
    }
}

} // namespace CardPhoto
