// Anchored controls when their parent changes size: each anchoring keeps its edges' distances
// or its relative place; several children of one parent each follow their own anchors; a
// control moved by code keeps its new place; a control moved to another parent follows that
// parent, and no longer the one it left.

#include "TestMain.h"
#include "widgets/Anchors.h"

#include <QTest>
#include <QWidget>
#include <memory>

class TestAnchors : public QObject {
    Q_OBJECT

private slots:
    void followsParent_data();
    void followsParent();
    void siblingsFollowTheirOwn();
    void movedByCodeKeepsNewPlace();
    void followsNewParent();
};

namespace {

// A parent of 200x100 with a control at 20,10 80x30, resized to 260x140 (60 wider, 40 taller).
std::unique_ptr<QWidget> parentOf(QWidget** control, TAnchors anchors)
{
    auto parent = std::make_unique<QWidget>();
    parent->resize(200, 100);
    *control = new QWidget(parent.get());
    (*control)->setGeometry(20, 10, 80, 30);
    Anchors::set(*control, anchors);
    // Shown: a hidden widget hears of its new size only when it is shown.
    parent->show();
    return parent;
}

} // namespace

void TestAnchors::followsParent_data()
{
    QTest::addColumn<TAnchors>("anchors");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("left top") << TAnchors(akLeft | akTop) << QRect(20, 10, 80, 30);
    QTest::newRow("right bottom") << TAnchors(akRight | akBottom) << QRect(80, 50, 80, 30);
    QTest::newRow("all four") << TAnchors(akLeft | akTop | akRight | akBottom) << QRect(20, 10, 140, 70);
    QTest::newRow("bottom only: centred across") << TAnchors(akBottom) << QRect(50, 50, 80, 30);
    QTest::newRow("none: centred both ways") << TAnchors() << QRect(50, 30, 80, 30);
}

void TestAnchors::followsParent()
{
    QFETCH(TAnchors, anchors);
    QFETCH(QRect, expected);
    QWidget* control = nullptr;
    const std::unique_ptr<QWidget> parent = parentOf(&control, anchors);
    parent->resize(260, 140);
    QCOMPARE(control->geometry(), expected);
    QCOMPARE(Anchors::get(control), anchors);
    // Back to the first size, back to the first place.
    parent->resize(200, 100);
    QCOMPARE(control->geometry(), QRect(20, 10, 80, 30));
}

void TestAnchors::siblingsFollowTheirOwn()
{
    QWidget* first = nullptr;
    const std::unique_ptr<QWidget> parent = parentOf(&first, akRight | akBottom);
    QList<QWidget*> others;
    for (int i = 0; i < 50; ++i) {
        auto* other = new QWidget(parent.get());
        other->setGeometry(i, 0, 10, 10);
        Anchors::set(other, i % 2 ? TAnchors(akLeft | akRight) : TAnchors(akLeft | akTop));
        others.append(other);
    }
    parent->resize(260, 140);
    QCOMPARE(first->geometry(), QRect(80, 50, 80, 30));
    for (int i = 0; i < others.size(); ++i)
        QCOMPARE(others[i]->geometry(), i % 2 ? QRect(i, 20, 70, 10) : QRect(i, 0, 10, 10));
}

void TestAnchors::movedByCodeKeepsNewPlace()
{
    QWidget* control = nullptr;
    const std::unique_ptr<QWidget> parent = parentOf(&control, akRight | akBottom);
    parent->resize(260, 140);
    control->move(0, 0);
    parent->resize(200, 100);
    QCOMPARE(control->geometry(), QRect(-60, -40, 80, 30));
}

void TestAnchors::followsNewParent()
{
    QWidget* control = nullptr;
    std::unique_ptr<QWidget> left = parentOf(&control, akRight | akBottom);
    auto right = std::make_unique<QWidget>();
    right->resize(300, 300);
    right->show();
    control->setParent(right.get());
    control->setGeometry(100, 100, 80, 30);
    left->resize(400, 400);
    QCOMPARE(control->geometry(), QRect(100, 100, 80, 30));
    right->resize(310, 320);
    QCOMPARE(control->geometry(), QRect(110, 120, 80, 30));
    // A parent made after another was destroyed is watched afresh, wherever it is made.
    control->setParent(nullptr);
    right.reset();
    left.reset();
    auto again = std::make_unique<QWidget>();
    again->resize(100, 100);
    again->show();
    control->setParent(again.get());
    control->setGeometry(10, 10, 20, 20);
    again->resize(150, 120);
    QCOMPARE(control->geometry(), QRect(60, 30, 20, 20));
    delete control;
}

KPX_TEST_MAIN(TestAnchors)
#include "tst_anchors.moc"
