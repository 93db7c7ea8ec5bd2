// Highlight circles on a live page: what their images show, which image a paint copies, the
// writers, and how mouse entry, exit and activation spread through a group in child order.

#include "BoardFixture.h"
#include "TestMain.h"

#include "board/HighlightGroup.h"
#include "board/HighlightRing.h"
#include "widgets/ActiveControl.h"

// Builds a small page for nearly each test, shows it where painting or the pointer matters, and
// then looks at the circles from outside. Image tests compare a circle's idle, lit and hot images
// with the known picture; they call show() first, because the images are made at the first paint.
// Behaviour tests either move the pointer through TestPage::hover or call MouseEnter, MouseLeave
// and SetPopupActive directly, then read Hot, PopupActive and Popup across the group. A slot
// ending in _data fills the table from which the slot of the same name fetches one row per run.
class TestBoardHighlight : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void defaults();
    void ringsOverPicture_data();
    void ringsOverPicture();
    void captureSeesEarlierCirclesOnly();
    void imageChoice_data();
    void imageChoice();
    void laterChangesKeepTheLook();
    void tinyCircleShowsBackground();
    void backgroundIsWhatTheBoardPaints_data();
    void backgroundIsWhatTheBoardPaints();
    void titleWriter();
    void radioPanelWriter();

    void hoverLightsTheGroup();
    void propagatedEntryIsNotPassedOn();
    void entrySpreadsInChildOrder();
    void leaveWithoutPopupDarkensGroup();
    void leavingDarkCircleDoesNothing();
    void setPopupActiveSpreadsAndRaises();
    void groupFollowsChanges_data();
    void groupFollowsChanges();

private:
    // As a member it is in place before the first slot runs and stays until the last has ended, so
    // it outlives each test's page.
    ScopedScreen m_screen{QSize(1600, 1200)};
};

void TestBoardHighlight::defaults()
{
    // Has no parent and is not shown, so no paint can have prepared it; that is why Prepared() is
    // still false at the end.
    TBoardHighlight circle;
    QCOMPARE(circle.size(), QSize(65, 65));
    QCOMPARE(circle.CreatePopup(), true);
    QCOMPARE(circle.HighlightType(), htSettings);
    QCOMPARE(circle.RingColor(), rgbColor(255, 255, 0));
    QCOMPARE(circle.IdleStrength(), 0.5f);
    QCOMPARE(circle.Hot(), false);
    QCOMPARE(circle.PopupActive(), false);
    QCOMPARE(circle.Pinned(), false);
    QVERIFY(!circle.Popup());
    QVERIFY(!circle.Menu());
    QVERIFY(!circle.RadioPanel());
    QVERIFY(!circle.Prepared());
}

// The idle and lit columns are blend strengths. In these rows the lit strength is the idle one
// plus 0.25; the hot image has no column, as its strength is 1 for each type.
void TestBoardHighlight::ringsOverPicture_data()
{
    QTest::addColumn<THighlightType>("type");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<float>("idle");
    QTest::addColumn<float>("lit");

    QTest::newRow("options: blue") << htOptions << qRgb(0, 0, 255) << 0.25f << 0.5f;
    QTest::newRow("settings: yellow") << htSettings << qRgb(255, 255, 0) << 0.5f << 0.75f;
    QTest::newRow("calibration: red") << htCalibration << qRgb(255, 0, 0) << 0.5f << 0.75f;
}

void TestBoardHighlight::ringsOverPicture()
{
    QFETCH(THighlightType, type);
    QFETCH(QRgb, colour);
    QFETCH(float, idle);
    QFETCH(float, lit);

    TestPage page;
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("T"), type, {200, 100});
    QVERIFY(page.show());
    const QImage picture = testPicture(600, 223);
    // The expected pixel is the picture's pixel under the circle, blended towards the ring colour
    // by t. The circle stands at (200, 100), so local (32, 32) reads picture pixel (232, 132),
    // which testPicture makes red 88, green 148, blue 108.
    const auto expect = [&](QPoint local, float t) {
        const QRgb base = picture.pixel(QPoint(200, 100) + local);
        return qRgb(HighlightRing::Blend(qRed(base), qRed(colour), t),
                    HighlightRing::Blend(qGreen(base), qGreen(colour), t),
                    HighlightRing::Blend(qBlue(base), qBlue(colour), t));
    };

    // Taking these addresses relies on the three accessors returning references to images that the
    // circle keeps.
    for (const QImage* image : {&c->IdleImage(), &c->LitImage(), &c->HotImage()}) {
        QCOMPARE(image->size(), QSize(65, 65));
        // Outside the ellipse: the picture beneath, unchanged.
        for (QPoint p : {QPoint(0, 0), QPoint(64, 0), QPoint(0, 64), QPoint(64, 64), QPoint(3, 3)})
            QCOMPARE(image->pixel(p), picture.pixel(QPoint(200, 100) + p));
    }
    // The centre lies in the inner disc, tinted at 0.16 of the image's strength: for a settings
    // circle 0.16 * 0.5 = 0.08 idle and 0.16 * 0.75 = 0.12 lit.
    QCOMPARE(c->IdleImage().pixel(32, 32), expect({32, 32}, 0.16f * idle));
    QCOMPARE(c->LitImage().pixel(32, 32), expect({32, 32}, 0.16f * lit));
    QCOMPARE(c->HotImage().pixel(32, 32), expect({32, 32}, 0.16f));
    // This pixel is 28 to the right of the centre, on the ring, where the strength applies in
    // full.
    QCOMPARE(c->IdleImage().pixel(60, 32), expect({60, 32}, idle));
    QCOMPARE(c->LitImage().pixel(60, 32), expect({60, 32}, lit));
    // In the hot image the same spot is pure white, and two pixels further in the ring colour
    // covers the picture completely.
    QCOMPARE(c->HotImage().pixel(60, 32), qRgb(255, 255, 255));
    QCOMPARE(c->HotImage().pixel(58, 32), colour);
}

void TestBoardHighlight::captureSeesEarlierCirclesOnly()
{
    // A is earlier in child order than B and they overlap.
    TestPage page;
    // A covers board pixels (100, 50) to (164, 114). B's corner at (130, 70) is therefore A's
    // local (30, 20), about 12 pixels from A's centre.
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("A"), htSettings, {100, 50});
    TBoardHighlight* b = page.circle(QStringLiteral("B"), QStringLiteral("B"), htOptions, {130, 70});
    QVERIFY(page.show());
    const QImage picture = testPicture(600, 223);

    // B's top-left corner lies outside B's ring but in A's inner disc: B shows A there.
    QCOMPARE(b->IdleImage().pixel(0, 0), a->IdleImage().pixel(30, 20));
    // Guards the comparison above, which would also pass if neither circle had been tinted there
    // and both showed the bare picture.
    QVERIFY(b->IdleImage().pixel(0, 0) != picture.pixel(130, 70));
    // A's bottom-right corner lies inside B's ring, but B was painted after A: plain picture.
    QCOMPARE(a->IdleImage().pixel(64, 64), picture.pixel(164, 114));
}

// The image depends on how many of the two states are set: none gives idle, either one gives lit,
// both give hot.
void TestBoardHighlight::imageChoice_data()
{
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("popupActive");
    QTest::addColumn<QString>("image");

    QTest::newRow("neither") << false << false << "idle";
    QTest::newRow("hot") << true << false << "lit";
    QTest::newRow("popup active") << false << true << "lit";
    QTest::newRow("both") << true << true << "hot";
}

void TestBoardHighlight::imageChoice()
{
    QFETCH(bool, hot);
    QFETCH(bool, popupActive);
    QFETCH(QString, image);

    TestPage page;
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("T"), htSettings, {200, 100});
    // Keeps the entry below from opening a popup, so that the popup state comes from the
    // SetPopupActive call alone.
    c->setCreatePopup(false);
    QVERIFY(page.show());
    // Called directly instead of moving the pointer. show() has parked the pointer off the page,
    // so in the rows without "hot" the circle stays dark.
    if (hot)
        c->MouseEnter(0);
    c->SetPopupActive(popupActive, false);
    QCOMPARE(c->Hot(), hot);

    const QImage& expected = image == QLatin1String("idle") ? c->IdleImage()
        : image == QLatin1String("lit")                     ? c->LitImage()
                                                            : c->HotImage();
    // What a paint puts on the screen, read back from the circle itself.
    const QImage shown = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // QImage's comparison fails for differing formats, hence the conversion to RGB32 above.
    QCOMPARE(shown, expected);
}

// The images are made once, at the first paint; a later change of type or size reaches the
// properties but not the images.
void TestBoardHighlight::laterChangesKeepTheLook()
{
    TestPage page;
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("T"), htSettings, {200, 100});
    QVERIFY(page.show());
    // A copy, not a reference: a reference would later be compared with itself and could not show
    // a change.
    const QImage idle = c->IdleImage();
    c->setHighlightType(htCalibration);
    QCOMPARE(c->RingColor(), rgbColor(255, 0, 0));
    c->resize(80, 80);
    c->update();
    // Runs the event loop for a moment so that the repaint asked for by update() is delivered
    // before the images are read again.
    QTest::qWait(20);
    QCOMPARE(c->IdleImage(), idle);
    // The widget is 80 by 80 by now, while its image keeps the size of the first paint.
    QCOMPARE(c->IdleImage().size(), QSize(65, 65));
}

void TestBoardHighlight::tinyCircleShowsBackground()
{
    TestPage page;
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("T"), htSettings, {300, 60});
    // Has to come before show(), since the first paint fixes the size of the images. At one pixel
    // wide there is no room for a ring, so even the hot image is the plain picture.
    c->resize(1, 40);
    QVERIFY(page.show());
    const QImage beneath = testPicture(600, 223).copy(300, 60, 1, 40);
    QCOMPARE(c->IdleImage(), beneath);
    QCOMPARE(c->HotImage(), beneath);
}

void TestBoardHighlight::backgroundIsWhatTheBoardPaints_data()
{
    QTest::addColumn<QSize>("boardSize"); // empty: the picture's own size
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QPoint>("at");

    QTest::newRow("picture at the corner") << QSize() << false << false << QPoint(200, 100);
    // The 600 by 223 picture centred in 700 by 300 leaves 50 pixels free on the left and about 38
    // above. The circle's top-left corner at (20, 10) falls on the board's colour and its
    // bottom-right corner at (84, 74) on the picture, so one row covers both.
    QTest::newRow("centred, the board's colour around it") << QSize(700, 300) << true << false << QPoint(20, 10);
    QTest::newRow("stretched") << QSize(700, 300) << false << true << QPoint(300, 150);
    QTest::newRow("over the board's right edge") << QSize() << false << false << QPoint(570, 80);
}

// A circle's corners lie outside its ring, so they show what the board paints beneath them,
// wherever the picture is drawn within the board.
void TestBoardHighlight::backgroundIsWhatTheBoardPaints()
{
    QFETCH(QSize, boardSize);
    QFETCH(bool, center);
    QFETCH(bool, stretch);
    QFETCH(QPoint, at);

    TestPage page;
    // A default QSize is invalid, so the rows without a size leave the board as TestPage made it.
    if (boardSize.isValid()) {
        // Goes off before the resize, so that the board's size is no longer tied to the picture's.
        page.board->setAutoSize(false);
        page.board->resize(boardSize);
    }
    page.board->setCenter(center);
    page.board->setStretch(stretch);
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("T"), htSettings, at);
    QVERIFY(page.show());

    QImage painted(page.board->size(), QImage::Format_RGB32);
    // The flags leave out DrawChildren, so the circle itself is not drawn into the reference
    // image.
    page.board->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QImage& idle = c->IdleImage();
    int compared = 0;
    for (QPoint p : {QPoint(0, 0), QPoint(64, 0), QPoint(0, 64), QPoint(64, 64), QPoint(2, 5), QPoint(61, 2)}) {
        const QPoint onBoard = at + p;
        // A point beyond the board has no painted pixel to compare with.
        if (!painted.rect().contains(onBoard))
            continue;
        QCOMPARE(idle.pixel(p), painted.pixel(onBoard));
        ++compared;
    }
    // Keeps the test from passing with next to nothing compared. The row at (570, 80) just reaches
    // this: on a 600-pixel-wide board the points with local x 0, 0 and 2 are inside, while those
    // with x 61 and 64 land at 631 and 634.
    QVERIFY(compared >= 3);
}

// The plain title drops the ampersand and the identifier drops the space as well. Where the
// ampersand stands makes no difference to the plain title.
void TestBoardHighlight::titleWriter()
{
    TBoardHighlight c;
    c.setTitle(QStringLiteral("Base &Address"));
    QCOMPARE(c.PlainTitle(), QStringLiteral("Base Address"));
    QCOMPARE(c.TitleIdent(), QStringLiteral("BaseAddress"));
    TBoardHighlight d;
    d.setTitle(QStringLiteral("&Base Address"));
    QCOMPARE(d.PlainTitle(), c.PlainTitle());
}

// A panel may be shared only by circles that agree in both title and type; a refused link leaves
// the old one in place. TestPage::circle sets title and type before the panel because the writer
// judges by them.
void TestBoardHighlight::radioPanelWriter()
{
    TestPage page;
    TRadioPanel* panel = page.panel(QStringLiteral("P"), {0, 0, 194, 100});
    TRadioPanel* other = page.panel(QStringLiteral("Q"), {0, 0, 194, 100});
    TBoardHighlight* a1 = page.circle(QStringLiteral("A1"), QStringLiteral("A"), htSettings, {0, 0}, panel);
    TBoardHighlight* a2 = page.circle(QStringLiteral("A2"), QStringLiteral("A"), htSettings, {70, 0});
    TBoardHighlight* sameTitle = page.circle(QStringLiteral("S"), QStringLiteral("A"), htOptions, {140, 0}, other);
    TRadioPanel* third = page.panel(QStringLiteral("R"), {0, 0, 194, 100});
    TBoardHighlight* b = page.circle(QStringLiteral("B"), QStringLiteral("B"), htSettings, {210, 0}, third);
    QCOMPARE(a1->RadioPanel(), panel);
    QCOMPARE(b->RadioPanel(), third);

    a2->setRadioPanel(panel); // same group: shared
    QCOMPARE(a2->RadioPanel(), panel);
    // Recording starts before the first refusal, so the empty list checked below covers all three.
    MessageBoxRecorder boxes;
    b->setRadioPanel(panel); // another title: refused, old link kept, no message
    QCOMPARE(b->RadioPanel(), third);
    // This panel belongs to the options circle titled "A", so both title and type differ from b's.
    b->setRadioPanel(other);
    QCOMPARE(b->RadioPanel(), third);
    sameTitle->setRadioPanel(panel); // same title, another type: refused too
    QCOMPARE(sameTitle->RadioPanel(), other);
    QVERIFY(boxes.requests.isEmpty());
    // Null is accepted whatever the group, and clears the link.
    b->setRadioPanel(nullptr);
    QVERIFY(!b->RadioPanel());
}

void TestBoardHighlight::hoverLightsTheGroup()
{
    TestPage page;
    TRadioPanel* panel = page.panel(QStringLiteral("P"), {10, 10, 194, 100});
    QList<TBoardHighlight*> six;
    // Steps of 70 keep the 65-pixel circles apart, so the pointer is over one circle at a time.
    for (int i = 0; i < 6; ++i)
        six.append(page.circle(QStringLiteral("E%1").arg(i), QStringLiteral("Interrupt &Enabling"), htSettings,
                               {10 + 70 * i, 10}, panel));
    // Each of these two differs from the six in one respect, the type here and the title in the
    // next, to show that both must match for a circle to light up.
    TBoardHighlight* otherType = page.circle(QStringLiteral("O"), QStringLiteral("Interrupt &Enabling"),
                                             htOptions, {10, 100});
    TBoardHighlight* otherTitle = page.circle(QStringLiteral("X"), QStringLiteral("&IRQ Level"), htSettings,
                                              {80, 100});
    QVERIFY(page.show());

    ScopedCursor cursor;
    page.hover(cursor, six[3]);
    for (TBoardHighlight* c : six)
        QVERIFY(c->Hot());
    QVERIFY(!otherType->Hot());
    QVERIFY(!otherTitle->Hot());
    QCOMPARE(TestPage::popups().size(), 1);
    QVERIFY(six[3]->Popup()); // the circle entered builds it, before the spreading
    // The group shares a single popup, held by the circle that was entered; the others light up
    // without one.
    for (TBoardHighlight* c : six)
        QCOMPARE(bool(c->Popup()), c == six[3]);
    QCOMPARE(six[3]->Popup()->Caption(), QStringLiteral("Interrupt Enabling"));
}

void TestBoardHighlight::propagatedEntryIsNotPassedOn()
{
    TestPage page;
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("G"), htSettings, {0, 0});
    TBoardHighlight* b = page.circle(QStringLiteral("B"), QStringLiteral("G"), htSettings, {70, 0});
    QVERIFY(page.show());
    // The argument 1 marks an entry passed on from another circle, 0 a direct one. A passed-on
    // entry still lights the circle and opens its popup but goes no further; otherwise the circles
    // of a group would keep passing it to one another.
    b->MouseEnter(1);
    QVERIFY(b->Hot());
    QVERIFY(b->Popup());
    QVERIFY(b->Popup() && b->Popup()->isVisible());
    QVERIFY(!a->Hot());
}

void TestBoardHighlight::entrySpreadsInChildOrder()
{
    // The entered circle lights itself, then opens; the spread visits the rest in child order.
    // Here the entered circle builds no popup, so the first circle in child order that does
    // builds the group's one popup, and the panel's OnEnter (inside that build) sees who is
    // lit at that moment.
    TestPage page;
    TRadioPanel* panel = page.panel(QStringLiteral("P"), {10, 10, 194, 100});
    QList<TBoardHighlight*> g;
    for (int i = 0; i < 5; ++i)
        g.append(page.circle(QStringLiteral("G%1").arg(i), QStringLiteral("G"), htSettings, {10 + 70 * i, 10}, panel));
    // With popups off for both, the build falls to G1: G3 is entered first and G0 is the first the
    // spread visits.
    g[3]->setCreatePopup(false);
    g[0]->setCreatePopup(false);
    QVERIFY(page.show());

    QList<bool> hotAtEnter;
    int enters = 0;
    // Takes a snapshot of the whole group at the moment of the build; a second call would add five
    // more entries and fail the comparison below as well as the count.
    panel->OnEnter = [&](QObject*) {
        ++enters;
        for (TBoardHighlight* c : g)
            hotAtEnter.append(c->Hot());
    };
    ScopedCursor cursor;
    page.hover(cursor, g[3]);
    QCOMPARE(enters, 1);
    // G3 lit itself on entry, the spread lit G0, then G1 lit itself and built the popup. G2 and G4
    // come later in child order and are still dark.
    QCOMPARE(hotAtEnter, (QList<bool>{true, true, false, true, false}));
    QVERIFY(g[1]->Popup());
    QCOMPARE(TestPage::popups().size(), 1);
}

void TestBoardHighlight::leaveWithoutPopupDarkensGroup()
{
    TestPage page;
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("G"), htSettings, {0, 0});
    TBoardHighlight* b = page.circle(QStringLiteral("B"), QStringLiteral("G"), htSettings, {70, 0});
    // With popups off in the whole group, no popup can open that might keep it lit once the
    // pointer has left.
    a->setCreatePopup(false);
    b->setCreatePopup(false);
    QVERIFY(page.show());
    ScopedCursor cursor;
    page.hover(cursor, a);
    QVERIFY(a->Hot() && b->Hot());
    QVERIFY(TestPage::popups().isEmpty());
    // The move ends on the bare board, so the leave event comes from Qt and spreads from a to b.
    page.hoverAway(cursor);
    QVERIFY(!a->Hot());
    QVERIFY(!b->Hot());
}

void TestBoardHighlight::leavingDarkCircleDoesNothing()
{
    TestPage page;
    TBoardHighlight* a = page.circle(QStringLiteral("A"), QStringLiteral("G"), htSettings, {0, 0});
    TBoardHighlight* b = page.circle(QStringLiteral("B"), QStringLiteral("G"), htSettings, {70, 0});
    QVERIFY(page.show());
    // The passed-on entry is what makes this state possible: a direct one would have lit a as
    // well.
    b->MouseEnter(1); // b lit alone, its popup open
    ScopedCursor cursor;
    a->MouseLeave(0); // a is dark: nothing, and nothing spreads to b
    QVERIFY(b->Hot());
    QVERIFY(b->Popup() && b->Popup()->isVisible());
}

void TestBoardHighlight::setPopupActiveSpreadsAndRaises()
{
    TestPage page;
    auto* g0 = page.circle(QStringLiteral("G0"), QStringLiteral("G"), htSettings, {0, 0});
    auto* x0 = page.circle(QStringLiteral("X0"), QStringLiteral("X"), htSettings, {70, 0});
    auto* g1 = page.circle(QStringLiteral("G1"), QStringLiteral("G"), htSettings, {140, 0});
    auto* g2 = page.circle(QStringLiteral("G2"), QStringLiteral("G"), htSettings, {210, 0});
    auto* x1 = page.circle(QStringLiteral("X1"), QStringLiteral("X"), htSettings, {280, 0});
    auto* g3 = page.circle(QStringLiteral("G3"), QStringLiteral("G"), htSettings, {350, 0});
    // Qt keeps sibling widgets in their parent's child list from bottom to top, and raise() moves
    // a widget to the end, so this list shows the stacking.
    const auto order = [&] {
        QStringList names;
        for (QObject* child : page.board->children())
            names.append(child->objectName());
        return names;
    };

    // From G0 X0 G1 G2 X1 G3, raising G2 and then G0, G1 and G3 gives the order expected below.
    // The walk has to keep to the order from before the first raise, as each raise reorders the
    // list.
    g2->SetPopupActive(true, true);
    for (TBoardHighlight* c : {g0, g1, g2, g3})
        QVERIFY(c->PopupActive());
    QVERIFY(!x0->PopupActive() && !x1->PopupActive());
    // The group is on top of the others; g2 went first, the rest follow in their old order.
    QCOMPARE(order(), (QStringList{"X0", "X1", "G2", "G0", "G1", "G3"}));

    // Switching off raises the group too: G1 goes first, then G2, G0 and G3 in the order left by
    // the call before.
    g1->SetPopupActive(false, true);
    for (TBoardHighlight* c : {g0, g1, g2, g3})
        QVERIFY(!c->PopupActive());
    QCOMPARE(order(), (QStringList{"X0", "X1", "G1", "G2", "G0", "G3"}));

    // Without the spread the circle still raises itself, here above the whole other group.
    x1->SetPopupActive(true, false); // no spread
    QVERIFY(!x0->PopupActive());
    QCOMPARE(order().last(), QStringLiteral("X1"));
}

using PageChange = std::function<void(TestPage&, QList<TBoardHighlight*>&)>;
// Lets a test table column hold a function, so that each row can carry its own change.
Q_DECLARE_METATYPE(PageChange)

void TestBoardHighlight::groupFollowsChanges_data()
{
    QTest::addColumn<PageChange>("change");
    // Finds a circle by name, or null. The rows capture it by copy because they run after this
    // function has returned.
    const auto at = [](QList<TBoardHighlight*>& all, const char* name) {
        for (TBoardHighlight* c : all) {
            if (c->objectName() == QLatin1String(name))
                return c;
        }
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<TBoardHighlight*>(nullptr);
    };
    QTest::newRow("retitled in") << PageChange([at](TestPage&, QList<TBoardHighlight*>& all) {
        at(all, "X0")->setTitle(QStringLiteral("G"));
    });
    QTest::newRow("retitled out") << PageChange([at](TestPage&, QList<TBoardHighlight*>& all) {
        at(all, "G1")->setTitle(QStringLiteral("X"));
    });
    QTest::newRow("retyped") << PageChange([at](TestPage&, QList<TBoardHighlight*>& all) {
        at(all, "G2")->setHighlightType(htOptions);
    });
    // The new circle joins the list as well, so that the checks after the change cover it.
    QTest::newRow("added") << PageChange([](TestPage& page, QList<TBoardHighlight*>& all) {
        all.append(page.circle(QStringLiteral("G9"), QStringLiteral("G"), htSettings, {420, 0}));
    });
    QTest::newRow("deleted") << PageChange([at](TestPage&, QList<TBoardHighlight*>& all) {
        TBoardHighlight* gone = at(all, "G1");
        // Leaves the list before it is deleted, so the checks that follow do not touch a dead
        // pointer.
        all.removeOne(gone);
        delete gone;
    });
    QTest::newRow("moved off the board") << PageChange([at](TestPage& page, QList<TBoardHighlight*>& all) {
        at(all, "G0")->setParent(page.form->client());
    });
    QTest::newRow("moved onto the board") << PageChange([](TestPage& page, QList<TBoardHighlight*>& all) {
        // Gets its title while still off the board, so the change of parent is the one event that
        // can tell the board of the new member.
        auto* c = new TBoardHighlight(page.form->client());
        c->setTitle(QStringLiteral("G"));
        c->setParent(page.board);
        all.append(c);
    });
    // Membership stays the same; G0 moves from first to last, giving G1, G2, G3, G0.
    QTest::newRow("raised") << PageChange([at](TestPage&, QList<TBoardHighlight*>& all) {
        at(all, "G0")->raise();
    });
    QTest::newRow("lowered") << PageChange([at](TestPage&, QList<TBoardHighlight*>& all) {
        at(all, "G3")->lower();
    });
    // Puts G3 directly below G1, so the group reads G0, G3, G1, G2.
    QTest::newRow("stacked under") << PageChange([at](TestPage&, QList<TBoardHighlight*>& all) {
        at(all, "G3")->stackUnder(at(all, "G1"));
    });
}

// The group a board keeps between hovers is the one a walk of its children finds now.
void TestBoardHighlight::groupFollowsChanges()
{
    QFETCH(PageChange, change);
    TestPage page;
    QList<TBoardHighlight*> all;
    // The first letter of the name serves as the title, giving a group G of four and a group X of
    // two, interleaved in child order. The page is not shown: grouping does not depend on a paint.
    for (const char* name : {"G0", "X0", "G1", "G2", "X1", "G3"}) {
        const QString title = QString(QLatin1Char(name[0]));
        all.append(page.circle(QLatin1String(name), title, htSettings, {70 * int(all.size()), 0}));
    }
    // The reference answer, worked out afresh from the board's children on each call; a circle
    // whose parent is not the board has an empty group.
    const auto walked = [&page](const TBoardHighlight* circle) {
        QList<TBoardHighlight*> found;
        if (circle->parentWidget() != page.board)
            return found;
        for (QObject* child : page.board->children()) {
            auto* other = qobject_cast<TBoardHighlight*>(child);
            if (other && other->Title() == circle->Title() && other->HighlightType() == circle->HighlightType())
                found.append(other);
        }
        return found;
    };
    // The answer under test, asked through THighlightGroup and turned into plain pointers so that
    // the two lists compare in content and order.
    const auto kept = [](TBoardHighlight* circle) {
        QList<TBoardHighlight*> found;
        for (const QPointer<TBoardHighlight>& member : THighlightGroup(circle).members())
            found.append(member.data());
        return found;
    };
    // Besides checking the start, this makes the board work out its groups before the change.
    // Without it the later pass could meet freshly built groups and miss an outdated one.
    for (TBoardHighlight* c : std::as_const(all))
        QCOMPARE(kept(c), walked(c));
    change(page, all);
    // Checks the bystanders too: retitling G1 to "X", for example, must shorten one group and
    // lengthen the other.
    for (TBoardHighlight* c : std::as_const(all)) {
        QCOMPARE(kept(c), walked(c));
        QCOMPARE(THighlightGroup(c).onBoardImage(), c->parentWidget() == page.board);
    }
}

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file and not
// in a header.
KPX_TEST_MAIN(TestBoardHighlight)
#include "tst_boardhighlight.moc"
