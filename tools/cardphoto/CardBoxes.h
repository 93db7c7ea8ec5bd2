#pragma once
// The boxes of the page's highlight circles, which the parts under them fill.

#include "PageBoxes.h"

#include <QRectF>

#include <vector>

namespace CardPhoto {

struct CardBoxes {
    QRectF dipSwitch, buffer, irqHigh, irqLow;
    std::vector<QRectF> enables; // left to right

    static CardBoxes of(const QList<PageBoxes::Circle>& circles);

    // The page names every circle the photograph shows.
    bool complete() const;
};

} // namespace CardPhoto
