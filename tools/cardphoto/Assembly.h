#pragma once
// Where the parts sit on the board and how far each stands off it.

#include <QRectF>

#include <vector>

class QPainter;

namespace CardPhoto {

struct CardBoxes;

struct StandingPart {
    QRectF box;
    double height; // how far it stands off the board: sets its shadow
};

// The parts that cast a shadow onto the board, the circles' jumpers aside.
std::vector<StandingPart> standingParts(const CardBoxes& boxes);

// The headers' plastic bodies, which cast the jumpers' shadows: the middle of each circle's box.
std::vector<QRectF> jumperBodies(const CardBoxes& boxes);

// Every part on the board, the ones in the circles' boxes last.
void paintParts(QPainter& p, const CardBoxes& boxes);

} // namespace CardPhoto
