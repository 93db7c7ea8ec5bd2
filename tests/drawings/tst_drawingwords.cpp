// The drawings' state in words: the switch bank in the order its switches stand on screen, the
// three-pin jumper after the labels beside its ends or its pins' places, the two-pin jumpers
// one by one and as a row, and the change notice that follows every change of the words.

#include "TestMain.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "widgets/StdCtrls.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

// A label as a page places one: fixed geometry, whatever the font makes of it.
QLabel* label(QWidget* parent, const QString& caption, QRect geometry)
{
    // The parent owns the label, so callers drop the pointer. Neither label nor panel is ever
    // shown here, so whatever looks for labels has to go by parentage and geometry, not by
    // visibility.
    auto* l = new QLabel(caption, parent);
    l->setGeometry(geometry);
    return l;
}

// The card page's row: jumpers 18 x 43 at top 60 under numbers at top 48, centred on them,
// read left to right as 15, 14, 12, 11, 10 and then 2 to 7.
struct IrqRow {
    // Owns the jumpers, the labels and the box as child widgets; the list below only borrows the
    // jumpers, so its pointers are good as long as the panel lives.
    QWidget panel;
    QList<TTwoJumper*> jumpers;
    IrqRow(bool withBox, bool withLabels = true)
    {
        // Ascending numbers, not screen order. The jumpers are created and appended in this order,
        // and irq() relies on its own copy of the list matching it entry for entry.
        const QList<int> irqs = {2, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15};
        for (int i = 1; i <= 11; ++i) {
            // Two runs going opposite ways from a gap. IRQ2 to IRQ7 (i = 1 to 6) go right from 123
            // to 208; IRQ10 to IRQ15 (i = 7 to 11) go left from 87 to 19. Within a run the step is
            // 17, across the gap it is 36.
            const int left = i <= 6 ? 106 + 17 * i : 206 - 17 * i;
            auto* j = new TTwoJumper(&panel);
            j->setOrientation(otRight);
            // At 18 wide and 17 apart, neighbours share one pixel column, so a label has to be
            // matched to a jumper by its centre rather than by mere overlap.
            j->setGeometry(left, 60, 18, 43);
            jumpers.append(j);
            const QString caption = QString::number(irqs[i - 1]);
            // Six pixels a digit keep the label centred whatever the font. For IRQ15 at left 19
            // the label is 12 wide and starts at 19 + 9 - 6 = 22; for IRQ5 at left 174 it is 6
            // wide and starts at 180.
            const int width = caption.size() * 6;
            if (withLabels)
                label(&panel, caption, QRect(left + 9 - width / 2, 48, width, 13));
        }
        // The box gets no geometry because only its item texts matter: they supply the word that
        // goes before a label's bare number.
        if (withBox) {
            auto* box = new QComboBox(&panel);
            box->addItem(QStringLiteral("None"));
            for (int irq : irqs)
                box->addItem(QStringLiteral("IRQ%1").arg(irq));
        }
    }
    TTwoJumper* irq(int number)
    {
        // The number must be one of these eleven. For any other, indexOf gives -1 and the lookup
        // below runs outside the list.
        const QList<int> irqs = {2, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15};
        return jumpers[irqs.indexOf(number)];
    }
    // Hands the jumpers over in creation order, IRQ2 first and IRQ15 last. RowText therefore has
    // to sort by position itself to name them as they stand on screen.
    QList<const TTwoJumper*> row() const { return {jumpers.begin(), jumpers.end()}; }
};

} // namespace

// Qt Test calls each slot ending in _data first to fill a table, then runs the slot of the same
// name once per row. The pairs are matched by name, so both must be renamed together, and each
// QFETCH must repeat its column's name and type.
class TestDrawingWords : public QObject {
    Q_OBJECT

private slots:
    void switchBank_data()
    {
        QTest::addColumn<int>("switches");
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<bool>("onIsOne");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("words");

        // 2A0 has bits 9, 7 and 5 set and bits 8 and 6 clear. Without OnIsOne a set bit is a
        // switch that is OFF, hence OFF, ON, OFF, ON, OFF from A9 down to A5.
        QTest::newRow("card bank, 2A0") << 5 << otLeft << false << false << "2A0"
                                        << "switches A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF";
        QTest::newRow("card bank, 200") << 5 << otLeft << false << false << "200"
                                        << "switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON";
        // The same address as the row before with the sense reversed: now bit 9, the only one set,
        // reads ON and the clear bits read OFF.
        QTest::newRow("card bank, OnIsOne") << 5 << otLeft << false << true << "200"
                                            << "switches A9 ON, A8 OFF, A7 OFF, A6 OFF, A5 OFF";
        // Five switches cover A9 down to A5, whatever the order. With leftToRight false the lowest
        // line, A5, is at the left of the upright bank, so the words start with it.
        QTest::newRow("upright, low line at the left") << 5 << otUp << false << false << "2A0"
                                                       << "switches A5 OFF, A6 ON, A7 OFF, A8 ON, A9 OFF";
        QTest::newRow("upright, A9 at the left") << 5 << otUp << true << false << "2A0"
                                                 << "switches A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF";
        QTest::newRow("half a turn reads backwards") << 5 << otDown << false << false << "2A0"
                                                     << "switches A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF";
        // Sideways banks are read from the top. This turn brings the upright left end, A5, to the
        // top; otLeft in the card rows brings A9 there, which is why those rows run the other way.
        QTest::newRow("clockwise, left end on top") << 5 << otRight << false << false << "2A0"
                                                    << "switches A5 OFF, A6 ON, A7 OFF, A8 ON, A9 OFF";
        // Seven switches reach down to A3, and 3F8 sets exactly bits 9 to 3, so all of them read
        // OFF.
        QTest::newRow("default seven, 3F8") << 7 << otUp << false << false << "3F8"
                                            << "switches A3 OFF, A4 OFF, A5 OFF, A6 OFF, A7 OFF, A8 OFF, A9 OFF";
        // 201 sets only the two outermost bits, 9 and 0, so a bank that lost either end or shifted
        // by a line would show it.
        QTest::newRow("ten switches") << 10 << otUp << true << false << "201"
                                      << "switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON, A4 ON, A3 ON, A2 ON, A1 ON, "
                                         "A0 OFF";
        QTest::newRow("no switches") << 0 << otUp << false << false << "200"
                                     << "no switches";
        // An address has ten lines, A9 to A0, so a count of 12 must stop at A0 instead of naming
        // lines below it.
        QTest::newRow("more than ten shows ten") << 12 << otUp << true << false << "3FF"
                                                 << "switches A9 OFF, A8 OFF, A7 OFF, A6 OFF, A5 OFF, A4 OFF, "
                                                    "A3 OFF, A2 OFF, A1 OFF, A0 OFF";
    }

    void switchBank()
    {
        QFETCH(int, switches);
        QFETCH(TOrientationType, orientation);
        QFETCH(bool, leftToRight);
        QFETCH(bool, onIsOne);
        QFETCH(QString, address);
        QFETCH(QString, words);
        TBaseAddress bank;
        bank.setNumSwitches(quint8(switches));
        bank.setOrientation(orientation);
        bank.setLeftToRight(leftToRight);
        bank.setOnIsOne(onIsOne);
        bank.setBaseAddressStr(address);
        QCOMPARE(bank.StateText(), words);
        QCOMPARE(bank.KindName(), QStringLiteral("DIP switches"));
    }

    void threeJumper_data()
    {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("labelled");
        QTest::addColumn<TJumperState>("state");
        QTest::addColumn<QString>("words");

        // The card page's buffer jumper: "TST" below its left end, "BEN" above its right end.
        const QRect card(139, 23, 43, 18);
        QTest::newRow("card, left pair") << otUp << card << true << jsLeft << "jumper on TST";
        QTest::newRow("card, right pair") << otUp << card << true << jsRight << "jumper on BEN";
        QTest::newRow("card, open") << otUp << card << true << jsOpen << "no jumper";
        QTest::newRow("upright, no labels") << otUp << card << false << jsLeft << "jumper on the left two pins";
        // jsLeft names the pair in the upright drawing, not on screen. Half a turn carries that
        // pair to the right, and the words follow what is seen.
        QTest::newRow("half a turn, no labels") << otDown << card << false << jsLeft << "jumper on the right two pins";
        // Turned, the labels stand at the other ends: the pair they name follows the turn.
        QTest::newRow("half a turn, labelled") << otDown << card << true << jsLeft << "jumper on BEN";
        const QRect sideways(150, 10, 18, 43);
        // Counter-clockwise, the drawing's left end goes to the bottom, so jsLeft reads as the
        // bottom pair. Clockwise it goes to the top, so there jsRight is the bottom pair.
        QTest::newRow("counter-clockwise, no labels")
            << otLeft << sideways << false << jsLeft << "jumper on the bottom two pins";
        QTest::newRow("clockwise, no labels") << otRight << sideways << false << jsRight << "jumper on the bottom two pins";
        QTest::newRow("clockwise, left pair") << otRight << sideways << false << jsLeft << "jumper on the top two pins";
        // Labels that stand far from the jumper are not its labels.
        QTest::newRow("labels out of reach") << otUp << QRect(20, 100, 43, 18) << true << jsLeft
                                             << "jumper on the left two pins";
    }

    void threeJumper()
    {
        QFETCH(TOrientationType, orientation);
        QFETCH(QRect, geometry);
        QFETCH(bool, labelled);
        QFETCH(TJumperState, state);
        QFETCH(QString, words);
        QWidget panel;
        auto* jumper = new TThreeJumper(&panel);
        jumper->setOrientation(orientation);
        jumper->setGeometry(geometry);
        jumper->setJumperState(state);
        if (labelled) {
            // Beside the card geometry, which covers x 139 to 181 and y 23 to 40, TST starts at y
            // 44 under the left half and BEN ends at y 20 over the right half. The labels arrive
            // after the state is set, so the words must not be fixed at that moment.
            label(&panel, QStringLiteral("TST"), QRect(138, 44, 21, 13));
            label(&panel, QStringLiteral("BEN"), QRect(159, 8, 22, 13));
        }
        QCOMPARE(jumper->StateText(), words);
        QCOMPARE(jumper->KindName(), QStringLiteral("Jumper"));
    }

    void twoJumperNames_data()
    {
        QTest::addColumn<bool>("withBox");
        QTest::addColumn<bool>("withLabels");
        QTest::addColumn<int>("irq");
        QTest::addColumn<QString>("name");

        QTest::newRow("number and box item") << true << true << 5 << "IRQ5";
        // "IRQ15" also ends in "5": only a word before the number counts.
        QTest::newRow("two digits") << true << true << 15 << "IRQ15";
        QTest::newRow("neighbour of a gap") << true << true << 10 << "IRQ10";
        // With no box item to supply a word, the label's number alone is the name.
        QTest::newRow("label without a box") << false << true << 5 << "5";
        QTest::newRow("no label") << true << false << 5 << "";
    }

    void twoJumperNames()
    {
        QFETCH(bool, withBox);
        QFETCH(bool, withLabels);
        QFETCH(int, irq);
        QFETCH(QString, name);
        IrqRow row(withBox, withLabels);
        QCOMPARE(row.irq(irq)->JumperName(), name);
        row.irq(irq)->setClosed(true);
        // An unnamed jumper must not leave a leading space, so the separator belongs to the name.
        QCOMPARE(row.irq(irq)->StateText(), (name.isEmpty() ? QString() : name + " ") + "jumper closed");
    }

    void twoJumperRow_data()
    {
        QTest::addColumn<QList<int>>("closed");
        QTest::addColumn<bool>("withLabels");
        QTest::addColumn<QString>("words");

        QTest::newRow("none") << QList<int>{} << true << "all jumpers open";
        QTest::newRow("one") << QList<int>{5} << true << "the IRQ5 jumper closed, the others open";
        // The jumpers are closed as 5, then 15, and handed over in that order too, yet IRQ15 at
        // left 19 must be named before IRQ5 at left 174.
        QTest::newRow("two, in screen order") << QList<int>{5, 15} << true
                                              << "the IRQ15 and IRQ5 jumpers closed, the others open";
        QTest::newRow("three") << QList<int>{2, 3, 10} << true << "the IRQ10, IRQ2 and IRQ3 jumpers closed, the others open";
        QTest::newRow("all") << QList<int>{2, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15} << true << "all jumpers closed";
        // Without labels the jumpers are counted from the left: IRQ2 stands sixth.
        QTest::newRow("unlabelled") << QList<int>{2} << false << "the number 6 jumper closed, the others open";
    }

    void twoJumperRow()
    {
        QFETCH(QList<int>, closed);
        QFETCH(bool, withLabels);
        QFETCH(QString, words);
        IrqRow row(true, withLabels);
        for (int irq : closed)
            row.irq(irq)->setClosed(true);
        QCOMPARE(TTwoJumper::RowText(row.row()), words);
    }

    void loneTwoJumper()
    {
        TTwoJumper jumper;
        // A row of one reads like the jumper's own StateText, without "all" or "the others". An
        // empty row, checked last, gives no words at all.
        QCOMPARE(TTwoJumper::RowText({&jumper}), QStringLiteral("jumper open"));
        jumper.setClosed(true);
        QCOMPARE(jumper.StateText(), QStringLiteral("jumper closed"));
        QCOMPARE(TTwoJumper::RowText({}), QString());
    }

    // Every change of the words is announced once; a writer that changes nothing is silent.
    void changeNotice_data()
    {
        QTest::addColumn<std::function<void(THardwareDrawing*)>>("change");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("notices");

        using F = std::function<void(THardwareDrawing*)>;
        // These wrappers cast without a check, so the kind in the row must match the wrapper used;
        // a mismatch would call a setter on the wrong class.
        auto bank = [](auto f) { return F([f](THardwareDrawing* d) { f(static_cast<TBaseAddress*>(d)); }); };
        auto three = [](auto f) { return F([f](THardwareDrawing* d) { f(static_cast<TThreeJumper*>(d)); }); };
        auto two = [](auto f) { return F([f](THardwareDrawing* d) { f(static_cast<TTwoJumper*>(d)); }); };
        QTest::newRow("address") << bank([](TBaseAddress* b) { b->setBaseAddressStr("2A0"); }) << "bank" << 1;
        // A new bank already stands at address 0, so this repeats the default. The silent rows for
        // jsOpen and setClosed(false) rest on the defaults in the same way.
        QTest::newRow("same address") << bank([](TBaseAddress* b) { b->setBaseAddressStr("0"); }) << "bank" << 0;
        QTest::newRow("address without digits") << bank([](TBaseAddress* b) { b->setBaseAddressStr("GHZ"); })
                                                << "bank" << 0;
        QTest::newRow("switch count") << bank([](TBaseAddress* b) { b->setNumSwitches(5); }) << "bank" << 1;
        QTest::newRow("OnIsOne") << bank([](TBaseAddress* b) { b->setOnIsOne(true); }) << "bank" << 1;
        // At address 0 all switches read alike, so only the order of the names changes, and that
        // alone must be announced.
        QTest::newRow("LeftToRight") << bank([](TBaseAddress* b) { b->setLeftToRight(true); }) << "bank" << 1;
        QTest::newRow("orientation") << bank([](TBaseAddress* b) { b->setOrientation(otLeft); }) << "bank" << 1;
        QTest::newRow("switch colour") << bank([](TBaseAddress* b) { b->setSwitchColor(0); }) << "bank" << 0;
        QTest::newRow("jumper state") << three([](TThreeJumper* j) { j->setJumperState(jsRight); }) << "three" << 1;
        QTest::newRow("same jumper state") << three([](TThreeJumper* j) { j->setJumperState(jsOpen); }) << "three" << 0;
        // The jumper starts open; forbidding that state forces the cap onto a pair of pins, which
        // changes the words without a call to setJumperState.
        QTest::newRow("AllowOpen moves the cap") << three([](TThreeJumper* j) { j->setAllowOpen(false); }) << "three"
                                                 << 1;
        QTest::newRow("three-pin click") << three([](TThreeJumper* j) { j->Click(); }) << "three" << 1;
        QTest::newRow("closed") << two([](TTwoJumper* j) { j->setClosed(true); }) << "two" << 1;
        QTest::newRow("same closed") << two([](TTwoJumper* j) { j->setClosed(false); }) << "two" << 0;
        QTest::newRow("two-pin click") << two([](TTwoJumper* j) { j->Click(); }) << "two" << 1;
        QTest::newRow("pin colour") << two([](TTwoJumper* j) { j->setPinColor(0); }) << "two" << 0;
    }

    void changeNotice()
    {
        QFETCH(std::function<void(THardwareDrawing*)>, change);
        QFETCH(QString, kind);
        QFETCH(int, notices);
        std::unique_ptr<THardwareDrawing> drawing;
        if (kind == "bank")
            drawing = std::make_unique<TBaseAddress>();
        else if (kind == "three")
            drawing = std::make_unique<TThreeJumper>();
        else
            drawing = std::make_unique<TTwoJumper>();
        // Taken before the change so that the silent rows can also prove that the words stayed the
        // same, not just that no signal came.
        const QString before = drawing->StateText();
        QSignalSpy spy(drawing.get(), &THardwareDrawing::StateTextChanged);
        change(drawing.get());
        // No event loop runs between the change and this count, and the drawing is never shown, so
        // the notice must be sent from within the setter or click, not from a later paint.
        QCOMPARE(spy.count(), notices);
        if (notices == 0)
            QCOMPARE(drawing->StateText(), before);
    }
};

// The .moc include after this has to stay: the class with Q_OBJECT is defined in a .cpp file, so
// its generated code must be compiled here, below the definition.
KPX_TEST_MAIN(TestDrawingWords)
#include "tst_drawingwords.moc"
