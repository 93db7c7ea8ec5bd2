#include "Camera.h"

#include "Pixels.h"
#include "Random.h"

#include <QPainter>

#include <cmath>

namespace CardPhoto {

void finishLikeACamera(QImage& image, int scale)
{
    QImage soft = image;
    blur(soft, scale);
    // Dust on the board and specks of flux left from soldering.
    {
        QPainter p(&soft);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // One draw a statement, so that every compiler takes them in this order.
        Random dust(99);
        for (int i = 0; i < 60; ++i) {
            const double y = dust.range(2, 196);
            const double x = dust.range(2, 584);
            const int alpha = 40 + dust.below(70);
            const double ry = 0.4 + dust.unit() * 0.5;
            const double rx = 0.4 + dust.unit() * 0.7;
            p.setBrush(QColor(230, 230, 215, alpha));
            p.drawEllipse(QPointF(x, y), rx, ry);
        }
    }
    // The camera's tone curve: a gentle S, slightly warm.
    int curve[256];
    for (int v = 0; v < 256; ++v) {
        const double t = std::tanh(1.7 * (v / 255.0 - 0.5)) / std::tanh(0.85);
        curve[v] = clampByte(127.5 + 127.5 * t);
    }
    Random grain(4711);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* blurred = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double n = grain.gauss() * 3.2;
            auto mix = [&](int sharp, int smooth) { return clampByte(sharp * 0.55 + smooth * 0.45 + n); };
            row[x] = qRgb(clampByte(curve[mix(qRed(row[x]), qRed(blurred[x]))] * 1.03),
                          curve[mix(qGreen(row[x]), qGreen(blurred[x]))],
                          clampByte(curve[mix(qBlue(row[x]), qBlue(blurred[x]))] * 0.96));
        }
    }
}

} // namespace CardPhoto
