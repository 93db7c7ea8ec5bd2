// The radio panel: what a new panel is, FinalAnchors before and inside the popup, the radio
// selection of its two-pin jumpers through real clicks, and when it reports a change.

#define QTEST_QPA_MOUSE_HANDLING

#include "TestMain.h"
#include "TestSupport.h"
#include "board/RadioPanel.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "widgets/ActiveControl.h"
#include "widgets/Anchors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

class DerivedJumper : public TTwoJumper {
    Q_OBJECT
public:
    using TTwoJumper::TTwoJumper;
};

// A shown panel with a row of two-pin jumpers, closed as the pattern says ("100": the first).
struct Row {
    QWidget window;
    TRadioPanel* panel = new TRadioPanel(&window);
    QList<TTwoJumper*> jumpers;
    explicit Row(const QString& pattern)
    {
        window.resize(220, 120);
        panel->show();
        for (int i = 0; i < pattern.size(); ++i) {
            auto* jumper = new TTwoJumper(panel);
            jumper->move(40 * i, 10);
            jumper->setClosed(pattern[i] == u'1');
            jumpers << jumper;
        }
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    QString closed() const
    {
        QString s;
        for (const TTwoJumper* jumper : jumpers)
            s += jumper->Closed() ? u'1' : u'0';
        return s;
    }
};

} // namespace

class TestRadioPanel : public QObject {
    Q_OBJECT

private slots:
    void newPanel();
    void finalAnchors();
    void clickSelects_data();
    void clickSelects();
    void onlyExactTwoPinChildren();
    void selectionFromCode_data();
    void selectionFromCode();
    void enterWhenFocusMovesIn();
};

void TestRadioPanel::newPanel()
{
    QWidget page;
    auto* panel = new TRadioPanel(&page);
    panel->setObjectName(QStringLiteral("BasePanel"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(ownProperties(*panel), QStringList({"RadioEnabled", "Lines", "MemoHeight", "FinalAnchors", "OnRadioChange", "OnActivate", "OnDeactivate"}));
    QCOMPARE(panel->size(), QSize(194, 100));
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->BevelOuter(), bvNone);
    QCOMPARE(panel->Caption(), QString());
    QCOMPARE(panel->MemoHeight(), 58);
    QCOMPARE(panel->RadioEnabled(), false);
    QVERIFY(panel->Lines().isEmpty());
    QCOMPARE(Anchors::get(panel), akLeft | akTop);
    QCOMPARE(panel->FinalAnchors(), akLeft | akTop);
    QCOMPARE(panel->InPopup, false);
}

// On the page the value is only stored; once in a popup the panel takes it at once, and the
// new anchors hold when the popup changes size.
void TestRadioPanel::finalAnchors()
{
    QWidget popup;
    popup.resize(300, 200);
    auto* panel = new TRadioPanel(&popup);
    panel->setGeometry(0, 0, 194, 100);

    panel->setFinalAnchors(akLeft | akRight);
    QCOMPARE(panel->FinalAnchors(), akLeft | akRight);
    QCOMPARE(Anchors::get(panel), akLeft | akTop);

    panel->InPopup = true;
    panel->setFinalAnchors(akLeft | akTop | akRight | akBottom);
    QCOMPARE(Anchors::get(panel), akLeft | akTop | akRight | akBottom);
    popup.resize(350, 230);
    Anchors::realign(&popup);
    QCOMPARE(panel->size(), QSize(244, 130));
}

void TestRadioPanel::clickSelects_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("radioEnabled");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("reported");
    QTest::newRow("second of three, first closed") << "100" << true << 1 << "010" << true;
    QTest::newRow("radio off: toggles alone") << "100" << false << 1 << "110" << false;
    QTest::newRow("radio off: opens") << "100" << false << 0 << "000" << false;
    QTest::newRow("the jumper already closed") << "010" << true << 1 << "010" << false;
    QTest::newRow("first of an all-open row") << "000" << true << 0 << "100" << true;
    QTest::newRow("several closed") << "101" << true << 2 << "001" << true;
}

// A change is reported exactly when the click changed which jumpers are closed, judged
// against the row as it was before the click; OnClick follows and sees the finished row.
void TestRadioPanel::clickSelects()
{
    QFETCH(QString, before);
    QFETCH(bool, radioEnabled);
    QFETCH(int, clicked);
    QFETCH(QString, after);
    QFETCH(bool, reported);

    Row row(before);
    row.panel->setRadioEnabled(radioEnabled);
    QVERIFY(row.exposed());
    QList<QObject*> senders;
    row.panel->OnRadioChange = [&](QObject* sender) { senders << sender; };
    QString seenInClick;
    TTwoJumper* jumper = row.jumpers[clicked];
    jumper->OnClick = [&](QObject*) { seenInClick = row.closed(); };

    QTest::mouseClick(jumper, Qt::LeftButton);
    QCOMPARE(row.closed(), after);
    QCOMPARE(seenInClick, after);
    QCOMPARE(senders, reported ? QList<QObject*>{jumper} : QList<QObject*>{});
}

// Three-pin jumpers, classes derived from the two-pin jumper and jumpers in a nested panel are
// not part of the radio group.
void TestRadioPanel::onlyExactTwoPinChildren()
{
    Row row(QStringLiteral("10"));
    row.panel->setRadioEnabled(true);
    auto* three = new TThreeJumper(row.panel);
    three->move(0, 50);
    three->setJumperState(jsRight);
    auto* derived = new DerivedJumper(row.panel);
    derived->move(60, 50);
    derived->setClosed(true);
    auto* inner = new TRadioPanel(row.panel);
    inner->setGeometry(110, 50, 60, 30);
    inner->show();
    auto* nested = new TTwoJumper(inner);
    nested->setClosed(true);
    QVERIFY(row.exposed());

    QTest::mouseClick(row.jumpers[1], Qt::LeftButton);
    QCOMPARE(row.closed(), QStringLiteral("01"));
    QCOMPARE(three->JumperState(), jsRight);
    QVERIFY(derived->Closed());
    QVERIFY(nested->Closed());
}

void TestRadioPanel::selectionFromCode_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("reported");
    QTest::newRow("moves the selection") << "100"
                                         << "010" << true;
    QTest::newRow("already selected") << "010"
                                      << "010" << false;
    QTest::newRow("opens the others") << "011"
                                      << "010" << true;
}

// Without a click before it, the jumper's present state is the one the change is judged by.
void TestRadioPanel::selectionFromCode()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, reported);
    Row row(before);
    int reports = 0;
    row.panel->OnRadioChange = [&](QObject*) { ++reports; };
    row.panel->SelectJumper(row.jumpers[1]);
    QCOMPARE(row.closed(), after);
    QCOMPARE(reports, reported ? 1 : 0);
}

// OnEnter fires when the focus moves into the panel from a control outside it, not again
// while it moves among the panel's own controls.
void TestRadioPanel::enterWhenFocusMovesIn()
{
    QWidget popup;
    popup.resize(260, 200);
    auto* panel = new TRadioPanel(&popup);
    panel->show();
    auto* edit = new QLineEdit(panel);
    auto* second = new QLineEdit(panel);
    second->move(0, 40);
    auto* button = new QPushButton(QStringLiteral("Next"), &popup);
    button->move(0, 150);
    int enters = 0;
    int exits = 0;
    panel->OnEnter = [&](QObject* sender) {
        QCOMPARE(sender, panel);
        ++enters;
    };
    panel->OnExit = [&](QObject*) { ++exits; };
    popup.show();
    QVERIFY(QTest::qWaitForWindowActive(&popup));

    ActiveControl::focusControl(button);
    const int entersBefore = enters;
    const int exitsBefore = exits;
    ActiveControl::focusControl(edit);
    QCOMPARE(enters, entersBefore + 1);
    ActiveControl::focusControl(second);
    QCOMPARE(enters, entersBefore + 1);
    QCOMPARE(exits, exitsBefore);
    ActiveControl::focusControl(button);
    QCOMPARE(exits, exitsBefore + 1);
}

KPX_TEST_MAIN(TestRadioPanel)
#include "tst_radiopanel.moc"
