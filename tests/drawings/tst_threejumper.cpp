// The three-pin jumper: the worked example by pixels in every state, the cap's outline under
// bsNone, the click cycle through real mouse events, and the AllowOpen invariant.

#define QTEST_QPA_MOUSE_HANDLING

#include "PixelProbe.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "drawings/ThreeJumper.h"

#include <QtTest>

using namespace probe;

namespace {

// The window is declared before the jumper because the jumper's initialiser takes its address. As
// the parent, the window deletes the jumper, so a test must not.
struct Shown {
    QWidget window;
    TThreeJumper* jumper = new TThreeJumper(&window);
    Shown()
    {
        window.resize(120, 80);
        // At its default 43 x 18 the jumper lies wholly within the window here, so clicks and
        // paints reach all of it.
        jumper->move(10, 10);
        window.show();
    }
    // Call this before sending clicks or counting paints. It spins the event loop until the window
    // is exposed and returns false on a timeout, which callers turn into a failure.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    // Waits out the first paints so a later count shows only what a writer asked for.
    int settledPaints()
    {
        // Waiting this way keeps the event loop running, so paints already queued are delivered
        // and counted before the baseline is read.
        QTest::qWait(20);
        return jumper->paintCount();
    }
};

} // namespace

// Qt Test runs each private slot as a test and fills its table from the slot of the same name
// ending in _data. Every test builds its own jumper, so none depends on what another left behind.
class TestThreeJumper : public QObject {
    Q_OBJECT

private slots:
    void publishedProperties();
    void defaultExample_data();
    void defaultExample();
    void capOutlineUnderBorderNone_data();
    void capOutlineUnderBorderNone();
    void clickCycle_data();
    void clickCycle();
    void doubleClickStepsOnce();
    void disabledTakesNoClick();
    void openForbidden();
    void pageOrder();
    void writers_data();
    void writers();
};

void TestThreeJumper::publishedProperties()
{
    TThreeJumper jumper;
    // The list is compared in order, too: JumperState stands ahead of AllowOpen, the sequence
    // pageOrder() applies them in.
    QCOMPARE(ownProperties(jumper), QStringList({"JumperState", "BaseColor", "PinColor", "JumperColor", "Orientation", "BorderStyle", "AllowOpen"}));
    QCOMPARE(jumper.size(), QSize(43, 18));
    QCOMPARE(jumper.JumperState(), jsOpen);
    QCOMPARE(jumper.BaseColor(), 0x808080u);
    QCOMPARE(jumper.PinColor(), 0x00FFFFu);
    QCOMPARE(jumper.JumperColor(), 0x000080u);
    QCOMPARE(jumper.Orientation(), otUp);
    QCOMPARE(jumper.BorderStyle(), bsSingle);
    QCOMPARE(jumper.AllowOpen(), true);
}

// 43 x 18: base (1, 1)-(42, 17); jsLeft cap (0, 0)-(27, 18), jsRight cap (15, 0)-(43, 18);
// pins in (7, 6)-(13, 12), (18, 6)-(24, 12) and (30, 6)-(36, 12).
void TestThreeJumper::defaultExample_data()
{
    QTest::addColumn<TJumperState>("state");
    QTest::addColumn<QString>("topRow");
    QTest::addColumn<QString>("middleRow");
    // In these runs F lies outside the jumper, K is an edge, G the base, Y a pin and M the cap.
    // The base starts at y = 1, so row 0 stays all F.
    QTest::newRow("jsOpen") << jsOpen << runs({{'F', 43}})
                            << runs({{'F', 1}, {'K', 1}, {'G', 5}, {'Y', 6}, {'G', 5}, {'Y', 6}, {'G', 6}, {'Y', 6}, {'G', 5}, {'K', 1}, {'F', 1}});
    // The pins show through the cap: its K edges are at x = 0 and 26, and the pins at 7 and 18
    // interrupt the M between them. The third pin stays on bare base.
    QTest::newRow("jsLeft") << jsLeft << runs({{'K', 27}, {'F', 16}})
                            << runs({{'K', 1}, {'M', 6}, {'Y', 6}, {'M', 5}, {'Y', 6}, {'M', 2}, {'K', 1}, {'G', 3}, {'Y', 6}, {'G', 5}, {'K', 1}, {'F', 1}});
    // The cap's left edge at x = 15 falls between the first two pins, and its right edge at 42
    // lies one pixel beyond the base's own at 41.
    QTest::newRow("jsRight") << jsRight << runs({{'F', 15}, {'K', 28}})
                             << runs({{'F', 1}, {'K', 1}, {'G', 5}, {'Y', 6}, {'G', 2}, {'K', 1}, {'M', 2}, {'Y', 6}, {'M', 6}, {'Y', 6}, {'M', 6}, {'K', 1}});
}

void TestThreeJumper::defaultExample()
{
    QFETCH(TJumperState, state);
    QFETCH(QString, topRow);
    QFETCH(QString, middleRow);
    TThreeJumper jumper;
    jumper.setJumperState(state);
    const QImage image = render(&jumper);
    QCOMPARE(row(image, 0, 0, 43), topRow);
    // Row 9 is inside the pins' 6 to 12 span, so one row crosses base, cap and all three pins.
    QCOMPARE(row(image, 9, 0, 43), middleRow);
    // The search areas split at x = 15 and 27, inside the gaps between pins (13 to 18 and 24 to
    // 30). Each holds one whole pin, so its bounds cannot merge with a neighbour's.
    QCOMPARE(bounds(image, 'Y', box(0, 0, 15, 18)), box(7, 6, 13, 12));
    QCOMPARE(bounds(image, 'Y', box(15, 0, 27, 18)), box(18, 6, 24, 12));
    QCOMPARE(bounds(image, 'Y', box(27, 0, 43, 18)), box(30, 6, 36, 12));
}

// The base loses its black edge, the cap keeps its own.
void TestThreeJumper::capOutlineUnderBorderNone_data()
{
    QTest::addColumn<TJumperState>("state");
    QTest::addColumn<QRect>("cap");
    QTest::addColumn<QString>("middleRow");
    // Compared with the bordered row, the K at x = 41 has become G, making the last base run 6
    // pixels instead of 5.
    QTest::newRow("jsLeft") << jsLeft << box(0, 0, 27, 18)
                            << runs({{'K', 1}, {'M', 6}, {'Y', 6}, {'M', 5}, {'Y', 6}, {'M', 2}, {'K', 1}, {'G', 3}, {'Y', 6}, {'G', 6}, {'F', 1}});
    QTest::newRow("jsRight") << jsRight << box(15, 0, 43, 18)
                             << runs({{'F', 1}, {'G', 6}, {'Y', 6}, {'G', 2}, {'K', 1}, {'M', 2}, {'Y', 6}, {'M', 6}, {'Y', 6}, {'M', 6}, {'K', 1}});
}

void TestThreeJumper::capOutlineUnderBorderNone()
{
    QFETCH(TJumperState, state);
    QFETCH(QRect, cap);
    QFETCH(QString, middleRow);
    TThreeJumper jumper;
    jumper.setBorderStyle(bsNone);
    jumper.setJumperState(state);
    const QImage image = render(&jumper);
    QCOMPARE(row(image, 9, 0, 43), middleRow);
    // With the base's edge gone, the cap's outline is the only K left, so the bounds of K must
    // equal the cap.
    QCOMPARE(bounds(image, 'K', image.rect()), cap);
    // Bounds alone would pass with gaps in the outline, so each side is read in full.
    // QRect::right() is the last pixel inside, hence the + 1 for an exclusive end: 26 + 1 = 27 for
    // jsLeft.
    QCOMPARE(row(image, cap.top(), cap.left(), cap.right() + 1), QString(cap.width(), u'K'));
    QCOMPARE(row(image, cap.bottom(), cap.left(), cap.right() + 1), QString(cap.width(), u'K'));
    QCOMPARE(column(image, cap.left(), 0, 18), QString(18, u'K'));
    QCOMPARE(column(image, cap.right(), 0, 18), QString(18, u'K'));
}

void TestThreeJumper::clickCycle_data()
{
    QTest::addColumn<bool>("allowOpen");
    QTest::addColumn<QList<TJumperState>>("states");
    // A new jumper is open, so the first click gives jsLeft; the fourth proves that the cycle
    // wraps.
    QTest::newRow("open allowed") << true << QList<TJumperState>{jsLeft, jsRight, jsOpen, jsLeft};
    // Forbidding open has already moved the jumper to jsLeft before the first click, so the cycle
    // starts with jsRight.
    QTest::newRow("open forbidden") << false << QList<TJumperState>{jsRight, jsLeft, jsRight, jsLeft};
}

// Each click steps the state, then OnClick runs with the new state in force.
void TestThreeJumper::clickCycle()
{
    QFETCH(bool, allowOpen);
    QFETCH(QList<TJumperState>, states);
    Shown shown;
    shown.jumper->setAllowOpen(allowOpen);
    QVERIFY(shown.exposed());
    QList<TJumperState> seen;
    // A failed QCOMPARE here leaves only the lambda; the state is then not recorded, and the list
    // comparison at the end fails as well.
    shown.jumper->OnClick = [&](QObject* sender) {
        QCOMPARE(sender, shown.jumper);
        seen << shown.jumper->JumperState();
    };
    for (int i = 0; i < states.size(); ++i)
        QTest::mouseClick(shown.jumper, Qt::LeftButton);
    // Comparing whole lists also catches a click that raised OnClick twice or not at all, since
    // the lengths would differ.
    QCOMPARE(seen, states);
}

void TestThreeJumper::doubleClickStepsOnce()
{
    Shown shown;
    QVERIFY(shown.exposed());
    int clicks = 0;
    shown.jumper->OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseDClick(shown.jumper, Qt::LeftButton);
    // One step from jsOpen ends at jsLeft; if the second press stepped too, the state would be
    // jsRight.
    QCOMPARE(shown.jumper->JumperState(), jsLeft);
    QCOMPARE(clicks, 1);
}

void TestThreeJumper::disabledTakesNoClick()
{
    Shown shown;
    QVERIFY(shown.exposed());
    int clicks = 0;
    shown.jumper->OnClick = [&](QObject*) { ++clicks; };
    shown.jumper->setEnabled(false);
    QTest::mouseClick(shown.jumper, Qt::LeftButton);
    QCOMPARE(shown.jumper->JumperState(), jsOpen);
    QCOMPARE(clicks, 0);
}

// While AllowOpen is false the state is never jsOpen: a request for it is dropped without a
// paint, forbidding it moves an open jumper to jsLeft, and allowing it again moves nothing.
void TestThreeJumper::openForbidden()
{
    Shown shown;
    QVERIFY(shown.exposed());
    int clicks = 0;
    shown.jumper->OnClick = [&](QObject*) { ++clicks; };

    shown.jumper->setAllowOpen(false);
    QCOMPARE(shown.jumper->JumperState(), jsLeft);
    // jsRight is chosen because a refused jsOpen that fell back to jsLeft would otherwise go
    // unnoticed below.
    shown.jumper->setJumperState(jsRight);
    QCOMPARE(shown.jumper->JumperState(), jsRight);

    // The baseline is taken after both writes above, so their repaints are not blamed on the
    // refused request.
    const int paints = shown.settledPaints();
    shown.jumper->setJumperState(jsOpen);
    // A repaint is delivered later by the event loop; without this wait the counts would match
    // even if one had been requested.
    QTest::qWait(40);
    QCOMPARE(shown.jumper->JumperState(), jsRight);
    QCOMPARE(shown.jumper->paintCount(), paints);

    shown.jumper->setAllowOpen(true);
    QCOMPARE(shown.jumper->JumperState(), jsRight);
    shown.jumper->setJumperState(jsOpen);
    QCOMPARE(shown.jumper->JumperState(), jsOpen);
    QCOMPARE(clicks, 0);
}

// A page applies JumperState before AllowOpen.
void TestThreeJumper::pageOrder()
{
    TThreeJumper leftOpen;
    // The state was never written, so the default jsOpen is what gets moved to jsLeft.
    leftOpen.setProperty("AllowOpen", false);
    QCOMPARE(leftOpen.JumperState(), jsLeft);

    TThreeJumper right;
    right.setProperty("JumperState", QVariant::fromValue(jsRight));
    // jsRight is already in force here, so forbidding open has nothing to move and the page's
    // state survives.
    right.setProperty("AllowOpen", false);
    QCOMPARE(right.JumperState(), jsRight);
}

void TestThreeJumper::writers_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("other");
    // Each value must differ from the default checked in publishedProperties(), or the second
    // write in writers() would ask for no paint.
    QTest::newRow("JumperState") << QByteArray("JumperState") << QVariant::fromValue(jsRight);
    QTest::newRow("BaseColor") << QByteArray("BaseColor") << QVariant(0x00FF00u);
    QTest::newRow("PinColor") << QByteArray("PinColor") << QVariant(0x0000FFu);
    QTest::newRow("JumperColor") << QByteArray("JumperColor") << QVariant(0xFF0000u);
    QTest::newRow("Orientation") << QByteArray("Orientation") << QVariant::fromValue(otDown);
    QTest::newRow("BorderStyle") << QByteArray("BorderStyle") << QVariant::fromValue(bsNone);
    // Besides its own value, this write changes the state: the fresh jumper is open and moves to
    // jsLeft.
    QTest::newRow("AllowOpen") << QByteArray("AllowOpen") << QVariant(false);
}

// The stored value asks for no paint, another one does; a written state raises no OnClick.
void TestThreeJumper::writers()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, other);
    Shown shown;
    QVERIFY(shown.exposed());
    int clicks = 0;
    shown.jumper->OnClick = [&](QObject*) { ++clicks; };
    QTRY_VERIFY(shown.jumper->PaintedOnce());
    const int paints = shown.settledPaints();

    // Writing back the value just read tests the unchanged case for any type. setProperty()
    // returns false for an undeclared name, so a misspelt row fails here.
    QVERIFY(shown.jumper->setProperty(property, shown.jumper->property(property)));
    QTest::qWait(40);
    QCOMPARE(shown.jumper->paintCount(), paints);

    QVERIFY(shown.jumper->setProperty(property, other));
    QCOMPARE(shown.jumper->property(property), other);
    // The paint arrives asynchronously, so the count is polled, and any increase is enough because
    // the number of paints is not fixed.
    QTRY_VERIFY(shown.jumper->paintCount() > paints);
    QCOMPARE(clicks, 0);
}

KPX_TEST_MAIN(TestThreeJumper)
#include "tst_threejumper.moc"
