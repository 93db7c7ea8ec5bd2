#pragma once
// What the camera adds to the scene: a lens that is not quite sharp, dust, the sensor's tone
// curve and grain.

#include <QImage>

namespace CardPhoto {

// image holds scale device pixels per photograph pixel.
void finishLikeACamera(QImage& image, int scale);

} // namespace CardPhoto
