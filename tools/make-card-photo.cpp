// Draws the photograph of the KPX-360's component side and writes it as the progressive JPEG
// that the card page shows. The parts under the page's highlight circles sit exactly in the
// circles' boxes; everything else only has to look like a real card.
//
// It draws in the photograph's own pixels on a canvas of one or two device pixels each: the
// same card at 600 x 223 and, beside it as NAME@2x.jpg, at 1200 x 446.
//
// Usage: make-card-photo PAGE.xml OUTPUT.jpg   (the circles' boxes come from the page)

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <tuple>
#include <vector>

#include <jpeglib.h>

#include "PageBoxes.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 223;
constexpr double kPitch = 4.6; // 0.1 inch at the photograph's scale

// The board's outline: the main body, the edge-connector tab below it, the bracket end right.
constexpr double kBoardLeft = 1.5;
constexpr double kBoardTop = 0.0;
constexpr double kBoardRight = 585.0;
constexpr double kBoardBottom = 198.0;
constexpr double kTabLeft = 306.0;
constexpr double kTabRight = 552.0;
constexpr double kTabBottom = 216.0;
constexpr double kFingers16Left = 313.0; // 18 fingers of the 16-bit extension
constexpr double kFingers8Left = 404.0;  // 31 fingers of the 8-bit connector

// Reproducible randomness: std::mt19937's sequence is fixed by the standard, the
// distributions are not, so values are made from its raw output.
class Random {
public:
    explicit Random(unsigned seed)
        : m_engine(seed) {}
    double unit() { return double(m_engine() >> 8) / double(1u << 24); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    double gauss()
    {
        double sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += unit();
        return (sum - 2.0) * 1.7320508;
    }
    int below(int n) { return int(unit() * n); }

private:
    std::mt19937 m_engine;
};

// Smooth noise from a coarse random grid, for the uneven gloss of solder mask and backdrop.
class ValueNoise {
public:
    ValueNoise(Random& random, int cell)
        : m_cell(cell)
    {
        m_cols = kWidth / cell + 2;
        m_rows = kHeight / cell + 2;
        m_values.resize(size_t(m_cols * m_rows));
        for (double& v : m_values)
            v = random.unit() * 2 - 1;
    }
    double at(double x, double y) const
    {
        const double fx = x / m_cell, fy = y / m_cell;
        const int ix = int(fx), iy = int(fy);
        const double tx = smooth(fx - ix), ty = smooth(fy - iy);
        const double a = value(ix, iy), b = value(ix + 1, iy);
        const double c = value(ix, iy + 1), d = value(ix + 1, iy + 1);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const
    {
        return m_values[size_t(std::clamp(y, 0, m_rows - 1) * m_cols + std::clamp(x, 0, m_cols - 1))];
    }
    int m_cell, m_cols, m_rows;
    std::vector<double> m_values;
};

int clampByte(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Separable box blur, run three times for a near-Gaussian falloff; for soft shadows.
void blur(QImage& image, int radius)
{
    if (radius <= 0)
        return;
    const int w = image.width(), h = image.height();
    std::vector<QRgb> line(size_t(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto px = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i]
                                  : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
            };
            for (int i = 0; i < n; ++i)
                line[size_t(i)] = px(i);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](QRgb c, int s) {
                sum[0] += s * qAlpha(c);
                sum[1] += s * qRed(c);
                sum[2] += s * qGreen(c);
                sum[3] += s * qBlue(c);
            };
            for (int i = -radius; i <= radius; ++i)
                add(line[size_t(std::clamp(i, 0, n - 1))], 1);
            const int count = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                px(i) = qRgba(sum[1] / count, sum[2] / count, sum[3] / count, sum[0] / count);
                add(line[size_t(std::clamp(i - radius, 0, n - 1))], -1);
                add(line[size_t(std::clamp(i + radius + 1, 0, n - 1))], 1);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

QFont silkFont(double pixels, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    font.setStretch(88);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QColor kSilk(232, 234, 222);
const QColor kMask(22, 104, 58);
const QColor kTrace(78, 172, 104, 215);

QPainterPath boardOutline()
{
    QPainterPath path;
    path.moveTo(kBoardLeft + 4, kBoardTop);
    path.lineTo(kBoardRight, kBoardTop);
    path.lineTo(kBoardRight, kBoardBottom);
    path.lineTo(kTabRight + 3, kBoardBottom);
    path.lineTo(kTabRight, kBoardBottom + 3);
    path.lineTo(kTabRight, kTabBottom - 2);
    path.lineTo(kTabRight - 2, kTabBottom);
    path.lineTo(kTabLeft + 2, kTabBottom);
    path.lineTo(kTabLeft, kTabBottom - 2);
    path.lineTo(kTabLeft, kBoardBottom + 3);
    path.lineTo(kTabLeft - 3, kBoardBottom);
    path.lineTo(kBoardLeft + 6, kBoardBottom);
    path.quadTo(kBoardLeft, kBoardBottom, kBoardLeft, kBoardBottom - 6);
    path.lineTo(kBoardLeft, kBoardTop + 4);
    path.quadTo(kBoardLeft, kBoardTop, kBoardLeft + 4, kBoardTop);
    path.closeSubpath();
    return path;
}

// --- the photograph, layer by layer ------------------------------------------------------

struct Chip {
    QRectF body;
    const char* ref;
    QStringList marking;
    double textSize;
};

const std::vector<Chip>& chips()
{
    static const std::vector<Chip> table{
        {{230, 84, 92, 28}, "U1", {"P8255A-5", "L5371742  9418"}, 6.5},
        {{420, 113, 46, 14}, "U2", {"74LS245N"}, 5},
        {{478, 49, 46, 14}, "U3", {"74LS688N"}, 5},
        {{400, 77, 37, 14}, "U4", {"74LS138"}, 5},
        {{454, 81, 32, 14}, "U5", {"74LS74"}, 5},
        {{500, 105, 32, 14}, "U6", {"74LS32"}, 5},
        {{22, 51, 32, 14}, "U7", {"74LS04"}, 5},
        {{104, 51, 32, 14}, "U8", {"74LS125"}, 5},
        {{178, 51, 32, 14}, "U9", {"74LS125"}, 5},
        {{334, 51, 32, 14}, "U10", {"74LS125"}, 5},
    };
    return table;
}

struct Part {
    QRectF box;
    double height; // how far it stands off the board: sets its shadow
};

class CardPhoto {
public:
    CardPhoto(int scale, const QList<PageBoxes::Circle>& circles)
        : m_scale(scale), m_image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied), m_random(360)
    {
        m_image.setDevicePixelRatio(scale);
        const auto at = [&](const char* name) { return QRectF(PageBoxes::boxOf(circles, QLatin1String(name))); };
        m_switch = at("Base");
        m_buffer = at("Buffer");
        m_irqHigh = at("IRQA");
        m_irqLow = at("IRQB");
        for (const PageBoxes::Circle& circle : circles) {
            if (circle.name.startsWith(QLatin1String("IEnable")))
                m_enables.push_back(QRectF(circle.box));
        }
        std::sort(m_enables.begin(), m_enables.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    }

    // The page names every circle the photograph shows.
    bool complete() const
    {
        return !m_switch.isEmpty() && !m_buffer.isEmpty() && !m_irqHigh.isEmpty() && !m_irqLow.isEmpty()
            && m_enables.size() == 6;
    }

    QImage render()
    {
        paintBackdrop();
        paintBoardShadow();
        paintSolderMask();
        {
            QPainter p(&m_image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setClipPath(boardOutline());
            paintCopper(p);
            paintSilkscreen(p);
            paintPads(p);
            paintFingers(p);
        }
        paintBoardEdge();
        collectParts();
        paintPartShadows();
        {
            QPainter p(&m_image);
            p.setRenderHint(QPainter::Antialiasing);
            paintParts(p);
            paintBracket(p);
            paintGloss(p);
        }
        finishLikeACamera();
        return m_image.convertToFormat(QImage::Format_RGB888);
    }

private:
    // A scratch image over the whole photograph, at its ratio.
    QImage layer(QImage::Format format) const
    {
        QImage image(m_image.size(), format);
        image.setDevicePixelRatio(m_scale);
        return image;
    }

    void paintBackdrop()
    {
        ValueNoise cloth(m_random, 24);
        for (int py = 0; py < m_image.height(); ++py) {
            QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(py));
            const double y = page(py);
            for (int px = 0; px < m_image.width(); ++px) {
                const double x = page(px);
                const double light = 1.0 - 0.25 * (x / kWidth) - 0.15 * (y / kHeight);
                const double v = (1.0 + 0.05 * cloth.at(x, y)) * light;
                row[px] = qRgb(clampByte(150 * v), clampByte(148 * v), clampByte(142 * v));
            }
        }
    }

    void paintBoardShadow()
    {
        QImage shadow = layer(QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(4, 5);
            p.fillPath(boardOutline(), QColor(0, 0, 0, 150));
            p.fillRect(QRectF(kBoardRight, -10, 10, kHeight + 20), QColor(0, 0, 0, 150));
        }
        blur(shadow, 3 * m_scale);
        QPainter p(&m_image);
        p.drawImage(0, 0, shadow);
    }

    void paintSolderMask()
    {
        QImage mask = layer(QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(boardOutline(), Qt::black);
        }
        ValueNoise gloss(m_random, 40);
        ValueNoise weave(m_random, 5);
        for (int py = 0; py < m_image.height(); ++py) {
            QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(py));
            const uchar* cover = mask.constScanLine(py);
            const double y = page(py);
            for (int px = 0; px < m_image.width(); ++px) {
                if (!cover[px])
                    continue;
                const double x = page(px);
                // Light from the upper left, falling off across the board.
                const double dx = (x - 120.0) / kWidth, dy = (y - 20.0) / kHeight;
                const double light = 1.12 - 0.35 * std::sqrt(dx * dx + dy * dy);
                const double v = light * (1.0 + 0.07 * gloss.at(x, y) + 0.035 * weave.at(x, y));
                const QRgb board = qRgb(clampByte(kMask.red() * v), clampByte(kMask.green() * v),
                                        clampByte(kMask.blue() * v));
                const int a = cover[px];
                const QRgb under = row[px];
                row[px] = qRgb((qRed(board) * a + qRed(under) * (255 - a)) / 255,
                               (qGreen(board) * a + qGreen(under) * (255 - a)) / 255,
                               (qBlue(board) * a + qBlue(under) * (255 - a)) / 255);
            }
        }
    }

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
    static QPolygonF route(std::initializer_list<QPointF> points) { return QPolygonF(points); }

    void paintCopper(QPainter& p)
    {
        // A ground plane of faint hatching along the top edge.
        p.setPen(QPen(QColor(40, 130, 70, 40), 1.0));
        for (double y = 3; y < 12; y += 2.0)
            p.drawLine(QPointF(30, y), QPointF(440, y));

        // Edge-connector traces rising into the board, each ending at a via.
        for (int i = 0; i < 49; ++i) {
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
        // Short runs from chip pins out to vias, the way an autorouter leaves them.
        for (const Chip& c : chips()) {
            const int perSide = int(std::lround(c.body.width() / kPitch));
            for (int side = 0; side < 2; ++side) {
                for (int i = 0; i < perSide; ++i) {
                    if (r.unit() < 0.35)
                        continue;
                    const double x = c.body.left() + (i + 0.5) * c.body.width() / perSide;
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
        for (int i = 0; i < 40; ++i) {
            const QPointF at(r.range(10, 560), r.range(40, 190));
            if (QRectF(300, 140, 260, 60).contains(at))
                continue;
            via(p, at);
        }
        // Wide power and ground runs.
        trace(p, route({{fingerX(0) + 1.5, 190.0}, {290.0, 190.0}, {24.0, 190.0}, {8.0, 174.0}, {8.0, 60.0}}), 2.6);
        trace(p, route({{fingerX(48) + 1.5, 192.0}, {548.0, 192.0}, {556.0, 184.0}, {556.0, 170.0}}), 2.6);
    }

    static double fingerX(int i)
    {
        return i < 18 ? kFingers16Left + i * kPitch : kFingers8Left + (i - 18) * kPitch;
    }

    void silkText(QPainter& p, QPointF at, const QString& text, double size, bool bold = true,
                  int flags = Qt::AlignLeft)
    {
        p.setFont(silkFont(size, bold));
        p.setPen(kSilk);
        const QRectF area(at.x() - (flags & Qt::AlignRight ? 200 : flags & Qt::AlignHCenter ? 100
                                                                                            : 0),
                          at.y(), 200, size * 1.5);
        p.drawText(area, int(flags) | Qt::AlignTop, text);
    }

    void silkBox(QPainter& p, const QRectF& r)
    {
        p.setPen(QPen(kSilk, 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }

    void paintSilkscreen(QPainter& p)
    {
        // Outlines of the parts, a little larger than their bodies, and their designators.
        for (const Chip& c : chips()) {
            silkBox(p, c.body.adjusted(-3, -4, 3, 4));
            silkText(p, c.body.bottomLeft() + QPointF(-3, 5), QString::fromLatin1(c.ref), 7);
        }
        silkBox(p, QRectF(26, 124, 120, 30));
        silkText(p, {26, 155}, QStringLiteral("J2"), 7);
        silkText(p, {198, 121}, QStringLiteral("RN3"), 6);
        silkText(p, {226, 136}, QStringLiteral("RN1"), 6);
        silkText(p, {284, 136}, QStringLiteral("RN2"), 6);
        silkText(p, {530, 30}, QStringLiteral("SW1"), 6, true, Qt::AlignRight);
        silkText(p, {544, 190}, QStringLiteral("J1"), 6, true, Qt::AlignRight);
        silkText(p, {496, 16}, QStringLiteral("JP7"), 6);
        silkText(p, {472, 17}, QStringLiteral("TST"), 5, true, Qt::AlignRight);
        silkText(p, {497, 24}, QStringLiteral("BEN"), 5);

        for (int i = 0; i < int(m_enables.size()); ++i) {
            const QPointF at = m_enables[size_t(i)].topLeft();
            silkText(p, at + QPointF(17, 2), QStringLiteral("JP%1").arg(i + 1), 6);
            silkText(p, at + QPointF(-1, 12), QStringLiteral("INP"), 4.5, false);
            silkText(p, at + QPointF(8, -8), QStringLiteral("IEN"), 4.5, false);
        }

        // The IRQ block: the level under each jumper, and the block's name.
        silkText(p, {338, 160}, QStringLiteral("IRQ"), 7);
        const char* high[] = {"15", "14", "12", "11", "10"};
        for (int i = 0; i < 5; ++i)
            silkText(p, {m_irqHigh.left() + 2.5 + i * 5.0 - 1, 150}, QString::fromLatin1(high[i]), 4, false);
        for (int i = 0; i < 6; ++i)
            silkText(p, {m_irqLow.left() + 2.3 + i * kPitch - 1, 176}, QString::number(i + 2), 4.5, false);

        // The maker's marks.
        silkText(p, {22, 80}, QStringLiteral("KPX-360"), 13);
        silkText(p, {23, 97}, QStringLiteral("DIGITAL I/O"), 7);
        silkText(p, {24, 108}, QStringLiteral("Kelvor"), 8, false);
        silkText(p, {160, 88}, QStringLiteral("REV. B"), 6);
        silkText(p, {160, 100}, QStringLiteral("8255 PPI"), 6);
        silkText(p, {440, 168}, QStringLiteral("ISA 16-BIT"), 5, false);
        silkText(p, {205, 166}, QStringLiteral("Y1"), 6);
        silkText(p, {288, 177}, QStringLiteral("C1"), 6);
        silkBox(p, QRectF(203, 148, 28, 19));
        silkText(p, {20, 187}, QStringLiteral("ASSY 360-1002   FAB 360-1001"), 5, false);

        // "ON" along the switch's ON side, reading upwards as on the drawing.
        p.save();
        p.translate(537.5, 28);
        p.rotate(-90);
        silkText(p, {0, 0}, QStringLiteral("ON"), 5);
        p.restore();
    }

    // Tinned pads of the through-hole parts: they show where legs meet the board.
    void pad(QPainter& p, QPointF at, double r = 1.5)
    {
        QRadialGradient g(at - QPointF(0.4, 0.4), r * 1.4);
        g.setColorAt(0, QColor(235, 235, 230));
        g.setColorAt(1, QColor(140, 140, 135));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    }

    void paintPads(QPainter& p)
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

    void paintFingers(QPainter& p)
    {
        for (int i = 0; i < 49; ++i) {
            const QRectF f(fingerX(i), kBoardBottom - 1, 3.0, kTabBottom - kBoardBottom - 1);
            QLinearGradient g(f.topLeft(), f.topRight());
            g.setColorAt(0, QColor(170, 125, 40));
            g.setColorAt(0.35, QColor(250, 215, 120));
            g.setColorAt(1, QColor(180, 135, 50));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(f, 0.6, 0.6);
            // Wear marks where the slot's springs rubbed.
            p.setBrush(QColor(255, 240, 190, 110));
            p.drawRect(QRectF(f.left() + 0.6, f.top() + 6 + (i % 3), 1.2, 2));
        }
    }

    // The board's cut edge shows a sliver of glass-fibre laminate below and to the right.
    void paintBoardEdge()
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(180, 170, 120, 200), 1.0));
        QPainterPath outline = boardOutline();
        p.setClipRect(QRectF(0, 150, kWidth, kHeight));
        p.translate(0, 0.8);
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }

    void collectParts()
    {
        m_parts.clear();
        for (const Chip& c : chips())
            m_parts.push_back({c.body, c.body.height() > 20 ? 4.0 : 3.0});
        m_parts.insert(m_parts.end(), {
                                          {{28, 126, 116, 26}, 5},   // J2, the box header
                                          {{566, 36, 19, 154}, 6},   // J1, the D-sub connector
                                          {m_switch, 3},             // SW1
                                          {{226, 128, 46, 6}, 4},    // RN1
                                          {{284, 128, 46, 6}, 4},    // RN2
                                          {{150, 122, 46, 6}, 4},    // RN3
                                          {{288, 160, 16, 16}, 7},   // C1, electrolytic
                                          {{205, 150, 24, 15}, 5},   // the oscillator
                                          {{116, 163, 56, 13}, 0.5}, // the serial-number label
                                      });
    }

    void paintPartShadows()
    {
        QImage shadow = layer(QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            for (const Part& part : m_parts) {
                const double off = 0.6 + part.height * 0.45;
                p.setBrush(QColor(0, 0, 0, part.height < 1 ? 70 : 150));
                p.drawRoundedRect(part.box.translated(off, off * 1.2).adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
            }
            // Jumpers and headers of the highlight boxes stand off the board too.
            for (const QRectF& r : jumperBodies())
                p.drawRect(r.translated(1.5, 1.8));
        }
        blur(shadow, 2 * m_scale);
        QPainter p(&m_image);
        p.drawImage(0, 0, shadow);
    }

    // The headers' plastic bodies, which cast the shadows: the middle of each circle's box.
    std::vector<QRectF> jumperBodies() const
    {
        std::vector<QRectF> bodies;
        for (const QRectF& box : m_enables)
            bodies.push_back(box.adjusted(0, 2.5, 0, 7 - box.height() + 2.5));
        bodies.push_back(m_buffer.adjusted(0, 1.5, 0, 8 - m_buffer.height() + 1.5));
        bodies.push_back(m_irqHigh.adjusted(0, 1, 0, -1));
        bodies.push_back(m_irqLow.adjusted(0, 1, 0, -1));
        return bodies;
    }

    // A dual-in-line chip lying along x: black epoxy, legs along both long sides.
    void chip(QPainter& p, const QRectF& body, const QStringList& marking, double textSize = 5)
    {
        const int perSide = int(std::lround(body.width() / kPitch));
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < perSide; ++i) {
                const double x = body.left() + (i + 0.5) * body.width() / perSide;
                const double y = side ? body.bottom() : body.top();
                pad(p, {x, side ? y + 2.0 : y - 2.0}, 1.4);
                QLinearGradient g(x - 1, 0, x + 1, 0);
                g.setColorAt(0, QColor(120, 120, 118));
                g.setColorAt(0.5, QColor(225, 225, 220));
                g.setColorAt(1, QColor(110, 110, 108));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawRect(QRectF(x - 1.0, side ? y - 0.5 : y - 2.6, 2.0, 3.1));
            }
        }
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(58, 58, 62));
        g.setColorAt(0.12, QColor(36, 36, 40));
        g.setColorAt(0.85, QColor(24, 24, 27));
        g.setColorAt(1, QColor(12, 12, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(body, 1.2, 1.2);
        p.setPen(QPen(QColor(255, 255, 255, 45), 0.8));
        p.drawLine(body.topLeft() + QPointF(1, 0.6), body.topRight() + QPointF(-1, 0.6));
        // The satin epoxy catches the same window as the board does.
        QLinearGradient sheen(body.topLeft(), body.bottomRight());
        sheen.setColorAt(0, QColor(255, 255, 255, 0));
        sheen.setColorAt(0.5, QColor(255, 255, 255, 18));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sheen);
        p.drawRoundedRect(body, 1.2, 1.2);
        // The notch at pin 1's end, and the ejector-pin dimple beside pin 1.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(8, 8, 10));
        p.drawEllipse(QPointF(body.left(), body.center().y()), 2.0, 2.4);
        p.setBrush(QColor(50, 50, 55));
        p.drawEllipse(QPointF(body.left() + 4, body.bottom() - 3.5), 1.3, 1.3);
        // Laser-etched type.
        p.setFont(silkFont(textSize, false));
        p.setPen(QColor(175, 175, 170, 210));
        QRectF text = body.adjusted(5, 1, -2, -1);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignHCenter, marking.join(QLatin1Char('\n')));
    }

    void resistorPack(QPainter& p, const QRectF& body, const QString& value)
    {
        const int pins = 10;
        for (int i = 0; i < pins; ++i)
            pad(p, {body.left() + (i + 0.5) * body.width() / pins, body.bottom() + 1.6}, 1.3);
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(245, 215, 110));
        g.setColorAt(0.5, QColor(215, 175, 60));
        g.setColorAt(1, QColor(150, 115, 30));
        p.setPen(QPen(QColor(120, 90, 20), 0.5));
        p.setBrush(g);
        p.drawRoundedRect(body, 2.5, 2.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 10));
        p.drawEllipse(QPointF(body.left() + 2.5, body.center().y()), 0.9, 0.9);
        p.setFont(silkFont(4.2, false));
        p.setPen(QColor(60, 40, 10));
        p.drawText(body.adjusted(5, -1, 0, 1), Qt::AlignCenter, value);
    }

    void capacitor(QPainter& p, QPointF at)
    {
        pad(p, at + QPointF(-2.3, 0), 1.2);
        pad(p, at + QPointF(2.3, 0), 1.2);
        QRadialGradient g(at - QPointF(1, 1), 4);
        g.setColorAt(0, QColor(250, 200, 90));
        g.setColorAt(1, QColor(190, 110, 30));
        p.setPen(QPen(QColor(120, 70, 20), 0.4));
        p.setBrush(g);
        p.drawEllipse(at, 3.2, 2.3);
    }

    void electrolytic(QPainter& p, const QRectF& box)
    {
        const QPointF c = box.center();
        const double r = box.width() / 2;
        QRadialGradient sleeve(c - QPointF(r * 0.35, r * 0.35), r * 1.2);
        sleeve.setColorAt(0, QColor(70, 90, 170));
        sleeve.setColorAt(0.8, QColor(25, 35, 90));
        sleeve.setColorAt(1, QColor(10, 15, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(sleeve);
        p.drawEllipse(c, r, r);
        // The polarity stripe, then the aluminium top with its vent.
        p.setBrush(QColor(200, 205, 220, 170));
        p.drawPie(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 200 * 16, 50 * 16);
        QRadialGradient top(c - QPointF(1.5, 1.5), r * 0.8);
        top.setColorAt(0, QColor(240, 240, 240));
        top.setColorAt(1, QColor(140, 140, 145));
        p.setBrush(top);
        p.drawEllipse(c, r * 0.72, r * 0.72);
        p.setPen(QPen(QColor(90, 90, 95), 0.8));
        p.drawLine(c - QPointF(r * 0.45, 0), c + QPointF(r * 0.45, 0));
        p.drawLine(c - QPointF(0, r * 0.45), c + QPointF(0, r * 0.45));
    }

    // An axial resistor lying along x: beige body, colour bands, bent leads into two pads.
    void resistor(QPainter& p, QPointF centre, std::initializer_list<QColor> bands)
    {
        pad(p, centre + QPointF(-8.5, 0), 1.3);
        pad(p, centre + QPointF(8.5, 0), 1.3);
        p.setPen(QPen(QColor(190, 190, 185), 0.8));
        p.drawLine(centre + QPointF(-8.5, 0), centre + QPointF(8.5, 0));
        const QRectF body(centre.x() - 5.5, centre.y() - 2.0, 11, 4.0);
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(235, 215, 170));
        g.setColorAt(0.4, QColor(210, 185, 135));
        g.setColorAt(1, QColor(140, 115, 75));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(body, 1.8, 1.8);
        double x = body.left() + 2.0;
        for (const QColor& band : bands) {
            p.setBrush(band);
            p.drawRect(QRectF(x, body.top() + 0.3, 1.0, body.height() - 0.6));
            x += 1.9;
        }
    }

    void tantalum(QPainter& p, QPointF centre)
    {
        pad(p, centre + QPointF(-2.5, 0), 1.2);
        pad(p, centre + QPointF(2.5, 0), 1.2);
        QRadialGradient g(centre - QPointF(1, 1.2), 4);
        g.setColorAt(0, QColor(255, 225, 90));
        g.setColorAt(1, QColor(200, 150, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, 3.0, 3.4);
        p.setPen(QPen(QColor(120, 80, 10), 0.6));
        p.drawLine(centre + QPointF(-1.2, -1), centre + QPointF(-1.2, 1));
    }

    // A crystal oscillator in its metal can.
    void oscillator(QPainter& p, const QRectF& can)
    {
        for (const QPointF& at : {can.topLeft() + QPointF(2, 2), can.topRight() + QPointF(-2, 2),
                                  can.bottomLeft() + QPointF(2, -2), can.bottomRight() + QPointF(-2, -2)})
            pad(p, at, 1.3);
        QLinearGradient g(can.topLeft(), can.bottomRight());
        g.setColorAt(0, QColor(245, 245, 245));
        g.setColorAt(0.35, QColor(175, 177, 180));
        g.setColorAt(0.6, QColor(215, 216, 218));
        g.setColorAt(1, QColor(120, 122, 126));
        p.setPen(QPen(QColor(90, 90, 95), 0.6));
        p.setBrush(g);
        p.drawRoundedRect(can, 2.5, 2.5);
        p.setFont(silkFont(4.2, false));
        p.setPen(QColor(40, 40, 45));
        p.drawText(can, Qt::AlignCenter, QStringLiteral("8.000\nMHz"));
    }

    // A gold post of a pin header, seen from above.
    void post(QPainter& p, QPointF at, double size = 2.1)
    {
        QLinearGradient g(at - QPointF(size / 2, size / 2), at + QPointF(size / 2, size / 2));
        g.setColorAt(0, QColor(255, 235, 150));
        g.setColorAt(1, QColor(160, 115, 35));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRectF(at.x() - size / 2, at.y() - size / 2, size, size));
    }

    void headerBase(QPainter& p, const QRectF& r)
    {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(78, 78, 82));
        g.setColorAt(1, QColor(30, 30, 33));
        p.setPen(QPen(QColor(5, 5, 5), 0.5));
        p.setBrush(g);
        p.drawRect(r);
    }

    // A jumper cap standing over two posts: its top face lit, its sides in shade.
    void cap(QPainter& p, const QRectF& r, QColor colour)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(colour.darker(260));
        p.drawRoundedRect(r.translated(0.8, 1.0), 1.2, 1.2);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, colour.lighter(260));
        g.setColorAt(0.4, colour.lighter(140));
        g.setColorAt(1, colour.darker(160));
        p.setBrush(g);
        p.drawRoundedRect(r, 1.2, 1.2);
        // The grip ridges across the top.
        p.setPen(QPen(colour.lighter(300), 0.5));
        const bool across = r.width() > r.height();
        for (int i = 1; i < 4; ++i) {
            if (across) {
                const double x = r.left() + r.width() * i / 4;
                p.drawLine(QPointF(x, r.top() + 1.2), QPointF(x, r.bottom() - 1.2));
            } else {
                const double y = r.top() + r.height() * i / 4;
                p.drawLine(QPointF(r.left() + 1.0, y), QPointF(r.right() - 1.0, y));
            }
        }
    }

    // A three-pin jumper lying along x inside box; the cap joins the middle pin to one side.
    void threePinJumper(QPainter& p, const QRectF& box, bool capLeft, QColor capColour)
    {
        const double pitch = box.width() / 3;
        const double cy = box.center().y() + 0.5;
        headerBase(p, QRectF(box.left() + 0.3, cy - 3.2, box.width() - 0.6, 6.4));
        for (int i = 0; i < 3; ++i)
            post(p, {box.left() + (i + 0.5) * pitch, cy});
        const double left = capLeft ? box.left() : box.left() + pitch;
        cap(p, QRectF(left + 0.2, box.top() + 0.8, 2 * pitch - 0.4, box.height() - 1.6), capColour);
    }

    // A row of two-pin jumpers side by side: each column is a post pair across the box.
    void jumperRow(QPainter& p, const QRectF& box, int columns, int capAt)
    {
        const double pitch = box.width() / columns;
        headerBase(p, box.adjusted(0.3, 1.2, -0.3, -1.2));
        for (int i = 0; i < columns; ++i) {
            const double x = box.left() + (i + 0.5) * pitch;
            post(p, {x, box.top() + box.height() * 0.3});
            post(p, {x, box.top() + box.height() * 0.7});
        }
        if (capAt >= 0) {
            const double x = box.left() + capAt * pitch;
            cap(p, QRectF(x + 0.2, box.top() + 0.3, pitch - 0.4, box.height() - 0.6), QColor(170, 25, 25));
        }
    }

    // SW1 as the Base Address drawing shows it, turned the same way: ON along the left side,
    // A9 at the top down to A5, set to the page's starting address 200 (A9 OFF, the rest ON).
    void dipSwitch(QPainter& p, const QRectF& box)
    {
        for (int i = 0; i < 5; ++i) {
            const double y = box.top() + (i + 0.5) * box.height() / 5;
            pad(p, {box.left() - 1.2, y}, 1.1);
            pad(p, {box.right() + 1.2, y}, 1.1);
        }
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, QColor(70, 120, 230));
        g.setColorAt(1, QColor(20, 50, 150));
        p.setPen(QPen(QColor(10, 25, 80), 0.6));
        p.setBrush(g);
        p.drawRoundedRect(box, 1.0, 1.0);
        const bool on[5] = {false, true, true, true, true}; // A9, A8, A7, A6, A5
        for (int i = 0; i < 5; ++i) {
            const double y = box.top() + i * box.height() / 5;
            const QRectF slot(box.left() + 2.5, y + 1.0, box.width() - 5.0, box.height() / 5 - 1.8);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(15, 20, 45));
            p.drawRect(slot);
            const QRectF knob(on[i] ? slot.left() : slot.right() - 5.2, slot.top() - 0.2, 5.2, slot.height() + 0.4);
            QLinearGradient k(knob.topLeft(), knob.bottomLeft());
            k.setColorAt(0, QColor(255, 255, 250));
            k.setColorAt(1, QColor(190, 190, 180));
            p.setBrush(k);
            p.drawRect(knob);
        }
    }

    void boxHeader(QPainter& p, const QRectF& box)
    {
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, QColor(72, 72, 76));
        g.setColorAt(0.1, QColor(45, 45, 48));
        g.setColorAt(1, QColor(20, 20, 22));
        p.setPen(QPen(QColor(5, 5, 5), 0.6));
        p.setBrush(g);
        p.drawRect(box);
        const QRectF well = box.adjusted(3, 4, -3, -4);
        p.setBrush(QColor(12, 12, 14));
        p.drawRect(well);
        // The polarising key in the middle of one long wall.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(12, 12, 14));
        p.drawRect(QRectF(box.center().x() - 5, box.bottom() - 4, 10, 4));
        for (int i = 0; i < 25; ++i) {
            const double x = well.left() + 2.5 + i * kPitch;
            post(p, {x, well.top() + 4.5}, 1.7);
            post(p, {x, well.bottom() - 4.5}, 1.7);
        }
        p.setPen(kSilk);
        p.setBrush(kSilk);
        p.drawPolygon(QPolygonF({box.topLeft() + QPointF(-4, 2), box.topLeft() + QPointF(-1, 5),
                                 box.topLeft() + QPointF(-4, 8)}));
    }

    // The D-sub connector seen from above: plastic body, its metal shell against the bracket,
    // and the flanges with their board locks at both ends.
    void dsub(QPainter& p, const QRectF& box)
    {
        for (int i = 0; i < 19; ++i) {
            const double y = box.top() + 12 + i * 6.9;
            pad(p, {box.left() - 2.0, y}, 1.3);
            pad(p, {box.left() + 2.0, y + 3.45}, 1.3);
        }
        const QRectF body = box.adjusted(3, 9, -4, -9);
        QLinearGradient g(body.topLeft(), body.topRight());
        g.setColorAt(0, QColor(40, 40, 44));
        g.setColorAt(0.5, QColor(70, 70, 76));
        g.setColorAt(1, QColor(25, 25, 28));
        p.setPen(QPen(QColor(5, 5, 5), 0.6));
        p.setBrush(g);
        p.drawRect(body);
        for (const QRectF& flange : {QRectF(box.left() + 1, box.top(), box.width() - 1, 11),
                                     QRectF(box.left() + 1, box.bottom() - 11, box.width() - 1, 11)}) {
            QLinearGradient m(flange.topLeft(), flange.topRight());
            m.setColorAt(0, QColor(150, 150, 155));
            m.setColorAt(0.4, QColor(235, 235, 240));
            m.setColorAt(1, QColor(120, 120, 125));
            p.setBrush(m);
            p.drawRect(flange);
            // Board-lock screw head.
            QRadialGradient s(flange.center() - QPointF(1, 1), 4);
            s.setColorAt(0, QColor(250, 250, 250));
            s.setColorAt(1, QColor(110, 110, 115));
            p.setBrush(s);
            p.drawEllipse(flange.center(), 3.4, 3.4);
            p.setPen(QPen(QColor(60, 60, 65), 0.8));
            p.drawLine(flange.center() - QPointF(2, 0), flange.center() + QPointF(2, 0));
            p.setPen(QPen(QColor(5, 5, 5), 0.6));
        }
        QLinearGradient shell(QPointF(box.right() - 4, 0), QPointF(box.right(), 0));
        shell.setColorAt(0, QColor(130, 130, 135));
        shell.setColorAt(0.5, QColor(220, 220, 225));
        shell.setColorAt(1, QColor(110, 110, 115));
        p.setBrush(shell);
        p.drawRect(QRectF(box.right() - 4, box.top() + 9, 4, box.height() - 18));
    }

    void serialLabel(QPainter& p, const QRectF& r)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(238, 236, 228));
        p.drawRect(r);
        Random bars(11);
        double x = r.left() + 3;
        while (x < r.right() - 3) {
            const double w = 0.5 + bars.below(3) * 0.5;
            p.setBrush(QColor(25, 25, 25));
            p.drawRect(QRectF(x, r.top() + 1.5, w, r.height() - 6));
            x += w + 0.5 + bars.below(2) * 0.6;
        }
        p.setFont(silkFont(4, false));
        p.setPen(QColor(30, 30, 30));
        p.drawText(r.adjusted(0, r.height() - 5, 0, 0), Qt::AlignCenter, QStringLiteral("S/N 360-04817"));
    }

    void paintParts(QPainter& p)
    {
        for (const Chip& c : chips())
            chip(p, c.body, c.marking, c.textSize);
        boxHeader(p, {28, 126, 116, 26});
        resistorPack(p, {226, 128, 46, 6}, QStringLiteral("10K"));
        resistorPack(p, {284, 128, 46, 6}, QStringLiteral("10K"));
        resistorPack(p, {150, 122, 46, 6}, QStringLiteral("4.7K"));
        electrolytic(p, {288, 160, 16, 16});
        for (const QPointF at : {QPointF(62, 58), QPointF(144, 58), QPointF(218, 58), QPointF(334, 98),
                                 QPointF(445, 84), QPointF(494, 88), QPointF(540, 112), QPointF(474, 120),
                                 QPointF(530, 56), QPointF(160, 150), QPointF(280, 146)})
            capacitor(p, at);
        serialLabel(p, {116, 163, 56, 13});
        oscillator(p, {205, 150, 24, 15});
        const QColor brown(120, 70, 30), band0(20, 20, 20), orange(230, 120, 20), red(200, 30, 30);
        for (const QRectF& box : m_enables) {
            resistor(p, {box.left() + 44, 29}, {brown, band0, orange, QColor(200, 170, 60)});
            capacitor(p, {box.left() + 62, 29});
        }
        resistor(p, {84, 166}, {orange, orange, red, QColor(200, 170, 60)});
        resistor(p, {84, 176}, {brown, band0, red, QColor(200, 170, 60)});
        resistor(p, {380, 142}, {brown, band0, orange, QColor(200, 170, 60)});
        tantalum(p, {274, 168});
        tantalum(p, {560, 176});
        tantalum(p, {196, 36});
        dsub(p, {566, 36, 19, 154});

        // The parts that the highlight circles point at, each filling its box.
        dipSwitch(p, m_switch);
        const QColor black(34, 34, 38), blue(30, 70, 200);
        for (const QRectF& box : m_enables)
            threePinJumper(p, box, true, black);
        threePinJumper(p, m_buffer, true, blue);
        jumperRow(p, m_irqHigh, 5, -1);
        jumperRow(p, m_irqLow, 6, -1);
    }

    // The bracket stands edge-on at the right end: a strip of plated steel, folded over at the
    // top into the screw tab, running past the board into the slot below.
    void paintBracket(QPainter& p)
    {
        QPainterPath plate;
        plate.moveTo(586, 0);
        plate.lineTo(593, 0);
        plate.lineTo(593, 205);
        plate.lineTo(591, 223);
        plate.lineTo(588, 223);
        plate.lineTo(586, 205);
        plate.closeSubpath();
        QLinearGradient steel(586, 0, 593, 0);
        steel.setColorAt(0, QColor(120, 122, 128));
        steel.setColorAt(0.3, QColor(228, 230, 235));
        steel.setColorAt(0.55, QColor(175, 178, 185));
        steel.setColorAt(1, QColor(95, 97, 104));
        p.setPen(QPen(QColor(60, 60, 65), 0.5));
        p.setBrush(steel);
        p.drawPath(plate);
        // The face, glimpsed in perspective, with the connector's hex posts.
        QLinearGradient face(593, 0, 600, 0);
        face.setColorAt(0, QColor(200, 202, 208));
        face.setColorAt(1, QColor(150, 152, 160));
        p.setBrush(face);
        p.drawRect(QRectF(593, 10, 7, 196));
        for (double y : {44.0, 182.0}) {
            p.setBrush(QColor(210, 212, 218));
            p.drawRect(QRectF(594, y - 3, 6, 6));
            p.setPen(QPen(QColor(90, 90, 95), 0.6));
            p.drawLine(QPointF(594, y), QPointF(600, y));
            p.setPen(QPen(QColor(60, 60, 65), 0.5));
        }
        // The screw tab folded over the top.
        QLinearGradient tab(0, 0, 0, 10);
        tab.setColorAt(0, QColor(235, 237, 240));
        tab.setColorAt(1, QColor(130, 132, 138));
        p.setBrush(tab);
        p.drawRect(QRectF(586, 0, 14, 10));
        p.setBrush(QColor(40, 40, 45));
        p.drawRoundedRect(QRectF(595, 2, 6, 4), 2, 2);
    }

    // A broad, faint reflection across the lacquered board, as from a window.
    void paintGloss(QPainter& p)
    {
        p.setClipPath(boardOutline());
        QLinearGradient sheen(QPointF(80, 0), QPointF(260, 223));
        sheen.setColorAt(0, QColor(255, 255, 255, 0));
        sheen.setColorAt(0.45, QColor(255, 255, 255, 22));
        sheen.setColorAt(0.55, QColor(255, 255, 255, 32));
        sheen.setColorAt(0.7, QColor(255, 255, 255, 0));
        p.fillRect(m_image.rect(), sheen);
        QRadialGradient vignette(QPointF(300, 100), 420);
        vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
        vignette.setColorAt(1, QColor(0, 0, 0, 60));
        p.setClipping(false);
        p.fillRect(m_image.rect(), vignette);
    }

    // A lens that is not quite sharp, then the sensor's grain.
    void finishLikeACamera()
    {
        QImage soft = m_image;
        blur(soft, m_scale);
        // Dust on the board and specks of flux left from soldering.
        {
            QPainter p(&soft);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            Random dust(99);
            for (int i = 0; i < 60; ++i) {
                const QPointF at(dust.range(2, 584), dust.range(2, 196));
                p.setBrush(QColor(230, 230, 215, 40 + dust.below(70)));
                p.drawEllipse(at, 0.4 + dust.unit() * 0.7, 0.4 + dust.unit() * 0.5);
            }
        }
        // The camera's tone curve: a gentle S, slightly warm.
        int curve[256];
        for (int v = 0; v < 256; ++v) {
            const double t = std::tanh(1.7 * (v / 255.0 - 0.5)) / std::tanh(0.85);
            curve[v] = clampByte(127.5 + 127.5 * t);
        }
        Random grain(4711);
        for (int y = 0; y < m_image.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            const QRgb* blurred = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
            for (int x = 0; x < m_image.width(); ++x) {
                const double n = grain.gauss() * 3.2;
                auto mix = [&](int sharp, int smooth) { return clampByte(sharp * 0.55 + smooth * 0.45 + n); };
                row[x] = qRgb(clampByte(curve[mix(qRed(row[x]), qRed(blurred[x]))] * 1.03),
                              curve[mix(qGreen(row[x]), qGreen(blurred[x]))],
                              clampByte(curve[mix(qBlue(row[x]), qBlue(blurred[x]))] * 0.96));
            }
        }
    }

    // The page coordinate of a device pixel's centre; at one pixel each, the pixel itself.
    double page(int device) const { return m_scale == 1 ? device : (device + 0.5) / m_scale - 0.5; }

    int m_scale;
    QImage m_image;
    Random m_random;
    QRectF m_switch, m_buffer, m_irqHigh, m_irqLow;
    std::vector<QRectF> m_enables; // left to right
    std::vector<Part> m_parts;
};

// --- encoding -----------------------------------------------------------------------------

QByteArray encodeJpeg(const QImage& rgb, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr); // a failure here ends the tool, which is what it should do
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1;
    cinfo.X_density = 150;
    cinfo.Y_density = 150;
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // Progressive in four scans: the DC of all three components, then each one's AC whole. The
    // library's own script takes ten, refining bits the decoder then has to merge; these four
    // carry the same coefficients and decode in less time.
    static const jpeg_scan_info scans[] = {
        {3, {0, 1, 2, 0}, 0, 0, 0, 0},
        {1, {0, 0, 0, 0}, 1, 63, 0, 0},
        {1, {1, 0, 0, 0}, 1, 63, 0, 0},
        {1, {2, 0, 0, 0}, 1, 63, 0, 0},
    };
    cinfo.scan_info = scans;
    cinfo.num_scans = int(std::size(scans));

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

} // namespace

namespace {

bool writeFile(const QString& name, const QByteArray& bytes)
{
    FILE* out = std::fopen(QFile::encodeName(name).constData(), "wb");
    const bool written = out && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
    return (out && std::fclose(out) == 0) && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PAGE.xml OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    // Text needs a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString error;
    const QList<PageBoxes::Circle> circles = PageBoxes::read(QString::fromLocal8Bit(argv[1]), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(error));
        return 1;
    }
    CardPhoto single(1, circles);
    if (!single.complete()) {
        std::fprintf(stderr, "%s: %s lacks one of the circles Base, Buffer, IRQA, IRQB, IEnableA to F\n", argv[0],
                     argv[1]);
        return 1;
    }
    const QImage photo = single.render();

    // The size that the page expects, about 50 KB, decides the quality; the double size is
    // encoded alike.
    constexpr qsizetype target = 51704;
    QByteArray best;
    int bestQuality = 0;
    for (int quality = 50; quality <= 98; ++quality) {
        QByteArray bytes = encodeJpeg(photo, quality);
        if (best.isEmpty() || std::abs(bytes.size() - target) < std::abs(best.size() - target)) {
            best = bytes;
            bestQuality = quality;
        }
    }
    const QImage twice = CardPhoto(2, circles).render();
    const QByteArray twiceBytes = encodeJpeg(twice, bestQuality);

    const QFileInfo output(QString::fromLocal8Bit(argv[2]));
    const QString twiceName = output.path() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral("@2x.")
        + output.suffix();
    for (const auto& [name, bytes, image] :
         {std::tuple(output.filePath(), best, photo), std::tuple(twiceName, twiceBytes, twice)}) {
        if (!writeFile(name, bytes)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(name));
            return 1;
        }
        std::printf("%s: %d x %d, quality %d, %lld bytes\n", qPrintable(name), image.width(), image.height(),
                    bestQuality, static_cast<long long>(bytes.size()));
    }
    return 0;
}
