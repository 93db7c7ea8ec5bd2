// The turn shared by the three drawings, and the size rules around it: an orientation set
// before the first paint keeps the size the control was given; after it, a change between
// the upright and the sideways pair exchanges width and height once, at the next paint.

#include "PixelProbe.h"
#include "TestMain.h"
#include "drawings/BaseAddress.h"
#include "drawings/Orientation.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"

#include <QtTest>
#include <memory>

using namespace probe;

namespace {

// 4 x 3, every pixel its own colour.
QImage numbered()
{
    QImage image(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(10 * x, 10 * y, 200));
    return image;
}

struct Shown {
    QWidget window;
    explicit Shown(int width = 160, int height = 120) { window.resize(width, height); }
    bool exposeWith(THardwareDrawing* control)
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([&] { return control->PaintedOnce(); });
    }
};

std::unique_ptr<THardwareDrawing> make(const QString& kind, QWidget* parent)
{
    if (kind == u"TBaseAddress")
        return std::make_unique<TBaseAddress>(parent);
    if (kind == u"TTwoJumper")
        return std::make_unique<TTwoJumper>(parent);
    return std::make_unique<TThreeJumper>(parent);
}

} // namespace

class TestOrientation : public QObject {
    Q_OBJECT

private slots:
    void turn_data();
    void turn();
    void turnKeepsItsImage();
    void drawingTurned_data();
    void drawingTurned();
    void sizeBeforeFirstPaint_data();
    void sizeBeforeFirstPaint();
    void sizeAfterFirstPaint_data();
    void sizeAfterFirstPaint();
    void interruptRowJumper();
    void crossingsBetweenPaints_data();
    void crossingsBetweenPaints();
    void paintsWithoutAllocating();
};

void TestOrientation::turn_data()
{
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");    // where work's (0, 0) lands
    QTest::addColumn<QPoint>("topRight");   // (3, 0)
    QTest::addColumn<QPoint>("bottomLeft"); // (0, 2)
    QTest::newRow("otUp") << otUp << QSize(4, 3) << QPoint(0, 0) << QPoint(3, 0) << QPoint(0, 2);
    QTest::newRow("otDown") << otDown << QSize(4, 3) << QPoint(3, 2) << QPoint(0, 2) << QPoint(3, 0);
    QTest::newRow("otLeft") << otLeft << QSize(3, 4) << QPoint(0, 3) << QPoint(0, 0) << QPoint(2, 3);
    QTest::newRow("otRight") << otRight << QSize(3, 4) << QPoint(2, 0) << QPoint(2, 3) << QPoint(0, 0);
}

void TestOrientation::turn()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(QSize, size);
    QFETCH(QPoint, topLeft);
    QFETCH(QPoint, topRight);
    QFETCH(QPoint, bottomLeft);
    const QImage work = numbered();
    QImage view;
    Orientation::turn(work, view, orientation);
    QCOMPARE(view.size(), size);
    QCOMPARE(view.pixel(topLeft), work.pixel(0, 0));
    QCOMPARE(view.pixel(topRight), work.pixel(3, 0));
    QCOMPARE(view.pixel(bottomLeft), work.pixel(0, 2));

    // Every pixel arrives exactly once.
    QList<QRgb> before;
    QList<QRgb> after;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            before << work.pixel(x, y);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            after << view.pixel(x, y);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, before);
}

void TestOrientation::turnKeepsItsImage()
{
    const QImage work = numbered();
    QImage view;
    Orientation::turn(work, view, otLeft);
    const uchar* bits = view.constBits();
    Orientation::turn(work, view, otRight);
    QCOMPARE(view.constBits(), bits);
    Orientation::turn(work, view, otUp);
    QCOMPARE(view.size(), QSize(4, 3));
}

// A three-pin jumper with its cap on the left is lopsided, so a wrong turn shows. The control
// must show Qt's own rotation of the upright drawing, with the cap's corner where the
// orientation puts the drawing's top-left corner.
void TestOrientation::drawingTurned_data()
{
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QPoint>("capCorner");
    QTest::addColumn<QPoint>("baseCorner"); // the drawing's top-right pixel, background
    QTest::newRow("otUp") << otUp << QSize(43, 18) << 0 << QPoint(0, 0) << QPoint(42, 0);
    QTest::newRow("otDown") << otDown << QSize(43, 18) << 180 << QPoint(42, 17) << QPoint(0, 17);
    QTest::newRow("otLeft") << otLeft << QSize(18, 43) << -90 << QPoint(0, 42) << QPoint(0, 0);
    QTest::newRow("otRight") << otRight << QSize(18, 43) << 90 << QPoint(17, 0) << QPoint(17, 42);
}

void TestOrientation::drawingTurned()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(QSize, size);
    QFETCH(int, degrees);
    QFETCH(QPoint, capCorner);
    QFETCH(QPoint, baseCorner);

    TThreeJumper upright;
    upright.setJumperState(jsLeft);
    const QImage reference = render(&upright);

    TThreeJumper turned;
    turned.setJumperState(jsLeft);
    turned.setOrientation(orientation);
    turned.resize(size);
    const QImage image = render(&turned);
    QCOMPARE(image.size(), size);
    QCOMPARE(at(image, capCorner.x(), capCorner.y()), 'K');
    QCOMPARE(at(image, baseCorner.x(), baseCorner.y()), 'F');
    QCOMPARE(image, reference.transformed(QTransform().rotate(degrees)));
}

void TestOrientation::sizeBeforeFirstPaint_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("TBaseAddress") << "TBaseAddress" << QSize(102, 61);
    QTest::newRow("TTwoJumper") << "TTwoJumper" << QSize(34, 18);
    QTest::newRow("TThreeJumper") << "TThreeJumper" << QSize(43, 18);
}

// Turned sideways before it is first shown, a control keeps its size and lays its drawing out
// across it.
void TestOrientation::sizeBeforeFirstPaint()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    Shown shown;
    auto control = make(kind, &shown.window);
    control->setOrientation(otLeft);
    QVERIFY(control->SizeSwapPending());
    QVERIFY(shown.exposeWith(control.get()));
    QVERIFY(!control->SizeSwapPending());
    QTest::qWait(30);
    QCOMPARE(control->size(), size);
    QCOMPARE(control->WorkImage().size(), size.transposed());
}

void TestOrientation::sizeAfterFirstPaint_data()
{
    sizeBeforeFirstPaint_data();
}

// The same change once the control has been shown exchanges its width and height.
void TestOrientation::sizeAfterFirstPaint()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    Shown shown;
    auto control = make(kind, &shown.window);
    QVERIFY(shown.exposeWith(control.get()));
    control->setOrientation(otLeft);
    QTRY_COMPARE(control->size(), size.transposed());
    QTRY_COMPARE(control->WorkImage().size(), size);
    QTest::qWait(30);
    QCOMPARE(control->size(), size.transposed());
}

// As the card page builds its interrupt row: otRight first, then 18 x 43, which stays; turned
// upright after it was shown, the jumper becomes 43 x 18.
void TestOrientation::interruptRowJumper()
{
    Shown shown;
    auto* jumper = new TTwoJumper;
    jumper->setOrientation(otRight);
    jumper->resize(jumper->width(), 43);
    jumper->resize(18, 43);
    jumper->setParent(&shown.window);
    QVERIFY(shown.exposeWith(jumper));
    QTest::qWait(30);
    QCOMPARE(jumper->size(), QSize(18, 43));

    jumper->setOrientation(otUp);
    QTRY_COMPARE(jumper->size(), QSize(43, 18));
}

void TestOrientation::crossingsBetweenPaints_data()
{
    QTest::addColumn<QList<TOrientationType>>("changes");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one crossing") << QList<TOrientationType>{otLeft} << QSize(18, 34);
    QTest::newRow("within the pair") << QList<TOrientationType>{otDown} << QSize(34, 18);
    QTest::newRow("there and back") << QList<TOrientationType>{otLeft, otUp} << QSize(34, 18);
    QTest::newRow("there, back, there") << QList<TOrientationType>{otLeft, otDown, otRight} << QSize(18, 34);
    QTest::newRow("across, then within") << QList<TOrientationType>{otRight, otLeft} << QSize(18, 34);
    QTest::newRow("back and forth twice") << QList<TOrientationType>{otLeft, otUp, otRight, otDown} << QSize(34, 18);
}

// Changes between two paints that end in the pair of the last paint leave the size alone;
// ending in the other pair exchanges it once, and the paint that follows the exchange does not
// exchange it back.
void TestOrientation::crossingsBetweenPaints()
{
    QFETCH(QList<TOrientationType>, changes);
    QFETCH(QSize, size);
    Shown shown;
    auto* jumper = new TTwoJumper(&shown.window);
    QVERIFY(shown.exposeWith(jumper));
    QTest::qWait(20);
    const int paints = jumper->paintCount();
    for (const TOrientationType orientation : changes)
        jumper->setOrientation(orientation);
    QTRY_VERIFY(jumper->paintCount() > paints);
    QTest::qWait(40);
    QCOMPARE(jumper->size(), size);
    QVERIFY(!jumper->SizeSwapPending());
}

// The two images live with the control: painting again at the same size reuses them.
void TestOrientation::paintsWithoutAllocating()
{
    TBaseAddress bank;
    bank.setOrientation(otLeft);
    bank.resize(65, 97);
    render(&bank);
    const uchar* work = bank.WorkImage().constBits();
    const uchar* view = bank.ViewImage().constBits();
    bank.setBaseAddressStr(QStringLiteral("3E0"));
    render(&bank);
    QCOMPARE(bank.WorkImage().constBits(), work);
    QCOMPARE(bank.ViewImage().constBits(), view);
}

KPX_TEST_MAIN(TestOrientation)
#include "tst_orientation.moc"
