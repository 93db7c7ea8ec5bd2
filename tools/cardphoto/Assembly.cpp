/*
 * Holds the layout of the card's parts and paints them. Chips come from chips(), the parts under
 * highlight circles take their boxes from CardBoxes, and the rest sit at fixed places given here.
 * standingParts() and jumperBodies() only return geometry, while paintParts() draws. The constants
 * serve both standingParts() and paintParts(), so a part moved here moves in both.
 */
#include "Assembly.h"

#include "CardBoxes.h"
#include "Chips.h"
#include "Connectors.h"
#include "Jumpers.h"
#include "Parts.h"

#include <QPainter>

namespace CardPhoto {

namespace {

// Left, top, width and height: kDsub spans x 566 to 585 and y 36 to 190.
const QRectF kBoxHeader(28, 126, 116, 26);    // J2
const QRectF kDsub(566, 36, 19, 154);         // J1
const QRectF kElectrolytic(288, 160, 16, 16); // C1
const QRectF kOscillator(205, 150, 24, 15);
const QRectF kSerialLabel(116, 163, 56, 13);

struct ResistorPack {
    QRectF body;
    const char* value;
};
const ResistorPack kResistorPacks[] = {
    {{226, 128, 46, 6}, "10K"},  // RN1
    {{284, 128, 46, 6}, "10K"},  // RN2
    {{150, 122, 46, 6}, "4.7K"}, // RN3
};

} // namespace

std::vector<StandingPart> standingParts(const CardBoxes& boxes)
{
    std::vector<StandingPart> parts;
    // A body must be taller than 20 to get 4; one of exactly 20 gets 3.
    for (const Chip& c : chips())
        parts.push_back({c.body, c.body.height() > 20 ? 4.0 : 3.0});
    parts.insert(parts.end(), {{kBoxHeader, 5}, {kDsub, 6}, {boxes.dipSwitch, 3}});
    for (const ResistorPack& pack : kResistorPacks)
        parts.push_back({pack.body, 4});
    parts.insert(parts.end(), {{kElectrolytic, 7}, {kOscillator, 5}, {kSerialLabel, 0.5}});
    return parts;
}

std::vector<QRectF> jumperBodies(const CardBoxes& boxes)
{
    std::vector<QRectF> bodies;
    // The box's height cancels out, leaving a body 7 high that starts 2.5 below the top. A box
    // with top 20 and height 12 gives 22.5 to 29.5.
    for (const QRectF& box : boxes.enables)
        bodies.push_back(box.adjusted(0, 2.5, 0, 7 - box.height() + 2.5));
    // Same scheme: 8 high, starting 1.5 below the top.
    bodies.push_back(boxes.buffer.adjusted(0, 1.5, 0, 8 - boxes.buffer.height() + 1.5));
    // The rows do follow their box's height, less 1 at the top and 1 at the bottom.
    bodies.push_back(boxes.irqHigh.adjusted(0, 1, 0, -1));
    bodies.push_back(boxes.irqLow.adjusted(0, 1, 0, -1));
    return bodies;
}

void paintParts(QPainter& p, const CardBoxes& boxes)
{
    // Later calls paint over earlier ones, so the order decides what shows where parts overlap.
    for (const Chip& c : chips())
        chip(p, c.body, c.marking, c.textSize);
    boxHeader(p, kBoxHeader);
    for (const ResistorPack& pack : kResistorPacks)
        resistorPack(p, pack.body, QString::fromLatin1(pack.value));
    electrolytic(p, kElectrolytic);
    for (const QPointF at : {QPointF(62, 58), QPointF(144, 58), QPointF(218, 58), QPointF(334, 98),
                             QPointF(445, 84), QPointF(494, 88), QPointF(540, 112), QPointF(474, 120),
                             QPointF(530, 56), QPointF(160, 150), QPointF(280, 146)})
        capacitor(p, at);
    serialLabel(p, kSerialLabel);
    oscillator(p, kOscillator);
    // Resistor bands in the usual colour code, with band0 as its black: brown, black, orange, gold
    // reads 10 times 1000 ohms at 5 percent.
    const QColor brown(120, 70, 30), band0(20, 20, 20), orange(230, 120, 20), red(200, 30, 30), gold(200, 170, 60);
    // These two follow their box sideways but keep a fixed y of 29: a box with left 100 puts them
    // at x 144 and 162.
    for (const QRectF& box : boxes.enables) {
        resistor(p, {box.left() + 44, 29}, {brown, band0, orange, gold});
        capacitor(p, {box.left() + 62, 29});
    }
    resistor(p, {84, 166}, {orange, orange, red, gold});
    resistor(p, {84, 176}, {brown, band0, red, gold});
    resistor(p, {380, 142}, {brown, band0, orange, gold});
    tantalum(p, {274, 168});
    tantalum(p, {560, 176});
    tantalum(p, {196, 36});
    dsub(p, kDsub);

    // The parts that the highlight circles point at, each filling its box.
    dipSwitch(p, boxes.dipSwitch);
    const QColor black(34, 34, 38), blue(30, 70, 200);
    // Takes the full boxes, not the narrower bodies that jumperBodies() returns.
    for (const QRectF& box : boxes.enables)
        threePinJumper(p, box, true, black);
    threePinJumper(p, boxes.buffer, true, blue);
    jumperRow(p, boxes.irqHigh, 5, -1);
    jumperRow(p, boxes.irqLow, 6, -1);
}

} // namespace CardPhoto
