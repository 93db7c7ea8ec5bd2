// The DIP switch bank's drawing and values: the worked examples by pixels (the card page's
// turned bank and the defaults), the address writer's cases and its conversion error, and the
// switch counts the bank is not made for. Its clicks and presses are tst_switchclicks.

#include "PixelProbe.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "base/Exceptions.h"
#include "drawings/BaseAddress.h"
#include "drawings/Orientation.h"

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

KPX_TEST_MAIN(TestBaseAddress)
#include "tst_baseaddress.moc"
