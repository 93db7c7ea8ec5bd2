#pragma once
// The translucent ring of a highlight circle, tinted into a captured background. Every named
// quantity is a single-precision float, so the pixels come out the same on every machine.

#include "base/Types.h"

#include <QImage>

namespace HighlightRing {

// Inside this squared relative radius (0.77²) lies the inner disc with its faint wash.
constexpr float InnerDisc = 0.5929f;

struct Weight {
    float w = 0;
    bool white = false; // the pixel's base becomes white before blending
};

// The weight at squared relative radius d (0 <= d < 1). Doubled images double it in the
// ring and fold what exceeds 1 back, over a white base: that is the hot image's white core.
Weight RingWeight(float d, bool doubled);

// One colour channel: base * (1 - t) + colour * t, rounded half to even.
int Blend(int base, int colour, float t);

// Tints the ellipse inscribed in the (a + 1) x (b + 1) page-pixel box at the image's origin;
// outside it the image stays as it was. a or b below 1 has no ellipse to draw and leaves the
// image alone. The image holds scale device pixels per page pixel; each device pixel takes
// the value at its centre in page coordinates, (c + 0.5) / scale - 0.5, which at scale 1 is
// the pixel itself. image must be Format_RGB32.
void RenderRing(QImage& image, int a, int b, bool doubled, TColor color, float strength, float scale = 1.0f);

} // namespace HighlightRing
