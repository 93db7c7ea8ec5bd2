/*
 * Finds the pixel ratio of a painter's final target, and draws and copies decoded images.
 */
#include "image/Graphic.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

qreal paintDeviceScale(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    // The lower bound keeps the ratio above zero; without a device it is 1.
    return device ? std::max<qreal>(device->devicePixelRatio(), 1.0 / 64) : 1.0;
}

TBitmapGraphic::TBitmapGraphic(QImage image)
    : m_image(std::move(image)) {}

void TBitmapGraphic::draw(QPainter& painter, const QRect& dest)
{
    if (!m_image.isNull())
        painter.drawImage(dest, m_image);
}

std::unique_ptr<TGraphic> TBitmapGraphic::clone() const
{
    // QImage shares its pixels until one copy is changed, so cloning is cheap.
    return std::make_unique<TBitmapGraphic>(*this);
}
