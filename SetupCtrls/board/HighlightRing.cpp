/*
 * Tints an elliptical ring straight into an image's pixels. For each device pixel, RenderRing
 * works out a squared relative radius, RingWeight turns that into a blend weight, and Blend mixes
 * the three colour channels by the weight times the strength. Nothing is kept between calls.
 */
#include "HighlightRing.h"

#include <algorithm>
#include <cmath>

namespace HighlightRing {

Weight RingWeight(float d, bool doubled)
{
    if (d < InnerDisc)
        return {0.16f, false};
    // The weight peaks at 1 on radius 0.875 and falls to 0 at 0.75 and 1.0. At radius 0.77 it is 1
    // - 8 * 0.105 = 0.16, so the ring meets the inner disc's constant without a step.
    float w = 1.0f - 8.0f * std::fabs(std::sqrt(d) - 0.875f);
    if (!doubled)
        return {w, false};
    w = 2.0f * w;
    // A weight of 0.75 doubles to 1.5 and comes back as 0.5 over white.
    if (w > 1.0f)
        return {2.0f - w, true};
    return {w, false};
}

int Blend(int base, int colour, float t)
{
    const float u = 1.0f - t;
    const float value = float(base) * u + float(colour) * t;
    return std::clamp(int(std::nearbyint(value)), 0, 255);
}

void RenderRing(QImage& image, int a, int b, bool doubled, TColor color, float strength, float scale)
{
    // Written as a negation so that a NaN scale is turned away too.
    if (a < 1 || b < 1 || image.format() != QImage::Format_RGB32 || !(scale > 0))
        return;
    const int red = int(color & 0xFF);
    const int green = int(color >> 8 & 0xFF);
    const int blue = int(color >> 16 & 0xFF);
    const float sx = 2.0f / float(a);
    const float sy = 2.0f / float(b);
    // Device pixels whose centres lie at page coordinates up to a and b.
    const auto last = [scale](int page, int size) {
        // With page 10 at scale 2 this gives floor(20.5) = 20, whose centre lies at 9.75; pixel 21
        // would lie at 10.25, past the edge.
        return std::min(int(std::floor((float(page) + 0.5f) * scale - 0.5f)), size - 1);
    };
    const auto page = [scale](int device) {
        return scale == 1.0f ? float(device) : (float(device) + 0.5f) / scale - 0.5f;
    };
    const int lastRow = last(b, image.height());
    const int lastColumn = last(a, image.width());
    for (int r = 0; r <= lastRow; ++r) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
        const float y = page(r) * sy - 1.0f;
        for (int c = 0; c <= lastColumn; ++c) {
            const float x = page(c) * sx - 1.0f;
            const float d = x * x + y * y;
            // Also keeps RingWeight within its range of d below 1.
            if (d >= 1.0f)
                continue;
            const Weight weight = RingWeight(d, doubled);
            const QRgb base = weight.white ? qRgb(255, 255, 255) : line[c];
            const float t = weight.w * strength;
            // The fourth byte is kept. A white base gets 0xFF there, not 0: Format_RGB32 reads
            // that byte as alpha on some paths and requires it opaque.
            line[c] = qRgba(Blend(qRed(base), red, t), Blend(qGreen(base), green, t),
                            Blend(qBlue(base), blue, t), qAlpha(base));
        }
    }
}

} // namespace HighlightRing
