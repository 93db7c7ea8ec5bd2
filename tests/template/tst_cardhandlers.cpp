// The card page's panel handlers driven as the user drives them: clicks on the real jumpers
// and switches and picks in the real combo boxes, inside the popups that the circles open, and
// the focus leaving a panel and coming back.

#include "CardPageFixture.h"
#include "TestMain.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "support/SettingsSummary.h"
#include "widgets/Control.h"
#include "widgets/StdCtrls.h"

#include <QAbstractItemView>

namespace {

// Arrow keys on the closed box walk its items one at a time.
bool arrowTo(TComboBox* box, const QString& text)
{
    const int target = box->findText(text);
    while (box->ItemIndex() != target) {
        const int before = box->ItemIndex();
        QTest::keyClick(box, box->ItemIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        if (box->ItemIndex() == before)
            return false;
    }
    return true;
}

// Replaces the box's text by typing, as the user edits it.
void typeInto(TComboBox* box, const QString& text)
{
    selectAll(box);
    QTest::keyClicks(box, text);
}

bool choose(TComboBox* box, const QString& how, const QString& text)
{
    if (how == QLatin1String("list"))
        return pickFromList(box, text);
    if (how == QLatin1String("arrows"))
        return arrowTo(box, text);
    typeInto(box, text);
    return true;
}

TTwoJumper* irqJumperAt(TMainForm* form, int left)
{
    const auto jumpers = form->IRQPanel->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly);
    for (TTwoJumper* jumper : jumpers) {
        if (jumper->x() == left)
            return jumper;
    }
    return nullptr;
}

// The lefts of the closed interrupt jumpers.
QList<int> closedIrqJumpers(TMainForm* form)
{
    QList<int> closed;
    const auto jumpers = form->IRQPanel->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly);
    for (TTwoJumper* jumper : jumpers) {
        if (jumper->Closed())
            closed.append(jumper->x());
    }
    return closed;
}

QString stateName(TJumperState state)
{
    switch (state) {
    case jsOpen: return QStringLiteral("jsOpen");
    case jsLeft: return QStringLiteral("jsLeft");
    case jsRight: return QStringLiteral("jsRight");
    }
    return QStringLiteral("?");
}

// What the panel's drawing shows: the closed interrupt jumpers by left, or the cap's place.
QString drawingOf(TMainForm* form, TRadioPanel* panel)
{
    if (panel == form->IRQPanel) {
        QStringList lefts;
        for (int left : closedIrqJumpers(form))
            lefts.append(QString::number(left));
        return lefts.isEmpty() ? QStringLiteral("all open") : QStringLiteral("closed ") + lefts.join(QLatin1Char(','));
    }
    return stateName(panel->findChild<TThreeJumper*>()->JumperState());
}

// The middle of the slot of line A<bit> on the page's bank: 65 x 97, drawn as a 97 x 65 bank
// with slots at 4, 22, 40, 58, 76 (A5 .. A9), 15 wide, rows 13 to 38, turned a quarter
// counter-clockwise, so upright (x, y) is (y, 96 - x) on screen.
QPoint switchOnScreen(int bit)
{
    const int slotX = 4 + 18 * (bit - 5);
    return {26, 96 - (slotX + 7)};
}

// The switches' words for an address on the page's bank, A9 first as the bank stands.
QString switchWords(quint32 address)
{
    QStringList words;
    for (int bit = 9; bit >= 5; --bit)
        words.append(QStringLiteral("A%1 %2").arg(bit).arg(address >> bit & 1 ? QStringLiteral("OFF") : QStringLiteral("ON")));
    return QStringLiteral("switches ") + words.join(QStringLiteral(", "));
}

QString summaryLine(TMainForm* form, const QString& title)
{
    const QStringList lines = SettingsSummary::text({}, SettingsSummary::groups(form)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(title + QStringLiteral(": ")))
            return line;
    }
    return {};
}

bool focusInside(const QWidget* panel)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && panel->isAncestorOf(focus);
}

} // namespace

class tst_CardHandlers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void irqRowBuiltOnce();
    void irqJumperClicks_data();
    void irqJumperClicks();
    void irqBoxChoices_data();
    void irqBoxChoices();

    void threePinSequences_data();
    void threePinSequences();
    void panelEnteredAgain_data();
    void panelEnteredAgain();

    void switchesReadACard_data();
    void switchesReadACard();
};

// The first entry into the IRQ panel builds the row of eleven jumpers; later entries reuse it.
void tst_CardHandlers::irqRowBuiltOnce()
{
    struct Expected {
        int left;
        const char* item;
    };
    // By Tag 1 to 11: IRQ 2 to 7 rightwards from 123, then 10 to 15 leftwards from 87.
    const Expected row[] = {{123, "IRQ2"}, {140, "IRQ3"}, {157, "IRQ4"}, {174, "IRQ5"}, {191, "IRQ6"}, {208, "IRQ7"}, {87, "IRQ10"}, {70, "IRQ11"}, {53, "IRQ12"}, {36, "IRQ14"}, {19, "IRQ15"}};

    CardPageFixture page;
    QVERIFY(page.shown);
    TMainForm* form = page.form.get();
    QVERIFY(std::all_of(form->IRQJumpers.begin(), form->IRQJumpers.end(), [](const auto& j) { return j.isNull(); }));
    TPopupForm* popup = page.open("IRQB");
    QVERIFY(popup);
    QCOMPARE(form->IRQBox->ItemIndex(), 0);
    QCOMPARE(form->IRQBox->currentText(), QStringLiteral("None"));

    const auto jumpers = form->IRQPanel->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(jumpers.size(), 11);
    for (int i = 1; i <= 11; ++i) {
        TTwoJumper* jumper = form->IRQJumpers[i];
        const QByteArray at = "jumper " + QByteArray::number(i);
        QVERIFY2(jumper, at);
        QCOMPARE(jumpers.at(i - 1), jumper); // created in Tag order
        QVERIFY2(jumper->metaObject() == &TTwoJumper::staticMetaObject, at);
        QCOMPARE(Control::tag(jumper), i);
        QCOMPARE(jumper->parentWidget(), form->IRQPanel.data());
        QCOMPARE(jumper->Orientation(), otRight);
        QCOMPARE(jumper->geometry(), QRect(row[i - 1].left, 60, 18, 43));
        QVERIFY2(!jumper->Closed(), at);
        QVERIFY2(jumper->isVisible(), at);
        QCOMPARE(form->IRQBox->itemText(i), QString::fromLatin1(row[i - 1].item));
    }
    // Painted sideways, each keeps the 18 x 43 it was given.
    QTRY_VERIFY(std::all_of(jumpers.begin(), jumpers.end(), [](TTwoJumper* j) { return j->PaintedOnce(); }));
    for (TTwoJumper* jumper : jumpers)
        QCOMPARE(jumper->size(), QSize(18, 43));

    // Closing the popup and opening it from the other circle shows the same row.
    const auto first = form->IRQJumpers;
    page.circle("IRQB")->MouseLeave(0);
    QTRY_VERIFY(!popup->isVisible());
    // The offscreen platform leaves no window active when the active one hides; a window
    // manager would activate the main window.
    page.form->activateWindow();
    QCOMPARE(page.open("IRQA"), popup);
    QCOMPARE(form->IRQPanel->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly).size(), 11);
    QCOMPARE(form->IRQJumpers, first);

    // The page frees the row with itself.
    QPointer<TTwoJumper> one = form->IRQJumpers[4];
    page.form.reset();
    QVERIFY(one.isNull());
}

void tst_CardHandlers::irqJumperClicks_data()
{
    QTest::addColumn<QList<int>>("clicks"); // jumpers by left
    QTest::addColumn<QList<int>>("closed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    QTest::newRow("IRQ5 closes") << QList<int>{174} << QList<int>{174} << "IRQ5" << 4;
    QTest::newRow("then IRQ7 takes over") << QList<int>{174, 208} << QList<int>{208} << "IRQ7" << 6;
    QTest::newRow("IRQ7 again opens it") << QList<int>{174, 208, 208} << QList<int>{} << "None" << 0;
    QTest::newRow("IRQ5 twice") << QList<int>{174, 174} << QList<int>{} << "None" << 0;
    QTest::newRow("IRQ10, first of the left group") << QList<int>{87} << QList<int>{87} << "IRQ10" << 7;
    QTest::newRow("IRQ15 at the far left") << QList<int>{123, 19} << QList<int>{19} << "IRQ15" << 11;
    QTest::newRow("IRQ2 after IRQ14") << QList<int>{36, 123} << QList<int>{123} << "IRQ2" << 1;
}

void tst_CardHandlers::irqJumperClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, closed);
    QFETCH(QString, text);
    QFETCH(int, index);

    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open("IRQA"));
    for (int left : clicks) {
        TTwoJumper* jumper = irqJumperAt(page.form.get(), left);
        QVERIFY2(jumper, qPrintable(QStringLiteral("no jumper at %1").arg(left)));
        QTest::mouseClick(jumper, Qt::LeftButton);
    }
    QCOMPARE(closedIrqJumpers(page.form.get()), closed);
    QCOMPARE(page.form->IRQBox->currentText(), text);
    QCOMPARE(page.form->IRQBox->ItemIndex(), index);
}

void tst_CardHandlers::irqBoxChoices_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QList<int>>("closed");
    QTest::addColumn<int>("index");

    for (const char* how : {"list", "arrows", "typed"}) {
        const auto row = [how](const char* choice, QList<int> closed, int index) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(choice), QLatin1String(how))))
                << QString::fromLatin1(how) << QString::fromLatin1(choice) << closed << index;
        };
        row("IRQ10", {87}, 7);
        row("None", {}, 0);
        row("IRQ15", {19}, 11);
        row("IRQ2", {123}, 1);
    }
    // Text that names no item leaves every jumper open.
    QTest::newRow("typed text naming no item") << "typed"
                                               << "IRQ9" << QList<int>{} << -1;
    QTest::newRow("typed part of an item") << "typed"
                                           << "IRQ1" << QList<int>{} << -1;
}

// Each choice starts from IRQ5 closed, so the jumpers it must open are there to see.
void tst_CardHandlers::irqBoxChoices()
{
    QFETCH(QString, how);
    QFETCH(QString, choice);
    QFETCH(QList<int>, closed);
    QFETCH(int, index);

    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open("IRQA"));
    TComboBox* box = page.form->IRQBox;
    QTest::mouseClick(irqJumperAt(page.form.get(), 174), Qt::LeftButton);
    QCOMPARE(closedIrqJumpers(page.form.get()), QList<int>{174});
    QCOMPARE(box->currentText(), QStringLiteral("IRQ5"));

    QVERIFY(choose(box, how, choice));
    QCOMPARE(box->currentText(), choice);
    QCOMPARE(box->ItemIndex(), index);
    QCOMPARE(closedIrqJumpers(page.form.get()), closed);
}

void tst_CardHandlers::threePinSequences_data()
{
    QTest::addColumn<QByteArray>("circle");
    QTest::addColumn<QStringList>("steps");    // "click", "list:<item>" or "typed:<text>"
    QTest::addColumn<QStringList>("expected"); // after each step: "<state> <box text>"

    QTest::newRow("buffer: Always Enabled, then clicks alternate")
        << QByteArray("Buffer") << QStringList{"list:Always Enabled", "click", "click"}
        << QStringList{"jsRight Always Enabled", "jsLeft Software Tristated", "jsRight Always Enabled"};
    QTest::newRow("buffer: clicks never leave it open")
        << QByteArray("Buffer") << QStringList{"click", "click", "click", "click"}
        << QStringList{"jsRight Always Enabled", "jsLeft Software Tristated", "jsRight Always Enabled",
                       "jsLeft Software Tristated"};
    QTest::newRow("buffer: Software Tristated picked back")
        << QByteArray("Buffer") << QStringList{"list:Always Enabled", "list:Software Tristated"}
        << QStringList{"jsRight Always Enabled", "jsLeft Software Tristated"};
    QTest::newRow("buffer: text naming no item sets the left cap")
        << QByteArray("Buffer") << QStringList{"typed:Always Enabled", "typed:Always"}
        << QStringList{"jsRight Always Enabled", "jsLeft Always"};
    QTest::newRow("interrupt enable: three clicks from the left cap")
        << QByteArray("IEnableA") << QStringList{"click", "click", "click"}
        << QStringList{"jsRight Always Enabled", "jsOpen Disabled", "jsLeft Programmable"};
    QTest::newRow("interrupt enable: every item picked")
        << QByteArray("IEnableE") << QStringList{"list:Disabled", "list:Always Enabled", "list:Programmable"}
        << QStringList{"jsOpen Disabled", "jsRight Always Enabled", "jsLeft Programmable"};
    QTest::newRow("interrupt enable: a click after Disabled")
        << QByteArray("IEnableF") << QStringList{"typed:Disabled", "click"}
        << QStringList{"jsOpen Disabled", "jsLeft Programmable"};
    QTest::newRow("interrupt enable: text naming no item changes nothing")
        << QByteArray("IEnableC") << QStringList{"list:Always Enabled", "typed:Always"}
        << QStringList{"jsRight Always Enabled", "jsRight Always"};
}

void tst_CardHandlers::threePinSequences()
{
    QFETCH(QByteArray, circle);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open(circle.constData()));
    TMainForm* form = page.form.get();
    const bool buffer = circle == "Buffer";
    TThreeJumper* jumper = buffer ? form->BufferJumper : form->IEnableJumper;
    TComboBox* box = buffer ? form->BufferBox : form->IEnableBox;
    const auto shown = [&] { return stateName(jumper->JumperState()) + QLatin1Char(' ') + box->currentText(); };
    // The first entry gives the box the item that matches the starting cap.
    QCOMPARE(shown(), buffer ? QStringLiteral("jsLeft Software Tristated") : QStringLiteral("jsLeft Programmable"));

    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps.at(i);
        if (step == QLatin1String("click"))
            QTest::mouseClick(jumper, Qt::LeftButton);
        else if (step.startsWith(QLatin1String("list:")))
            QVERIFY(pickFromList(box, step.mid(5)));
        else
            typeInto(box, step.mid(6));
        QVERIFY2(shown() == expected.at(i),
                 qPrintable(QStringLiteral("after %1: %2, expected %3").arg(step, shown(), expected.at(i))));
    }
}

void tst_CardHandlers::panelEnteredAgain_data()
{
    QTest::addColumn<QByteArray>("circle");
    QTest::addColumn<QString>("choice");  // an item picked from the list, "click" or "typed:<text>"
    QTest::addColumn<QString>("drawing"); // what the drawing shows after it
    QTest::addColumn<QString>("route");   // how the focus leaves the panel and comes back
    QTest::addColumn<QString>("text");    // the box afterwards: the item the drawing stands for

    struct Choice {
        const char* circle;
        const char* choice;
        const char* drawing;
        const char* text;
    };
    // Every item of the three boxes, a click on a jumper, and text that names no item.
    const Choice choices[] = {
        {"IRQA", "None", "all open", "None"},
        {"IRQA", "IRQ2", "closed 123", "IRQ2"},
        {"IRQB", "IRQ3", "closed 140", "IRQ3"},
        {"IRQA", "IRQ4", "closed 157", "IRQ4"},
        {"IRQA", "IRQ5", "closed 174", "IRQ5"},
        {"IRQB", "IRQ6", "closed 191", "IRQ6"},
        {"IRQA", "IRQ7", "closed 208", "IRQ7"},
        {"IRQA", "IRQ10", "closed 87", "IRQ10"},
        {"IRQB", "IRQ11", "closed 70", "IRQ11"},
        {"IRQA", "IRQ12", "closed 53", "IRQ12"},
        {"IRQA", "IRQ14", "closed 36", "IRQ14"},
        {"IRQB", "IRQ15", "closed 19", "IRQ15"},
        {"IRQA", "typed:IRQ9", "all open", "None"},
        {"Buffer", "Software Tristated", "jsLeft", "Software Tristated"},
        {"Buffer", "Always Enabled", "jsRight", "Always Enabled"},
        {"Buffer", "click", "jsRight", "Always Enabled"},
        {"IEnableB", "Disabled", "jsOpen", "Disabled"},
        {"IEnableD", "Programmable", "jsLeft", "Programmable"},
        {"IEnableF", "Always Enabled", "jsRight", "Always Enabled"},
        {"IEnableA", "click", "jsRight", "Always Enabled"},
        {"IEnableE", "typed:Always", "jsLeft", "Programmable"},
    };
    for (const char* route : {"tab", "memo", "reshown"}) {
        for (const Choice& c : choices) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(QLatin1String(c.circle), QLatin1String(c.choice), QLatin1String(route))))
                << QByteArray(c.circle) << QString::fromLatin1(c.choice) << QString::fromLatin1(c.drawing)
                << QString::fromLatin1(route) << QString::fromLatin1(c.text);
        }
    }
}

// Whichever way the focus leaves a panel and comes back, the box shows the item its drawing
// stands for, and the drawing is left as the choice set it.
void tst_CardHandlers::panelEnteredAgain()
{
    QFETCH(QByteArray, circle);
    QFETCH(QString, choice);
    QFETCH(QString, drawing);
    QFETCH(QString, route);
    QFETCH(QString, text);

    CardPageFixture page;
    QVERIFY(page.shown);
    TPopupForm* popup = page.open(circle.constData());
    QVERIFY(popup);
    TMainForm* form = page.form.get();
    auto* panel = qobject_cast<TRadioPanel*>(page.circle(circle.constData())->RadioPanel());
    auto* box = panel->findChild<TComboBox*>();
    QVERIFY(focusInside(panel) || QApplication::focusWidget() == panel);

    if (choice == QLatin1String("click"))
        QTest::mouseClick(panel->findChild<TThreeJumper*>(), Qt::LeftButton);
    else if (choice.startsWith(QLatin1String("typed:")))
        typeInto(box, choice.mid(6));
    else
        QVERIFY(pickFromList(box, choice));
    QCOMPARE(drawingOf(form, panel), drawing);
    const QString chosenText = box->currentText();
    const auto row = form->IRQJumpers;
    // The box raises its change event only for the user: count what the way back raises.
    int changes = 0;
    const TNotifyEvent change = box->OnChange;
    box->OnChange = [&changes, change](QObject* sender) {
        ++changes;
        change(sender);
    };

    if (route == QLatin1String("tab")) {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(focusInside(panel));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() == popup->findChild<TButton*>(QStringLiteral("PreviousButton")));
        QCOMPARE(box->currentText(), chosenText); // leaving changes nothing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(focusInside(panel));
    } else if (route == QLatin1String("memo")) {
        auto* memo = popup->findChild<TMemo*>(QStringLiteral("StatusMemo"));
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QTRY_VERIFY(QApplication::focusWidget() == memo);
        QCOMPARE(box->currentText(), chosenText);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(focusInside(panel));
    } else {
        // Showing a closed popup again does not move the focus: no entry, nothing changes.
        TBoardHighlight* c = page.circle(circle.constData());
        c->MouseLeave(0);
        QTRY_VERIFY(!popup->isVisible());
        // As a window manager would when the active popup hides.
        page.form->activateWindow();
        QCOMPARE(page.open(circle.constData()), popup);
        text = chosenText;
    }
    QCOMPARE(box->currentText(), text);
    QCOMPARE(box->ItemIndex(), box->findText(text));
    QCOMPARE(drawingOf(form, panel), drawing);
    QCOMPARE(changes, 0);
    // The row is built on the first entry only.
    QCOMPARE(form->IRQPanel->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly).size(),
             panel == form->IRQPanel ? 11 : 0);
    QCOMPARE(form->IRQJumpers, row);
}

void tst_CardHandlers::switchesReadACard_data()
{
    QTest::addColumn<QStringList>("steps");    // "A<n>" clicks that switch, "type:<keys>" types over the field, "Enter" presses it
    QTest::addColumn<QStringList>("expected"); // after each step: "<field> <bank>"

    QTest::newRow("A8 from 200") << QStringList{"A8"} << QStringList{"300 300"};
    QTest::newRow("A5, A6, A7 one after another")
        << QStringList{"A5", "A6", "A7"} << QStringList{"220 220", "260 260", "2E0 2E0"};
    QTest::newRow("a switch twice") << QStringList{"A6", "A6"} << QStringList{"240 240", "200 200"};
    // The switches can hold what the field refuses: the field tells what they hold.
    QTest::newRow("below 100") << QStringList{"A9", "A8"} << QStringList{"0 0", "100 100"};
    QTest::newRow("every switch off") << QStringList{"A5", "A6", "A7", "A8"}
                                      << QStringList{"220 220", "260 260", "2E0 2E0", "3E0 3E0"};
    // A click says what the card holds: it replaces text not yet entered.
    QTest::newRow("a click over typed text") << QStringList{"type:3c8", "A5"} << QStringList{"3C8 200", "220 220"};
    QTest::newRow("Enter after clicks keeps the address")
        << QStringList{"A6", "Enter"} << QStringList{"240 240", "240 240"};
    QTest::newRow("a click after an entry") << QStringList{"type:2a8\r", "A8"} << QStringList{"2A0 2A0", "3A0 3A0"};
    QTest::newRow("an entry after a click below 100")
        << QStringList{"A9", "Enter"} << QStringList{"0 0", "100 100"};
}

// A person copies a card's switches into the drawing: the field names the address they hold,
// and the summary tells the same address with the same switches.
void tst_CardHandlers::switchesReadACard()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    CardPageFixture page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TMainForm* form = page.form.get();
    TBaseAddress* bank = form->BaseBA;
    QVERIFY(bank->Interactive());
    QCOMPARE(bank->size(), QSize(65, 97));
    QCOMPARE(bank->Orientation(), otLeft);
    QTRY_VERIFY(bank->PaintedOnce());

    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps.at(i);
        if (step == QLatin1String("Enter")) {
            QTest::keyClick(form->BaseEdit, Qt::Key_Return);
        } else if (step.startsWith(QLatin1String("type:"))) {
            selectAll(form->BaseEdit);
            QTest::keyClicks(form->BaseEdit, step.mid(5));
        } else {
            QTest::mouseClick(bank, Qt::LeftButton, {}, switchOnScreen(step.mid(1).toInt()));
        }
        const QString shown = form->BaseEdit->text() + QLatin1Char(' ') + bank->BaseAddressStr();
        QVERIFY2(shown == expected.at(i),
                 qPrintable(QStringLiteral("after %1: %2, expected %3").arg(step, shown, expected.at(i))));
    }
    // The summary's line, once field and switches agree.
    const quint32 address = bank->AddressBits();
    QCOMPARE(bank->StateText(), switchWords(address));
    QCOMPARE(summaryLine(form, QStringLiteral("Base Address")),
             QStringLiteral("Base Address: %1 \u2014 %2").arg(bank->BaseAddressStr(), switchWords(address)));
}

KPX_TEST_MAIN(tst_CardHandlers)
#include "tst_cardhandlers.moc"
