/*
 * Paints an image scaled to a destination rectangle, draws nothing for a null image, and clones
 * through the copy constructor.
 */
#include "Graphic.h"

#include <QPainter>

TBitmapGraphic::TBitmapGraphic(QImage image) : m_image(std::move(image)) {}

void TBitmapGraphic::draw(QPainter& painter, const QRect& dest)
{
    if (!m_image.isNull())
        painter.drawImage(dest, m_image);
}

std::unique_ptr<TGraphic> TBitmapGraphic::clone() const
{
    return std::make_unique<TBitmapGraphic>(*this);
}
