/*
 * Builds the gradients, font and small metal shapes that the drawing code shares; pad() and post()
 * leave their own pen and brush set on the painter.
 */
#include "Primitives.h"

#include <algorithm>
#include <cmath>

namespace CardPhoto {

QLinearGradient linear(QPointF from, QPointF to, Stops stops)
{
    QLinearGradient g(from, to);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

QRadialGradient radial(QPointF centre, double radius, Stops stops)
{
    QRadialGradient g(centre, radius);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

QFont silkFont(double pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Rounds to whole pixels, so 4.5 gives 5, and stays at 1 or more because Qt refuses a pixel
    // size of 0.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    font.setStretch(88);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double legX(const QRectF& body, int i, int legs)
{
    // The half puts a leg in the middle of its share: 4 legs on a body 40 wide stand 5, 15, 25 and
    // 35 from its left.
    return body.left() + (i + 0.5) * body.width() / legs;
}

void pad(QPainter& p, QPointF at, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(radial(at - QPointF(0.4, 0.4), r * 1.4, {{0, QColor(235, 235, 230)}, {1, QColor(140, 140, 135)}}));
    p.drawEllipse(at, r, r);
}

void padPair(QPainter& p, QPointF centre, double half, double r)
{
    pad(p, centre + QPointF(-half, 0), r);
    pad(p, centre + QPointF(half, 0), r);
}

void post(QPainter& p, QPointF at, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(linear(at - QPointF(size / 2, size / 2), at + QPointF(size / 2, size / 2),
                      {{0, QColor(255, 235, 150)}, {1, QColor(160, 115, 35)}}));
    p.drawRect(QRectF(at.x() - size / 2, at.y() - size / 2, size, size));
}

} // namespace CardPhoto
