// The interactive DIP switch bank: a click flips the switch under the pointer in every turn,
// the gestures that do not, the pointer's shape over the switches, and the presses a screen
// reader makes.

#include "Accessibility.h"
#include "PixelProbe.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "drawings/BaseAddress.h"
#include "drawings/Orientation.h"

#include <QAccessible>
#include <QtTest>

using namespace probe;

namespace {

// The two banks of the worked examples, upright: the card page's and the defaults'.
struct Layout {
    QSize upright;
    int switches;
    QList<int> slotXs;
    int slotW;
    int slotBottom;
};
const Layout cardLayout{{97, 65}, 5, {4, 22, 40, 58, 76}, 15, 39};
const Layout defaultLayout{{102, 61}, 7, {3, 17, 31, 45, 59, 73, 87}, 12, 35};

// Where the paint puts upright pixel p of a W x H drawing on the control, as the turns are
// described: half a turn, a quarter counter-clockwise (top edge along the left), a quarter
// clockwise (top edge along the right).
QPoint onControl(QPoint p, QSize upright, TOrientationType orientation)
{
    const int w = upright.width();
    const int h = upright.height();
    switch (orientation) {
    case otUp: return p;
    case otDown: return {w - 1 - p.x(), h - 1 - p.y()};
    case otLeft: return {p.y(), w - 1 - p.x()};
    case otRight: return {h - 1 - p.y(), p.x()};
    }
    return p;
}

QRect onControl(const QRect& upright, QSize size, TOrientationType orientation)
{
    const QPoint a = onControl(upright.topLeft(), size, orientation);
    const QPoint b = onControl(upright.bottomRight(), size, orientation);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The pixels that differ between two pictures of one size.
QRect changed(const QImage& before, const QImage& after)
{
    QRect region;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                region |= QRect(x, y, 1, 1);
    return region;
}

const char* orientationName(TOrientationType orientation)
{
    switch (orientation) {
    case otUp: return "otUp";
    case otDown: return "otDown";
    case otLeft: return "otLeft";
    case otRight: return "otRight";
    }
    return "?";
}

// A bank shown in a window, set as a layout draws it, counting its events.
struct Clickable {
    QWidget window;
    TBaseAddress* bank = new TBaseAddress(&window);
    int changes = 0;
    int clicks = 0;
    QString addressSeen;

    Clickable(const Layout& layout, TOrientationType orientation, bool leftToRight, bool interactive = true)
    {
        bank->setNumSwitches(quint8(layout.switches));
        bank->setLeftToRight(leftToRight);
        bank->setOrientation(orientation);
        bank->resize(Orientation::isSideways(orientation) ? layout.upright.transposed() : layout.upright);
        bank->setBaseAddressStr(QStringLiteral("200"));
        bank->setInteractive(interactive);
        bank->OnChange = [this](QObject* sender) {
            ++changes;
            if (sender == bank)
                addressSeen = bank->BaseAddressStr();
        };
        bank->OnClick = [this](QObject*) { ++clicks; };
        window.resize(160, 120);
        window.show();
    }
};

} // namespace

class TestSwitchClicks : public QObject {
    Q_OBJECT

private slots:
    void switchClicks_data();
    void switchClicks();
    void passiveBankIgnoresClicks();
    void clickGestures();
    void pressKeepsTheTextTheSwitchesShow();
    void pointerOverSwitches();
    void accessibleSwitches_data();
    void accessibleSwitches();
};

void TestSwitchClicks::switchClicks_data()
{
    QTest::addColumn<int>("layout"); // 0: the card page's bank, 1: the defaults'
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("leftToRight");
    QTest::addColumn<QPoint>("upright");  // the pixel clicked, in the upright drawing
    QTest::addColumn<int>("hit");         // the switch it lies on, from the upright left end; -1 none
    QTest::addColumn<QString>("address"); // after the click, from "200"

    const Layout layouts[] = {cardLayout, defaultLayout};
    for (int l = 0; l < 2; ++l) {
        const Layout& layout = layouts[l];
        for (const TOrientationType o : {otUp, otDown, otLeft, otRight}) {
            for (const bool ltr : {false, true}) {
                // The default bank: its own line order only; the card's: both.
                if (l == 1 && ltr)
                    continue;
                const QString prefix = QStringLiteral("%1 %2%3")
                                           .arg(l == 0 ? QStringLiteral("card") : QStringLiteral("default"),
                                                QLatin1String(orientationName(o)),
                                                ltr ? QStringLiteral(" A9 first") : QString());
                for (int i = 0; i < layout.switches; ++i) {
                    const int bit = ltr ? 9 - i : 10 - layout.switches + i;
                    const QString address = QString::number(0x200 ^ (1 << bit), 16).toUpper();
                    const int x = layout.slotXs[i];
                    const auto row = [&](const char* where, QPoint p) {
                        QTest::newRow(qPrintable(QStringLiteral("%1, A%2 %3").arg(prefix).arg(bit).arg(QLatin1String(where))))
                            << l << int(o) << ltr << p << i << address;
                    };
                    row("centre", {x + layout.slotW / 2, 26});
                    // The slot's corners count; the knob does not have to be hit.
                    row("top left", {x, 13});
                    row("bottom right", {x + layout.slotW - 1, layout.slotBottom - 1});
                }
                const auto miss = [&](const char* where, QPoint p) {
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(prefix, QLatin1String(where))))
                        << l << int(o) << ltr << p << -1 << QStringLiteral("200");
                };
                const int second = layout.slotXs[1];
                miss("gap before the second slot", {second - 1, 26});
                miss("above the slots", {second + 2, 12});
                miss("below the slots", {second + 2, layout.slotBottom});
                miss("on a label", {second + 2, layout.slotBottom + 6});
                miss("right of the last slot", {layout.slotXs.last() + layout.slotW, 26});
                miss("left of the first slot", {layout.slotXs.first() - 1, 26});
            }
        }
    }
}

// The click flips the switch whose slot lies under the pointer on screen, in every turn: the
// text follows, OnChange fires once with the new address, and the picture changes within that
// slot only.
void TestSwitchClicks::switchClicks()
{
    QFETCH(int, layout);
    QFETCH(int, orientation);
    QFETCH(bool, leftToRight);
    QFETCH(QPoint, upright);
    QFETCH(int, hit);
    QFETCH(QString, address);

    const Layout& l = layout == 0 ? cardLayout : defaultLayout;
    const auto o = TOrientationType(orientation);
    Clickable shown(l, o, leftToRight);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QImage before = render(shown.bank);
    const QPoint point = onControl(upright, l.upright, o);
    QVERIFY(shown.bank->rect().contains(point));

    QTest::mouseClick(shown.bank, Qt::LeftButton, {}, point);
    QCOMPARE(shown.bank->BaseAddressStr(), address);
    QCOMPARE(shown.bank->AddressBits(), address.toUInt(nullptr, 16));
    QCOMPARE(shown.clicks, 1);
    const QImage after = render(shown.bank);
    if (hit < 0) {
        QCOMPARE(shown.changes, 0);
        QCOMPARE(changed(before, after), QRect());
        return;
    }
    QCOMPARE(shown.changes, 1);
    QCOMPARE(shown.addressSeen, address);
    const QRect slot = onControl(box(l.slotXs[hit], 13, l.slotXs[hit] + l.slotW, l.slotBottom), l.upright, o);
    QVERIFY(slot.contains(point));
    const QRect region = changed(before, after);
    QVERIFY2(!region.isEmpty() && slot.contains(region),
             qPrintable(QStringLiteral("changed %1,%2 %3x%4 outside the slot at %5,%6 %7x%8")
                            .arg(region.x())
                            .arg(region.y())
                            .arg(region.width())
                            .arg(region.height())
                            .arg(slot.x())
                            .arg(slot.y())
                            .arg(slot.width())
                            .arg(slot.height())));

    // A second click flips it back.
    QTest::mouseClick(shown.bank, Qt::LeftButton, {}, point);
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("200"));
    QCOMPARE(shown.changes, 2);
    QCOMPARE(render(shown.bank), before);
}

// As the page shows an address by default: a click is a click of the control and nothing else.
void TestSwitchClicks::passiveBankIgnoresClicks()
{
    Clickable shown(cardLayout, otLeft, false, false);
    QVERIFY(!shown.bank->Interactive());
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QImage before = render(shown.bank);
    QTest::qWait(20);
    const int paints = shown.bank->paintCount();
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(shown.bank, Qt::LeftButton, {}, onControl({cardLayout.slotXs[i] + 7, 26}, cardLayout.upright, otLeft));
        shown.bank->PressSwitch(i);
    }
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("200"));
    QCOMPARE(shown.changes, 0);
    QCOMPARE(shown.clicks, 5);
    QTest::qWait(40);
    QCOMPARE(shown.bank->paintCount(), paints);
    QCOMPARE(render(shown.bank), before);

    // Switched on later, the same click flips A7.
    shown.bank->setInteractive(true);
    QTest::mouseClick(shown.bank, Qt::LeftButton, {}, onControl({cardLayout.slotXs[2] + 7, 26}, cardLayout.upright, otLeft));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("280"));
    QCOMPARE(shown.changes, 1);
    // And off again.
    shown.bank->setInteractive(false);
    QTest::mouseClick(shown.bank, Qt::LeftButton, {}, onControl({cardLayout.slotXs[2] + 7, 26}, cardLayout.upright, otLeft));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("280"));
    QCOMPARE(shown.changes, 1);
}

// Only a left press and release on one switch flips it; writing the address raises nothing.
void TestSwitchClicks::clickGestures()
{
    Clickable shown(cardLayout, otUp, false);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QPoint a5(cardLayout.slotXs[0] + 7, 26);
    const QPoint a6(cardLayout.slotXs[1] + 7, 26);

    QTest::mousePress(shown.bank, Qt::LeftButton, {}, a5);
    QTest::mouseRelease(shown.bank, Qt::LeftButton, {}, a6);
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("200"));
    QTest::mousePress(shown.bank, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(shown.bank, Qt::LeftButton, {}, a6);
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("200"));
    QTest::mouseClick(shown.bank, Qt::RightButton, {}, a5);
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("200"));
    // Released outside the control: no click at all.
    QTest::mousePress(shown.bank, Qt::LeftButton, {}, a5);
    QTest::mouseRelease(shown.bank, Qt::LeftButton, {}, QPoint(200, 26));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("200"));
    QCOMPARE(shown.changes, 0);

    shown.bank->setBaseAddressStr(QStringLiteral("3E0"));
    QCOMPARE(shown.changes, 0);
    QTest::mouseClick(shown.bank, Qt::LeftButton, {}, a6);
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("3A0"));
    QCOMPARE(shown.changes, 1);
}

// A bank given fewer switches after an address keeps the old bits until the next write; a
// press is such a write, so the text names only what the switches show.
void TestSwitchClicks::pressKeepsTheTextTheSwitchesShow()
{
    TBaseAddress bank;
    bank.setInteractive(true);
    bank.setBaseAddressStr(QStringLiteral("3F8"));
    bank.setNumSwitches(5);
    QCOMPARE(bank.AddressBits(), 0x3F8u);
    bank.PressSwitch(4); // A9
    QCOMPARE(bank.BaseAddressStr(), QStringLiteral("1E0"));
    QCOMPARE(bank.AddressBits(), 0x1E0u);
    // Switches the bank has not do nothing.
    bank.PressSwitch(5);
    bank.PressSwitch(-1);
    QCOMPARE(bank.BaseAddressStr(), QStringLiteral("1E0"));
}

// Over a switch of an interactive bank the pointer says it can be clicked.
void TestSwitchClicks::pointerOverSwitches()
{
    Clickable shown(cardLayout, otLeft, false);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QPoint onA9 = onControl({cardLayout.slotXs[4] + 7, 26}, cardLayout.upright, otLeft);
    const QPoint onBody = onControl({cardLayout.slotXs[4] + 7, 5}, cardLayout.upright, otLeft);
    QTest::mouseMove(shown.bank, onA9);
    QTRY_COMPARE(shown.bank->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(shown.bank, onBody);
    QTRY_COMPARE(shown.bank->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(shown.bank, onA9);
    QTRY_COMPARE(shown.bank->cursor().shape(), Qt::PointingHandCursor);
    shown.bank->setInteractive(false);
    QCOMPARE(shown.bank->cursor().shape(), Qt::ArrowCursor);
}

void TestSwitchClicks::accessibleSwitches_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("leftToRight");
    QTest::addColumn<QStringList>("names"); // in the order the switches stand on screen
    const QStringList up{"A5", "A6", "A7", "A8", "A9"};
    const QStringList down{"A9", "A8", "A7", "A6", "A5"};
    QTest::newRow("otLeft, as on the card page") << int(otLeft) << false << down;
    QTest::newRow("otRight") << int(otRight) << false << up;
    QTest::newRow("otUp") << int(otUp) << false << up;
    QTest::newRow("otDown") << int(otDown) << false << down;
    QTest::newRow("otLeft, A9 first") << int(otLeft) << true << up;
    QTest::newRow("otUp, A9 first") << int(otUp) << true << down;
}

// One action per switch, named after its line and telling its state; pressing one flips that
// switch as a click does. A passive bank offers none.
void TestSwitchClicks::accessibleSwitches()
{
    QFETCH(int, orientation);
    QFETCH(bool, leftToRight);
    QFETCH(QStringList, names);

    installSetupAccessibility();
    Clickable shown(cardLayout, TOrientationType(orientation), leftToRight, false);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown.bank);
    QVERIFY(a && a->actionInterface());
    QAccessibleActionInterface* actions = a->actionInterface();
    QCOMPARE(actions->actionNames(), QStringList());

    shown.bank->setInteractive(true);
    QCOMPARE(actions->actionNames(), names);
    // "200": A9 OFF, the others ON.
    for (const QString& name : names) {
        QCOMPARE(actions->localizedActionName(name), name);
        QCOMPARE(actions->localizedActionDescription(name),
                 name == QLatin1String("A9") ? QStringLiteral("Switch A9 is OFF; press to turn it ON")
                                             : QStringLiteral("Switch %1 is ON; press to turn it OFF").arg(name));
        QCOMPARE(actions->keyBindingsForAction(name), QStringList());
    }
    const QString before = a->text(QAccessible::Description);

    actions->doAction(QStringLiteral("A7"));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("280"));
    QCOMPARE(shown.changes, 1);
    QCOMPARE(shown.clicks, 0);
    QCOMPARE(actions->localizedActionDescription(QStringLiteral("A7")), QStringLiteral("Switch A7 is OFF; press to turn it ON"));
    QVERIFY(a->text(QAccessible::Description).contains(QStringLiteral("A7 OFF")));
    QVERIFY(before.contains(QStringLiteral("A7 ON")));
    actions->doAction(QStringLiteral("A9"));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("80"));
    // Names the bank has not press nothing.
    actions->doAction(QStringLiteral("A4"));
    actions->doAction(QStringLiteral("a5"));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("80"));
    QCOMPARE(shown.changes, 2);

    shown.bank->setInteractive(false);
    QCOMPARE(actions->actionNames(), QStringList());
    actions->doAction(QStringLiteral("A9"));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("80"));
}

KPX_TEST_MAIN(TestSwitchClicks)
#include "tst_switchclicks.moc"
