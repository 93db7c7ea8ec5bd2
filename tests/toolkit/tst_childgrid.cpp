// The children over a rectangle, as the grid finds them, against a walk of all the children:
// after children are added, moved, resized, raised, lowered, hidden, shown, destroyed or taken
// to another parent, and for children too large to be filed in cells.

#include "TestMain.h"
#include "widgets/ChildGrid.h"

#include <QRandomGenerator>
#include <QTest>
#include <QWidget>
#include <memory>

class TestChildGrid : public QObject {
    Q_OBJECT

private slots:
    void followsTheChildren();
};

namespace {

QList<QWidget*> walked(QWidget* parent, const QWidget* before, const QRect& area)
{
    QList<QWidget*> found;
    for (QObject* object : parent->children()) {
        if (object == before)
            break;
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && child->isVisible() && child->geometry().intersects(area))
            found.append(child);
    }
    return found;
}

QRect randomRect(QRandomGenerator& random)
{
    // Mostly small, now and then one over many cells, some partly outside the parent.
    const int size = random.bounded(10) == 0 ? 300 + random.bounded(400) : 4 + random.bounded(40);
    return {random.bounded(-50, 600), random.bounded(-50, 400), size, 4 + random.bounded(40)};
}

} // namespace

void TestChildGrid::followsTheChildren()
{
    QRandomGenerator random(2026);
    QWidget parent;
    parent.resize(600, 400);
    QWidget elsewhere;
    QList<QWidget*> children;
    for (int i = 0; i < 120; ++i) {
        auto* child = new QWidget(&parent);
        child->setGeometry(randomRect(random));
        children.append(child);
    }
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    for (int step = 0; step < 600; ++step) {
        QWidget* some = children[random.bounded(int(children.size()))];
        switch (random.bounded(8)) {
        case 0:
            some->move(random.bounded(-50, 600), random.bounded(-50, 400));
            break;
        case 1:
            some->resize(random.bounded(1, 500), random.bounded(1, 300));
            break;
        case 2:
            some->raise();
            break;
        case 3:
            some->lower();
            break;
        case 4:
            some->setVisible(!some->isVisible());
            break;
        case 5: {
            auto* child = new QWidget(&parent);
            child->setGeometry(randomRect(random));
            child->show();
            children.append(child);
            break;
        }
        case 6:
            if (children.size() > 20) {
                children.removeOne(some);
                if (random.bounded(2))
                    delete some;
                else
                    some->setParent(&elsewhere);
            }
            break;
        default:
            some->stackUnder(children[random.bounded(int(children.size()))]);
            break;
        }
        // Now and then a rectangle over more cells than there are children.
        const QRect area = step % 10 == 0 ? QRect(-100, -100, 2000, 1500) : randomRect(random);
        QWidget* before = random.bounded(4) == 0 ? nullptr : children[random.bounded(int(children.size()))];
        const QList<QWidget*> expected = walked(&parent, before, area);
        const QList<QWidget*> found = ChildGrid::below(&parent, before, area);
        if (found != expected)
            QFAIL(qPrintable(QStringLiteral("step %1: %2 children found, %3 walked").arg(step).arg(found.size()).arg(expected.size())));
    }
}

KPX_TEST_MAIN(TestChildGrid)
#include "tst_childgrid.moc"
