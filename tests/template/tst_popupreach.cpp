// The pointer on its way from a circle of the card page to the popup it opened: the popups
// stand away from their circles, so the pointer crosses a gap, moving as a person moves it.

#include "CardPageFixture.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <cmath>

namespace {

constexpr int stepPixels = 4;
constexpr int stepMs = 12;

struct Page : CardPageFixture {
    // The pointer onto a point of the main window, as Qt reports moves inside it.
    void moveOnPage(QPoint global)
    {
        cursor.moveTo(global);
        QTest::mouseMove(form.get(), form->mapFromGlobal(global));
    }

    // Hovers the circle's centre; returns its group's popup once open.
    TPopupForm* hover(TBoardHighlight* c)
    {
        moveOnPage(c->mapToGlobal(c->rect().center()));
        TPopupForm* popup = popupOf(c);
        return popup && QTest::qWaitFor([popup] { return popup->isVisible(); }) ? popup : nullptr;
    }

    // A straight slide in 4 px steps, one every 12 ms; each step goes to the window beneath.
    // False as soon as the popup is seen closed.
    bool slide(TPopupForm* popup, QPoint from, QPoint to)
    {
        const QPointF way = to - from;
        const int steps = qMax(1, int(std::ceil(std::hypot(way.x(), way.y()) / stepPixels)));
        bool inPopup = false;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = (QPointF(from) + way * i / steps).toPoint();
            if (popup->outerRect().contains(at)) {
                if (!inPopup)
                    enterWindow(cursor, popup, popup->mapFromGlobal(at));
                else
                    QTest::mouseMove(popup, popup->mapFromGlobal(at));
                cursor.moveTo(at);
                inPopup = true;
            } else {
                moveOnPage(at);
                inPopup = false;
            }
            QTest::qWait(stepMs);
            if (!popup->isVisible())
                return false;
        }
        return true;
    }
};

// The point of r nearest to p, moved in by margin.
QPoint nearestInside(const QRect& r, QPoint p, int margin)
{
    const QRect in = r.adjusted(margin, margin, -margin, -margin);
    return {qBound(in.left(), p.x(), in.right()), qBound(in.top(), p.y(), in.bottom())};
}

} // namespace

class tst_PopupReach : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void slideIntoPopup_data();
    void slideIntoPopup();
    void moveElsewhere_data();
    void moveElsewhere();
};

void tst_PopupReach::slideIntoPopup_data()
{
    QTest::addColumn<QByteArray>("circle");
    QTest::newRow("IRQA") << QByteArray("IRQA");
    QTest::newRow("IRQB") << QByteArray("IRQB");
    QTest::newRow("Buffer") << QByteArray("Buffer");
}

void tst_PopupReach::slideIntoPopup()
{
    QFETCH(QByteArray, circle);
    Page page;
    QVERIFY(page.shown);
    TBoardHighlight* c = page.circle(circle.constData());
    TPopupForm* popup = page.hover(c);
    QVERIFY(popup);
    const QRect circleOnScreen(c->mapToGlobal(QPoint()), c->size());
    // The way crosses the page between them.
    QVERIFY2(!popup->outerRect().intersects(circleOnScreen), "the popup covers its circle");

    const QPoint from = circleOnScreen.center();
    QVERIFY2(page.slide(popup, from, nearestInside(popup->outerRect(), from, 10)), "closed on the way");
    // Arrived as if it had moved straight in: pinned until the pointer leaves it.
    QVERIFY(popup->CloseOnLeave);
    TBoardHighlight* builder = qobject_cast<TBoardHighlight*>(popup->Owner());
    QVERIFY(builder->Pinned());
    QTest::qWait(TBoardHighlight::LeaveGraceMs + 100);
    QVERIFY(popup->isVisible());
    for (const QPointer<TBoardHighlight>& member : THighlightGroup(c).members())
        QVERIFY(member->Hot());
}

void tst_PopupReach::moveElsewhere_data()
{
    QTest::addColumn<QByteArray>("circle");
    QTest::addColumn<QString>("to"); // "photograph", "outside" or the name of another circle
    QTest::addColumn<bool>("waits"); // the popup stays open for the grace

    for (const char* name : {"IRQA", "IRQB", "Buffer"}) {
        const QByteArray c(name);
        QTest::newRow(c + " to the photograph") << c << "photograph" << true;
        QTest::newRow(c + " out of the window") << c << "outside" << true;
    }
    // Another group's circle: its popup takes over at once.
    QTest::newRow("IRQA to Base") << QByteArray("IRQA") << "Base" << false;
    QTest::newRow("Buffer to IEnableF") << QByteArray("Buffer") << "IEnableF" << false;
}

void tst_PopupReach::moveElsewhere()
{
    QFETCH(QByteArray, circle);
    QFETCH(QString, to);
    QFETCH(bool, waits);
    Page page;
    QVERIFY(page.shown);
    TBoardHighlight* c = page.circle(circle.constData());
    TPopupForm* popup = page.hover(c);
    QVERIFY(popup);

    QElapsedTimer sinceLeaving;
    sinceLeaving.start();
    if (to == QLatin1String("photograph")) {
        // The photograph's lower left corner holds no circle.
        TBoardImage* board = page.form->BoardImage1;
        page.moveOnPage(board->mapToGlobal(QPoint(20, board->height() - 10)));
    } else if (to == QLatin1String("outside")) {
        page.cursor.moveTo({-10000, -10000});
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(c, &leave);
    } else {
        TBoardHighlight* other = page.circle(qPrintable(to));
        page.moveOnPage(other->mapToGlobal(other->rect().center()));
        QVERIFY(other->Hot());
    }
    QCOMPARE(popup->isVisible(), waits);
    QVERIFY(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 2000));
    QVERIFY2(sinceLeaving.elapsed() < 500, qPrintable(QString::number(sinceLeaving.elapsed())));
    QVERIFY(!qobject_cast<TBoardHighlight*>(popup->Owner())->Pinned());
    for (const QPointer<TBoardHighlight>& member : THighlightGroup(c).members())
        QVERIFY(!member->Hot());
}

KPX_TEST_MAIN(tst_PopupReach)
#include "tst_popupreach.moc"
