// The DIP switch bank: the worked examples by pixels (the card page's turned bank and the
// defaults), the address writer's cases and its conversion error, the switch counts the bank
// is not made for, and the clicks and screen-reader presses of an interactive bank.

#include "Accessibility.h"
#include "PixelProbe.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "base/Exceptions.h"
#include "drawings/BaseAddress.h"
#include "drawings/Orientation.h"

#include <QAccessible>
#include <QPainter>
#include <QtTest>

using namespace probe;

namespace {

// Row 30 crosses every slot below an ON knob (gray) and through an OFF knob (white); the
// slots' outlines and the body between them are black. xs are the slots' left columns.
QString slotRow(int width, const QList<int>& xs, int slotW, const QString& onOff)
{
    QString s(width, u'K');
    for (int i = 0; i < xs.size(); ++i)
        for (int x = xs[i] + 1; x < xs[i] + slotW - 1; ++x)
            s[x] = onOff[i] == u'1' ? u'G' : u'W';
    return s;
}

// A label cell as the bank should show it: "A" at the top of the band and the line number
// fh - 1 rows lower, both at the column worked out from the width of "A".
QImage labelCell(QSize size, int x, int number)
{
    QImage cell(size, QImage::Format_RGB32);
    cell.fill(QColor(0x00, 0x80, 0x00));
    QPainter painter(&cell);
    const QFont font = BaseAddress::labelFont();
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    painter.drawText(QRect(x, 0, 40, 20), flags, QStringLiteral("A"));
    painter.drawText(QRect(x, font.pixelSize() - 1, 40, 20), flags, QString::number(number));
    return cell;
}

// Checks the band below each slot against the labels expected there, left to right.
void checkLabels(const QImage& upright, const QList<int>& xs, int slotW, int bandTop,
                 const QList<int>& numbers)
{
    const int tw = QFontMetrics(BaseAddress::labelFont()).horizontalAdvance(QStringLiteral("A"));
    for (int i = 0; i < xs.size(); ++i) {
        const QRect cell = box(xs[i], bandTop, xs[i] + slotW, upright.height());
        const QImage expected = labelCell(cell.size(), slotW / 2 - tw / 2, numbers[i]);
        if (upright.copy(cell) != expected)
            QFAIL(qPrintable(QStringLiteral("switch %1 is not labelled A%2").arg(i).arg(numbers[i])));
    }
}

struct Shown {
    QWidget window;
    TBaseAddress* bank = new TBaseAddress(&window);
    Shown()
    {
        window.resize(160, 120);
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    int settledPaints()
    {
        QTest::qWait(20);
        return bank->paintCount();
    }
};

const QList<int> cardSlots{4, 22, 40, 58, 76};
const QList<int> defaultSlots{3, 17, 31, 45, 59, 73, 87};

// The two banks of the worked examples, upright: the card page's and the defaults'.
struct Layout {
    QSize upright;
    int switches;
    QList<int> slotXs;
    int slotW;
    int slotBottom;
};
const Layout cardLayout{{97, 65}, 5, cardSlots, 15, 39};
const Layout defaultLayout{{102, 61}, 7, defaultSlots, 12, 35};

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

class TestBaseAddress : public QObject {
    Q_OBJECT

private slots:
    void publishedProperties();
    void switchMask_data();
    void switchMask();
    void cardPageBank_data();
    void cardPageBank();
    void defaults();
    void addressWriter_data();
    void addressWriter();
    void conversionError_data();
    void conversionError();
    void moreSwitchesReadTheBitsAtOnce();
    void onIsOne();
    void leftToRight();
    void switchCountsOutsideTheBank_data();
    void switchCountsOutsideTheBank();

    void switchClicks_data();
    void switchClicks();
    void passiveBankIgnoresClicks();
    void clickGestures();
    void pressKeepsTheTextTheSwitchesShow();
    void pointerOverSwitches();
    void accessibleSwitches_data();
    void accessibleSwitches();
};

void TestBaseAddress::publishedProperties()
{
    TBaseAddress bank;
    QCOMPARE(ownProperties(bank), QStringList({"SwitchColor", "OnIsOne", "LeftToRight", "Orientation", "NumSwitches", "BaseAddressStr", "Interactive", "OnChange"}));
    QCOMPARE(bank.size(), QSize(102, 61));
    QCOMPARE(bank.SwitchColor(), 0xFFFFFFu);
    QCOMPARE(bank.OnIsOne(), false);
    QCOMPARE(bank.LeftToRight(), false);
    QCOMPARE(bank.Orientation(), otUp);
    QCOMPARE(bank.NumSwitches(), quint8(7));
    QCOMPARE(bank.BaseAddressStr(), QStringLiteral("0"));
    QCOMPARE(bank.AddressBits(), 0u);
    QCOMPARE(bank.Interactive(), false);
    QVERIFY(!bank.OnChange);
}

void TestBaseAddress::switchMask_data()
{
    QTest::addColumn<int>("switches");
    QTest::addColumn<quint32>("mask");
    QTest::newRow("none") << 0 << 0x000u;
    QTest::newRow("1: A9") << 1 << 0x200u;
    QTest::newRow("2") << 2 << 0x300u;
    QTest::newRow("3") << 3 << 0x380u;
    QTest::newRow("4") << 4 << 0x3C0u;
    QTest::newRow("5: A5..A9") << 5 << 0x3E0u;
    QTest::newRow("6") << 6 << 0x3F0u;
    QTest::newRow("7") << 7 << 0x3F8u;
    QTest::newRow("8") << 8 << 0x3FCu;
    QTest::newRow("9") << 9 << 0x3FEu;
    QTest::newRow("10: A0..A9") << 10 << 0x3FFu;
    QTest::newRow("11 stops at A0") << 11 << 0x3FFu;
    QTest::newRow("255") << 255 << 0x3FFu;
}

void TestBaseAddress::switchMask()
{
    QFETCH(int, switches);
    QFETCH(quint32, mask);
    QCOMPARE(BaseAddress::switchMask(switches), mask);
}

void TestBaseAddress::cardPageBank_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<QString>("onOff"); // A5 .. A9, 1 = ON
    QTest::newRow("200: A9 off") << "200"
                                 << "200" << 0x200u << "11110";
    QTest::newRow("3f0: all off") << "3f0"
                                  << "3E0" << 0x3E0u << "00000";
    QTest::newRow("2A0: A6 and A8 on") << "2A0"
                                       << "2A0" << 0x2A0u << "01010";
}

// 65 x 97, otLeft, 5 switches: drawn as a 97 x 65 bank (body to row 42, band below, slots at
// 4, 22, 40, 58, 76, 15 wide; ON knobs rows 13-23, OFF knobs rows 28-38, labels A5 .. A9) and
// turned a quarter counter-clockwise: ON along the left edge, A9 at the top, band on the right.
void TestBaseAddress::cardPageBank()
{
    QFETCH(QString, address);
    QFETCH(QString, stored);
    QFETCH(quint32, bits);
    QFETCH(QString, onOff);

    TBaseAddress bank;
    bank.setOrientation(otLeft);
    bank.setNumSwitches(5);
    bank.resize(65, 97);
    bank.setBaseAddressStr(address);
    QCOMPARE(bank.BaseAddressStr(), stored);
    QCOMPARE(bank.AddressBits(), bits);
    const QImage turned = render(&bank);
    QCOMPARE(turned.size(), QSize(65, 97));

    const QImage upright = bank.WorkImage();
    QCOMPARE(upright.size(), QSize(97, 65));
    QCOMPARE(column(upright, 96, 0, 65), runs({{'K', 42}, {'N', 23}}));
    QCOMPARE(row(upright, 64, 0, 97), runs({{'N', 97}}));
    QCOMPARE(row(upright, 30, 0, 97), slotRow(97, cardSlots, 15, onOff));
    for (int i = 0; i < 5; ++i) {
        const QString through = column(upright, cardSlots[i] + 7, 12, 40);
        if (onOff[i] == u'1')
            QCOMPARE(through, runs({{'K', 2}, {'W', 9}, {'K', 1}, {'G', 14}, {'K', 2}}));
        else
            QCOMPARE(through, runs({{'K', 2}, {'G', 14}, {'K', 1}, {'W', 9}, {'K', 2}}));
    }
    checkLabels(upright, cardSlots, 15, 42, {5, 6, 7, 8, 9});

    // On screen: the band runs down the right edge (columns 42-64), the slot row becomes a
    // column read from A9 at the top to A5 at the bottom, the ON knobs sit to the left.
    QCOMPARE(row(turned, 0, 0, 65), runs({{'K', 42}, {'N', 23}}));
    QString fromTop = slotRow(97, cardSlots, 15, onOff);
    std::reverse(fromTop.begin(), fromTop.end());
    QCOMPARE(column(turned, 30, 0, 97), fromTop);
    const int a9Row = 96 - (76 + 7);
    QCOMPARE(row(turned, a9Row, 12, 40), onOff[4] == u'1' ? runs({{'K', 2}, {'W', 9}, {'K', 1}, {'G', 14}, {'K', 2}}) : runs({{'K', 2}, {'G', 14}, {'K', 1}, {'W', 9}, {'K', 2}}));
}

// 102 x 61, otUp, 7 switches, address 0: every switch ON; bandTop 38, slots at 3, 17, ... 87,
// 12 wide, knobs 9 high, labels A3 .. A9.
void TestBaseAddress::defaults()
{
    TBaseAddress bank;
    const QImage image = render(&bank);
    QCOMPARE(column(image, 101, 0, 61), runs({{'K', 38}, {'N', 23}}));
    QCOMPARE(row(image, 30, 0, 102), slotRow(102, defaultSlots, 12, "1111111"));
    QCOMPARE(column(image, 3 + 6, 12, 36), runs({{'K', 2}, {'W', 7}, {'K', 1}, {'G', 12}, {'K', 2}}));
    checkLabels(image, defaultSlots, 12, 38, {3, 4, 5, 6, 7, 8, 9});

    // "ON" with the top of its text cell at (0, 0), above the first slot.
    QImage on(30, 13, QImage::Format_RGB32);
    on.fill(Qt::black);
    QPainter painter(&on);
    painter.setFont(BaseAddress::labelFont());
    painter.setPen(Qt::white);
    painter.drawText(on.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QStringLiteral("ON"));
    painter.end();
    QCOMPARE(image.copy(on.rect()), on);
}

void TestBaseAddress::addressWriter_data()
{
    QTest::addColumn<int>("switches");
    QTest::addColumn<QString>("before"); // written first; empty: the new bank's "0"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("empty text") << 5 << "200"
                                << ""
                                << "200" << 0x200u << false;
    QTest::newRow("no hex digit") << 5 << "200"
                                  << "GHZ"
                                  << "200" << 0x200u << false;
    QTest::newRow("leading zero, same address") << 5 << "200"
                                                << "0200"
                                                << "200" << 0x200u << false;
    QTest::newRow("A4 is not on the bank") << 5 << ""
                                           << "210"
                                           << "200" << 0x200u << true;
    QTest::newRow("no bit on the bank") << 5 << "200"
                                        << "1F"
                                        << "0" << 0u << true;
    QTest::newRow("3f0 with 5 switches") << 5 << ""
                                         << "3f0"
                                         << "3E0" << 0x3E0u << true;
    QTest::newRow("3f0 with 6 switches") << 6 << ""
                                         << "3f0"
                                         << "3F0" << 0x3F0u << true;
    QTest::newRow("other characters close up") << 5 << ""
                                               << "2G0"
                                               << "20" << 0x20u << true;
    QTest::newRow("lower case among others") << 10 << ""
                                             << " $2a8h"
                                             << "2A8" << 0x2A8u << true;
    QTest::newRow("leading zeros are free") << 10 << ""
                                            << "000000003FF"
                                            << "3FF" << 0x3FFu << true;
    QTest::newRow("eight digits fit") << 10 << ""
                                      << "FFFFFFFF"
                                      << "3FF" << 0x3FFu << true;
}

void TestBaseAddress::addressWriter()
{
    QFETCH(int, switches);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(quint32, bits);
    QFETCH(bool, repaints);

    Shown shown;
    shown.bank->setNumSwitches(quint8(switches));
    shown.bank->setBaseAddressStr(before);
    QVERIFY(shown.exposed());
    const int paints = shown.settledPaints();

    shown.bank->setBaseAddressStr(text);
    QCOMPARE(shown.bank->BaseAddressStr(), stored);
    QCOMPARE(shown.bank->AddressBits(), bits);
    if (repaints) {
        QTRY_VERIFY(shown.bank->paintCount() > paints);
    } else {
        QTest::qWait(40);
        QCOMPARE(shown.bank->paintCount(), paints);
    }
}

void TestBaseAddress::conversionError_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("nine digits") << "123456789"
                                 << "'$123456789' is not a valid integer value";
    QTest::newRow("named by the filtered text") << "abc-def-0123"
                                                << "'$ABCDEF0123' is not a valid integer value";
    QTest::newRow("zeros count after the first digit") << "100000000"
                                                       << "'$100000000' is not a valid integer value";
}

// The error reaches the caller; the bank keeps its address and asks for no paint.
void TestBaseAddress::conversionError()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    Shown shown;
    shown.bank->setNumSwitches(5);
    shown.bank->setBaseAddressStr(QStringLiteral("200"));
    QVERIFY(shown.exposed());
    const int paints = shown.settledPaints();

    QString caught;
    try {
        shown.bank->setBaseAddressStr(text);
    } catch (const EConvertError& error) {
        caught = error.message();
    }
    QCOMPARE(caught, message);
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("200"));
    QCOMPARE(shown.bank->AddressBits(), 0x200u);
    QTest::qWait(40);
    QCOMPARE(shown.bank->paintCount(), paints);
}

// From 5 to 7 switches after "3E0": nothing is re-masked, and the drawing shows A3 .. A9 with
// A3 and A4 ON at once.
void TestBaseAddress::moreSwitchesReadTheBitsAtOnce()
{
    TBaseAddress bank;
    bank.setNumSwitches(5);
    bank.setBaseAddressStr(QStringLiteral("3E0"));
    bank.setNumSwitches(7);
    QCOMPARE(bank.AddressBits(), 0x3E0u);
    QCOMPARE(bank.BaseAddressStr(), QStringLiteral("3E0"));
    const QImage image = render(&bank);
    QCOMPARE(row(image, 30, 0, 102), slotRow(102, defaultSlots, 12, "1100000"));
    checkLabels(image, defaultSlots, 12, 38, {3, 4, 5, 6, 7, 8, 9});
}

// The card page's bank with "200" and OnIsOne: only A9 is ON.
void TestBaseAddress::onIsOne()
{
    TBaseAddress bank;
    bank.resize(97, 65);
    bank.setNumSwitches(5);
    bank.setBaseAddressStr(QStringLiteral("200"));
    bank.setOnIsOne(true);
    QCOMPARE(row(render(&bank), 30, 0, 97), slotRow(97, cardSlots, 15, "00001"));
}

// A9 at the left end, A3 at the right; the knobs follow their lines.
void TestBaseAddress::leftToRight()
{
    TBaseAddress bank;
    bank.setBaseAddressStr(QStringLiteral("208"));
    bank.setLeftToRight(true);
    const QImage image = render(&bank);
    checkLabels(image, defaultSlots, 12, 38, {9, 8, 7, 6, 5, 4, 3});
    QCOMPARE(row(image, 30, 0, 102), slotRow(102, defaultSlots, 12, "0111110"));
}

void TestBaseAddress::switchCountsOutsideTheBank_data()
{
    QTest::addColumn<int>("switches");
    QTest::addColumn<int>("slotCount");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("eleven") << 11 << 10;
    QTest::newRow("255") << 255 << 10;
}

// The value is kept as written; the bank masks and draws with at most ten switches, and with
// none it draws the body and band without slots.
void TestBaseAddress::switchCountsOutsideTheBank()
{
    QFETCH(int, switches);
    QFETCH(int, slotCount);
    TBaseAddress bank;
    bank.setNumSwitches(quint8(switches));
    QCOMPARE(int(bank.NumSwitches()), switches);
    bank.setBaseAddressStr(QStringLiteral("FFF"));
    QCOMPARE(bank.AddressBits(), BaseAddress::switchMask(slotCount));

    const QImage image = render(&bank);
    const QString across = row(image, 30, 0, 102);
    QCOMPARE(across.count(QStringLiteral("KW")), slotCount);
    QCOMPARE(column(image, 101, 0, 61), runs({{'K', 38}, {'N', 23}}));
    if (slotCount == 0) {
        QCOMPARE(across, QString(102, u'K'));
        QCOMPARE(count(image, 'G'), 0);
    }
}

void TestBaseAddress::switchClicks_data()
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
void TestBaseAddress::switchClicks()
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
void TestBaseAddress::passiveBankIgnoresClicks()
{
    Clickable shown(cardLayout, otLeft, false, false);
    QVERIFY(!shown.bank->Interactive());
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QImage before = render(shown.bank);
    QTest::qWait(20);
    const int paints = shown.bank->paintCount();
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(shown.bank, Qt::LeftButton, {}, onControl({cardSlots[i] + 7, 26}, cardLayout.upright, otLeft));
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
    QTest::mouseClick(shown.bank, Qt::LeftButton, {}, onControl({cardSlots[2] + 7, 26}, cardLayout.upright, otLeft));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("280"));
    QCOMPARE(shown.changes, 1);
    // And off again.
    shown.bank->setInteractive(false);
    QTest::mouseClick(shown.bank, Qt::LeftButton, {}, onControl({cardSlots[2] + 7, 26}, cardLayout.upright, otLeft));
    QCOMPARE(shown.bank->BaseAddressStr(), QStringLiteral("280"));
    QCOMPARE(shown.changes, 1);
}

// Only a left press and release on one switch flips it; writing the address raises nothing.
void TestBaseAddress::clickGestures()
{
    Clickable shown(cardLayout, otUp, false);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QPoint a5(cardSlots[0] + 7, 26);
    const QPoint a6(cardSlots[1] + 7, 26);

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
void TestBaseAddress::pressKeepsTheTextTheSwitchesShow()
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
void TestBaseAddress::pointerOverSwitches()
{
    Clickable shown(cardLayout, otLeft, false);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QPoint onA9 = onControl({cardSlots[4] + 7, 26}, cardLayout.upright, otLeft);
    const QPoint onBody = onControl({cardSlots[4] + 7, 5}, cardLayout.upright, otLeft);
    QTest::mouseMove(shown.bank, onA9);
    QTRY_COMPARE(shown.bank->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(shown.bank, onBody);
    QTRY_COMPARE(shown.bank->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(shown.bank, onA9);
    QTRY_COMPARE(shown.bank->cursor().shape(), Qt::PointingHandCursor);
    shown.bank->setInteractive(false);
    QCOMPARE(shown.bank->cursor().shape(), Qt::ArrowCursor);
}

void TestBaseAddress::accessibleSwitches_data()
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
void TestBaseAddress::accessibleSwitches()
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

KPX_TEST_MAIN(TestBaseAddress)
#include "tst_baseaddress.moc"
