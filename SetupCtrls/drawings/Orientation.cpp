/*
 * Links the upright drawing to the shape of the control: drawingSize gives the size to draw at,
 * and turn copies the finished pixels into the view. Both swap width and height for a sideways
 * orientation, so work of drawingSize fills a view of the control's size.
 */
#include "Orientation.h"

#include <cstring>

namespace Orientation {

QSize drawingSize(QSize control, TOrientationType orientation)
{
    return isSideways(orientation) ? control.transposed() : control;
}

void turn(const QImage& work, QImage& view, TOrientationType orientation)
{
    // The loops read pixels as 32-bit words, so another format is converted first and passed
    // through once more.
    if (!work.isNull() && work.format() != QImage::Format_RGB32) {
        turn(work.convertToFormat(QImage::Format_RGB32), view, orientation);
        return;
    }
    const int w = work.width();
    const int h = work.height();
    const QSize viewSize = isSideways(orientation) ? QSize(h, w) : QSize(w, h);
    if (view.size() != viewSize || view.format() != QImage::Format_RGB32)
        view = QImage(viewSize, QImage::Format_RGB32);
    if (work.isNull())
        return;

    // One detach up front; the loops then address rows by their byte stride.
    uchar* const viewBits = view.bits();
    const qsizetype stride = view.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<quint32*>(viewBits + y * stride); };

    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const quint32*>(work.constScanLine(y));
        switch (orientation) {
        case otUp:
            std::memcpy(row(y), src, size_t(w) * sizeof(quint32));
            break;
        case otDown: {
            quint32* dst = row(h - 1 - y);
            for (int x = 0; x < w; ++x)
                dst[w - 1 - x] = src[x];
            break;
        }
        // For W = 4, H = 2, source (3, 0) lands at (0, 0) and (0, 1) at (1, 3).
        case otLeft:
            for (int x = 0; x < w; ++x)
                row(w - 1 - x)[y] = src[x];
            break;
        case otRight:
            for (int x = 0; x < w; ++x)
                row(x)[h - 1 - y] = src[x];
            break;
        }
    }
}

} // namespace Orientation
