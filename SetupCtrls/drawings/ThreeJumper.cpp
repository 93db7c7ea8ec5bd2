/*
 * Draws the header upright and steps its cap through the allowed positions. Clicks and AllowOpen
 * both change the state through setJumperState, which repaints and then calls stateChanged.
 * StateText turns the pin places as the picture is turned, looks for a label there and falls back
 * to the side on screen.
 */
#include "ThreeJumper.h"

#include "Orientation.h"
#include "SideLabels.h"

#include <algorithm>
#include <cmath>

TThreeJumper::TThreeJumper(QWidget* parent)
    : TJumper(parent)
{
    resize(43, 18);
}

void TThreeJumper::setJumperState(TJumperState state)
{
    if (state == m_jumperState || (state == jsOpen && !m_allowOpen))
        return;
    m_jumperState = state;
    update();
    stateChanged();
}

void TThreeJumper::setAllowOpen(bool allow)
{
    if (allow == m_allowOpen)
        return;
    m_allowOpen = allow;
    // Going through the setter makes this forced move report stateChanged like any other.
    if (!m_allowOpen && m_jumperState == jsOpen)
        setJumperState(jsLeft);
    update();
}

void TThreeJumper::Click()
{
    switch (m_jumperState) {
    case jsOpen: setJumperState(jsLeft); break;
    case jsLeft: setJumperState(jsRight); break;
    // With open forbidden the cycle skips it; the setter would refuse jsOpen and the cap would
    // stay on the right.
    case jsRight: setJumperState(m_allowOpen ? jsOpen : jsLeft); break;
    }
    TJumper::Click();
}

void TThreeJumper::drawUpright(QImage& work)
{
    const int w = pageSize().width();
    const int h = pageSize().height();

    const QRgb background = toQColor(parentColor()).rgb();
    rectangle(work, box(0, 0, w, h), background, background);

    // A page of 43 x 18 gives q = 9, a = 10, r = 3, cx = 21 and d = 13, so the pins centre on 10,
    // 21 and 33.
    const int q = int(std::nearbyint((w - 2) / 4.5));
    const int a = q + 1;
    const int r = std::min(q / 3, int(std::nearbyint((h - 2) / 4.0)));
    const int cx = w / 2;
    const int cy = h / 2;
    const int d = cx - a + 2;

    const QRgb black = toQColor(clBlack).rgb();
    const QRgb base = toQColor(BaseColor()).rgb();
    roundRectangle(work, box(1, 1, w - 1, h - 1), h / 2, BorderStyle() == bsSingle ? black : base, base);

    // The cap keeps its black edge whatever BorderStyle says.
    const QRgb cap = toQColor(JumperColor()).rgb();
    // In that example the left cap ends at 27, past the middle pin's edge at 24 but short of the
    // right pin's at 30.
    if (m_jumperState == jsLeft)
        rectangle(work, box(0, 0, cx + d / 2, h), black, cap);
    else if (m_jumperState == jsRight)
        rectangle(work, box(cx - d / 2, 0, w, h), black, cap);

    // Pins are painted after the cap, which would otherwise cover the joined pair.
    const QRgb pin = toQColor(PinColor()).rgb();
    for (const int px : {a, cx, w - a})
        filledCircle(work, box(px - r, cy - r, px + r, cy + r), pin);
}

namespace {

// Where the upright drawing's left end lies on screen, and so which two pins jsLeft joins.
QString leftEndSide(TOrientationType orientation)
{
    // These sides must agree with SideLabels::toControl: otLeft sends x = 0 to the bottom edge.
    switch (orientation) {
    case otUp: return QStringLiteral("left");
    case otDown: return QStringLiteral("right");
    case otLeft: return QStringLiteral("bottom");
    case otRight: return QStringLiteral("top");
    }
    return {};
}

QString rightEndSide(TOrientationType orientation)
{
    switch (orientation) {
    case otUp: return QStringLiteral("right");
    case otDown: return QStringLiteral("left");
    case otLeft: return QStringLiteral("top");
    case otRight: return QStringLiteral("bottom");
    }
    return {};
}

} // namespace

QString TThreeJumper::StateText() const
{
    if (m_jumperState == jsOpen)
        return QStringLiteral("no jumper");
    // The ends are the outer pins' places, a quarter of the length in from each edge.
    const QSize drawing = Orientation::drawingSize(size(), Orientation());
    const qreal cy = drawing.height() / 2.0;
    const QPointF origin = pos();
    const QPointF leftEnd = origin + SideLabels::toControl({drawing.width() / 4.0, cy}, drawing, Orientation());
    const QPointF rightEnd = origin + SideLabels::toControl({drawing.width() * 3 / 4.0, cy}, drawing, Orientation());
    const QList<SideLabels::Label> labels = SideLabels::siblingLabels(this);
    const bool left = m_jumperState == jsLeft;
    // The end under the cap comes first, since labelAtEnd accepts only labels nearer to it than to
    // the other.
    const QString label = left ? SideLabels::labelAtEnd(labels, leftEnd, rightEnd)
                               : SideLabels::labelAtEnd(labels, rightEnd, leftEnd);
    if (!label.isEmpty())
        return QStringLiteral("jumper on ") + label;
    return QStringLiteral("jumper on the %1 two pins").arg(left ? leftEndSide(Orientation()) : rightEndSide(Orientation()));
}
