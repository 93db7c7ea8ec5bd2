#include "TwoJumper.h"

#include "Control.h"
#include "board/RadioPanel.h"

#include <algorithm>
#include <cmath>

TTwoJumper::TTwoJumper(QWidget* parent) : THardwareDrawing(parent)
{
    resize(34, 18);
}

void TTwoJumper::setClosed(bool closed)
{
    if (closed == m_closed)
        return;
    m_closed = closed;
    update();
}

void TTwoJumper::setBaseColor(TColor color)
{
    if (color == m_baseColor)
        return;
    m_baseColor = color;
    update();
}

void TTwoJumper::setPinColor(TColor color)
{
    if (color == m_pinColor)
        return;
    m_pinColor = color;
    update();
}

void TTwoJumper::setJumperColor(TColor color)
{
    if (color == m_jumperColor)
        return;
    m_jumperColor = color;
    update();
}

void TTwoJumper::setBorderStyle(TBorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    update();
}

void TTwoJumper::Click()
{
    // The panel judges whether the selection changed against what the user saw before this
    // click, not against the toggle below.
    const bool closedBefore = m_closed;
    m_closed = !m_closed;
    update();
    if (Control::isExactly<TRadioPanel>(parentWidget())) {
        auto* panel = static_cast<TRadioPanel*>(parentWidget());
        if (panel->RadioEnabled())
            panel->SelectJumper(this, closedBefore);
    }
    THardwareDrawing::Click();
}

void TTwoJumper::drawUpright(QImage& work)
{
    const int w = work.width();
    const int h = work.height();

    const QRgb background = toQColor(parentColor()).rgb();
    rectangle(work, box(0, 0, w, h), background, background);

    const QRgb black = toQColor(clBlack).rgb();
    if (m_closed) {
        const QRgb cap = toQColor(m_jumperColor).rgb();
        rectangle(work, box(0, 0, w, h), m_borderStyle == bsSingle ? black : cap, cap);
    } else {
        const QRgb base = toQColor(m_baseColor).rgb();
        roundRectangle(work, box(1, 1, w - 1, h - 1), h / 2, m_borderStyle == bsSingle ? black : base, base);
    }

    const int p = int(std::nearbyint(w / 3.5));
    const int r = std::min(p / 3, int(std::nearbyint(h / 4.0)));
    const int cy = h / 2;
    const QRgb pin = toQColor(m_pinColor).rgb();
    for (const int cx : {p + 1, w - p - 1})
        filledCircle(work, box(cx - r, cy - r, cx + r, cy + r), pin);
}
