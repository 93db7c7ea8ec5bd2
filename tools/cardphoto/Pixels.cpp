/*
 * Makes scratch images that match another's size, rounds colour values into a byte, and softens an
 * image in place by averaging along rows and then columns.
 */
#include "Pixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace CardPhoto {

QImage scratchLike(const QImage& image, QImage::Format format)
{
    QImage scratch(image.size(), format);
    scratch.setDevicePixelRatio(image.devicePixelRatio());
    return scratch;
}

int clampByte(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

void blur(QImage& image, int radius)
{
    if (radius <= 0)
        return;
    const int w = image.width(), h = image.height();
    std::vector<QRgb> line(size_t(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto px = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i]
                                  : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
            };
            // The line is copied first because px(i) is overwritten while the window still needs
            // the old values behind it.
            for (int i = 0; i < n; ++i)
                line[size_t(i)] = px(i);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](QRgb c, int s) {
                sum[0] += s * qAlpha(c);
                sum[1] += s * qRed(c);
                sum[2] += s * qGreen(c);
                sum[3] += s * qBlue(c);
            };
            // Positions off either end count as the end pixel, so the window holds 2 * radius + 1
            // values throughout. With radius 2 it starts on pixels 0, 0, 0, 1, 2; the step to the
            // next pixel drops a 0 and takes in 3, which costs the same for any radius.
            for (int i = -radius; i <= radius; ++i)
                add(line[size_t(std::clamp(i, 0, n - 1))], 1);
            const int count = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                px(i) = qRgba(sum[1] / count, sum[2] / count, sum[3] / count, sum[0] / count);
                add(line[size_t(std::clamp(i - radius, 0, n - 1))], -1);
                add(line[size_t(std::clamp(i + radius + 1, 0, n - 1))], 1);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

} // namespace CardPhoto
