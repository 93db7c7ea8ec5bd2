#include "Photograph.h"

#include "Assembly.h"
#include "Board.h"
#include "Camera.h"
#include "Connectors.h"
#include "Copper.h"
#include "Pixels.h"
#include "Primitives.h"
#include "Silkscreen.h"
#include "Surfaces.h"

#include <QPainter>

namespace CardPhoto {

Photograph::Photograph(int scale, const CardBoxes& boxes)
    : m_scale(scale), m_image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied), m_random(360), m_boxes(boxes)
{
    m_image.setDevicePixelRatio(scale);
}

QImage Photograph::render()
{
    paintBackdrop(m_image, m_scale, m_random);
    paintBoardShadow();
    paintSolderMask(m_image, m_scale, m_random);
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(boardOutline());
        paintCopper(p);
        paintSilkscreen(p, m_boxes);
        paintPads(p);
        fingers(p);
    }
    paintBoardEdge();
    paintPartShadows();
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
        paintParts(p, m_boxes);
        bracket(p);
        paintGloss(p);
    }
    finishLikeACamera(m_image, m_scale);
    return m_image.convertToFormat(QImage::Format_RGB888);
}

// Paints shape in black on a clear layer, softens it and lays it over the photograph.
void Photograph::castShadow(int radius, const std::function<void(QPainter&)>& shape)
{
    QImage shadow = scratchLike(m_image, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        shape(p);
    }
    blur(shadow, radius);
    QPainter p(&m_image);
    p.drawImage(0, 0, shadow);
}

void Photograph::paintBoardShadow()
{
    castShadow(3 * m_scale, [](QPainter& p) {
        p.translate(4, 5);
        p.fillPath(boardOutline(), QColor(0, 0, 0, 150));
        p.fillRect(QRectF(kBoardRight, -10, 10, kHeight + 20), QColor(0, 0, 0, 150));
    });
}

void Photograph::paintPads(QPainter& p)
{
    // Mounting hole near the top of the bracket end.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 170, 90));
    p.drawEllipse(QPointF(576, 6), 3.6, 3.6);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(576, 6), 2.0, 2.0);
    // Test points.
    pad(p, {300, 150}, 1.8);
    pad(p, {150, 170}, 1.8);
}

// The board's cut edge shows a sliver of glass-fibre laminate below and to the right.
void Photograph::paintBoardEdge()
{
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(180, 170, 120, 200), 1.0));
    p.setClipRect(QRectF(0, 150, kWidth, kHeight));
    p.translate(0, 0.8);
    p.setBrush(Qt::NoBrush);
    p.drawPath(boardOutline());
}

void Photograph::paintPartShadows()
{
    castShadow(2 * m_scale, [this](QPainter& p) {
        p.setPen(Qt::NoPen);
        for (const StandingPart& part : standingParts(m_boxes)) {
            const double off = 0.6 + part.height * 0.45;
            p.setBrush(QColor(0, 0, 0, part.height < 1 ? 70 : 150));
            p.drawRoundedRect(part.box.translated(off, off * 1.2).adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
        }
        // Jumpers and headers of the highlight boxes stand off the board too.
        for (const QRectF& r : jumperBodies(m_boxes))
            p.drawRect(r.translated(1.5, 1.8));
    });
}

// A broad, faint reflection across the lacquered board, as from a window.
void Photograph::paintGloss(QPainter& p)
{
    p.setClipPath(boardOutline());
    const QColor clear(255, 255, 255, 0);
    p.fillRect(m_image.rect(), linear({80, 0}, {260, 223}, {{0, clear}, {0.45, QColor(255, 255, 255, 22)}, {0.55, QColor(255, 255, 255, 32)}, {0.7, clear}}));
    p.setClipping(false);
    p.fillRect(m_image.rect(), radial({300, 100}, 420, {{0.6, QColor(0, 0, 0, 0)}, {1, QColor(0, 0, 0, 60)}}));
}

} // namespace CardPhoto
