/*
 * Prints the outlines and lettering on the board. Chip outlines follow chips(), the jumper and IRQ
 * level labels follow the boxes passed in, and the remaining print sits at fixed coordinates, so
 * moving one of those parts means moving its label here by hand. silkText() and silkBox() set the
 * pen, font or brush they need afresh, so their calls do not depend on one another's order.
 */
#include "Silkscreen.h"

#include "Board.h"
#include "CardBoxes.h"
#include "Chips.h"
#include "Colours.h"
#include "Primitives.h"

#include <QPainter>

namespace CardPhoto {

namespace {

void silkText(QPainter& p, QPointF at, const QString& text, double size, bool bold = true,
              int flags = Qt::AlignLeft)
{
    p.setFont(silkFont(size, bold));
    p.setPen(kSilk);
    // The point is the left end, right end or middle of the text, by flags: right-aligned text at
    // x 530 gets an area from 330 to 530 and so ends at 530.
    const QRectF area(at.x() - (flags & Qt::AlignRight ? 200 : flags & Qt::AlignHCenter ? 100
                                                                                        : 0),
                      at.y(), 200, size * 1.5);
    p.drawText(area, int(flags) | Qt::AlignTop, text);
}

void silkBox(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kSilk, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

} // namespace

void paintSilkscreen(QPainter& p, const CardBoxes& boxes)
{
    // Outlines of the parts, a little larger than their bodies, and their designators.
    for (const Chip& c : chips()) {
        // The body grows by 3 at its ends and 4 along its long sides; the designator starts 5
        // below the body, 1 clear of the outline.
        silkBox(p, c.body.adjusted(-3, -4, 3, 4));
        silkText(p, c.body.bottomLeft() + QPointF(-3, 5), QString::fromLatin1(c.ref), 7);
    }
    silkBox(p, QRectF(26, 124, 120, 30));
    silkText(p, {26, 155}, QStringLiteral("J2"), 7);
    silkText(p, {198, 121}, QStringLiteral("RN3"), 6);
    silkText(p, {226, 136}, QStringLiteral("RN1"), 6);
    silkText(p, {284, 136}, QStringLiteral("RN2"), 6);
    silkText(p, {530, 30}, QStringLiteral("SW1"), 6, true, Qt::AlignRight);
    silkText(p, {544, 190}, QStringLiteral("J1"), 6, true, Qt::AlignRight);
    silkText(p, {496, 16}, QStringLiteral("JP7"), 6);
    silkText(p, {472, 17}, QStringLiteral("TST"), 5, true, Qt::AlignRight);
    silkText(p, {497, 24}, QStringLiteral("BEN"), 5);

    for (int i = 0; i < int(boxes.enables.size()); ++i) {
        const QPointF at = boxes.enables[size_t(i)].topLeft();
        silkText(p, at + QPointF(17, 2), QStringLiteral("JP%1").arg(i + 1), 6);
        silkText(p, at + QPointF(-1, 12), QStringLiteral("INP"), 4.5, false);
        silkText(p, at + QPointF(8, -8), QStringLiteral("IEN"), 4.5, false);
    }

    // The IRQ block: the level under each jumper, and the block's name.
    silkText(p, {338, 160}, QStringLiteral("IRQ"), 7);
    const char* high[] = {"15", "14", "12", "11", "10"};
    for (int i = 0; i < 5; ++i)
        silkText(p, {boxes.irqHigh.left() + 2.5 + i * 5.0 - 1, 150}, QString::fromLatin1(high[i]), 4, false);
    // The lower levels run from 2 to 7, one kPitch apart.
    for (int i = 0; i < 6; ++i)
        silkText(p, {boxes.irqLow.left() + 2.3 + i * kPitch - 1, 176}, QString::number(i + 2), 4.5, false);

    // The maker's marks.
    silkText(p, {22, 80}, QStringLiteral("KPX-360"), 13);
    silkText(p, {23, 97}, QStringLiteral("DIGITAL I/O"), 7);
    silkText(p, {24, 108}, QStringLiteral("Kelvor"), 8, false);
    silkText(p, {160, 88}, QStringLiteral("REV. B"), 6);
    silkText(p, {160, 100}, QStringLiteral("8255 PPI"), 6);
    silkText(p, {440, 168}, QStringLiteral("ISA 16-BIT"), 5, false);
    silkText(p, {205, 166}, QStringLiteral("Y1"), 6);
    silkText(p, {288, 177}, QStringLiteral("C1"), 6);
    silkBox(p, QRectF(203, 148, 28, 19));
    silkText(p, {20, 187}, QStringLiteral("ASSY 360-1002   FAB 360-1001"), 5, false);

    // "ON" along the switch's ON side, reading upwards as on the drawing.
    p.save();
    // After the turn, x runs up the board and y to the right, so the text starts at this point and
    // climbs. The state is restored afterwards because the caller goes on drawing with the same
    // painter.
    p.translate(537.5, 28);
    p.rotate(-90);
    silkText(p, {0, 0}, QStringLiteral("ON"), 5);
    p.restore();
}

} // namespace CardPhoto
