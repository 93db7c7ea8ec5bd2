#pragma once
// The photograph's broad surfaces, computed pixel by pixel: the cloth under the card and the
// board's solder mask.

#include <QImage>

namespace CardPhoto {

class Random;

// image holds scale device pixels per photograph pixel; both draw on all of it.
void paintBackdrop(QImage& image, int scale, Random& random);
void paintSolderMask(QImage& image, int scale, Random& random);

} // namespace CardPhoto
