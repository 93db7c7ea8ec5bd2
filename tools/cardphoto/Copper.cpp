#include "Copper.h"

#include "Board.h"
#include "Chips.h"
#include "Colours.h"
#include "Primitives.h"
#include "Random.h"

#include <QPainter>

#include <initializer_list>

namespace CardPhoto {

namespace {

// Traces show through the mask as lighter lines, each with a faint darker edge below it.
void trace(QPainter& p, const QPolygonF& line, double width = 1.25)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(8, 60, 30, 70), width + 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line.translated(0.5, 0.7));
    p.setPen(QPen(kTrace, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
}

void via(QPainter& p, QPointF at)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 160, 95, 190));
    p.drawEllipse(at, 1.6, 1.6);
    p.setBrush(QColor(10, 40, 20));
    p.drawEllipse(at, 0.7, 0.7);
}

// A route of horizontal, vertical and 45-degree runs through the given corners.
QPolygonF route(std::initializer_list<QPointF> points)
{
    return QPolygonF(points);
}

} // namespace

void paintCopper(QPainter& p)
{
    // A ground plane of faint hatching along the top edge.
    p.setPen(QPen(QColor(40, 130, 70, 40), 1.0));
    for (double y = 3; y < 12; y += 2.0)
        p.drawLine(QPointF(30, y), QPointF(440, y));

    // Edge-connector traces rising into the board, each ending at a via.
    for (int i = 0; i < kFingers; ++i) {
        const double x = fingerX(i) + 1.5;
        const double top = 188.0 - (i % 3) * 5.0 - (i % 7 == 0 ? 12.0 : 0.0);
        trace(p, route({{x, 205.0}, {x, top}}));
        via(p, {x, top});
    }
    // The data bus from the connector to the buffer and on to the PPI.
    for (int i = 0; i < 8; ++i) {
        const double x0 = fingerX(31 + 2 * i) + 1.5;
        const double y = 150.0 + i * 3.0;
        trace(p, route({{x0, 186.0 - i}, {x0, y + 8}, {x0 - 8, y}, {470.0 - i * 5, y}}));
    }
    for (int i = 0; i < 8; ++i) {
        const double y = 128.0 + i * 2.6;
        trace(p, route({{420.0, y}, {356.0, y}, {346.0, y - 4}, {322.0, y - 4}}));
    }
    // Port lines from the PPI's pins towards the connector at the bracket.
    for (int i = 0; i < 12; ++i) {
        const double x = 236.0 + i * kPitch * 2;
        const double y = 74.0 - i * 2.4;
        trace(p, route({{x, 84.0}, {x, y + 4}, {x + 4, y}, {548.0 - i * 1.5, y}, {556.0 - i * 1.5, y + 8}, {556.0 - i * 1.5, 44.0 + i * 11.0}, {565.0, 44.0 + i * 11.0}}));
    }
    for (int i = 0; i < 10; ++i) {
        const double x = 240.0 + i * kPitch * 2;
        const double y = 122.0 + i * 2.6;
        trace(p, route({{x, 112.0}, {x, y - 3}, {x - 3, y}, {200.0 - i * 2.0, y}}));
    }
    // Address lines from the connector up to the decoder and the comparator.
    for (int i = 0; i < 10; ++i) {
        const double x = fingerX(5 + i * 2) + 1.5;
        const double bend = 100.0 + i * 3.0;
        trace(p, route({{x, 176.0}, {x, bend + 6}, {x + 6, bend}, {x + 6, 96.0 - i * 2}, {392.0 + i * 4, 60.0 + i}}));
    }
    // Odd runs between the logic chips and towards the jumpers on the top edge.
    Random r(7);
    const double columns[] = {14, 90, 169, 251, 329, 408};
    for (double cx : columns) {
        trace(p, route({{cx, 34.0}, {cx, 42.0}, {cx + 6, 48.0}, {cx + 40, 48.0}}));
        trace(p, route({{cx + 5, 34.0}, {cx + 5, 39.0}, {cx + 12, 44.0}, {cx + 60, 44.0}}));
        via(p, {cx + 40, 48.0});
    }
    // Short runs from chip legs out to vias, the way an autorouter leaves them.
    for (const Chip& c : chips()) {
        const int perSide = legsPerSide(c.body);
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < perSide; ++i) {
                if (r.unit() < 0.35)
                    continue;
                const double x = legX(c.body, i, perSide);
                const double dir = side ? 1.0 : -1.0;
                const double y0 = side ? c.body.bottom() + 2.0 : c.body.top() - 2.0;
                const double out = 3.0 + r.below(4) * 1.5;
                const double turn = r.unit() < 0.5 ? -1.0 : 1.0;
                const double run = 6.0 + r.below(8) * 5.0;
                const QPointF end(x + turn * (3.0 + run), y0 + dir * (out + 3.0));
                trace(p, route({{x, y0}, {x, y0 + dir * out}, {x + turn * 3.0, y0 + dir * (out + 3.0)}, end}));
                via(p, end);
            }
        }
    }
    // Stray vias; one draw a statement, so that every compiler takes them in this order.
    for (int i = 0; i < 40; ++i) {
        const double y = r.range(40, 190);
        const double x = r.range(10, 560);
        const QPointF at(x, y);
        if (QRectF(300, 140, 260, 60).contains(at))
            continue;
        via(p, at);
    }
    // Wide power and ground runs.
    trace(p, route({{fingerX(0) + 1.5, 190.0}, {290.0, 190.0}, {24.0, 190.0}, {8.0, 174.0}, {8.0, 60.0}}), 2.6);
    trace(p, route({{fingerX(kFingers - 1) + 1.5, 192.0}, {548.0, 192.0}, {556.0, 184.0}, {556.0, 170.0}}), 2.6);
}

} // namespace CardPhoto
