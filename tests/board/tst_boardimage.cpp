// The board image's edge cases: centring arithmetic, the designed position, writers that get
// their current value, the destination rectangle, auto-size, the start of the tour and a press
// on the bare photograph.

#include "BoardFixture.h"
#include "TestMain.h"

#include "Registration.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The four colours differ from one another, so a sampled pixel tells which quarter of the picture
// landed there. qRgb sets alpha to 255, as does pixel() on a Format_RGB32 image, so the two
// compare directly.
const QRgb topLeft = qRgb(200, 0, 0);
const QRgb topRight = qRgb(0, 200, 0);
const QRgb bottomLeft = qRgb(0, 0, 200);
const QRgb bottomRight = qRgb(200, 200, 0);

// The halves split by integer division: 100 columns give 0 to 49 left and 50 to 99 right. An odd
// extent gives its spare line to the right or the bottom, so 223 rows split into 111 and 112.
QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            image.setPixel(x, y, bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft));
        }
    }
    return image;
}

// grab() paints the widget even when it was never shown, which is how several tests force a paint.
// The conversion to RGB32 makes the pixels opaque and comparable with the qRgb colours.
QImage rendered(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The card rows are built from these bytes, so a missing photograph ends the run through qFatal
// instead of giving rows of empty data.
QByteArray cardPhoto()
{
    QFile file(QStringLiteral(KPX_SOURCE_DIR "/template/card.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing the card photograph");
    return file.readAll();
}

// Forges the size in a JPEG's frame header and leaves the picture data as it was. The bytes come
// by value, so the caller's copy is untouched. The JPEG must hold the marker FF C2, a progressive
// frame, with its first occurrence being the frame header.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype sof = jpeg.indexOf("\xFF\xC2");
    // After the marker's two bytes come two of length and one of precision, so the height starts
    // at offset 5 and the width at 7, both high byte first. 9000 is 0x2328 and is written as 0x23,
    // 0x28.
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width);
    return jpeg;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure. The QFile closes on return, which flushes the bytes
    // before the caller has the file read.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A page whose board image takes its picture from photo.jpg beside it, with one circle that
// takes its background from the picture too.
const char photoPage[] = R"(<page class="TForm" name="PhotoForm">
  <property name="ClientWidth">700</property>
  <property name="ClientHeight">300</property>
  <component class="TBoardImage" name="BoardImage1">
    <property name="Picture" resource="photo.jpg"/>
    <component class="TBoardHighlight" name="Alpha">
      <property name="Left">40</property>
      <property name="Top">40</property>
      <property name="Title">&amp;Alpha</property>
    </component>
  </component>
</page>
)";

// Counts the paints of the widget it is installed on. It is installed after the page has settled,
// so the count starts from a quiet state.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on: the widget still paints, and the filter only watches.
        return false;
    }
};

// Where a widget stood at each of its paints.
class PaintPlaces : public QObject {
public:
    QList<QPoint> places;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            places << static_cast<QWidget*>(watched)->pos();
        return false;
    }
};

} // namespace

class TestBoardImage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void centring_data();
    void centring();
    void designedPositionAtFirstPaint();
    void firstFrameCentred();
    void writerGivenCurrentValue_data();
    void writerGivenCurrentValue();
    void destination_data();
    void destination();
    void autoSize_data();
    void autoSize();
    void startTour();
    void startTourWithoutFirst();
    void pressOutsideCircles();
    void damagedPhotograph_data();
    void damagedPhotograph();
    void sourceForTheRatio_data();
    void sourceForTheRatio();
    void doubleSizeBesideThePagePicture();
    void circlesFollowTheRatio();

private:
    // Held as a member, so it lasts as long as the test object and spans all of its test
    // functions.
    ScopedScreen m_screen{QSize(1600, 1200)};
};

// QtTest runs this once before the first test function, so the components are registered by the
// time damagedPhotograph loads a page that names them by class.
void TestBoardImage::initTestCase()
{
    quietPlatformWarnings();
    registerToolkitComponents();
    registerSetupComponents();
}

void TestBoardImage::centring_data()
{
    QTest::addColumn<int>("parentSize");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("expected");

    // The expected place is (parent - image) / 2 in integer arithmetic, which cuts toward zero:
    // 231 / 2 gives 115, and -1 / 2 gives 0 where rounding down would give -1. A negative result
    // is kept, so -100 gives -50.
    QTest::newRow("831 around 600") << 831 << 600 << 115;
    QTest::newRow("600 around 601: -1 / 2 is 0") << 600 << 601 << 0;
    QTest::newRow("100 narrower: overhangs both sides") << 500 << 600 << -50;
    QTest::newRow("equal") << 600 << 600 << 0;
}

void TestBoardImage::centring()
{
    QFETCH(int, parentSize);
    QFETCH(int, imageSize);
    QFETCH(int, expected);
    QWidget host;
    auto* parent = new QWidget(&host);
    parent->resize(parentSize, parentSize);
    auto* board = new TBoardImage(parent);
    board->setAutoSize(false);
    // 7 and 9 are none of the expected results and differ from each other, so a board that stays
    // put, or moves on one axis only, fails the comparison.
    board->setGeometry(7, 9, imageSize, imageSize);
    rendered(board); // a paint
    QCOMPARE(board->pos(), QPoint(expected, expected));
}

// Centring moves the widget but must leave DesignedLeft and DesignedTop at the page's values, 166
// and 234. The centred place is reckoned from the form's outer rectangle and the photograph's 600
// x 223.
void TestBoardImage::designedPositionAtFirstPaint()
{
    TestPage page;
    QVERIFY(page.show());
    QVERIFY(page.board->painted());
    QCOMPARE(page.board->DesignedLeft(), 166);
    QCOMPARE(page.board->DesignedTop(), 234);
    const QSize outer = page.form->outerRect().size();
    const QPoint centred((outer.width() - 600) / 2, (outer.height() - 223) / 2);
    QCOMPARE(page.board->pos(), centred);

    // A move from outside is undone by the next paint, and it is not mistaken for a new designed
    // position.
    page.board->move(10, 10);
    rendered(page.board);
    QCOMPARE(page.board->pos(), centred);
    QCOMPARE(page.board->DesignedLeft(), 166);
    QCOMPARE(page.board->DesignedTop(), 234);
}

void TestBoardImage::firstFrameCentred()
{
    // The window's first frame already has the photograph in its centred place: the board
    // paints once, there, and not first at the place the page gave it.
    TestPage page;
    PaintPlaces probe;
    // The filter must be in place before show(), or the first paint would go unseen.
    page.board->installEventFilter(&probe);
    QVERIFY(page.show());
    // Leaves time for a second paint to turn up. The comparison with a one-element list then
    // checks the number of paints and the place together.
    QTest::qWait(50);
    const QSize outer = page.form->outerRect().size();
    const QPoint centred((outer.width() - 600) / 2, (outer.height() - 223) / 2);
    QCOMPARE(probe.places, QList<QPoint>{centred});
    QCOMPARE(page.board->DesignedLeft(), 166);
    QCOMPARE(page.board->DesignedTop(), 234);

    // A new window size centres it anew before its next paint.
    probe.places.clear();
    page.form->setClientSize(1001, 700);
    const QSize grown = page.form->outerRect().size();
    const QPoint recentred((grown.width() - 600) / 2, (grown.height() - 223) / 2);
    QTRY_VERIFY(!probe.places.isEmpty());
    // A late paint at the old place would still land in the list. The number of paints after a
    // resize is left open, but each of them must be at the new centre.
    QTest::qWait(20);
    for (const QPoint& place : probe.places)
        QCOMPARE(place, recentred);
    QCOMPARE(page.board->DesignedLeft(), 166);
}

void TestBoardImage::writerGivenCurrentValue_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("Stretch") << QByteArray("Stretch");
    QTest::newRow("Center") << QByteArray("Center");
    QTest::newRow("Transparent") << QByteArray("Transparent");
    QTest::newRow("Scale") << QByteArray("Scale");
}

void TestBoardImage::writerGivenCurrentValue()
{
    QFETCH(QByteArray, property);
    TestPage page;
    QVERIFY(page.show());
    // Lets the paints that belong to showing the page pass before counting starts.
    QTest::qWait(20);
    PaintCounter counter;
    page.board->installEventFilter(&counter);
    // The current value is read from the property itself, so the test holds whatever the defaults
    // are.
    const bool current = page.board->property(property).toBool();
    const int changes = page.board->pictureChanges();

    // Writing the value the property already has must be a complete no-op: no step counted in
    // pictureChanges() and no paint within the 30 ms.
    page.board->setProperty(property, current);
    QTest::qWait(30);
    QCOMPARE(page.board->pictureChanges(), changes);
    QCOMPARE(counter.paints, 0);

    // The other value does run the step and repaints, later.
    page.board->setProperty(property, !current);
    // The change counts at once and exactly once, while the paint count is still 0. The setter
    // therefore only asks for a repaint, which comes when QTRY_VERIFY runs the event loop.
    QCOMPARE(page.board->pictureChanges(), changes + 1);
    QCOMPARE(counter.paints, 0);
    QTRY_VERIFY(counter.paints > 0);
}

// Points and colours are parallel lists: the pixel at points[i] must have colours[i]. The points
// sit on both sides of an edge where they can, so a shift of one pixel shows.
void TestBoardImage::destination_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("board");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QRgb>>("colours");

    const QRgb face = toQColor(clBtnFace).rgb();
    // 100 x 50 doubles to 200 x 100, so the quarters meet between 99 and 100 across and between 49
    // and 50 down. Stretch wins over Center here.
    QTest::newRow("stretch and center: fills")
        << QSize(100, 50) << QSize(200, 100) << true << true
        << QList<QPoint>{{0, 0}, {199, 0}, {0, 99}, {199, 99}, {99, 49}, {100, 50}}
        << QList<QRgb>{topLeft, topRight, bottomLeft, bottomRight, topLeft, bottomRight};
    // The offset is (100 - 300) / 2 = -100 across and (100 - 200) / 2 = -50 down. Board pixel (49,
    // 49) shows picture pixel (149, 99), the last of the top left quarter, and (50, 50) shows
    // (150, 100), the first of the bottom right.
    QTest::newRow("center, larger picture: centred and clipped")
        << QSize(300, 200) << QSize(100, 100) << false << true
        << QList<QPoint>{{0, 0}, {49, 49}, {50, 50}, {99, 99}, {50, 0}, {0, 50}}
        << QList<QRgb>{topLeft, topLeft, bottomRight, bottomRight, topRight, bottomLeft};
    // The offsets are 50 and 25, so the picture covers columns 50 to 149 and rows 25 to 74. The
    // points are its first and last pixels and the face pixels diagonally outside them.
    QTest::newRow("center, smaller picture: face around it")
        << QSize(100, 50) << QSize(200, 100) << false << true
        << QList<QPoint>{{49, 24}, {50, 25}, {149, 74}, {150, 75}}
        << QList<QRgb>{face, topLeft, bottomRight, face};
    QTest::newRow("neither: own size at the corner")
        << QSize(100, 50) << QSize(200, 100) << false << false
        << QList<QPoint>{{0, 0}, {99, 49}, {100, 0}, {0, 50}}
        << QList<QRgb>{topLeft, bottomRight, face, face};
}

void TestBoardImage::destination()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, board);
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QRgb>, colours);

    TBoardImage image;
    image.setCenterOnForm(false);
    // Must come before the picture is set: with auto-size on, the board would take the picture's
    // size and lose the one the row gives it.
    image.setAutoSize(false);
    image.resize(board);
    image.Picture().setGraphic(std::make_unique<TBitmapGraphic>(quadrants(picture.width(), picture.height())));
    image.setStretch(stretch);
    image.setCenter(center);
    const QImage shown = rendered(&image);
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(shown.pixel(points[i]) == colours[i],
                 qPrintable(QStringLiteral("at %1,%2: %3").arg(points[i].x()).arg(points[i].y()).arg(shown.pixel(points[i]), 8, 16)));
}

void TestBoardImage::autoSize_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("on") << true << QSize(600, 223);
    QTest::newRow("off") << false << QSize(105, 105);
}

void TestBoardImage::autoSize()
{
    QFETCH(bool, autoSize);
    QFETCH(QSize, expected);
    TBoardImage image;
    // Pins the size of a new board, which the "off" row expects to find unchanged after the
    // picture is set.
    QCOMPARE(image.size(), QSize(105, 105));
    image.setAutoSize(autoSize);
    image.move(12, 34);
    image.Picture().setGraphic(std::make_unique<TBitmapGraphic>(quadrants(600, 223)));
    QCOMPARE(image.size(), expected);
    // Auto-size changes the size only; the top left corner stays where it was put.
    QCOMPARE(image.pos(), QPoint(12, 34));
}

// The tour acts on the circle set as First as a user would: it enters, clicks and leaves. The
// click handler records the state halfway, and the checks after the event see the end of it.
void TestBoardImage::startTour()
{
    TestPage page;
    TRadioPanel* p = page.panel(QStringLiteral("P"), {500, 10, 194, 100});
    TBoardHighlight* first = page.circle(QStringLiteral("F"), QStringLiteral("Base &Address"), htSettings, {10, 10}, p);
    page.board->setFirst(first);
    QVERIFY(page.show());
    // Enter, click, leave, in this order: at the click the popup is open and not yet pinned.
    bool hotAtClick = false;
    bool openAtClick = false;
    bool pinnedAtClick = true;
    first->OnClick = [&](QObject*) {
        hotAtClick = first->Hot();
        openAtClick = first->Popup() && first->Popup()->isVisible();
        pinnedAtClick = first->Pinned();
    };
    ScopedCursor cursor; // far from the popup, so the leave would close an unpinned one
    QEvent tour(WM_STARTTOUR);
    // sendEvent delivers before it returns, so the whole sequence is over when the checks below
    // run. Its true result means that the board took the event.
    QVERIFY(QCoreApplication::sendEvent(page.board, &tour));
    QVERIFY(hotAtClick);
    QVERIFY(openAtClick);
    QVERIFY(!pinnedAtClick);
    QVERIFY(first->Popup() && first->Popup()->isVisible());
    // The popup was not pinned at the click but is now, so the pinning follows the handler. It is
    // what keeps the popup open through the leave, and the menu entry's check mark goes with it.
    QVERIFY(first->Pinned());
    QVERIFY(page.entry(QStringLiteral("&Settings"), QStringLiteral("Base &Address"))->Checked());
}

void TestBoardImage::startTourWithoutFirst()
{
    TestPage page;
    // A circle is on the board but not set as First. The tour must not pick it as a substitute,
    // and the event is still taken.
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("Base &Address"), htSettings, {10, 10});
    QVERIFY(page.show());
    QEvent tour(WM_STARTTOUR);
    QVERIFY(QCoreApplication::sendEvent(page.board, &tour));
    QVERIFY(!c->Hot());
    QVERIFY(TestPage::popups().isEmpty());

    // A First that has gone counts as none.
    auto* gone = page.circle(QStringLiteral("G"), QStringLiteral("Gone"), htSettings, {100, 10});
    page.board->setFirst(gone);
    // The board still had this circle as its First when it was deleted. The event sent next must
    // neither reach the dead circle nor open anything.
    delete gone;
    QVERIFY(QCoreApplication::sendEvent(page.board, &tour));
    QVERIFY(TestPage::popups().isEmpty());
}

void TestBoardImage::pressOutsideCircles()
{
    TestPage page;
    TBoardHighlight* c = page.circle(QStringLiteral("C"), QStringLiteral("Base &Address"), htSettings, {10, 10});
    QVERIFY(page.show());
    const QPoint before = page.board->pos();
    ScopedCursor cursor;
    // The pointer goes to the spot first, so the press comes after a hover as with a real mouse.
    // The point (300, 150) lies well away from the circle at (10, 10).
    page.hover(cursor, page.board, QPoint(300, 150));
    QTest::mouseClick(page.board, Qt::LeftButton, {}, QPoint(300, 150));
    // A press on the bare photograph neither drags the board nor wakes a circle nor opens a popup.
    QCOMPARE(page.board->pos(), before);
    QVERIFY(!c->Hot());
    QVERIFY(TestPage::popups().isEmpty());
}

void TestBoardImage::damagedPhotograph_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<QString>("reason"); // empty: the photograph is sound

    const QByteArray card = cardPhoto();
    QByteArray corrupt = card;
    // Overwrites 64 bytes in the middle with a fixed pattern. The mask 0x7F keeps each of them
    // below 0x80, so none is 0xFF and no new JPEG marker arises. The length is unchanged, which
    // keeps this apart from the cut rows.
    for (qsizetype i = card.size() / 2; i < card.size() / 2 + 64; ++i)
        corrupt[i] = char((i * 73 + 41) & 0x7F);

    QTest::newRow("sound") << card << QString();
    QTest::newRow("cut at 600 bytes") << card.left(600) << QStringLiteral("Premature end of JPEG file");
    QTest::newRow("cut at 20 KB") << card.left(20 * 1024) << QStringLiteral("Premature end of JPEG file");
    QTest::newRow("corrupt entropy data") << corrupt << QStringLiteral("Corrupt JPEG data");
    // Only the header claims the size. 9000 x 9000 pixels at four bytes each would take 324
    // million bytes, and 65000 still fits the header's 16-bit fields. The claim must be refused as
    // too large.
    QTest::newRow("forged 9000 x 9000") << withFrameSize(card, 9000, 9000) << QStringLiteral("too large");
    QTest::newRow("forged 65000 x 65000") << withFrameSize(card, 65000, 65000) << QStringLiteral("too large");
}

// A photograph that fails to decode is reported once, naming its file, however often the
// board and its circles paint, and the board stays empty.
void TestBoardImage::damagedPhotograph()
{
    QFETCH(QByteArray, photo);
    QFETCH(QString, reason);

    // Declared before the form and so destroyed after it: the files are there for as long as the
    // board may want to read them.
    QTemporaryDir dir;
    const QString photoFile = dir.filePath(QStringLiteral("photo.jpg"));
    const QString pageFile = dir.filePath(QStringLiteral("photo.page.xml"));
    QVERIFY(writeFile(photoFile, photo));
    QVERIFY(writeFile(pageFile, photoPage));

    // In place before the page loads, so a report is caught whether it comes from loading or from
    // a later paint.
    ErrorRecorder errors;
    TForm form;
    PageLoader::load(pageFile, &form, &form);
    auto* board = PageLoader::component<TBoardImage>(&form, QStringLiteral("BoardImage1"));
    auto* circle = PageLoader::component<TBoardHighlight>(&form, QStringLiteral("Alpha"));
    QVERIFY(board && circle);
    // The board must know which file its picture came from, since the report has to begin with
    // that path.
    QCOMPARE(PageLoader::resourceFile(board, "Picture"), photoFile);
    // A forged size makes the board huge; centred, its circle would lie far outside the window.
    board->setCenterOnForm(false);
    // Keeps the pointer from resting on the circle, which would react to it.
    QCursor::setPos(-1000, -1000);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(circle->Prepared());
    // repaint() paints at once, and processEvents() delivers what was queued meanwhile. Three
    // rounds give a repeated report the chance to show up in the count below.
    for (int i = 0; i < 3; ++i) {
        board->repaint();
        circle->repaint();
        QCoreApplication::processEvents();
    }

    // Below the circle, away from its ring.
    const QImage area = board->grab(QRect(0, 120, 300, 100)).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = toQColor(board->Color()).rgb();
    // Stays true while each pixel is the board's own colour. Both loops stop at the first other
    // pixel, which proves that some picture was drawn.
    bool empty = true;
    for (int y = 0; y < area.height() && empty; ++y) {
        for (int x = 0; x < area.width() && empty; ++x)
            empty = area.pixel(x, y) == face;
    }

    // The sound row is the control: it shows that the empty check can fail and that a good file
    // brings no report.
    if (reason.isEmpty()) {
        QCOMPARE(errors.messages, QStringList());
        QVERIFY(!empty);
        return;
    }
    // QCOMPARE leaves the function when it fails, so first() below is reached only with a message
    // in the list.
    QCOMPARE(errors.messages.size(), 1);
    const QString message = errors.messages.first();
    QVERIFY2(message.startsWith(photoFile + QStringLiteral(": ")), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(empty);
}

namespace {

QImage filled(QSize size, QRgb color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

void TestBoardImage::sourceForTheRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    // qRgb colours have alpha 255, so 0 cannot be taken for one of them.
    QTest::addColumn<QRgb>("expected"); // 0: a blend of the two
    QTest::newRow("1") << qreal(1) << qRgb(200, 0, 0);
    QTest::newRow("1.25") << qreal(1.25) << QRgb(0);
    QTest::newRow("1.5") << qreal(1.5) << QRgb(0);
    QTest::newRow("2") << qreal(2) << qRgb(0, 0, 200);
}

void TestBoardImage::sourceForTheRatio()
{
    // The page picture is red; its double size blue, with a one-device-pixel grid of white
    // lines, which only the double size has and only smooth scaling blurs.
    QFETCH(qreal, ratio);
    QFETCH(QRgb, expected);
    TBoardImage board;
    board.setCenterOnForm(false);
    board.Picture().setGraphic(std::make_unique<TBitmapGraphic>(filled({40, 20}, qRgb(200, 0, 0))));
    QImage twice = filled({80, 40}, qRgb(0, 0, 200));
    // White columns one device pixel wide at x = 0, 4, 8 and so on up to 76, with three blue ones
    // between them.
    for (int x = 0; x < 80; x += 4)
        for (int y = 0; y < 40; ++y)
            twice.setPixel(x, y, qRgb(255, 255, 255));
    // 81 is not twice 40, so this one is refused. The refusal does not stand in the way of the
    // right size offered next.
    QVERIFY(!board.Picture().setDoubleSize(std::make_unique<TBitmapGraphic>(filled({81, 40}, 0))));
    QVERIFY(board.Picture().setDoubleSize(std::make_unique<TBitmapGraphic>(twice)));

    // The image has as many device pixels as the ratio asks for: 50 x 25 at 1.25, 60 x 30 at 1.5.
    // With the ratio set on it, the board still paints in its own 40 x 20 units.
    QImage image(QSize(qRound(40 * ratio), qRound(20 * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    board.render(&image);
    const QRgb inside = image.pixel(image.width() / 2 + 1, image.height() / 2) & 0xFFFFFF;
    if (expected == qRgb(0, 0, 200)) {
        // At 2 the double size lands pixel for pixel.
        image.setDevicePixelRatio(1);
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), twice);
    } else if (expected != 0) {
        QCOMPARE(inside, expected & 0xFFFFFF);
    } else {
        // In between the blue source, smoothly scaled: no red, and the white lines greyed.
        int red = 0;
        int between = 0;
        for (int x = 0; x < image.width(); ++x) {
            // On this middle row red exceeds blue only where the page picture shows: blue, white
            // and any mix of the two have at least as much blue. Red between 10 and 245 is such a
            // mix, while nearest-neighbour scaling would leave only 0 and 255.
            const QRgb c = image.pixel(x, image.height() / 2);
            red += qRed(c) > qBlue(c) ? 1 : 0;
            between += qRed(c) > 10 && qRed(c) < 245 ? 1 : 0;
        }
        QCOMPARE(red, 0);
        QVERIFY2(between > 0, "nearest-neighbour scaling");
    }
}

void TestBoardImage::doubleSizeBesideThePagePicture()
{
    // A page whose Picture is card.jpg finds card@2x.jpg beside it; a double size that is not
    // twice as large is refused with a report and the page picture stays.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&](const QString& name, const QImage& image) {
        QVERIFY(image.save(dir.filePath(name), "PNG"));
    };
    // 80 x 40 doubles the 40 x 20 picture on both sides; 60 x 40 doubles only the height and must
    // be refused. Each round writes both files anew and uses a fresh board.
    for (const auto& [twiceSize, used] : {std::pair(QSize(80, 40), true), std::pair(QSize(60, 40), false)}) {
        write(QStringLiteral("card.png"), filled({40, 20}, qRgb(200, 0, 0)));
        write(QStringLiteral("card@2x.png"), filled(twiceSize, qRgb(0, 0, 200)));
        QFile file(dir.filePath(QStringLiteral("card.png")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        TBoardImage board;
        // The bytes handed to setPictureData carry no path. This property names the file they came
        // from, and so where the double size is to be looked for.
        board.setProperty("kpx.resourceFile.Picture", file.fileName());
        ErrorRecorder errors;
        board.setPictureData(file.readAll());
        // Read only once a paint wants it.
        QImage page(board.size(), QImage::Format_RGB32);
        board.render(&page);
        // A paint at ratio 1 has no use for the double size, so it must not have been loaded yet.
        QVERIFY(!board.Picture().doubleSize());
        QImage device(board.size() * 2, QImage::Format_RGB32);
        device.setDevicePixelRatio(2);
        board.render(&device);
        QCOMPARE(board.Picture().doubleSize() != nullptr, used);
        QTRY_COMPARE(errors.messages.size(), used ? 0 : 1); // reported from the event loop
        if (!used)
            QVERIFY2(errors.messages.value(0).contains(QStringLiteral("card@2x.png")), qPrintable(errors.messages.value(0)));
        // The page picture keeps its 40 units of width in both cases: a double size adds detail
        // and does not enlarge the picture.
        QCOMPARE(board.Picture().width(), 40);
    }
}

void TestBoardImage::circlesFollowTheRatio()
{
    // A circle makes its ring images anew when the device's ratio changes, as on a move to
    // another screen, from the picture drawn at that ratio; back at 1 they are what they were.
    TBoardImage board;
    board.setCenterOnForm(false);
    QImage page(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            page.setPixel(x, y, qRgb(x * 2, y * 3, 90));
    board.Picture().setGraphic(std::make_unique<TBitmapGraphic>(page));
    QVERIFY(board.Picture().setDoubleSize(std::make_unique<TBitmapGraphic>(page.scaled(240, 160))));
    auto* circle = new TBoardHighlight(&board);
    circle->setGeometry(20, 10, 41, 31);
    const auto renderAt = [&](qreal ratio) {
        QImage image(QSize(qRound(120 * ratio), qRound(80 * ratio)), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        board.render(&image);
        return image;
    };
    const QImage before = renderAt(1);
    // Keeps the circle's image as its own value to compare with after the ratio has gone to 2 and
    // back.
    const QImage idleBefore = circle->IdleImage();
    QCOMPARE(idleBefore.size(), QSize(41, 31));

    const QImage twice = renderAt(2);
    QCOMPARE(circle->ImageScale(), 2.0);
    QCOMPARE(circle->IdleImage().size(), QSize(82, 62));
    // The ring at 2 is not the page ring doubled, whose 2 x 2 blocks would each be one colour
    // over this blocky double size: a good part of them differ inside.
    int mixed = 0;
    for (int y = 0; y < 62; y += 2)
        for (int x = 0; x < 82; x += 2)
            mixed += twice.pixel(40 + x, 20 + y) != twice.pixel(41 + x, 21 + y) ? 1 : 0;
    QVERIFY2(mixed > 41 * 31 / 4, qPrintable(QString::number(mixed)));

    const QImage after = renderAt(1);
    QCOMPARE(circle->ImageScale(), 1.0);
    QCOMPARE(circle->IdleImage(), idleBefore);
    QCOMPARE(after, before);
}

// The test class is declared in a .cpp file, so its moc output has to be included after it;
// without that the Q_OBJECT members have no definition.
KPX_TEST_MAIN(TestBoardImage)
#include "tst_boardimage.moc"
