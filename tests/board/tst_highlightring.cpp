// The ring's arithmetic on plain images, without any widget: the weight curve, the channel
// blend with halves to even, and what RenderRing leaves alone.

#include "board/HighlightRing.h"

#include <QtTest>

#include <cmath>

using namespace HighlightRing;

class TestHighlightRing : public QObject {
    Q_OBJECT

private slots:
    void weight_data();
    void weight();
    void blendRoundsHalvesToEven_data();
    void blendRoundsHalvesToEven();
    void ringOverUniformPicture();
    void doubledRingHasWhiteCoreFadingIntoColour();
    void outsideEllipseUnchanged();
    void tooSmallForARing_data();
    void tooSmallForARing();
    void atDeviceRatioMatchesPageValues_data();
    void atDeviceRatioMatchesPageValues();
};

void TestHighlightRing::weight_data()
{
    QTest::addColumn<float>("radius");
    QTest::addColumn<bool>("doubled");
    QTest::addColumn<float>("weight");
    QTest::addColumn<bool>("white");

    QTest::newRow("centre") << 0.0f << false << 0.16f << false;
    QTest::newRow("centre, doubled: the disc is never doubled") << 0.0f << true << 0.16f << false;
    QTest::newRow("just inside the disc") << 0.7699f << false << 0.16f << false;
    QTest::newRow("disc edge meets the ring at 0.16") << 0.7701f << false << 0.16f << false;
    QTest::newRow("peak at 87.5 %") << 0.875f << false << 1.0f << false;
    QTest::newRow("half way out") << 0.9375f << false << 0.5f << false;
    QTest::newRow("rim") << 0.99999f << false << 0.0f << false;
    QTest::newRow("doubled peak folds back over white") << 0.875f << true << 0.0f << true;
    QTest::newRow("doubled, 1/32 out: white at half") << 0.875f + 1.0f / 32 << true << 0.5f << true;
    QTest::newRow("doubled, 1/16 out: plain colour") << 0.875f + 1.0f / 16 << true << 1.0f << false;
    QTest::newRow("doubled, 1/16 in: plain colour") << 0.875f - 1.0f / 16 << true << 1.0f << false;
    QTest::newRow("doubled, further out") << 0.96875f << true << 0.5f << false;
}

void TestHighlightRing::weight()
{
    QFETCH(float, radius);
    QFETCH(bool, doubled);
    QFETCH(float, weight);
    QFETCH(bool, white);
    const Weight w = RingWeight(radius * radius, doubled);
    QVERIFY2(qAbs(w.w - weight) < 2e-3f, qPrintable(QString::number(w.w)));
    QCOMPARE(w.white, white);
}

void TestHighlightRing::blendRoundsHalvesToEven_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("colour");
    QTest::addColumn<float>("t");
    QTest::addColumn<int>("expected");

    QTest::newRow("127.5 goes to 128") << 0 << 255 << 0.5f << 128;
    QTest::newRow("2.5 goes to 2, not 3") << 5 << 0 << 0.5f << 2;
    QTest::newRow("1.5 goes to 2") << 3 << 0 << 0.5f << 2;
    QTest::newRow("0.5 goes to 0") << 1 << 0 << 0.5f << 0;
    QTest::newRow("8 % towards 255") << 100 << 255 << 0.08f << 112;
    QTest::newRow("nothing of the colour") << 77 << 255 << 0.0f << 77;
    QTest::newRow("all of the colour") << 77 << 255 << 1.0f << 255;
}

void TestHighlightRing::blendRoundsHalvesToEven()
{
    QFETCH(int, base);
    QFETCH(int, colour);
    QFETCH(float, t);
    QFETCH(int, expected);
    QCOMPARE(Blend(base, colour, t), expected);
}

void TestHighlightRing::ringOverUniformPicture()
{
    // A grey 65 x 65 picture under a yellow ring at strength 0.5.
    QImage image(65, 65, QImage::Format_RGB32);
    image.fill(qRgb(100, 100, 100));
    RenderRing(image, 64, 64, false, rgbColor(255, 255, 0), 0.5f);

    QCOMPARE(image.pixel(32, 32), qRgb(112, 112, 92)); // 8 % towards yellow
    // Along the middle row blue falls as the tint rises: it is lowest exactly at 87.5 % of
    // the radius on either side, where the ring is at full strength (half way to yellow).
    int lowest = 255;
    QList<int> lowestAt;
    for (int c = 0; c <= 64; ++c) {
        const int blue = qBlue(image.pixel(c, 32));
        if (blue < lowest) {
            lowest = blue;
            lowestAt = {c};
        } else if (blue == lowest) {
            lowestAt.append(c);
        }
    }
    QCOMPARE(lowestAt, (QList<int>{4, 60}));
    QCOMPARE(image.pixel(60, 32), qRgb(178, 178, 50));
    QCOMPARE(image.pixel(32, 4), qRgb(178, 178, 50));
}

void TestHighlightRing::doubledRingHasWhiteCoreFadingIntoColour()
{
    QImage image(65, 65, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    RenderRing(image, 64, 64, true, rgbColor(255, 0, 0), 1.0f);

    QCOMPARE(image.pixel(60, 32), qRgb(255, 255, 255)); // the core line
    QCOMPARE(image.pixel(59, 32), qRgb(255, 128, 128)); // half way back to red
    QCOMPARE(image.pixel(58, 32), qRgb(255, 0, 0));     // 1/16 inside the peak: pure colour
    QCOMPARE(image.pixel(62, 32), qRgb(255, 0, 0));     // 1/16 outside it
    // The inner disc is not doubled: 16 % of red.
    QCOMPARE(image.pixel(32, 32), qRgb(49, 17, 25));
}

void TestHighlightRing::outsideEllipseUnchanged()
{
    QImage picture(65, 41, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 3, y * 5, 200));
    }
    QImage image = picture.copy();
    RenderRing(image, 64, 40, false, rgbColor(0, 0, 255), 1.0f);

    // Corners and the four points where the ellipse touches its box stay; the next pixel
    // inward along each axis is tinted.
    for (QPoint p : {QPoint(0, 0), QPoint(64, 0), QPoint(0, 40), QPoint(64, 40), QPoint(0, 20),
                     QPoint(64, 20), QPoint(32, 0), QPoint(32, 40)})
        QCOMPARE(image.pixel(p), picture.pixel(p));
    for (QPoint p : {QPoint(1, 20), QPoint(63, 20), QPoint(32, 1), QPoint(32, 39)})
        QVERIFY(image.pixel(p) != picture.pixel(p));
    // A wide ellipse: the corner region just inside the box but outside the ellipse stays.
    QCOMPARE(image.pixel(5, 5), picture.pixel(5, 5));
}

void TestHighlightRing::tooSmallForARing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tinted");

    QTest::newRow("1 x 1") << QSize(1, 1) << false;
    QTest::newRow("1 wide") << QSize(1, 65) << false;
    QTest::newRow("1 high") << QSize(65, 1) << false;
    QTest::newRow("3 x 3 has a centre") << QSize(3, 3) << true;
}

void TestHighlightRing::tooSmallForARing()
{
    QFETCH(QSize, size);
    QFETCH(bool, tinted);
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(40, 40, 40));
    const QImage before = image.copy();
    RenderRing(image, size.width() - 1, size.height() - 1, true, rgbColor(255, 255, 0), 1.0f);
    QCOMPARE(image != before, tinted);
}

void TestHighlightRing::atDeviceRatioMatchesPageValues_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("doubled");
    QTest::newRow("the 65 x 65 circle") << 64 << 64 << false;
    QTest::newRow("hot, white core") << 64 << 64 << true;
    QTest::newRow("the switch's 17 x 23") << 16 << 22 << false;
    QTest::newRow("a jumper's 14 x 12, hot") << 13 << 11 << true;
}

void TestHighlightRing::atDeviceRatioMatchesPageValues()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, doubled);
    const TColor yellow = rgbColor(255, 255, 0);
    const auto ring = [&](int scale) {
        QImage image(scale * (a + 1), scale * (b + 1), QImage::Format_RGB32);
        image.fill(qRgb(60, 90, 120));
        RenderRing(image, a, b, doubled, yellow, 0.75f, float(scale));
        return image;
    };
    const QImage page = ring(1);
    const auto channelOf = [](QRgb c, int channel) {
        return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c)
                                                     : qBlue(c);
    };

    // At three device pixels per page pixel the middle one of each 3 x 3 block has its centre
    // on the page pixel's: there the ring is the page's.
    const QImage triple = ring(3);
    for (int py = 0; py <= b; ++py) {
        for (int px = 0; px <= a; ++px) {
            for (int channel = 0; channel < 3; ++channel) {
                const int want = channelOf(page.pixel(px, py), channel);
                const int seen = channelOf(triple.pixel(3 * px + 1, 3 * py + 1), channel);
                QVERIFY2(std::abs(seen - want) <= 1,
                         qPrintable(QStringLiteral("page (%1, %2) channel %3: %4, page %5").arg(px).arg(py).arg(channel).arg(seen).arg(want)));
            }
        }
    }

    // At two, device pixels 2p and 2p + 1 lie a quarter page pixel either side of the centre,
    // and the 2 x 2 block sampled there is their mean. Where the ring runs on one branch of
    // its formula across the block that mean is the page value, give or take the curve's bend;
    // at its crest, fold and rims the block straddles a corner of the formula.
    const QImage device = ring(2);
    const auto branch = [&](float px, float py) {
        const float x = px * 2.0f / float(a) - 1.0f;
        const float y = py * 2.0f / float(b) - 1.0f;
        const float d = x * x + y * y;
        if (d >= 1.0f)
            return 0;
        if (d < InnerDisc)
            return 1;
        return (std::sqrt(d) < 0.875f ? 2 : 4) + (RingWeight(d, doubled).white ? 1 : 0);
    };
    int smooth = 0;
    for (int py = 0; py <= b; ++py) {
        for (int px = 0; px <= a; ++px) {
            const int here = branch(float(px), float(py));
            bool straight = true;
            for (float dy : {-0.25f, 0.25f})
                for (float dx : {-0.25f, 0.25f})
                    straight = straight && branch(float(px) + dx, float(py) + dy) == here;
            if (!straight)
                continue;
            ++smooth;
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += channelOf(device.pixel(2 * px + k % 2, 2 * py + k / 2), channel);
                const int want = channelOf(page.pixel(px, py), channel);
                QVERIFY2(std::abs(sum / 4.0 - want) <= 2.0,
                         qPrintable(QStringLiteral("page (%1, %2) channel %3: mean %4, page %5").arg(px).arg(py).arg(channel).arg(sum / 4.0).arg(want)));
            }
        }
    }
    QVERIFY(smooth * 2 > (a + 1) * (b + 1));
}

QTEST_APPLESS_MAIN(TestHighlightRing)
#include "tst_highlightring.moc"
