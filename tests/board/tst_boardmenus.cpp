// The board menus: names made from titles, where the type menus go, one entry per group,
// the check mark through pinning and every kind of closing, and walking the entries.

#include "BoardFixture.h"
#include "TestMain.h"

#include "board/BoardMenus.h"
#include "board/HighlightGroup.h"
#include "board/Titles.h"

// Most tests put their circles on the page first and then show it, because the menu entries are
// made when the circles are first painted. Later steps look entries up by type menu caption and
// entry caption.
class TestBoardMenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void makeIdentifier_data();
    void makeIdentifier();
    void freeName();

    void typeMenusInOrder_data();
    void typeMenusInOrder();
    void typeMenuWithoutHelpGoesLast();
    void pageOwnTypeMenuReused();
    void oneEntryPerGroup();
    void namesTakeSmallestFreeNumber();
    void namesFollowLaterChanges();
    void menuPlacesFollowTheMenu();
    void emptyTitleMakesTypeMenuOnly();
    void noMenuNoEntries();

    void checkMarkFollowsPinning_data();
    void checkMarkFollowsPinning();
    void checkedEntryClosesAndReopensInPlace();
    void walkWrapsAround_data();
    void walkWrapsAround();
    void walkToEntryWithoutHandlerOnlyCloses();
    void entryOfDestroyedCircleDoesNothing();
    void laterTitleChangeLeavesEntry();

private:
    ScopedScreen m_screen{QSize(1600, 1200)};
};

// The plain title loses each ampersand and keeps everything else, blanks included. The identifier
// keeps only ASCII letters, digits and underscores, and does not start with a digit.
void TestBoardMenus::makeIdentifier_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("ident");

    QTest::newRow("base address") << "Base &Address"
                                  << "Base Address"
                                  << "BaseAddress";
    QTest::newRow("irq level") << "&IRQ Level"
                               << "IRQ Level"
                               << "IRQLevel";
    QTest::newRow("interrupt enabling") << "Interrupt &Enabling"
                                        << "Interrupt Enabling"
                                        << "InterruptEnabling";
    QTest::newRow("already an identifier") << "Buffer_2"
                                           << "Buffer_2"
                                           << "Buffer_2";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // Nothing is taken until a letter or an underscore has come, so the blank, the 1 and the 2 are
    // dropped and the name starts at P.
    QTest::newRow("leading digits and blanks go") << " 12 Ports"
                                                  << " 12 Ports"
                                                  << "Ports";
    QTest::newRow("underscore may lead") << "_x-y"
                                         << "_x-y"
                                         << "_xy";
    // Once the name has begun digits are kept: the 3 survives although the blank before it goes.
    QTest::newRow("digits after the start stay") << "&Port 3"
                                                 << "Port 3"
                                                 << "Port3";
    // The plain title has two blanks in a row, one from each side of the removed ampersand. With
    // neither a letter nor an underscore to start it, the identifier stays empty.
    QTest::newRow("no ASCII letter at all") << "12 & 34!"
                                            << "12  34!"
                                            << "";
    // The two umlauts and the blank are dropped, not transliterated, which leaves "rger".
    QTest::newRow("non-ASCII letters are not letters") << QString::fromUtf8("Ärger Ü") << QString::fromUtf8("Ärger Ü")
                                                       << "rger";
    // A doubled ampersand does not stand for a literal one here; both go.
    QTest::newRow("several ampersands") << "A&&B"
                                        << "AB"
                                        << "AB";
}

void TestBoardMenus::makeIdentifier()
{
    QFETCH(QString, title);
    QFETCH(QString, plain);
    QFETCH(QString, ident);
    QCOMPARE(Titles::RemoveAmpersands(title), plain);
    QCOMPARE(Titles::MakeIdentifier(title), ident);
}

void TestBoardMenus::freeName()
{
    QStringList taken;
    // Captures the list by reference, so giving taken a new value changes what the next FreeName
    // call is told.
    const auto isTaken = [&](const QString& name) { return taken.contains(name); };
    // The number is part of the name from the start: "Settings" itself is free, yet the result is
    // Settings1.
    QCOMPARE(Titles::FreeName(QStringLiteral("Settings"), isTaken), QStringLiteral("Settings1"));
    taken = {QStringLiteral("Settings1"), QStringLiteral("Settings2"), QStringLiteral("Settings4")};
    // With 1, 2 and 4 taken the search stops at the gap, 3, and does not go on to 5.
    QCOMPARE(Titles::FreeName(QStringLiteral("Settings"), isTaken), QStringLiteral("Settings3"));
    taken = {QStringLiteral("Settings2")};
    QCOMPARE(Titles::FreeName(QStringLiteral("Settings"), isTaken), QStringLiteral("Settings1"));
}

// None of the rows uses the menus' own order, which is Settings, Calibration, Options. A menu bar
// that merely followed the painting would fail each of them.
void TestBoardMenus::typeMenusInOrder_data()
{
    QTest::addColumn<QList<THighlightType>>("paintOrder");

    QTest::newRow("options, calibration, settings") << QList<THighlightType>{htOptions, htCalibration, htSettings};
    QTest::newRow("calibration, settings, options") << QList<THighlightType>{htCalibration, htSettings, htOptions};
    QTest::newRow("settings, options, calibration") << QList<THighlightType>{htSettings, htOptions, htCalibration};
    QTest::newRow("options, settings, calibration") << QList<THighlightType>{htOptions, htSettings, htCalibration};
}

void TestBoardMenus::typeMenusInOrder()
{
    QFETCH(QList<THighlightType>, paintOrder);
    TestPage page;
    int x = 10;
    for (THighlightType type : paintOrder) {
        // x serves as the place and as the number in name and title, so the circles are C10, C80
        // and C150, each with an entry of its own.
        page.circle(QStringLiteral("C%1").arg(x), QStringLiteral("Title %1").arg(x), type, {x, 10});
        x += 70;
    }
    QVERIFY(page.show());
    // The type menus stand together between the page's own File and Help, whichever circle was
    // painted first.
    QCOMPARE(page.topCaptions(),
             (QStringList{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    // The object name is the caption without its ampersand plus the first free number.
    QCOMPARE(page.topItem(QStringLiteral("&Settings"))->objectName(), QStringLiteral("Settings1"));
    QCOMPARE(page.topItem(QStringLiteral("&Calibration"))->objectName(), QStringLiteral("Calibration1"));
    QCOMPARE(page.topItem(QStringLiteral("&Options"))->objectName(), QStringLiteral("Options1"));
    // The menu bar shows them in that order too.
    const QList<QAction*> bar = page.menu->menuBar()->actions();
    QCOMPARE(bar.size(), 5);
    QCOMPARE(bar[2]->text(), QStringLiteral("&Calibration"));
}

void TestBoardMenus::typeMenuWithoutHelpGoesLast()
{
    TestPage page;
    // Help goes before the page is shown, so the type menus are placed with no Help to stand in
    // front of and are put at the end.
    delete page.topItem(QStringLiteral("&Help"));
    page.circle(QStringLiteral("C"), QStringLiteral("T"), htOptions, {10, 10});
    QVERIFY(page.show());
    QCOMPARE(page.topCaptions(), (QStringList{"&File", "&Options"}));
}

void TestBoardMenus::pageOwnTypeMenuReused()
{
    TestPage page;
    // The menu is recognised by its caption: its object name, MySettings, does not follow the
    // pattern of the menus made for the circles.
    TMenuItem* own = page.item(QStringLiteral("MySettings"), QStringLiteral("&Settings"));
    own->add(page.item(QStringLiteral("Existing1"), QStringLiteral("&Existing")));
    page.menu->add(own); // after Help: the page's own place is kept
    page.circle(QStringLiteral("C"), QStringLiteral("Base &Address"), htSettings, {10, 10});
    QVERIFY(page.show());
    QCOMPARE(page.topCaptions(), (QStringList{"&File", "&Help", "&Settings"}));
    // The new entry is appended after the page's existing one, and no second Settings menu
    // appears.
    QCOMPARE(own->count(), 2);
    QCOMPARE(own->item(0)->Caption(), QStringLiteral("&Existing"));
    QCOMPARE(own->item(1)->Caption(), QStringLiteral("Base &Address"));
}

// A group is a type and a title together. Six circles with one title and type share an entry,
// while the same title under another type gets an entry in that type's menu.
void TestBoardMenus::oneEntryPerGroup()
{
    TestPage page;
    for (int i = 0; i < 6; ++i)
        page.circle(QStringLiteral("E%1").arg(i), QStringLiteral("Interrupt &Enabling"), htSettings, {10 + 70 * i, 10});
    page.circle(QStringLiteral("B"), QStringLiteral("Base &Address"), htSettings, {10, 100});
    page.circle(QStringLiteral("I"), QStringLiteral("Interrupt &Enabling"), htOptions, {80, 100});
    QVERIFY(page.show());
    TMenuItem* settings = page.topItem(QStringLiteral("&Settings"));
    QCOMPARE(settings->count(), 2);
    // In the order the circles were first painted: the board's child order.
    QCOMPARE(settings->item(0)->Caption(), QStringLiteral("Interrupt &Enabling"));
    QCOMPARE(settings->item(1)->Caption(), QStringLiteral("Base &Address"));
    QCOMPARE(page.topItem(QStringLiteral("&Options"))->count(), 1);
    // Owned by the page, not by the circles.
    QCOMPARE(settings->parent(), page.form.get());
    QCOMPARE(settings->item(0)->parent(), page.form.get());
}

void TestBoardMenus::namesTakeSmallestFreeNumber()
{
    TestPage page;
    // The two clashing objects are plain QObjects, one below the board and one directly below the
    // form. Neither their class nor their depth keeps their names from counting as taken.
    auto* clash = new QObject(page.board); // any component of the page counts
    clash->setObjectName(QStringLiteral("BaseAddress1"));
    auto* clash2 = new QObject(page.form.get());
    clash2->setObjectName(QStringLiteral("Settings1"));
    page.circle(QStringLiteral("B"), QStringLiteral("Base &Address"), htSettings, {10, 10});
    page.circle(QStringLiteral("I"), QStringLiteral("&IRQ Level"), htSettings, {80, 10});
    QVERIFY(page.show());
    // Settings1 is taken, so the menu becomes Settings2. BaseAddress1 likewise pushes the entry to
    // BaseAddress2, while IRQLevel1 is free.
    QCOMPARE(page.topItem(QStringLiteral("&Settings"))->objectName(), QStringLiteral("Settings2"));
    QCOMPARE(page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"))->objectName(),
             QStringLiteral("BaseAddress2"));
    QCOMPARE(page.entry(QStringLiteral("&Settings"), QStringLiteral("&IRQ Level"))->objectName(),
             QStringLiteral("IRQLevel1"));
}

// Names given, freed and taken after the first entries were named count for later entries.
void TestBoardMenus::namesFollowLaterChanges()
{
    TestPage page;
    // Stands in the way of the first entry, which becomes BaseAddress2. Deleting it later frees
    // BaseAddress1 for the next entry of that title.
    auto* clash = new QObject(page.board);
    clash->setObjectName(QStringLiteral("BaseAddress1"));
    page.circle(QStringLiteral("B"), QStringLiteral("Base &Address"), htSettings, {10, 10});
    QVERIFY(page.show());
    QCOMPARE(page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"))->objectName(),
             QStringLiteral("BaseAddress2"));
    delete clash;
    auto* panel = page.panel(QStringLiteral("P"), QRect(0, 0, 100, 50));
    // Lamp1 sits two levels below the panel, in a widget added after the first entries were named.
    // The Lamp entry must still see it and take Lamp2.
    auto* deep = new QObject(new QWidget(panel));
    deep->setObjectName(QStringLiteral("Lamp1"));
    // Holds Gain1 only for a moment before it becomes Gain2. Only the present name counts, so the
    // Gain entry gets Gain1.
    auto* renamed = new QObject(page.form.get());
    renamed->setObjectName(QStringLiteral("Gain1"));
    renamed->setObjectName(QStringLiteral("Gain2"));
    // Added to a shown board, the circles show when told to.
    page.circle(QStringLiteral("O"), QStringLiteral("Base &Address"), htOptions, {80, 10})->show();
    page.circle(QStringLiteral("L"), QStringLiteral("&Lamp"), htOptions, {150, 10})->show();
    page.circle(QStringLiteral("G"), QStringLiteral("&Gain"), htOptions, {220, 10})->show();
    QVERIFY(page.show());
    QCOMPARE(page.entry(QStringLiteral("&Options"), QStringLiteral("Base &Address"))->objectName(),
             QStringLiteral("BaseAddress1"));
    QCOMPARE(page.entry(QStringLiteral("&Options"), QStringLiteral("&Lamp"))->objectName(), QStringLiteral("Lamp2"));
    QCOMPARE(page.entry(QStringLiteral("&Options"), QStringLiteral("&Gain"))->objectName(), QStringLiteral("Gain1"));
}

namespace {

// The circle's place by its definition, walking the whole menu: the first type menu of the
// circle's type caption that holds an entry of its title, and the first such entry in it.
MenuPlace walkedPlace(const TBoardHighlight* circle)
{
    const TMainMenu* menu = circle->Menu();
    for (int i = 0; i < menu->count(); ++i) {
        const TMenuItem* typeMenu = menu->item(i);
        if (!typeMenu || typeMenu->Caption() != BoardMenus::TypeCaption(circle->HighlightType()))
            continue;
        for (int j = 0; j < typeMenu->count(); ++j) {
            if (typeMenu->item(j) && typeMenu->item(j)->Caption() == circle->Title())
                return {i, j};
        }
    }
    // A MenuPlace with -1 for both the menu and the entry, the same answer placeOf must give for a
    // circle without an entry.
    return {};
}

} // namespace

// The places looked up by caption are those a walk of the menu finds, also after the menu
// changed in every way: retitled entries, entries removed or deleted, type menus inserted.
void TestBoardMenus::menuPlacesFollowTheMenu()
{
    TestPage page;
    TMenuItem* first = page.item(QStringLiteral("Own1"), QStringLiteral("&Settings"));
    // Two entries of one title in one menu: the first must be found, and the second once the first
    // is retitled.
    first->add(page.item(QStringLiteral("Twin1"), QStringLiteral("&Alpha")));
    first->add(page.item(QStringLiteral("Twin2"), QStringLiteral("&Alpha")));
    // Index 1 lies between File and Help. The other Settings menu goes to the end, and its index
    // changes when more type menus are put in before Help, so it is asked for with indexOf below.
    page.menu->insert(1, first);
    TMenuItem* second = page.item(QStringLiteral("Own2"), QStringLiteral("&Settings"));
    second->add(page.item(QStringLiteral("Beta9"), QStringLiteral("&Beta")));
    second->add(page.item(QStringLiteral("Zeta9"), QStringLiteral("&Zeta")));
    page.menu->add(second);
    QList<TBoardHighlight*> circles{
        page.circle(QStringLiteral("A"), QStringLiteral("&Alpha"), htSettings, {10, 10}),
        page.circle(QStringLiteral("B"), QStringLiteral("&Beta"), htSettings, {80, 10}),
        page.circle(QStringLiteral("C"), QStringLiteral("&Gamma"), htSettings, {150, 10}),
        page.circle(QStringLiteral("D"), QStringLiteral("&Alpha"), htOptions, {220, 10}),
        page.circle(QStringLiteral("E"), QString(), htCalibration, {290, 10}),
        page.circle(QStringLiteral("F"), QStringLiteral("&Delta"), htSettings, {360, 10}),
        page.circle(QStringLiteral("G"), QStringLiteral("&Eta"), htSettings, {430, 10}),
    };
    // Now the first Settings menu holds Alpha, Alpha, Beta, Gamma, Delta, Eta and the second still
    // holds Beta, Zeta.
    QVERIFY(page.show());
    // Retitled circles are looked up by their titles of now: one only the second type menu
    // bears, one that no entry bears.
    circles[5]->setTitle(QStringLiteral("&Zeta"));
    circles[6]->setTitle(QStringLiteral("&Epsilon"));
    // Checks each circle's looked-up place against the walked one and names the circle and the
    // step on a mismatch. It is called after each change of the menu, so a stale lookup shows at
    // the step that caused it.
    const auto allAsWalked = [&circles](const char* when) {
        for (const TBoardHighlight* circle : std::as_const(circles)) {
            const MenuPlace found = BoardMenus::placeOf(circle);
            const MenuPlace walked = walkedPlace(circle);
            if (found.typeMenu != walked.typeMenu || found.entry != walked.entry) {
                qWarning("%s: %s found at %d,%d, walked to %d,%d", when, qPrintable(circle->objectName()),
                         found.typeMenu, found.entry, walked.typeMenu, walked.entry);
                return false;
            }
        }
        return true;
    };
    QVERIFY(allAsWalked("as shown"));
    QCOMPARE(BoardMenus::placeOf(circles[0]).typeMenu, 1);
    QCOMPARE(BoardMenus::placeOf(circles[0]).entry, 0);
    // The new entries go to the first type menu, even the one whose title the second bears.
    QCOMPARE(BoardMenus::placeOf(circles[1]).typeMenu, 1);
    // Beta went behind the two Alphas at index 2, though the second Settings menu already had a
    // Beta.
    QCOMPARE(BoardMenus::placeOf(circles[1]).entry, 2);
    QCOMPARE(BoardMenus::placeOf(circles[2]).entry, 3);
    // Circle E has an empty title, so it has a Calibration menu but no entry to be found in it.
    QCOMPARE(BoardMenus::placeOf(circles[4]).entry, -1);
    QCOMPARE(BoardMenus::placeOf(circles[5]).typeMenu, page.menu->indexOf(second));
    QCOMPARE(BoardMenus::placeOf(circles[5]).entry, 1);
    QCOMPARE(BoardMenus::placeOf(circles[6]).typeMenu, -1);

    // One change with two effects: circle G, now titled Epsilon, gains a place at 0, and Alpha
    // moves to its twin at 1.
    first->item(0)->setCaption(QStringLiteral("&Epsilon"));
    QVERIFY(allAsWalked("an entry retitled"));
    QCOMPARE(BoardMenus::placeOf(circles[6]).entry, 0);
    QCOMPARE(BoardMenus::placeOf(circles[0]).entry, 1);
    // Takes out the last Alpha under Settings. The Alpha under Options must not step in, since its
    // type is another.
    first->remove(first->item(1));
    QVERIFY(allAsWalked("an entry removed"));
    // Deletes the item without a call to remove(), so the lookup must also notice an entry that
    // simply goes away.
    delete first->item(0);
    QVERIFY(allAsWalked("an entry deleted"));
    // An empty Settings menu in front moves the index of each menu behind it up by one, yet
    // becomes nobody's place, as it holds no entry.
    page.menu->insert(0, page.item(QStringLiteral("Own3"), QStringLiteral("&Settings")));
    QVERIFY(allAsWalked("a type menu inserted first"));
    page.menu->item(0)->add(page.item(QStringLiteral("Gamma9"), QStringLiteral("&Gamma")));
    QVERIFY(allAsWalked("an entry appended there"));
    QCOMPARE(BoardMenus::placeOf(circles[2]).typeMenu, 0);
    // Under its new caption the menu no longer counts for Settings, so Gamma is found in the first
    // menu again. For Options it now comes first but has no Alpha, so that search must go past it.
    page.menu->item(0)->setCaption(QStringLiteral("&Options"));
    QVERIFY(allAsWalked("a type menu retitled"));
    QCOMPARE(BoardMenus::placeOf(circles[2]).typeMenu, page.menu->indexOf(first));
}

// A title without text gives no entry, yet the circle still brings its type's menu into the bar.
void TestBoardMenus::emptyTitleMakesTypeMenuOnly()
{
    TestPage page;
    page.circle(QStringLiteral("C"), QString(), htCalibration, {10, 10});
    QVERIFY(page.show());
    QVERIFY(page.topItem(QStringLiteral("&Calibration")));
    QCOMPARE(page.topItem(QStringLiteral("&Calibration"))->count(), 0);
}

void TestBoardMenus::noMenuNoEntries()
{
    TestPage page;
    // The menu is taken away before the page is shown, so the first paint of the circle has
    // nothing to add to.
    page.board->setMenu(nullptr);
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("Base &Address"), htSettings, {10, 10});
    QVERIFY(page.show());
    QCOMPARE(page.topCaptions(), (QStringList{"&File", "&Help"}));
    QVERIFY(!c->Menu());
    c->MouseEnter(0);
    // Pinning works without a menu; there is just no entry to check.
    THighlightGroup(c).pin();
    QVERIFY(c->Pinned());
    THighlightGroup(c).next(); // no menu: nothing, the popup stays
    QVERIFY(c->Popup() && c->Popup()->isVisible());
}

// Each row names one way to close a pinned popup. Whichever is used, the popup must end hidden and
// the entry unchecked.
void TestBoardMenus::checkMarkFollowsPinning_data()
{
    QTest::addColumn<QString>("closing");

    QTest::newRow("Done") << "done";
    QTest::newRow("close box") << "closeBox";
    QTest::newRow("checked entry") << "menu";
    QTest::newRow("Previous") << "previous";
    QTest::newRow("Next") << "next";
    QTest::newRow("mouse leaving the popup") << "leave";
}

void TestBoardMenus::checkMarkFollowsPinning()
{
    QFETCH(QString, closing);
    TestPage page;
    TRadioPanel* p = page.panel(QStringLiteral("P"), {500, 10, 194, 100});
    TRadioPanel* q = page.panel(QStringLiteral("Q"), {500, 10, 194, 100});
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("Base &Address"), htSettings, {10, 10}, p);
    // Gives Previous and Next another entry to walk to, so those rows leave the circle under test.
    page.circle(QStringLiteral("B"), QStringLiteral("&IRQ Level"), htSettings, {80, 10}, q);
    QVERIFY(page.show());
    TMenuItem* entry = page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"));
    ScopedCursor cursor;
    page.hover(cursor, a);
    // A hover opens the popup without pinning it, and the check mark stands for pinned, not for
    // open.
    QVERIFY(!entry->Checked());
    TPopupForm* popup = a->Popup();
    QVERIFY2(popup, "a opened no popup");
    if (closing == QLatin1String("leave")) {
        // Pinned by going from the circle into the popup, then out of it.
        cursor.moveTo(popup->outerRect().center());
        // The cursor already stands in the popup when the page gets this move near the board's
        // lower right corner. That counts as having gone into the popup, which pins it without a
        // click.
        QTest::mouseMove(page.form.get(), page.board->mapTo(page.form.get(), QPoint(590, 215)));
        QVERIFY(entry->Checked());
        cursor.moveTo(QPoint(-50, -50));
        // The leave is sent by hand after the cursor has been put outside, so popup and cursor
        // agree that the mouse is gone.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(popup, &leave);
    } else {
        // In the other rows a click on the circle pins the popup.
        QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(32, 32));
        QVERIFY(entry->Checked());
        if (closing == QLatin1String("done"))
            popup->findChild<TButton*>(QStringLiteral("DoneButton"))->click();
        else if (closing == QLatin1String("closeBox"))
            popup->close();
        else if (closing == QLatin1String("menu"))
            TestPage::choose(entry);
        else if (closing == QLatin1String("previous"))
            popup->findChild<TButton*>(QStringLiteral("PreviousButton"))->click();
        else
            popup->findChild<TButton*>(QStringLiteral("NextButton"))->click();
    }
    QVERIFY(!popup->isVisible());
    QVERIFY(!entry->Checked());
}

// The entry acts as a switch: unchecked it opens the popup pinned, checked it closes it. Two
// circles share the title and the panel, and the group still has a single popup.
void TestBoardMenus::checkedEntryClosesAndReopensInPlace()
{
    TestPage page;
    TRadioPanel* p = page.panel(QStringLiteral("P"), {500, 10, 194, 100});
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("Base &Address"), htSettings, {10, 10}, p);
    page.circle(QStringLiteral("A2"), QStringLiteral("Base &Address"), htSettings, {80, 10}, p);
    QVERIFY(page.show());
    TMenuItem* entry = page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"));

    TestPage::choose(entry); // not checked: opens pinned
    TPopupForm* popup = a->Popup();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(a->Pinned());
    QVERIFY(entry->Checked());
    popup->move(popup->pos() + QPoint(40, 30)); // the user moves it
    const QPoint moved = popup->pos();

    TestPage::choose(entry); // checked: closes
    QVERIFY(!popup->isVisible());
    QVERIFY(!entry->Checked());
    QVERIFY(!a->Hot());

    TestPage::choose(entry);
    // The pointer from the first opening still serves: closing hid the popup and kept it, and with
    // it the place the user gave it.
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), moved);
    QVERIFY(a->Pinned());
    QCOMPARE(TestPage::popups().size(), 1);
}

// The indexes are those of the three Settings entries. Previous from 0 goes to 2 and Next from 2
// goes to 0.
void TestBoardMenus::walkWrapsAround_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("to");

    QTest::newRow("Previous on the first: the last") << 0 << false << 2;
    QTest::newRow("Next on the last: the first") << 2 << true << 0;
    QTest::newRow("Next in the middle") << 1 << true << 2;
    QTest::newRow("Previous in the middle") << 1 << false << 0;
}

void TestBoardMenus::walkWrapsAround()
{
    QFETCH(int, from);
    QFETCH(bool, next);
    QFETCH(int, to);
    TestPage page;
    QList<TBoardHighlight*> circles;
    for (int i = 0; i < 3; ++i) {
        // Each circle has its own panel and so its own popup, which lets the test tell where the
        // walk has arrived.
        TRadioPanel* p = page.panel(QStringLiteral("P%1").arg(i), {500, 10 + 150 * i, 194, 100});
        circles.append(page.circle(QStringLiteral("C%1").arg(i), QStringLiteral("Setting &%1").arg(i), htSettings,
                                   {10 + 70 * i, 10}, p));
    }
    // An entry in another type menu. The walk must turn back within Settings and not go on into
    // Options.
    page.circle(QStringLiteral("O"), QStringLiteral("Other type"), htOptions, {10, 100});
    QVERIFY(page.show());
    const auto entry = [&](int i) { return page.entry(QStringLiteral("&Settings"), circles[i]->Title()); };

    TestPage::choose(entry(from));
    TPopupForm* start = circles[from]->Popup();
    QVERIFY(start->isVisible());
    start->findChild<TButton*>(next ? QStringLiteral("NextButton") : QStringLiteral("PreviousButton"))->click();
    // The step closes the popup it started from completely: hidden, its entry unchecked, its
    // circle no longer hot. Only the target is left open and pinned.
    QVERIFY(!start->isVisible());
    QVERIFY(!entry(from)->Checked());
    QVERIFY(!circles[from]->Hot());
    QVERIFY(circles[to]->Popup());
    QVERIFY(circles[to]->Popup() && circles[to]->Popup()->isVisible());
    QVERIFY(circles[to]->Pinned());
    QVERIFY(entry(to)->Checked());
    // popups() counts hidden ones too: the closed popup of the start and the open one of the
    // target make 2.
    QCOMPARE(TestPage::popups().size(), 2);
}

void TestBoardMenus::walkToEntryWithoutHandlerOnlyCloses()
{
    TestPage page;
    TRadioPanel* p = page.panel(QStringLiteral("P"), {500, 10, 194, 100});
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("Base &Address"), htSettings, {10, 10}, p);
    QVERIFY(page.show());
    // The page's own entry after ours, without a click handler.
    page.topItem(QStringLiteral("&Settings"))->add(page.item(QStringLiteral("Plain1"), QStringLiteral("&Plain")));
    TestPage::choose(page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address")));
    ErrorRecorder errors;
    // Next leads from Base Address to Plain. The popup closes first, and choosing an entry without
    // a handler then does nothing and raises no error.
    a->Popup()->findChild<TButton*>(QStringLiteral("NextButton"))->click();
    QVERIFY(a->Popup() && !a->Popup()->isVisible());
    QVERIFY(errors.messages.isEmpty());
}

void TestBoardMenus::entryOfDestroyedCircleDoesNothing()
{
    TestPage page;
    TRadioPanel* p = page.panel(QStringLiteral("P"), {500, 10, 194, 100});
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("Base &Address"), htSettings, {10, 10}, p);
    QVERIFY(page.show());
    TMenuItem* entry = page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"));
    TestPage::choose(entry);
    // The circle goes while its popup is open and its entry checked. The entry belongs to the page
    // and stays in the menu, still pointing at nothing but a dead circle's title.
    delete a;
    QVERIFY(page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"))); // kept
    TestPage::choose(entry);                                                           // checked, circle gone: nothing happens
    // Cleared by hand so that the next choice takes the opening branch; the one before took the
    // closing branch. Neither may touch the deleted circle.
    entry->setChecked(false);
    TestPage::choose(entry);
    QVERIFY(TestPage::popups().isEmpty());
}

void TestBoardMenus::laterTitleChangeLeavesEntry()
{
    TestPage page;
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("Base &Address"), htSettings, {10, 10});
    QVERIFY(page.show());
    // Set after the entry was made. The entry keeps its old caption and object name, so it is
    // still found under the old title.
    a->setTitle(QStringLiteral("New &Title"));
    TMenuItem* entry = page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"));
    QVERIFY(entry);
    QCOMPARE(entry->objectName(), QStringLiteral("BaseAddress1"));
    a->MouseEnter(0);
    THighlightGroup(a).pin(); // looks for "New &Title": finds nothing to check
    QVERIFY(a->Pinned());
    QVERIFY(!entry->Checked());
    // The popup's caption follows the circle's present title, with the ampersand removed.
    QCOMPARE(a->Popup()->Caption(), QStringLiteral("New Title"));
}

KPX_TEST_MAIN(TestBoardMenus)
#include "tst_boardmenus.moc"
