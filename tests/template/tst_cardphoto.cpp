// The card photograph that the page shows: the stream's properties that the page relies on,
// that it decodes whole, and that the parts the person sets agree with the page's drawings of
// them as the page starts.

#include "PageBoxes.h"
#include "TestMain.h"
#include "drawings/BaseAddress.h"
#include "image/JpegImage.h"

#include <QFile>
#include <QtTest>
#include <algorithm>

namespace {

// The scans of a JPEG stream, counted by walking its markers.
int scanCount(const QByteArray& jpeg)
{
    const auto byte = [&](qsizetype i) { return i < jpeg.size() ? quint8(jpeg.at(i)) : 0; };
    int scans = 0;
    qsizetype i = 2; // after SOI
    while (i + 1 < jpeg.size()) {
        if (byte(i) != 0xFF)
            return -1;
        const quint8 marker = byte(i + 1);
        if (marker == 0xD9)
            return scans;
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        const qsizetype length = byte(i + 2) << 8 | byte(i + 3);
        i += 2 + length;
        if (marker != 0xDA)
            continue;
        ++scans;
        // Entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
        while (i + 1 < jpeg.size() && !(byte(i) == 0xFF && byte(i + 1) != 0 && (byte(i + 1) & 0xF8) != 0xD0))
            ++i;
    }
    return -1;
}

const QString pageFile = QStringLiteral(KPX_SOURCE_DIR "/template/card.page.xml");

// The page's circles, which the parts on the photograph fill.
const QList<PageBoxes::Circle>& circles()
{
    static const QList<PageBoxes::Circle> read = [] {
        QString error;
        QList<PageBoxes::Circle> found = PageBoxes::read(pageFile, error);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        return found;
    }();
    return read;
}

int luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// Which half of its slot each switch's knob stands in on the photograph, top to bottom.
QString photoKnobs(const QImage& photo)
{
    // The Base Address circle's box, which the switch fills: five switches top to bottom.
    const QRect switchBox = PageBoxes::boxOf(circles(), QStringLiteral("Base"));
    QString sides;
    const int middle = switchBox.left() + switchBox.width() / 2;
    for (int i = 0; i < 5; ++i) {
        const int y = switchBox.top() + (2 * i + 1) * switchBox.height() / 10;
        int left = 0;
        int right = 0;
        for (int d = 2; d <= 5; ++d) {
            left += luminance(photo.pixel(middle - d, y));
            right += luminance(photo.pixel(middle + d, y));
        }
        sides += left > right ? QLatin1Char('L') : QLatin1Char('R');
    }
    return sides;
}

// The same for the drawing as the card page shows it: each run of rows holding knob pixels is
// one switch, top to bottom, and its knob stands left or right of the slots' middle. The
// slots lie across columns 13 to 38 (the worked example's drawing, turned).
QString drawingKnobs(const QImage& drawing, QRgb knob)
{
    QString sides;
    int sum = 0;
    int count = 0;
    for (int y = 0; y <= drawing.height(); ++y) {
        int rowSum = 0;
        int rowCount = 0;
        for (int x = 13; y < drawing.height() && x < 39; ++x) {
            if ((drawing.pixel(x, y) & 0xFFFFFF) == (knob & 0xFFFFFF)) {
                rowSum += x;
                ++rowCount;
            }
        }
        if (rowCount > 0) {
            sum += rowSum;
            count += rowCount;
        } else if (count > 0) {
            sides += sum / count < 26 ? QLatin1Char('L') : QLatin1Char('R');
            sum = count = 0;
        }
    }
    return sides;
}

QImage pageBank(const QString& address)
{
    TBaseAddress bank;
    bank.setOrientation(otLeft);
    bank.setNumSwitches(5);
    bank.resize(65, 97);
    if (!address.isEmpty())
        bank.setBaseAddressStr(address);
    QImage image(bank.size(), QImage::Format_RGB32);
    bank.render(&image);
    return image;
}

// Printed silkscreen, its fine strokes tinted by the green around them: light in all three
// channels, where the mask and the copper traces under it are dark in red.
bool silk(QRgb c)
{
    return qRed(c) > 100 && qGreen(c) > 140 && qBlue(c) > 100;
}

int silkIn(const QImage& photo, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += silk(photo.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

// A jumper post's tinned top: bright and yellowish, where the mask is green, the header's
// plastic and the black caps dark, and a red cap's lit top low in green.
bool post(QRgb c)
{
    return luminance(c) > 100 && qRed(c) >= qGreen(c) - 5 && qGreen(c) > qBlue(c) + 10
        && qGreen(c) * 10 > qRed(c) * 7;
}

// The interrupt rows' caps are red.
bool redCap(QRgb c)
{
    return qRed(c) > qGreen(c) + 60;
}

// What a column of a header shows: 'c' a red cap, 'o' open posts, '-' neither (a black cap).
QChar headerColumn(const QImage& photo, const QRectF& area)
{
    int posts = 0;
    int caps = 0;
    for (int y = int(area.top()); y < int(std::ceil(area.bottom())); ++y) {
        for (int x = int(area.left()); x < int(std::ceil(area.right())); ++x) {
            posts += post(photo.pixel(x, y)) ? 1 : 0;
            caps += redCap(photo.pixel(x, y)) ? 1 : 0;
        }
    }
    return caps > 0 ? QLatin1Char('c') : posts > 0 ? QLatin1Char('o')
                                                   : QLatin1Char('-');
}

} // namespace

class TestCardPhoto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void streamProperties_data();
    void streamProperties();
    void doubleSizeShowsTheSameCard();
    void sizeIsAboutFiftyKilobytes();
    void decodesWhole();
    void switchAgreesWithDrawing();
    void jumpersAtStartingStates_data();
    void jumpersAtStartingStates();

private:
    QImage photo() const { return TJPEGImage(m_bytes).image(); }

    QByteArray m_bytes;
};

void TestCardPhoto::initTestCase()
{
    QFile file(QStringLiteral(KPX_SOURCE_DIR "/template/card.jpg"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    m_bytes = file.readAll();
}

void TestCardPhoto::streamProperties_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("scale");
    QTest::newRow("card.jpg") << "card.jpg" << 1;
    QTest::newRow("card@2x.jpg") << "card@2x.jpg" << 2;
}

void TestCardPhoto::streamProperties()
{
    QFETCH(QString, file);
    QFETCH(int, scale);
    QFile stream(QStringLiteral(KPX_SOURCE_DIR "/template/") + file);
    QVERIFY2(stream.open(QIODevice::ReadOnly), qPrintable(stream.errorString()));
    const QByteArray bytes = stream.readAll();
    const JpegInfo info = readJpegInfo(bytes);
    QCOMPARE(info.width, 600 * scale);
    QCOMPARE(info.height, 223 * scale);
    QVERIFY(info.jfif);
    QCOMPARE(info.jfifMajor, 1);
    QCOMPARE(info.jfifMinor, 1);
    QCOMPARE(info.densityUnit, 1); // dots per inch
    QCOMPARE(info.xDensity, 150);
    QCOMPARE(info.yDensity, 150);
    QVERIFY(info.progressive);
    QCOMPARE(info.components, 3);
    QCOMPARE(info.bitsPerSample, 8);
    const QList<JpegInfo::Sampling> expected{{2, 2}, {1, 1}, {1, 1}};
    QCOMPARE(info.sampling, expected);
    // DC first, then each component's AC in one scan: the fewest a progressive file can have.
    QCOMPARE(scanCount(bytes), 4);
}

// The double size is the same card, not another picture: scaled down it is the photograph
// give or take the grain and the encoder's losses.
void TestCardPhoto::doubleSizeShowsTheSameCard()
{
    QFile stream(QStringLiteral(KPX_SOURCE_DIR "/template/card@2x.jpg"));
    QVERIFY2(stream.open(QIODevice::ReadOnly), qPrintable(stream.errorString()));
    TJPEGImage twice(stream.readAll());
    QVERIFY2(!twice.image().isNull(), qPrintable(twice.errorString()));
    const QImage down = twice.image().scaled(600, 223, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage page = photo();
    qint64 difference = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            difference += std::abs(luminance(page.pixel(x, y)) - luminance(down.pixel(x, y)));
    const double mean = double(difference) / (600.0 * 223.0);
    QVERIFY2(mean < 8.0, qPrintable(QString::number(mean)));
    // And its switch is the same switch.
    QCOMPARE(photoKnobs(down), photoKnobs(page));
}

void TestCardPhoto::sizeIsAboutFiftyKilobytes()
{
    QVERIFY2(m_bytes.size() >= 45000 && m_bytes.size() <= 56000, QByteArray::number(m_bytes.size()));
}

void TestCardPhoto::decodesWhole()
{
    TJPEGImage photo(m_bytes);
    const QImage& image = photo.image();
    QVERIFY2(!image.isNull(), qPrintable(photo.errorString()));
    QCOMPARE(image.size(), QSize(600, 223));
    // The board fills the middle: solder-mask green, not a blank or grey picture.
    const QColor middle = image.pixelColor(120, 40);
    QVERIFY2(middle.green() > middle.red() + 30 && middle.green() > middle.blue() + 20,
             qPrintable(middle.name()));
}

// The person sets the real switch by the drawing and checks it against the photograph: both
// show the ON side, the order A9 to A5 and the starting 200 alike.
void TestCardPhoto::switchAgreesWithDrawing()
{
    const QImage image = photo();
    QVERIFY(!image.isNull());
    const QRgb knob = toQColor(TBaseAddress().SwitchColor()).rgb();

    // A new bank shows address 0: every switch ON, so its knobs show the ON side.
    const QString allOn = drawingKnobs(pageBank(QString()), knob);
    QCOMPARE(allOn.size(), 5);
    QVERIFY2(allOn == QString(5, allOn.at(0)), qPrintable(allOn));
    const QChar onSide = allOn.at(0);

    // 200: A9 at the top OFF, A8 to A5 ON.
    const QString drawing = drawingKnobs(pageBank(QStringLiteral("200")), knob);
    const QChar offSide = onSide == QLatin1Char('L') ? QLatin1Char('R') : QLatin1Char('L');
    QCOMPARE(drawing, QString(offSide) + QString(4, onSide));
    QCOMPARE(photoKnobs(image), drawing);

    // The "ON" printed beside the switch stands on the side its ON knobs take.
    const QRect switchBox = PageBoxes::boxOf(circles(), QStringLiteral("Base"));
    const QRect leftOfSwitch(switchBox.left() - 11, switchBox.top(), 9, switchBox.height());
    const QRect rightOfSwitch(switchBox.right() + 3, switchBox.top(), 9, switchBox.height());
    const int left = silkIn(image, leftOfSwitch);
    const int right = silkIn(image, rightOfSwitch);
    const int onMark = onSide == QLatin1Char('L') ? left : right;
    const int otherSide = onSide == QLatin1Char('L') ? right : left;
    QVERIFY2(onMark >= 5 && otherSide == 0, qPrintable(QStringLiteral("silk %1 left, %2 right").arg(left).arg(right)));
}

void TestCardPhoto::jumpersAtStartingStates_data()
{
    QTest::addColumn<QRectF>("box"); // the circle's box, which the jumper fills
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("state");

    // The interrupt rows start all open, the three-pin jumpers with the cap on the left pair.
    const auto box = [](const char* name) { return QRectF(PageBoxes::boxOf(circles(), QLatin1String(name))); };
    QTest::newRow("IRQ 15 to 10") << box("IRQA") << 5 << "open";
    QTest::newRow("IRQ 2 to 7") << box("IRQB") << 6 << "open";
    QTest::newRow("buffer") << box("Buffer") << 3 << "left";
    int enables = 0;
    for (const PageBoxes::Circle& circle : circles()) {
        if (!circle.name.startsWith(QLatin1String("IEnable")))
            continue;
        ++enables;
        QTest::newRow(qPrintable(QStringLiteral("interrupt enable %1").arg(circle.name))) << QRectF(circle.box) << 3
                                                                                          << "left";
    }
    QCOMPARE(enables, 6);
}

void TestCardPhoto::jumpersAtStartingStates()
{
    QFETCH(QRectF, box);
    QFETCH(int, columns);
    QFETCH(QString, state);
    const QImage image = photo();
    QVERIFY(!image.isNull());

    // A cap hides the posts it joins; an open post shows its tinned top.
    QString seen;
    const double pitch = box.width() / columns;
    for (int i = 0; i < columns; ++i)
        seen += headerColumn(image, QRectF(box.left() + i * pitch, box.top(), pitch, box.height()));
    const QString expected = state == QLatin1String("open") ? QString(columns, QLatin1Char('o')) : QStringLiteral("--o");
    QCOMPARE(seen, expected);
}

KPX_TEST_MAIN(TestCardPhoto)
#include "tst_cardphoto.moc"
