#pragma once
// The photograph of the card's component side, drawn layer by layer in the photograph's own
// pixels on a canvas of scale device pixels each.

#include "CardBoxes.h"
#include "Random.h"

#include <QImage>

#include <functional>

class QPainter;

namespace CardPhoto {

class Photograph {
public:
    Photograph(int scale, const CardBoxes& boxes);

    // The finished photograph, 24 bits a pixel. Draws once: call it once.
    QImage render();

private:
    void castShadow(int radius, const std::function<void(QPainter&)>& shape);
    void paintBoardShadow();
    void paintPads(QPainter& p);
    void paintBoardEdge();
    void paintPartShadows();
    void paintGloss(QPainter& p);

    int m_scale;
    QImage m_image;
    Random m_random;
    CardBoxes m_boxes;
};

} // namespace CardPhoto
