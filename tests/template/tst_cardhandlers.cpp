// The card page's handlers driven as the user drives them: keys and pastes into the address
// field, clicks on the real jumpers and picks in the real combo boxes, inside the popups that
// the circles open, and the focus leaving a panel and coming back.

#include "CardPage.h"
#include "Control.h"
#include "MainForm.h"
#include "StdCtrls.h"
#include "TestSupport.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// The offscreen platform warns of window services it lacks; nothing else is dropped.
void quietPlatformWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (previous)
            previous(type, context, text);
    });
}

// The loaded card page, shown, with every circle painted once (so the board knows where it
// was laid out and the menu entries exist).
struct Page {
    Page()
    {
        CardPage::load(form.get());
        // The help window would open by itself after the first activation and take the
        // activation away from the popup under test.
        form->OnActivate = nullptr;
        form->showInState();
        shown = QTest::qWaitForWindowActive(form.get()) && QTest::qWaitFor([this] {
            const auto circles = form->BoardImage1->findChildren<TBoardHighlight*>();
            for (TBoardHighlight* c : circles) {
                if (!c->Prepared())
                    return false;
            }
            return !circles.isEmpty();
        });
    }

    TBoardHighlight* circle(const char* name) const
    {
        return form->component<TBoardHighlight>(QString::fromLatin1(name));
    }

    // Enters the circle as the platform reports it, with the pointer away from every popup;
    // the group's popup opens and its panel takes the focus. Null unless it became the active
    // window (a tool window counts as active while its main window is, so ask the application).
    TPopupForm* open(const char* name)
    {
        TBoardHighlight* c = circle(name);
        c->MouseEnter(0);
        TPopupForm* popup = popupOf(c);
        if (!popup || !QTest::qWaitFor([popup] { return QApplication::activeWindow() == popup; }))
            return nullptr;
        return popup;
    }

    static TPopupForm* popupOf(TBoardHighlight* c)
    {
        for (const QPointer<TBoardHighlight>& member : c->group()) {
            if (member && member->Popup())
                return member->Popup();
        }
        return nullptr;
    }

    ScopedCursor cursor; // far outside every window
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
    bool shown = false;
};

void selectAll(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
}

// Clicks into the box, opens its list from the keyboard and clicks the item, as the user
// picks it.
bool pickFromList(TComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index < 0)
        return false;
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    // Items below the eighth are scrolled into the list first, as its scroll bar would.
    view->scrollTo(view->model()->index(index, 0));
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return QTest::qWaitFor([view] { return !view->window()->isVisible(); });
}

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

    void addressEntry_data();
    void addressEntry();
    void editingKeysAndShortcuts();
    void unchangedAddressLeavesTheDrawing();
    void longPaste();

    void irqRowBuiltOnce();
    void irqJumperClicks_data();
    void irqJumperClicks();
    void irqBoxChoices_data();
    void irqBoxChoices();

    void threePinSequences_data();
    void threePinSequences();
    void panelEnteredAgain_data();
    void panelEnteredAgain();
};

void tst_CardHandlers::addressEntry_data()
{
    QTest::addColumn<QString>("how");      // typed, Ctrl+V or Shift+Insert
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");    // the field before Enter
    QTest::addColumn<QString>("address");  // the field after Enter
    QTest::addColumn<QString>("switches"); // what the bank keeps of it: A5 to A9

    const auto typed = [](const char* name, const QString& entry, const char* shown, const char* address,
                          const char* switches) {
        QTest::newRow(name) << "typed" << entry << QString::fromLatin1(shown) << QString::fromLatin1(address)
                            << QString::fromLatin1(switches);
    };
    typed("2a8: upper case, halves to even", "2a8", "2A8", "2A0", "2A0");
    typed("2B8 rounds up", "2B8", "2B8", "2C0", "2C0");
    typed("3F7 to the top bound", "3F7", "3F7", "3F0", "3E0");
    typed("3F8 to the top bound", "3F8", "3F8", "3F0", "3E0");
    typed("3D8 halves to even", "3d8", "3D8", "3E0", "3E0");
    typed("3E8 halves to even", "3E8", "3E8", "3E0", "3E0");
    typed("F8 to the bottom bound", "F8", "F8", "100", "100");
    typed("E8 to the bottom bound", "e8", "E8", "100", "100");
    typed("10 to the bottom bound", "10", "10", "100", "100");
    typed("0 to the bottom bound", "0", "0", "100", "100");
    typed("1000 beyond the top", "1000", "1000", "3F0", "3E0");
    typed("300 stays", "300", "300", "300", "300");
    typed("twelve digits keep eight", "123456789ABC", "123456789ABC", "3F0", "3E0");
    typed("g, x, blank and punctuation add nothing", "g2x a;8.,-+!?/", "2A8", "2A0", "2A0");
    typed("Backspace deletes", QStringLiteral("2a89\b\b8"), "2A8", "2A0", "2A0");
    typed("nothing left reads as 0", QStringLiteral("\b"), "", "100", "100");

    for (const char* how : {"Ctrl+V", "Shift+Insert"}) {
        const auto pasted = [how](const char* name, const char* entry, const char* address, const char* switches) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(how), QLatin1String(name))))
                << QString::fromLatin1(how) << QString::fromLatin1(entry) << QString::fromLatin1(entry)
                << QString::fromLatin1(address) << QString::fromLatin1(switches);
        };
        pasted("0x2A0: the x removed", "0x2A0", "2A0", "2A0");
        pasted("3, blank, 00", "3 00", "300", "300");
        pasted("$2A0: the dollar removed", "$2A0", "2A0", "2A0");
        pasted("lower case, noise", "zz2a8?", "2A0", "2A0");
        pasted("twelve digits", "123456789ABC", "3F0", "3E0");
        pasted("no digit at all", "xyz", "100", "100");
        pasted("eight digits of 80000000", "80000000", "3F0", "3E0");
    }
}

void tst_CardHandlers::addressEntry()
{
    QFETCH(QString, how);
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(QString, address);
    QFETCH(QString, switches);

    Page page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TEdit* edit = page.form->BaseEdit;
    QCOMPARE(edit->text(), QStringLiteral("200"));

    selectAll(edit);
    if (how == QLatin1String("typed")) {
        QTest::keyClicks(edit, entry);
    } else {
        QApplication::clipboard()->setText(entry);
        if (how == QLatin1String("Ctrl+V"))
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("200")); // nothing before Enter

    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), address);
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), switches);
}

// Only typed characters meet the filter: the editing keys and the standard shortcuts act as
// in any edit field.
void tst_CardHandlers::editingKeysAndShortcuts()
{
    Page page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TEdit* edit = page.form->BaseEdit;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("untouched"));

    selectAll(edit);
    QTest::keyClicks(edit, QStringLiteral("2a8"));
    QCOMPARE(edit->text(), QStringLiteral("2A8"));

    QTest::keyClick(edit, Qt::Key_Home);
    QCOMPARE(edit->cursorPosition(), 0);
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(edit->text(), QStringLiteral("12A8"));
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("1A8"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(edit->cursorPosition(), 2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("18"));
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, QStringLiteral("0"));
    QCOMPARE(edit->text(), QStringLiteral("180"));
    // Shift with an arrow selects; a typed digit replaces the selection.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(edit, QStringLiteral("c"));
    QCOMPARE(edit->text(), QStringLiteral("18C"));

    selectAll(edit);
    QCOMPARE(edit->selectedText(), QStringLiteral("18C"));
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("18C"));
    QCOMPARE(edit->text(), QStringLiteral("18C"));

    clipboard->setText(QStringLiteral("untouched"));
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(clipboard->text(), QStringLiteral("18C"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("18C"));

    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("18C18C"));

    // None of it entered the address.
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("200"));
    QTest::keyClick(edit, Qt::Key_Enter); // the keypad's Enter enters too
    QCOMPARE(edit->text(), QStringLiteral("3F0"));
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("3E0"));
}

// The bank ignores an address that it already shows, so Enter on the starting "200" repaints
// nothing; a new address does repaint it.
void tst_CardHandlers::unchangedAddressLeavesTheDrawing()
{
    Page page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TBaseAddress* bank = page.form->BaseBA;
    QTRY_VERIFY(bank->PaintedOnce());
    QTest::qWait(50); // let the popup's first paints settle
    const int paints = bank->paintCount();
    const quint32 bits = bank->AddressBits();

    QTest::keyClick(page.form->BaseEdit, Qt::Key_Return);
    QCOMPARE(page.form->BaseEdit->text(), QStringLiteral("200"));
    QTest::qWait(50);
    QCOMPARE(bank->paintCount(), paints);
    QCOMPARE(bank->AddressBits(), bits);
    QCOMPARE(bank->BaseAddressStr(), QStringLiteral("200"));

    selectAll(page.form->BaseEdit);
    QTest::keyClicks(page.form->BaseEdit, QStringLiteral("2a8\r"));
    QCOMPARE(bank->AddressBits(), 0x2A0u);
    QTRY_VERIFY(bank->paintCount() > paints);
}

// A pasted megabyte comes in whole (no length cap) and Enter still finds its address.
void tst_CardHandlers::longPaste()
{
    Page page;
    QVERIFY(page.shown);
    QVERIFY(page.open("Base"));
    TEdit* edit = page.form->BaseEdit;
    QString text = QStringLiteral("zz 2");
    const QString noise = QStringLiteral("-x. ");
    while (text.size() < (1 << 20))
        text += noise;
    text += QStringLiteral("a8");

    QApplication::clipboard()->setText(text);
    selectAll(edit);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text().size(), text.size());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("2A0"));
    QCOMPARE(page.form->BaseBA->BaseAddressStr(), QStringLiteral("2A0"));
}

// The first entry into the IRQ panel builds the row of eleven jumpers; later entries reuse it.
void tst_CardHandlers::irqRowBuiltOnce()
{
    struct Expected {
        int left;
        const char* item;
    };
    // By Tag 1 to 11: IRQ 2 to 7 rightwards from 123, then 10 to 15 leftwards from 87.
    const Expected row[] = {{123, "IRQ2"}, {140, "IRQ3"}, {157, "IRQ4"}, {174, "IRQ5"},
                            {191, "IRQ6"}, {208, "IRQ7"}, {87, "IRQ10"}, {70, "IRQ11"},
                            {53, "IRQ12"}, {36, "IRQ14"}, {19, "IRQ15"}};

    Page page;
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
    QVERIFY(!popup->isVisible());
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

    Page page;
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
    QTest::newRow("typed text naming no item") << "typed" << "IRQ9" << QList<int>{} << -1;
    QTest::newRow("typed part of an item") << "typed" << "IRQ1" << QList<int>{} << -1;
}

// Each choice starts from IRQ5 closed, so the jumpers it must open are there to see.
void tst_CardHandlers::irqBoxChoices()
{
    QFETCH(QString, how);
    QFETCH(QString, choice);
    QFETCH(QList<int>, closed);
    QFETCH(int, index);

    Page page;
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

    Page page;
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
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("drawingChosen");
    QTest::addColumn<QString>("route"); // how the focus leaves the panel and comes back
    QTest::addColumn<QString>("text");  // the box afterwards
    QTest::addColumn<QString>("drawing");

    for (const char* route : {"tab", "memo"}) {
        const auto row = [route](const char* name, const char* circle, const char* choice, const char* chosen,
                                 const char* text, const char* drawing) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(route))))
                << QByteArray(circle) << QString::fromLatin1(choice) << QString::fromLatin1(chosen)
                << QString::fromLatin1(route) << QString::fromLatin1(text) << QString::fromLatin1(drawing);
        };
        row("IRQ: None, all open", "IRQA", "IRQ5", "closed 174", "None", "all open");
        row("buffer: the jumper stays", "Buffer", "Always Enabled", "jsRight", "Software Tristated", "jsRight");
        row("interrupt enable: the jumper stays", "IEnableB", "Disabled", "jsOpen", "Programmable", "jsOpen");
    }
    // Showing a closed popup again does not move the focus: no entry, nothing reset.
    QTest::newRow("IRQ: popup shown again") << QByteArray("IRQB") << "IRQ5" << "closed 174" << "reshown" << "IRQ5"
                                            << "closed 174";
    QTest::newRow("buffer: popup shown again") << QByteArray("Buffer") << "Always Enabled" << "jsRight" << "reshown"
                                               << "Always Enabled" << "jsRight";
}

void tst_CardHandlers::panelEnteredAgain()
{
    QFETCH(QByteArray, circle);
    QFETCH(QString, choice);
    QFETCH(QString, drawingChosen);
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, drawing);

    Page page;
    QVERIFY(page.shown);
    TPopupForm* popup = page.open(circle.constData());
    QVERIFY(popup);
    TMainForm* form = page.form.get();
    auto* panel = qobject_cast<TRadioPanel*>(page.circle(circle.constData())->RadioPanel());
    auto* box = panel->findChild<TComboBox*>();
    QVERIFY(focusInside(panel) || QApplication::focusWidget() == panel);

    QVERIFY(pickFromList(box, choice));
    QCOMPARE(drawingOf(form, panel), drawingChosen);
    const auto row = form->IRQJumpers;
    QTRY_VERIFY(focusInside(panel));

    if (route == QLatin1String("tab")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() == popup->findChild<TButton*>(QStringLiteral("PreviousButton")));
        QCOMPARE(box->currentText(), choice); // leaving changes nothing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(focusInside(panel));
    } else if (route == QLatin1String("memo")) {
        auto* memo = popup->findChild<TMemo*>(QStringLiteral("StatusMemo"));
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QTRY_VERIFY(QApplication::focusWidget() == memo);
        QCOMPARE(box->currentText(), choice);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(focusInside(panel));
    } else {
        page.circle(circle.constData())->MouseLeave(0);
        QVERIFY(!popup->isVisible());
        QCOMPARE(page.open(circle.constData()), popup);
        QTRY_VERIFY(focusInside(panel));
    }
    QCOMPARE(box->currentText(), text);
    QCOMPARE(box->ItemIndex(), box->findText(text));
    QCOMPARE(drawingOf(form, panel), drawing);
    // The row is built on the first entry only.
    QCOMPARE(form->IRQPanel->findChildren<TTwoJumper*>(Qt::FindDirectChildrenOnly).size(),
             panel == form->IRQPanel ? 11 : 0);
    QCOMPARE(form->IRQJumpers, row);
}

QTEST_MAIN(tst_CardHandlers)
#include "tst_cardhandlers.moc"
