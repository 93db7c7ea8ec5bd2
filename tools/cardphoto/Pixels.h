#pragma once
// Work on the photograph's pixels themselves.

#include <QImage>

namespace CardPhoto {

// A scratch image over the whole of image, at its device pixel ratio.
QImage scratchLike(const QImage& image, QImage::Format format);

// The nearest of 0 to 255.
int clampByte(double v);

// Separable box blur of a 32-bit image, run three times for a near-Gaussian falloff; for soft
// shadows and an unsharp lens.
void blur(QImage& image, int radius);

} // namespace CardPhoto
