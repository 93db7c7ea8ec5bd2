#pragma once
// The dual-in-line chips on the board, and where their legs stand.

#include <QRectF>
#include <QStringList>

#include <vector>

namespace CardPhoto {

struct Chip {
    QRectF body;
    const char* ref;
    QStringList marking;
    double textSize;
};

const std::vector<Chip>& chips();

// Legs along each long side of a chip lying along x, one per pitch.
int legsPerSide(const QRectF& body);

} // namespace CardPhoto
