// The two-pin jumper: its worked examples by pixels, the background it takes from a radio
// panel, and the click through real mouse events.

#define QTEST_QPA_MOUSE_HANDLING

#include "PixelProbe.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "board/RadioPanel.h"
#include "drawings/TwoJumper.h"

#include <QtTest>

using namespace probe;

namespace {

// Compares rendered jumpers pixel by pixel, then sends mouse events to jumpers in exposed windows.
// The probe functions turn an image's rows and columns into runs of letters: F is the background,
// K the border, G the base, Y a pin, M the cap and P the radio panel's colour. Tests that need
// only a picture render an unshown jumper, while those about clicks and repaints need a window
// that is really on the screen. DerivedPanel is a radio panel by inheritance but another class by
// its meta-object, which the background test must tell apart.
class DerivedPanel : public TRadioPanel {
    Q_OBJECT
public:
    using TRadioPanel::TRadioPanel;
};

// A top-level window, exposed, with the jumper at (10, 10).
struct Shown {
    // Declared before the jumper, whose initializer passes its address as parent; the window also
    // deletes the jumper.
    QWidget window;
    TTwoJumper* jumper = new TTwoJumper(&window);
    Shown()
    {
        // Leaves room around the 34 x 18 jumper, so a mouse event can miss it and still land in
        // the window.
        window.resize(120, 80);
        jumper->move(10, 10);
        window.show();
    }
    // Returns the result instead of checking it, since a QVERIFY in here could not end the calling
    // test.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

} // namespace

class TestTwoJumper : public QObject {
    Q_OBJECT

private slots:
    void publishedProperties();
    void openDefault();
    void closedDefault();
    void borderNone_data();
    void borderNone();
    void interruptRow();
    void background_data();
    void background();
    void clickToggles();
    void clickOrderInRadioPanel();
    void doubleClickTogglesOnce();
    void disabledTakesNoClick();
    void writers_data();
    void writers();
};

void TestTwoJumper::publishedProperties()
{
    TTwoJumper jumper;
    // The comparison covers order as well as names, so moving a property in the class fails here
    // too.
    QCOMPARE(ownProperties(jumper), QStringList({"Closed", "BaseColor", "PinColor", "JumperColor", "Orientation", "BorderStyle", "OnClick"}));
    QCOMPARE(jumper.size(), QSize(34, 18));
    QCOMPARE(jumper.Closed(), false);
    QCOMPARE(jumper.BaseColor(), 0x808080u);
    QCOMPARE(jumper.PinColor(), 0x00FFFFu);
    QCOMPARE(jumper.JumperColor(), 0x000080u);
    QCOMPARE(jumper.Orientation(), otUp);
    QCOMPARE(jumper.BorderStyle(), bsSingle);
}

// Base (1, 1)-(33, 17) with 9 x 9 corners; pins in (8, 6)-(14, 12) and (20, 6)-(26, 12).
void TestTwoJumper::openDefault()
{
    TTwoJumper jumper;
    const QImage image = render(&jumper);
    // The runs add up to 34. The left pin fills columns 8 to 13 and the right one 20 to 25, each
    // with six columns of base on either side.
    QCOMPARE(row(image, 9, 0, 34), runs({{'F', 1}, {'K', 1}, {'G', 6}, {'Y', 6}, {'G', 6}, {'Y', 6}, {'G', 6}, {'K', 1}, {'F', 1}}));
    // Column 17 runs through the gap between the pins, so it meets base only: 1 + 1 + 14 + 1 + 1 =
    // 18.
    QCOMPARE(column(image, 17, 0, 18), runs({{'F', 1}, {'K', 1}, {'G', 14}, {'K', 1}, {'F', 1}}));
    // The corners are rounded off: the box's corner pixels stay background, while the
    // straight edges run the full length between the 9 x 9 quarter ellipses.
    for (const QPoint corner : {QPoint(1, 1), QPoint(32, 1), QPoint(1, 16), QPoint(32, 16)})
        QCOMPARE(at(image, corner.x(), corner.y()), 'F');
    // A 9 x 9 corner reaches 4.5 pixels in from the box's edge at 1, so the straight part starts
    // at column 6 and ends before 28, which makes 22 pixels.
    QCOMPARE(row(image, 1, 6, 28), runs({{'K', 22}}));
    // The same sum down the side: straight from row 6 up to, not including, row 12.
    QCOMPARE(column(image, 1, 6, 12), runs({{'K', 6}}));
    // The image is cut at column 17 because bounds over all of it would merge the two pins into
    // one rectangle.
    QCOMPARE(bounds(image, 'Y', box(0, 0, 17, 18)), box(8, 6, 14, 12));
    QCOMPARE(bounds(image, 'Y', box(17, 0, 34, 18)), box(20, 6, 26, 12));
    // Base and pins are placed symmetrically, so the drawing is its own mirror image.
    QCOMPARE(image.mirrored(true, false), image);
    QCOMPARE(image.mirrored(false, true), image);
}

// The cap (0, 0)-(34, 18) covers the whole drawing, with the same two pins on it.
void TestTwoJumper::closedDefault()
{
    TTwoJumper jumper;
    jumper.setClosed(true);
    const QImage image = render(&jumper);
    // The border now lies on columns 0 and 33, outside the open base's edge, while the pins keep
    // columns 8 to 13 and 20 to 25.
    QCOMPARE(row(image, 9, 0, 34), runs({{'K', 1}, {'M', 7}, {'Y', 6}, {'M', 6}, {'Y', 6}, {'M', 7}, {'K', 1}}));
    // Black from end to end: unlike the base, the cap has square corners.
    QCOMPARE(row(image, 0, 0, 34), runs({{'K', 34}}));
    QCOMPARE(row(image, 17, 0, 34), runs({{'K', 34}}));
    QCOMPARE(column(image, 17, 0, 18), runs({{'K', 1}, {'M', 16}, {'K', 1}}));
    QCOMPARE(count(image, 'G'), 0);
    QCOMPARE(bounds(image, 'Y', box(0, 0, 17, 18)), box(8, 6, 14, 12));
    QCOMPARE(bounds(image, 'Y', box(17, 0, 34, 18)), box(20, 6, 26, 12));
}

void TestTwoJumper::borderNone_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("middleRow");
    // Without a border the cap's own colour takes over the outermost pixel, hence 8 where the
    // bordered row has 1 + 7.
    QTest::newRow("closed") << true
                            << runs({{'M', 8}, {'Y', 6}, {'M', 6}, {'Y', 6}, {'M', 8}});
    // The base takes over the border's pixel at column 1 but does not grow: column 0 stays
    // background.
    QTest::newRow("open") << false
                          << runs({{'F', 1}, {'G', 7}, {'Y', 6}, {'G', 6}, {'Y', 6}, {'G', 7}, {'F', 1}});
}

void TestTwoJumper::borderNone()
{
    QFETCH(bool, closed);
    QFETCH(QString, middleRow);
    TTwoJumper jumper;
    jumper.setClosed(closed);
    jumper.setBorderStyle(bsNone);
    const QImage image = render(&jumper);
    // Counted over the whole image, since the row below would miss a border left at the top, the
    // bottom or a corner.
    QCOMPARE(count(image, 'K'), 0);
    QCOMPARE(row(image, 9, 0, 34), middleRow);
}

// 18 x 43, otRight: the drawing is 43 x 18 with pins in (9, 5)-(17, 13) and (26, 5)-(34, 13);
// turned clockwise they stand one above the other, centred at column 8, rows 13 and 30.
void TestTwoJumper::interruptRow()
{
    TTwoJumper jumper;
    jumper.setOrientation(otRight);
    jumper.resize(jumper.width(), 43);
    jumper.resize(18, 43);
    const QImage image = render(&jumper);
    QCOMPARE(jumper.size(), QSize(18, 43));
    QCOMPARE(image.size(), QSize(18, 43));
    QCOMPARE(at(image, 8, 13), 'Y');
    QCOMPARE(at(image, 8, 30), 'Y');
    // Turning clockwise sends (x, y) to (18 - y, x): the span y 5 to 13 becomes x 5 to 13, and x 9
    // to 17 becomes y 9 to 17. The cut at row 21 falls in the gap between the pins.
    QCOMPARE(bounds(image, 'Y', box(0, 0, 18, 21)), box(5, 9, 13, 17));
    QCOMPARE(bounds(image, 'Y', box(0, 21, 18, 43)), box(5, 26, 13, 34));
    // Adds up to 43, with the pins at rows 9 to 16 and 26 to 33. The gap is 9 rows, but the base
    // outside each pin is 7.
    QCOMPARE(column(image, 8, 0, 43), runs({{'F', 1}, {'K', 1}, {'G', 7}, {'Y', 8}, {'G', 9}, {'Y', 8}, {'G', 7}, {'K', 1}, {'F', 1}}));
    QCOMPARE(row(image, 21, 0, 18), runs({{'F', 1}, {'K', 1}, {'G', 14}, {'K', 1}, {'F', 1}}));
}

void TestTwoJumper::background_data()
{
    // The number selects the parent that background() builds; 0 means none.
    QTest::addColumn<int>("parentKind");
    QTest::addColumn<char>("background");
    QTest::newRow("no parent") << 0 << 'F';
    QTest::newRow("plain panel") << 1 << 'F';
    QTest::newRow("radio panel") << 2 << 'P';
    // Expects F although the class inherits everything from the radio panel: a test by cast
    // instead of by exact class would give P here.
    QTest::newRow("class derived from the radio panel") << 3 << 'F';
}

// Only a radio panel of exactly that class lends its colour; the panel's own RadioEnabled
// does not matter for the background.
void TestTwoJumper::background()
{
    QFETCH(int, parentKind);
    QFETCH(char, background);
    std::unique_ptr<TPanel> parent;
    if (parentKind == 1)
        parent = std::make_unique<TPanel>();
    else if (parentKind == 2)
        parent = std::make_unique<TRadioPanel>();
    else if (parentKind == 3)
        parent = std::make_unique<DerivedPanel>();
    // Every kind of parent gets the same colour, so an F shows that the jumper ignored it, not
    // that there was none to take.
    if (parent)
        parent->setColor(panelColor);
    auto* jumper = new TTwoJumper(parent.get());
    // Exactly one owner: the parent deletes its child jumper, and without a parent this pointer
    // does.
    std::unique_ptr<TTwoJumper> orphan(parent ? nullptr : jumper);

    const QImage image = render(jumper);
    QCOMPARE(at(image, 0, 0), background);
    QCOMPARE(at(image, 0, 9), background);
    QCOMPARE(at(image, 33, 17), background);
    // The left edge of the base, one pixel inside the background, shows that the jumper itself was
    // drawn.
    QCOMPARE(at(image, 1, 9), 'K');
}

void TestTwoJumper::clickToggles()
{
    Shown shown;
    QVERIFY(shown.exposed());
    QList<bool> closedInHandler;
    QObject* sender = nullptr;
    // Records the state at the moment of the call, so the final list {true, false} proves that the
    // toggle comes before OnClick.
    shown.jumper->OnClick = [&](QObject* s) {
        sender = s;
        closedInHandler << shown.jumper->Closed();
    };
    QTest::mouseClick(shown.jumper, Qt::LeftButton);
    QCOMPARE(shown.jumper->Closed(), true);
    QCOMPARE(sender, shown.jumper);
    QTest::mouseClick(shown.jumper, Qt::LeftButton);
    QCOMPARE(shown.jumper->Closed(), false);
    QCOMPARE(closedInHandler, QList<bool>({true, false}));

    // A press inside and a release outside is no click.
    QTest::mousePress(shown.jumper, Qt::LeftButton, {}, QPoint(5, 5));
    // The point is in the jumper's coordinates: x = 60 is past its width of 34, yet at (70, 15)
    // still inside the window.
    QTest::mouseRelease(shown.jumper, Qt::LeftButton, {}, QPoint(60, 5));
    QCOMPARE(shown.jumper->Closed(), false);
    QCOMPARE(closedInHandler.size(), 2);
}

// Toggle, then the panel's selection, then OnClick: the handler sees the finished selection.
void TestTwoJumper::clickOrderInRadioPanel()
{
    QWidget window;
    window.resize(200, 120);
    auto* panel = new TRadioPanel(&window);
    panel->setRadioEnabled(true);
    panel->show();
    auto* first = new TTwoJumper(panel);
    auto* second = new TTwoJumper(panel);
    second->move(50, 0);
    // Closed before the handlers are attached, so the log holds only what the click causes. The
    // click then has a closed jumper to open in the same group.
    first->setClosed(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList log;
    panel->OnRadioChange = [&](QObject* sender) {
        log << QStringLiteral("change %1 first %2 second %3")
                   .arg(sender == second)
                   .arg(first->Closed())
                   .arg(second->Closed());
    };
    second->OnClick = [&](QObject*) {
        log << QStringLiteral("click first %1 second %2").arg(first->Closed()).arg(second->Closed());
    };
    QTest::mouseClick(second, Qt::LeftButton);
    // One change entry, sent for the clicked jumper: opening the first one reports no change of
    // its own.
    QCOMPARE(log, QStringList({"change 1 first 0 second 1", "click first 0 second 1"}));
}

void TestTwoJumper::doubleClickTogglesOnce()
{
    Shown shown;
    QVERIFY(shown.exposed());
    int clicks = 0;
    shown.jumper->OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseDClick(shown.jumper, Qt::LeftButton);
    // A second toggle would have left it open again, with two clicks counted.
    QCOMPARE(shown.jumper->Closed(), true);
    QCOMPARE(clicks, 1);
}

void TestTwoJumper::disabledTakesNoClick()
{
    Shown shown;
    QVERIFY(shown.exposed());
    int clicks = 0;
    shown.jumper->OnClick = [&](QObject*) { ++clicks; };
    shown.jumper->setEnabled(false);
    QTest::mouseClick(shown.jumper, Qt::LeftButton);
    QCOMPARE(shown.jumper->Closed(), false);
    QCOMPARE(clicks, 0);
}

void TestTwoJumper::writers_data()
{
    // Each value in the second column must differ from the default that publishedProperties()
    // checks, or the write would ask for no paint and writers() would time out.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("other");
    QTest::newRow("Closed") << QByteArray("Closed") << QVariant(true);
    QTest::newRow("BaseColor") << QByteArray("BaseColor") << QVariant(0x00FF00u);
    QTest::newRow("PinColor") << QByteArray("PinColor") << QVariant(0x0000FFu);
    QTest::newRow("JumperColor") << QByteArray("JumperColor") << QVariant(0xFF0000u);
    // fromValue keeps the enum's own type in the variant, which the comparison with the property
    // read back relies on.
    QTest::newRow("Orientation") << QByteArray("Orientation") << QVariant::fromValue(otDown);
    QTest::newRow("BorderStyle") << QByteArray("BorderStyle") << QVariant::fromValue(bsNone);
}

// The value already stored asks for no paint; another value asks for one, and none of them
// raises OnClick.
void TestTwoJumper::writers()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, other);
    Shown shown;
    QVERIFY(shown.exposed());
    int clicks = 0;
    shown.jumper->OnClick = [&](QObject*) { ++clicks; };
    QTRY_VERIFY(shown.jumper->PaintedOnce());
    // Lets any further paints from showing the window pass, so that they are not counted against
    // the first write.
    QTest::qWait(20);
    const int paints = shown.jumper->paintCount();

    QVERIFY(shown.jumper->setProperty(property, shown.jumper->property(property)));
    // A paint that must not happen can only be waited for; the event loop runs meanwhile, so a
    // requested one would be counted.
    QTest::qWait(40);
    QCOMPARE(shown.jumper->paintCount(), paints);

    QVERIFY(shown.jumper->setProperty(property, other));
    QCOMPARE(shown.jumper->property(property), other);
    // Painting comes later from the event loop, and possibly more than once, so this polls for
    // more paints, not for an exact number.
    QTRY_VERIFY(shown.jumper->paintCount() > paints);
    QCOMPARE(clicks, 0);
}

KPX_TEST_MAIN(TestTwoJumper)
#include "tst_twojumper.moc"
