/*
 * Computes the cloth and the solder mask pixel by pixel from a light falloff times smooth noise.
 * The backdrop overwrites the whole image, so it has to come before the mask, which blends over
 * what is there. Both fill their noise grids from the generator passed in, so with a shared one,
 * reordering or adding draws changes the picture. Rows are written as 32-bit pixels.
 */
#include "Surfaces.h"

#include "Board.h"
#include "Colours.h"
#include "Pixels.h"
#include "Random.h"

#include <QPainter>

#include <cmath>

namespace CardPhoto {

namespace {

// The photograph coordinate of a device pixel's centre; at one pixel each, the pixel itself.
double page(int device, int scale)
{
    // At scale 2, device pixels 0 and 1 lie at -0.25 and 0.25, either side of photograph pixel 0.
    return scale == 1 ? device : (device + 0.5) / scale - 0.5;
}

} // namespace

void paintBackdrop(QImage& image, int scale, Random& random)
{
    ValueNoise cloth(random, 24);
    for (int py = 0; py < image.height(); ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        const double y = page(py, scale);
        for (int px = 0; px < image.width(); ++px) {
            const double x = page(px, scale);
            // Falls from 1.0 at the top left to about 0.6 at the bottom right.
            const double light = 1.0 - 0.25 * (x / kWidth) - 0.15 * (y / kHeight);
            const double v = (1.0 + 0.05 * cloth.at(x, y)) * light;
            row[px] = qRgb(clampByte(150 * v), clampByte(148 * v), clampByte(142 * v));
        }
    }
}

void paintSolderMask(QImage& image, int scale, Random& random)
{
    QImage mask = scratchLike(image, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        // The mask keeps just the alpha: 255 inside the board, 0 outside and values between along
        // the smoothed edge.
        p.fillPath(boardOutline(), Qt::black);
    }
    ValueNoise gloss(random, 40);
    ValueNoise weave(random, 5);
    for (int py = 0; py < image.height(); ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        const uchar* cover = mask.constScanLine(py);
        const double y = page(py, scale);
        for (int px = 0; px < image.width(); ++px) {
            if (!cover[px])
                continue;
            const double x = page(px, scale);
            // Light from the upper left, falling off across the board.
            const double dx = (x - 120.0) / kWidth, dy = (y - 20.0) / kHeight;
            const double light = 1.12 - 0.35 * std::sqrt(dx * dx + dy * dy);
            const double v = light * (1.0 + 0.07 * gloss.at(x, y) + 0.035 * weave.at(x, y));
            const QRgb board = qRgb(clampByte(kMask.red() * v), clampByte(kMask.green() * v),
                                    clampByte(kMask.blue() * v));
            const int a = cover[px];
            const QRgb under = row[px];
            // Mixes by coverage to keep the edge smooth: at a = 51 the board gives a fifth and the
            // cloth four fifths.
            row[px] = qRgb((qRed(board) * a + qRed(under) * (255 - a)) / 255,
                           (qGreen(board) * a + qGreen(under) * (255 - a)) / 255,
                           (qBlue(board) * a + qBlue(under) * (255 - a)) / 255);
        }
    }
}

} // namespace CardPhoto
