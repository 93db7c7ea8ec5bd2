/*
 * Stores a panel's look, paints it in nested layers and raises its click and resize events. The
 * setters return early when nothing changes; otherwise they store the value and call update(), so
 * several changes in a row can share one later repaint. The drawing sits in paintPanel(), apart
 * from paintEvent(), so a subclass can run it with a painter of its own.
 */
#include "widgets/Panel.h"

#include "runtime/Application.h"
#include "widgets/ActiveControl.h"

#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
{
    ActiveControl::install();
}

void TPanel::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TPanel::setBevelOuter(TBevelCut bevel)
{
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    update();
}

void TPanel::setBevelInner(TBevelCut bevel)
{
    if (bevel == m_bevelInner)
        return;
    m_bevelInner = bevel;
    update();
}

void TPanel::setBevelWidth(int width)
{
    if (width == m_bevelWidth)
        return;
    m_bevelWidth = width;
    update();
}

void TPanel::setBorderWidth(int width)
{
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    update();
}

void TPanel::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanel(painter);
}

// Works inward: r starts as the whole widget and shrinks past the outer bevel, the border and the
// inner bevel, so the order of the steps sets the layout. In a 100 by 50 panel with a raised outer
// bevel of width 1, a border of 2 and no inner bevel, the caption is centred in 94 by 44.
void TPanel::paintPanel(QPainter& painter)
{
    QRect r = rect();
    painter.fillRect(r, toQColor(m_color));
    const auto bevel = [&](TBevelCut cut) {
        // bvSpace takes up the bevel's width without lines, so the background shows there.
        if (cut == bvNone || cut == bvSpace) {
            r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
            return;
        }
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor topLeft = cut == bvRaised ? light : dark;
        const QColor bottomRight = cut == bvRaised ? dark : light;
        for (int i = 0; i < m_bevelWidth; ++i) {
            painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
            painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
            painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
            painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
            r.adjust(1, 1, -1, -1);
        }
    };
    if (m_bevelOuter != bvNone)
        bevel(m_bevelOuter);
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    if (m_bevelInner != bvNone)
        bevel(m_bevelInner);
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter, m_caption);
    }
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the panel and released outside raises no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        guarded([this] { fire(OnClick, this); });
    QWidget::mouseReleaseEvent(event);
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guarded([this] { fire(OnResize, this); });
}
