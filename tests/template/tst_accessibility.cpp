// What a screen reader finds on the card page, through Qt's accessibility interfaces: the ten
// circles as buttons that open their popups, the photograph named after the card, the
// drawings described by their state as it changes, and the panels' fields named after their
// groups. The offscreen platform has no accessibility bridge, so the change events that reach
// a screen reader are read over AT-SPI by the end-to-end test.

#include "CardPageFixture.h"
#include "TestMain.h"
#include "board/BoardMenus.h"
#include "board/HighlightGroup.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "widgets/Menu.h"

#include <QAccessible>

namespace {

using Page = StartedCardPage;

QAccessibleInterface* iface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void circles_data()
    {
        QTest::addColumn<QString>("circle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");

        const QString base = "Enter the base address (in hex, from 100 to 3E0) on the left and hit Enter, or click the "
                             "switches to match your card; then set the card's address switch to match the one on the "
                             "right.";
        const QString irq = "Set these jumpers to specify what IRQ the KPX-360 generates an interrupt on. If set to "
                            "\"None\", no interrupt will be generated.";
        const QString buffer = "When this jumper is in the TST position, the card is automatically placed in 3-state "
                               "mode when the PPI direction bits are programmed.  Also, 3-state can be enabled and "
                               "disabled by separate software control at will.";
        const QString enable = "This jumper disables or enables the interrupt, or allows it to be set programmatically.";
        QTest::newRow("Base") << "Base"
                              << "Base Address" << base;
        QTest::newRow("IRQA") << "IRQA"
                              << "IRQ Level" << irq;
        QTest::newRow("IRQB") << "IRQB"
                              << "IRQ Level" << irq;
        QTest::newRow("Buffer") << "Buffer"
                                << "Buffer Enabling" << buffer;
        for (const char* name : {"IEnableA", "IEnableB", "IEnableC", "IEnableD", "IEnableE", "IEnableF"})
            QTest::newRow(name) << name << "Interrupt Enabling" << enable;
    }

    // Each circle is a button; pressing it does what its menu entry does: it opens the
    // group's popup pinned and checks the entry, and once pinned it closes it.
    void circles()
    {
        QFETCH(QString, circle);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Page page;
        QVERIFY(page.shown);
        TBoardHighlight* c = page.circle(circle);
        QAccessibleInterface* a = iface(c);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), name);
        QCOMPARE(a->text(QAccessible::Description), description);
        QVERIFY(a->state().collapsed && !a->state().expanded && a->state().hasPopup);
        QAccessibleActionInterface* actions = a->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

        actions->doAction(QAccessibleActionInterface::pressAction());
        TPopupForm* popup = Page::popupOf(c);
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->windowTitle(), name);
        QVERIFY(qobject_cast<TBoardHighlight*>(popup->Owner())->Pinned());
        QVERIFY(THighlightGroup(c).menuEntry()->Checked());
        QVERIFY(a->state().expanded && !a->state().collapsed);

        // The popup stays when the pointer is elsewhere, as a pinned popup does.
        c->MouseLeave(0);
        QVERIFY(popup->isVisible());

        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!popup->isVisible());
        QVERIFY(!THighlightGroup(c).menuEntry()->Checked());
        QVERIFY(a->state().collapsed);
    }

    // The photograph carries the card's name and holds the ten circles.
    void board()
    {
        Page page;
        QVERIFY(page.shown);
        QAccessibleInterface* a = iface(page.form->BoardImage1);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("KPX-360 card"));
        QCOMPARE(a->role(), QAccessible::Graphic);
        QStringList buttons;
        for (int i = 0; i < a->childCount(); ++i) {
            if (a->child(i)->role() == QAccessible::Button)
                buttons << a->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(buttons.size(), 10);
        QCOMPARE(buttons.count(QStringLiteral("Interrupt Enabling")), 6);
        QCOMPARE(buttons.count(QStringLiteral("IRQ Level")), 2);
    }

    // The name follows the supporter's card name, not a fixed text.
    void boardNameFromSupporter()
    {
        auto form = std::make_unique<TMainForm>();
        CardPage::load(form.get());
        form->OnActivate = nullptr;
        form->SetSup->setCardNameB(QStringLiteral("KPX-361"));
        form->SetSup->setUseCardNameB(true);
        form->SetSup->Activate();
        QCOMPARE(iface(form->BoardImage1)->text(QAccessible::Name), QStringLiteral("KPX-361 card"));
    }

    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("BaseEdit") << "BaseEdit"
                                  << "Base Address";
        QTest::newRow("IRQBox") << "IRQBox"
                                << "IRQ Level";
        QTest::newRow("BufferBox") << "BufferBox"
                                   << "Buffer Enabling";
        QTest::newRow("IEnableBox") << "IEnableBox"
                                    << "Interrupt Enabling";
    }

    void fields()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        Page page;
        QVERIFY(page.shown);
        QWidget* widget = page.form->component<QWidget>(field);
        QVERIFY(widget);
        QCOMPARE(iface(widget)->text(QAccessible::Name), name);
    }

    // The switch bank: named, described by its switches, told again after Enter.
    void switchBank()
    {
        Page page;
        QVERIFY(page.shown);
        TBaseAddress* bank = page.form->BaseBA;
        QAccessibleInterface* a = iface(bank);
        QCOMPARE(a->role(), QAccessible::Graphic);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("DIP switches"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("switches A9 OFF, A8 ON, A7 ON, A6 ON, A5 ON"));

        page.circle("Base")->MouseEnter(0);
        TPopupForm* popup = Page::popupOf(page.circle("Base"));
        QVERIFY(popup && QTest::qWaitFor([popup] { return QApplication::activeWindow() == popup; }));
        QTest::keyClick(page.form->BaseEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page.form->BaseEdit, QStringLiteral("2a8"));
        QTest::keyClick(page.form->BaseEdit, Qt::Key_Return);
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("switches A9 OFF, A8 ON, A7 OFF, A6 ON, A5 OFF"));
    }

    // Each switch of the page's bank can be pressed, A9 at the top first; a press does what a
    // click does: the field names the new address.
    void switchBankActions()
    {
        Page page;
        QVERIFY(page.shown);
        TBaseAddress* bank = page.form->BaseBA;
        QAccessibleActionInterface* actions = iface(bank)->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), (QStringList{"A9", "A8", "A7", "A6", "A5"}));
        QCOMPARE(actions->localizedActionDescription(QStringLiteral("A8")),
                 QStringLiteral("Switch A8 is ON; press to turn it OFF"));

        actions->doAction(QStringLiteral("A8"));
        QCOMPARE(bank->BaseAddressStr(), QStringLiteral("300"));
        QCOMPARE(page.form->BaseEdit->text(), QStringLiteral("300"));
        QCOMPARE(iface(bank)->text(QAccessible::Description), QStringLiteral("switches A9 OFF, A8 OFF, A7 ON, A6 ON, A5 ON"));
        QCOMPARE(actions->localizedActionDescription(QStringLiteral("A8")),
                 QStringLiteral("Switch A8 is OFF; press to turn it ON"));
        actions->doAction(QStringLiteral("A9"));
        QCOMPARE(page.form->BaseEdit->text(), QStringLiteral("100"));
    }

    void jumpers()
    {
        Page page;
        QVERIFY(page.shown);
        TThreeJumper* buffer = page.form->BufferJumper;
        QAccessibleInterface* a = iface(buffer);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Jumper"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("jumper on TST"));
        page.circle("Buffer")->MouseEnter(0);
        QVERIFY(QTest::qWaitForWindowExposed(Page::popupOf(page.circle("Buffer"))));
        QTest::mouseClick(buffer, Qt::LeftButton);
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("jumper on BEN"));

        // The IRQ row, built when its panel is first entered.
        page.circle("IRQA")->MouseEnter(0);
        QVERIFY(QTest::qWaitFor([&] { return page.form->IRQJumpers[4] != nullptr; }));
        TTwoJumper* irq5 = page.form->IRQJumpers[4];
        QAccessibleInterface* j = iface(irq5);
        QCOMPARE(j->text(QAccessible::Name), QStringLiteral("Jumper"));
        QCOMPARE(j->text(QAccessible::Description), QStringLiteral("IRQ5 jumper open"));
        QTest::mouseClick(irq5, Qt::LeftButton);
        QCOMPARE(j->text(QAccessible::Description), QStringLiteral("IRQ5 jumper closed"));
    }
};

KPX_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
