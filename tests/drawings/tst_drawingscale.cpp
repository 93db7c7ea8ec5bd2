// The drawings at more than one device pixel per page pixel: at 2 every straight edge and
// every flat area is the page render doubled, a curve moves by at most a device pixel, text
// stays in its box; at 1.5 equal jumpers come out alike and their outlines equally wide.

#include "TestMain.h"
#include "drawings/BaseAddress.h"
#include "drawings/Orientation.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <set>

namespace {

using Make = std::function<std::unique_ptr<THardwareDrawing>()>;

// The switch knobs in a colour that no text has, so every white pixel of a bank is text.
constexpr TColor knobColor = 0x00C0FF;

QImage renderAt(QWidget& widget, qreal ratio)
{
    const QSize device(qRound(widget.width() * ratio), qRound(widget.height() * ratio));
    QImage image(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

QRgb rgb(const QImage& image, int x, int y)
{
    return image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1)) & 0xFFFFFF;
}

// A bank's text boxes in its page render: every connected run of pixels that are none of the
// bank's flat colours, grown by a page pixel.
QList<QRect> textBoxes(const QImage& page)
{
    const std::set<QRgb> flat{0x000000, 0x008000, 0x808080, toQColor(knobColor).rgb() & 0xFFFFFF};
    QList<QRect> boxes;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (flat.count(rgb(page, x, y)))
                continue;
            const QRect cell(x - 1, y - 1, 3, 3);
            bool merged = false;
            for (QRect& box : boxes) {
                if (box.intersects(cell)) {
                    box |= cell;
                    merged = true;
                    break;
                }
            }
            if (!merged)
                boxes.append(cell);
        }
    }
    return boxes;
}

// The 3 x 3 page pixels around (x, y) meet along one straight line, or are all one colour.
bool flatOrStraight(const QImage& page, int x, int y)
{
    bool rowsUniform = true;
    bool columnsUniform = true;
    for (int d = -1; d <= 1; ++d) {
        for (int e = -1; e <= 1; ++e) {
            rowsUniform = rowsUniform && rgb(page, x + e, y + d) == rgb(page, x - 1, y + d);
            columnsUniform = columnsUniform && rgb(page, x + d, y + e) == rgb(page, x + d, y - 1);
        }
    }
    return rowsUniform || columnsUniform;
}

} // namespace

class TestDrawingScale : public QObject {
    Q_OBJECT

private slots:
    void doubledAtRatioTwo_data();
    void doubledAtRatioTwo();
    void jumperRowAtOneAndAHalf();
    void sameAtRatioOne_data() { doubledAtRatioTwo_data(); }
    void sameAtRatioOne();
};

void TestDrawingScale::doubledAtRatioTwo_data()
{
    QTest::addColumn<Make>("make");
    struct Orient {
        const char* name;
        TOrientationType value;
    };
    const Orient orientations[] = {{"otUp", otUp}, {"otDown", otDown}, {"otLeft", otLeft}, {"otRight", otRight}};
    for (const Orient& o : orientations) {
        for (bool closed : {false, true}) {
            for (TBorderStyle border : {bsSingle, bsNone}) {
                QTest::newRow(qPrintable(QStringLiteral("two-pin %1 %2 %3")
                                             .arg(closed ? "closed" : "open", border == bsSingle ? "single" : "none",
                                                  o.name)))
                    << Make([=] {
                           auto jumper = std::make_unique<TTwoJumper>();
                           jumper->setClosed(closed);
                           jumper->setBorderStyle(border);
                           jumper->setOrientation(o.value);
                           jumper->resize(Orientation::drawingSize({34, 18}, o.value));
                           return std::unique_ptr<THardwareDrawing>(std::move(jumper));
                       });
            }
        }
        for (TJumperState state : {jsOpen, jsLeft, jsRight}) {
            QTest::newRow(qPrintable(QStringLiteral("three-pin %1 %2").arg(int(state)).arg(o.name)))
                << Make([=] {
                       auto jumper = std::make_unique<TThreeJumper>();
                       jumper->setJumperState(state);
                       jumper->setOrientation(o.value);
                       jumper->resize(Orientation::drawingSize({43, 18}, o.value));
                       return std::unique_ptr<THardwareDrawing>(std::move(jumper));
                   });
        }
        for (const char* address : {"0", "2A0", "3F0"}) {
            QTest::newRow(qPrintable(QStringLiteral("bank %1 %2").arg(address, o.name)))
                << Make([=] {
                       auto bank = std::make_unique<TBaseAddress>();
                       bank->setSwitchColor(knobColor);
                       bank->setNumSwitches(6);
                       bank->setBaseAddressStr(QString::fromLatin1(address));
                       bank->setOrientation(o.value);
                       bank->resize(Orientation::drawingSize({102, 61}, o.value));
                       return std::unique_ptr<THardwareDrawing>(std::move(bank));
                   });
        }
    }
}

void TestDrawingScale::doubledAtRatioTwo()
{
    QFETCH(Make, make);
    const std::unique_ptr<THardwareDrawing> drawing = make();
    const QImage page = renderAt(*drawing, 1);
    const QImage device = renderAt(*drawing, 2);
    QCOMPARE(device.size(), page.size() * 2);
    QCOMPARE(drawing->WorkImage().size(), Orientation::drawingSize(drawing->size(), drawing->Orientation()) * 2);

    // Only the bank writes text.
    const QList<QRect> text = qobject_cast<TBaseAddress*>(drawing.get()) ? textBoxes(page) : QList<QRect>{};
    std::set<QRgb> palette;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            palette.insert(rgb(page, x, y));
    const auto inText = [&](int x, int y) {
        return std::any_of(text.begin(), text.end(), [&](const QRect& box) { return box.contains(x, y); });
    };

    int straightWrong = 0;
    int curveWrong = 0;
    int newColours = 0;
    QString first;
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
            const int px = x / 2;
            const int py = y / 2;
            if (inText(px, py))
                continue;
            const QRgb seen = rgb(device, x, y);
            newColours += palette.count(seen) ? 0 : 1;
            if (seen == rgb(page, px, py))
                continue;
            if (first.isEmpty())
                first = QStringLiteral("(%1, %2): %3 where the page has %4").arg(x).arg(y).arg(seen, 6, 16, QLatin1Char('0')).arg(rgb(page, px, py), 6, 16, QLatin1Char('0'));
            if (flatOrStraight(page, px, py)) {
                ++straightWrong;
                continue;
            }
            // On a curve the colour must be one the doubled page has within a device pixel.
            bool near = false;
            for (int d = -1; d <= 1 && !near; ++d)
                for (int e = -1; e <= 1 && !near; ++e)
                    near = rgb(page, (x + e) / 2, (y + d) / 2) == seen && x + e >= 0 && y + d >= 0;
            curveWrong += near ? 0 : 1;
        }
    }
    QVERIFY2(straightWrong == 0, qPrintable(QStringLiteral("%1 pixels off a flat area or straight edge; first %2").arg(straightWrong).arg(first)));
    QVERIFY2(curveWrong == 0, qPrintable(QStringLiteral("%1 pixels more than a device pixel off a curve; first %2").arg(curveWrong).arg(first)));
    QCOMPARE(newColours, 0);

    // The bank's text is drawn at the device's resolution, not as doubled page pixels: some
    // 2 x 2 block inside a text box is not one colour.
    if (!text.isEmpty()) {
        int mixed = 0;
        for (const QRect& box : text) {
            for (int py = box.top(); py <= box.bottom(); ++py) {
                for (int px = box.left(); px <= box.right(); ++px) {
                    const QRgb c = rgb(device, 2 * px, 2 * py);
                    mixed += (c != rgb(device, 2 * px + 1, 2 * py) || c != rgb(device, 2 * px, 2 * py + 1)
                              || c != rgb(device, 2 * px + 1, 2 * py + 1))
                        ? 1
                        : 0;
                }
            }
        }
        QVERIFY2(mixed > 20, qPrintable(QString::number(mixed)));
    }
}

void TestDrawingScale::sameAtRatioOne()
{
    // At one device pixel per page pixel the drawing is the page render, whatever the painter
    // was asked for before.
    QFETCH(Make, make);
    const std::unique_ptr<THardwareDrawing> drawing = make();
    const QImage before = renderAt(*drawing, 1);
    renderAt(*drawing, 2);
    const QImage after = renderAt(*drawing, 1);
    QCOMPARE(after, before);
    QCOMPARE(drawing->WorkImage().size(), Orientation::drawingSize(drawing->size(), drawing->Orientation()));
}

void TestDrawingScale::jumperRowAtOneAndAHalf()
{
    // Eleven jumpers side by side at odd places, as an interrupt row stands in its panel; the
    // fifth is closed.
    QWidget row;
    row.resize(11 * 37 + 20, 40);
    QList<TTwoJumper*> jumpers;
    for (int i = 0; i < 11; ++i) {
        auto* jumper = new TTwoJumper(&row);
        jumper->move(5 + 37 * i, 7);
        jumper->setClosed(i == 4);
        jumpers.append(jumper);
    }
    const qreal s = 1.5;
    const QImage image = renderAt(row, s);

    QImage openLook;
    int outline = -1;
    for (int i = 0; i < 11; ++i) {
        const QRect device(qFloor(jumpers[i]->x() * s + 0.5), qFloor(jumpers[i]->y() * s + 0.5), 51, 27);
        const QImage look = image.copy(device);
        // Along the middle row and the middle column, the black runs at both ends of the
        // outline are equally wide, in every jumper.
        const auto runFrom = [&](int x, int y, int dx, int dy) {
            while (x >= 0 && y >= 0 && x < look.width() && y < look.height() && rgb(look, x, y) != 0)
                x += dx, y += dy;
            int n = 0;
            while (x >= 0 && y >= 0 && x < look.width() && y < look.height() && rgb(look, x, y) == 0)
                x += dx, y += dy, ++n;
            return n;
        };
        const int mid = look.height() / 2;
        const int centre = look.width() / 2;
        const QList<int> widths{runFrom(0, mid, 1, 0), runFrom(look.width() - 1, mid, -1, 0),
                                runFrom(centre, 0, 0, 1), runFrom(centre, look.height() - 1, 0, -1)};
        for (int width : widths) {
            if (outline < 0)
                outline = width;
            QVERIFY2(width == outline, qPrintable(QStringLiteral("jumper %1: outline %2, the first had %3").arg(i).arg(width).arg(outline)));
        }
        if (i == 4)
            continue;
        if (openLook.isNull())
            openLook = look;
        QVERIFY2(look == openLook, qPrintable(QStringLiteral("jumper %1 differs from the first open one").arg(i)));
    }
    QCOMPARE(outline, 2);
}

KPX_TEST_MAIN(TestDrawingScale)
#include "tst_drawingscale.moc"
