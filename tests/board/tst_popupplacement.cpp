// Where a popup opens: the placement itself (pure), on a page beside or clear of its circle,
// kept on the screen with its frame however that frame is known before the popup shows.

#include "BoardFixture.h"
#include "TestMain.h"

#include "board/PopupPlacement.h"
#include "widgets/ActiveControl.h"
#include "x11/FrameExtents.h"

#include <optional>

namespace {

// How a popup's frame is known before it first shows: from the platform, not at all (it is
// learnt once the popup is framed), or by an estimate that the real frame belies, as metacity
// answers for a tool window with a normal window's taller caption.
enum class FrameEstimate { Right, None, Off };

class ScopedFrameEstimate {
public:
    explicit ScopedFrameEstimate(FrameEstimate estimate)
        : m_asked(FrameExtents::setAskWindowManager(estimate != FrameEstimate::None))
    {
        if (estimate == FrameEstimate::Off) {
            const TPopupForm kind(nullptr);
            FrameExtents::remember(kind.windowFlags(), QMargins(5, 12, 5, 9));
        }
    }
    ~ScopedFrameEstimate() { FrameExtents::setAskWindowManager(m_asked); }

private:
    bool m_asked;
};

} // namespace

Q_DECLARE_METATYPE(FrameEstimate)

class TestPopupPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void placement_data();
    void placement();
    void clamp_data();
    void clamp();
    void firstOuterSize_data();
    void firstOuterSize();
    void placedOnPage();
    void placedWithoutPanel();
    void clampedOnPage();
    void clearOfCircle_data();
    void clearOfCircle();
    void clearOfCircleOnPage_data();
    void clearOfCircleOnPage();
    void outerBoundsByFrame_data();
    void outerBoundsByFrame();

private:
    ScopedScreen m_screen{QSize(1600, 1200)};
};

void TestPopupPlacement::placement_data()
{
    QTest::addColumn<bool>("hasPanel");
    QTest::addColumn<bool>("onBoard");
    QTest::addColumn<QPoint>("parent");
    QTest::addColumn<QPoint>("expected");

    // Designed board position (166, 234), panel at (50, 60) on the page, board 223 high.
    QTest::newRow("board where it was laid out") << true << true << QPoint(166, 234) << QPoint(50, 60);
    QTest::newRow("board moved by centring") << true << true << QPoint(115, 200) << QPoint(-1, 26);
    QTest::newRow("no panel: 38 below the board") << false << true << QPoint(115, 200) << QPoint(115, 461);
    QTest::newRow("no board, panel: parent's corner") << true << false << QPoint(20, 30) << QPoint(20, 30);
    QTest::newRow("no board, no panel") << false << false << QPoint(20, 30) << QPoint(20, 291);
}

void TestPopupPlacement::placement()
{
    QFETCH(bool, hasPanel);
    QFETCH(bool, onBoard);
    QFETCH(QPoint, parent);
    QFETCH(QPoint, expected);
    PopupPlacement::Input in;
    in.hasPanel = hasPanel;
    in.onBoardImage = onBoard;
    in.designed = {166, 234};
    in.panel = hasPanel ? QPoint(50, 60) : QPoint();
    in.parent = parent;
    in.parentHeight = 223;
    QCOMPARE(PopupPlacement::Position(in), expected);
}

void TestPopupPlacement::clamp_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("expected");

    // A 200 x 150 window on a 1024 x 768 screen.
    QTest::newRow("inside") << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("left of the screen") << QPoint(-5, 100) << QPoint(0, 100);
    QTest::newRow("above the screen") << QPoint(100, -1) << QPoint(100, 0);
    QTest::newRow("past the right edge") << QPoint(900, 100) << QPoint(824, 100);
    QTest::newRow("past the bottom edge") << QPoint(100, 700) << QPoint(100, 618);
    QTest::newRow("exactly fitting the corner") << QPoint(824, 618) << QPoint(824, 618);
    QTest::newRow("past both far edges") << QPoint(1000, 1000) << QPoint(824, 618);
}

void TestPopupPlacement::clamp()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, expected);
    QCOMPARE(PopupPlacement::ClampToScreen(start, {200, 150}, {1024, 768}), expected);
}

void TestPopupPlacement::firstOuterSize_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("larger than the least") << QSize(260, 250) << QSize(260, 250);
    QTest::newRow("narrow") << QSize(120, 250) << QSize(194, 250);
    QTest::newRow("low") << QSize(260, 90) << QSize(260, 122);
    QTest::newRow("at the least") << QSize(194, 122) << QSize(194, 122);
    QTest::newRow("empty") << QSize(0, 0) << QSize(194, 122);
}

void TestPopupPlacement::firstOuterSize()
{
    QFETCH(QSize, natural);
    QFETCH(QSize, expected);
    QCOMPARE(PopupPlacement::FirstOuterSize(natural), expected);
}

void TestPopupPlacement::placedOnPage()
{
    OneGroup g({500, 300, 250, 120});
    QVERIFY(g.page.show());
    const QPoint board = g.page.board->pos();
    QVERIFY(board != QPoint(166, 234)); // the board has centred itself
    g.a->MouseEnter(0);
    TPopupForm* popup = g.a->Popup();
    QVERIFY(popup);
    // The panel's page position, moved as far as the board has moved since its first paint.
    QCOMPARE(popup->pos(), QPoint(500, 300) + board - QPoint(166, 234));
    QCOMPARE(popup->outerRect().topLeft(), popup->pos());
}

void TestPopupPlacement::placedWithoutPanel()
{
    TestPage page;
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("Alone"), htOptions, {10, 10});
    QVERIFY(page.show());
    c->MouseEnter(0);
    TPopupForm* popup = c->Popup();
    QVERIFY(popup);
    const QRect board = page.board->geometry();
    QCOMPARE(popup->pos(), QPoint(board.left(), board.bottom() + 1 + 38));
    QCOMPARE(popup->outerRect().size(), QSize(194, 141));
    auto* done = popup->findChild<TButton*>(QStringLiteral("DoneButton"));
    QCOMPARE(ActiveControl::of(popup), done);
    QVERIFY(popup->findChild<TMemo*>(QStringLiteral("StatusMemo"))->Lines().isEmpty());
}

void TestPopupPlacement::clampedOnPage()
{
    ScopedScreen small(QSize(700, 500));
    OneGroup g({900, 10, 250, 120});
    QVERIFY(g.page.show());
    g.a->MouseEnter(0);
    TPopupForm* popup = g.a->Popup();
    QVERIFY2(popup, "g.a opened no popup");
    const QSize outer = popup->outerRect().size();
    QCOMPARE(popup->pos(), QPoint(700 - outer.width(), 0));
}

// A 194 x 250 popup with openbox's frame (1 px at the sides, 20 on top, 5 below) and a 17 x 23
// circle at x 650 on an 800 pixel wide screen.
void TestPopupPlacement::clearOfCircle_data()
{
    QTest::addColumn<int>("circleTop");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("window over the circle's middle, no room above: below") << 230 << QPoint(580, 0) << 600 << QPoint(580, 253);
    QTest::newRow("no room below: above") << 330 << QPoint(580, 100) << 600 << QPoint(580, 80);
    QTest::newRow("room on both sides, above nearer") << 330 << QPoint(580, 100) << 1024 << QPoint(580, 80);
    QTest::newRow("room on both sides, below nearer") << 330 << QPoint(580, 300) << 1024 << QPoint(580, 353);
    QTest::newRow("only the frame over the middle: stays") << 330 << QPoint(580, 95) << 600 << QPoint(580, 95);
    QTest::newRow("window over the top rows only: stays") << 330 << QPoint(580, 90) << 600 << QPoint(580, 90);
    QTest::newRow("beside the circle: stays") << 330 << QPoint(400, 100) << 600 << QPoint(400, 100);
    QTest::newRow("no room on either side: stays") << 230 << QPoint(580, 0) << 500 << QPoint(580, 0);
}

void TestPopupPlacement::clearOfCircle()
{
    QFETCH(int, circleTop);
    QFETCH(QPoint, corner);
    QFETCH(int, screenHeight);
    QFETCH(QPoint, expected);
    const QMargins frame(1, 20, 1, 5);
    const QRect circle(650, circleTop, 17, 23);
    QCOMPARE(PopupPlacement::ClearOfCircle({corner, QSize(194, 250)}, frame, circle, {800, screenHeight}), expected);
}

// A panel whose page place puts the popup over its own circle: it opens just below the circle,
// or, with no room below, just above it, its frame's last row on the row above the circle's
// first, however the frame was known before the popup showed.
void TestPopupPlacement::clearOfCircleOnPage_data()
{
    QTest::addColumn<bool>("roomBelow");
    QTest::addColumn<FrameEstimate>("estimate");

    QTest::newRow("room below: below it") << true << FrameEstimate::Right;
    QTest::newRow("room below, estimate off: below it") << true << FrameEstimate::Off;
    QTest::newRow("no room below: above it") << false << FrameEstimate::Right;
    QTest::newRow("no room below, frame learnt once shown: above it") << false << FrameEstimate::None;
    QTest::newRow("no room below, estimate off: above it") << false << FrameEstimate::Off;
}

void TestPopupPlacement::clearOfCircleOnPage()
{
    QFETCH(bool, roomBelow);
    QFETCH(FrameEstimate, estimate);
    const ScopedFrameEstimate known(estimate);
    OneGroup g;
    QVERIFY(g.page.show());
    const QRect circle(g.a->mapToGlobal(QPoint()), g.a->size());
    const QPoint shift = g.page.board->pos() - QPoint(166, 234);
    const QPoint wanted = circle.topLeft() - QPoint(20, 20);
    g.panel->move(wanted - shift);
    // The client area alone fills the rows below the circle: the frame makes the popup too tall.
    const QSize client(250, 120 + 40 + 51);
    std::optional<ScopedScreen> screen;
    if (!roomBelow)
        screen.emplace(QSize(1280, circle.bottom() + 1 + client.height()));
    ScopedCursor cursor;
    g.page.hover(cursor, g.a);
    TPopupForm* popup = g.a->Popup();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCOMPARE(popup->size(), client);
    QVERIFY(popup->frameGeometry() != popup->geometry());
    if (roomBelow)
        QTRY_COMPARE(popup->outerRect().topLeft(), QPoint(wanted.x(), circle.bottom() + 1));
    else
        QTRY_COMPARE(popup->outerRect().bottomLeft(), QPoint(wanted.x(), circle.top() - 1));
    QVERIFY(!popup->outerRect().intersects(circle));
}

// The offscreen platform frames its windows; with the frame known before the popup shows,
// learnt only once it is shown, or estimated otherwise before, the frame ends where the outer
// size says and the clamp keeps the whole frame on the screen.
void TestPopupPlacement::outerBoundsByFrame_data()
{
    QTest::addColumn<FrameEstimate>("estimate");
    QTest::newRow("frame known before showing") << FrameEstimate::Right;
    QTest::newRow("frame learnt after showing") << FrameEstimate::None;
    QTest::newRow("frame estimated otherwise before showing") << FrameEstimate::Off;
}

void TestPopupPlacement::outerBoundsByFrame()
{
    QFETCH(FrameEstimate, estimate);
    const ScopedFrameEstimate known(estimate);
    ScopedScreen small(QSize(700, 500));

    TestPage page;
    TBoardHighlight* alone = page.circle(QStringLiteral("C"), QStringLiteral("Alone"), htOptions, {10, 10});
    TRadioPanel* panel = page.panel(QStringLiteral("P"), {900, 10, 250, 120}, {QStringLiteral("Line")}, 40);
    TBoardHighlight* wide = page.circle(QStringLiteral("W"), QStringLiteral("Wide"), htSettings, {80, 10}, panel);
    QVERIFY(page.show());

    alone->MouseEnter(0);
    TPopupForm* small194 = alone->Popup();
    QVERIFY(small194 && small194->isVisible());
    QVERIFY(small194->frameGeometry() != small194->geometry());
    QCOMPARE(small194->frameGeometry().size(), QSize(194, 141));
    QCOMPARE(small194->minimumSize(), small194->size());

    wide->MouseEnter(0);
    TPopupForm* clamped = wide->Popup();
    QVERIFY(clamped && clamped->isVisible());
    const QRect frame = clamped->frameGeometry();
    const QMargins margins(clamped->geometry().left() - frame.left(), clamped->geometry().top() - frame.top(),
                           frame.right() - clamped->geometry().right(), frame.bottom() - clamped->geometry().bottom());
    // The client area is the panel's size; the frame is added around it, not taken from it.
    QCOMPARE(clamped->size(), QSize(250, 120 + 40 + 51));
    QCOMPARE(frame.size(), QSize(250, 120 + 40 + 51).grownBy(margins));
    QCOMPARE(frame.right(), 699);
    QCOMPARE(frame.top(), 0);
}

KPX_TEST_MAIN(TestPopupPlacement)
#include "tst_popupplacement.moc"
