/*
 * Picks the boxes that the parts fill out of the page's circles by name, and tells whether the set
 * is whole.
 */
#include "CardBoxes.h"

#include <algorithm>

namespace CardPhoto {

CardBoxes CardBoxes::of(const QList<PageBoxes::Circle>& circles)
{
    const auto at = [&](const char* name) { return QRectF(PageBoxes::boxOf(circles, QLatin1String(name))); };
    CardBoxes boxes;
    boxes.dipSwitch = at("Base");
    boxes.buffer = at("Buffer");
    boxes.irqHigh = at("IRQA");
    boxes.irqLow = at("IRQB");
    for (const PageBoxes::Circle& circle : circles) {
        if (circle.name.startsWith(QLatin1String("IEnable")))
            boxes.enables.push_back(QRectF(circle.box));
    }
    // The circles may come in any order, while enables runs left to right.
    std::sort(boxes.enables.begin(), boxes.enables.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return boxes;
}

bool CardBoxes::complete() const
{
    // The count must be exactly six, so a seventh IEnable circle fails here too.
    return !dipSwitch.isEmpty() && !buffer.isEmpty() && !irqHigh.isEmpty() && !irqLow.isEmpty() && enables.size() == 6;
}

} // namespace CardPhoto
