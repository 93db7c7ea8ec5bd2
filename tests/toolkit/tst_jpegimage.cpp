// The JPEG graphic and the picture container: header first, one lazy decode, damaged streams
// refused without a crash, scaled drawing, and the container's change notification and copies.

#include "TestMain.h"
#include "base/Exceptions.h"
#include "image/JpegImage.h"
#include "image/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtTest>

namespace {

// Left half red, right half blue: a wrong byte order or a broken decode shows at once.
QImage twoColours(int width, int height)
{
    // A new QImage holds undefined pixels, so the two fills must cover it between them.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    // The right half takes the rest of the width, not width / 2, so an odd width leaves no column
    // unpainted: 37 gives 18 red columns and 19 blue ones.
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// Encoded by Qt's own JPEG writer, so the decoder under test is not its own oracle.
QByteArray encode(const QImage& image, bool progressive, int quality = 100)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    // A failed write ends the whole run through qFatal. The data functions build their rows with
    // this helper, and a row with empty bytes would otherwise test something else than its name
    // says.
    if (!writer.write(image))
        qFatal("cannot encode the fixture: %s", qPrintable(writer.errorString()));
    return bytes;
}

QByteArray fixture(const char* name)
{
    // KPX_TEST_DATA is a string literal set by the build and is joined with the slash at compile
    // time. As in encode(), an unreadable file ends the run instead of giving an empty array.
    QFile file(QStringLiteral(KPX_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Offset of the first byte after the first start-of-scan segment.
qsizetype firstScanData(const QByteArray& jpeg)
{
    // The stream must hold a start of scan, since the result of the search is used as an index
    // unchecked.
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    // The segment length is stored high byte first and counts its own two bytes but not the
    // marker. A three-component scan header has length 12, so its data starts at sos + 2 + 12.
    const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
    return sos + 2 + length;
}

// Writes width and height into the stream's start-of-frame segment.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    // Baseline streams carry their frame in an FF C0 segment, progressive ones in FF C2; one of
    // the two must be there. The array is taken by value, so the caller's stream stays as it was.
    qsizetype sof = jpeg.indexOf("\xFF\xC0");
    if (sof < 0)
        sof = jpeg.indexOf("\xFF\xC2");
    // After the marker (2 bytes), the length (2) and the sample precision (1) come height, then
    // width, each high byte first. 4000 × 3000 is written as 0B B8 0F A0. The entropy data is left
    // alone, so the header then promises a picture the data does not hold.
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width);
    return jpeg;
}

// Builds one marker segment. The length written covers the body and the length field itself: the
// 65 bytes of a quantisation table give 67, or 00 43. It has 16 bits, so a body may have at most
// 65533 bytes.
QByteArray segment(uchar marker, const QByteArray& body)
{
    QByteArray s;
    s += char(0xFF);
    s += char(marker);
    s += char((body.size() + 2) >> 8);
    s += char(body.size() + 2);
    return s + body;
}

// An 8 × 8 grey progressive stream with one DC scan followed by extra AC scans, each valid
// and free of warnings: every coefficient band is refined bit by bit, 14 scans per band.
QByteArray progressiveWithScans(int acScans)
{
    QByteArray jpeg("\xFF\xD8", 2);
    // Table 0 with all 64 divisors equal to 1.
    jpeg += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    // Eight bits per sample, height 8, width 8, then one component with id 1, sampling 1 × 1 and
    // quantisation table 0. The explicit length is needed because the literal contains zero bytes,
    // at which a plain C string would end.
    jpeg += segment(0xC2, QByteArray("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
    // One code of length 1 for symbol 0: a zero DC difference, or end of band.
    const QByteArray table = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
    // The first byte gives the class and number of the table: 00 is DC table 0, 10 is AC table 0.
    // Both get the same single code, so one zero bit completes a block in a DC scan and in an AC
    // scan alike.
    jpeg += segment(0xC4, QByteArray(1, '\x00') + table);
    jpeg += segment(0xC4, QByteArray(1, '\x10') + table);
    // Appends one scan of component 1. ss and se are the first and last coefficient, ah the bit
    // position reached by the scan before (0 for a first scan) and al the position this one
    // reaches; ah and al share a byte.
    auto scan = [&](int ss, int se, int ah, int al) {
        QByteArray sos("\x01\x01\x00", 3);
        sos += char(ss);
        sos += char(se);
        sos += char(ah << 4 | al);
        jpeg += segment(0xDA, sos);
        jpeg += char(0x7F); // the one-bit code "0", padded with ones
    };
    // The DC scan must come first: a progressive decoder expects a component's DC coefficient
    // before its AC bands.
    scan(0, 0, 0, 0);
    for (int n = 0; n < acScans; ++n) {
        // Each band is a single coefficient. Its first scan stops at bit 13, and the following 13
        // each go one bit lower, so ah must be al + 1. For n = 15 the band is 2 and the step 1,
        // giving ah 13 and al 12. Coefficients end at 63, so acScans may not exceed 63 × 14 = 882.
        const int band = 1 + n / 14;
        const int step = n % 14;
        if (step == 0)
            scan(band, band, 0, 13);
        else
            scan(band, band, 14 - step, 13 - step);
    }
    jpeg += QByteArray("\xFF\xD9", 2);
    return jpeg;
}

// A width × height grey progressive stream, all its coefficients zero: one DC scan and
// acScans AC scans, refined as above. Each scan holds one bit per block, so a large one is
// made at once, yet the decoder walks every block in every scan.
QByteArray progressiveOfSize(int width, int height, int acScans)
{
    QByteArray jpeg("\xFF\xD8", 2);
    jpeg += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    // The same frame header as in progressiveWithScans(), but with the size filled in, height
    // before width.
    QByteArray frame(1, '\x08');
    frame += char(height >> 8);
    frame += char(height);
    frame += char(width >> 8);
    frame += char(width);
    frame += QByteArray("\x01\x01\x11\x00", 4);
    jpeg += segment(0xC2, frame);
    const QByteArray table = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
    jpeg += segment(0xC4, QByteArray(1, '\x00') + table);
    jpeg += segment(0xC4, QByteArray(1, '\x10') + table);
    // Partial blocks at the right and bottom edge count as whole ones: 2048 square has 256 × 256 =
    // 65536 blocks, 8200 square has 1025 × 1025 = 1050625.
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    // Eight blocks fit in a byte, so 65536 blocks take 8192 zero bytes a scan. No byte of the data
    // can be FF, so none needs the zero byte that JPEG puts after an FF in entropy data.
    QByteArray bits(qsizetype(blocks / 8), '\0');
    if (blocks % 8)
        bits += char(0xFF >> (blocks % 8));
    auto scan = [&](int ss, int se, int ah, int al) {
        QByteArray sos("\x01\x01\x00", 3);
        sos += char(ss);
        sos += char(se);
        sos += char(ah << 4 | al);
        jpeg += segment(0xDA, sos);
        jpeg += bits;
    };
    scan(0, 0, 0, 0);
    for (int n = 0; n < acScans; ++n) {
        const int band = 1 + n / 14;
        const int step = n % 14;
        // The same order of refinement as in progressiveWithScans(): 0 and 13 for the first scan
        // of a band, then 13 and 12, down to 1 and 0.
        scan(band, band, step == 0 ? 0 : 14 - step, 13 - step);
    }
    jpeg += QByteArray("\xFF\xD9", 2);
    return jpeg;
}

// Compares channel by channel and ignores alpha. JPEG is lossy, so each channel may be off by the
// tolerance, bounds included: for an expected 255, 231 passes and 230 does not.
bool near(QRgb actual, QColor expected, int tolerance = 24)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance
        && qAbs(qGreen(actual) - expected.green()) <= tolerance
        && qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

} // namespace

// Qt Test calls a slot once for each row its _data partner adds, and calls a slot without a
// partner once. The class has no fields; every slot builds its own streams and graphics, so the
// order of the slots does not matter.
class TestJpegImage : public QObject {
    Q_OBJECT

private slots:
    void headerIsReadWithoutDecoding();
    void decodesOnceAndKeepsThePixels();
    void decodedColours_data();
    void decodedColours();
    void unreadableHeaderThrows_data();
    void unreadableHeaderThrows();
    void damagedStreamGivesEmptyImage_data();
    void damagedStreamGivesEmptyImage();
    void scanCountIsBounded_data();
    void scanCountIsBounded();
    void progressiveWorkIsBounded_data();
    void progressiveWorkIsBounded();
    void scansAreCountedByMarkers();
    void drawsScaledIntoTheRectangle();
    void failedImageDrawsNothing();
    void cloneKeepsDecodedPixels();

    void pictureNotifiesEveryChange();
    void pictureAssignCopiesDeeply();
    void graphicFromData_data();
    void graphicFromData();
    void graphicFromBadData_data();
    void graphicFromBadData();
};

void TestJpegImage::headerIsReadWithoutDecoding()
{
    const QByteArray bytes = encode(twoColours(48, 32), true);
    TJPEGImage jpeg(bytes);
    QCOMPARE(jpeg.width(), 48);
    QCOMPARE(jpeg.height(), 32);
    QVERIFY(!jpeg.empty());
    QVERIFY(jpeg.info().progressive);
    QCOMPARE(jpeg.info().components, 3);
    // The size and the info above came from the header alone; asking for them must not start a
    // decode.
    QCOMPARE(jpeg.decodeRuns(), 0);
}

void TestJpegImage::decodesOnceAndKeepsThePixels()
{
    TJPEGImage jpeg(encode(twoColours(48, 32), false));
    QImage target(48, 32, QImage::Format_RGB32);
    {
        QPainter painter(&target);
        // The first draw decodes, the second must reuse its pixels. The counter is read before and
        // after image(), which shows that drawing and image() share one decoded result.
        jpeg.draw(painter, target.rect());
        jpeg.draw(painter, target.rect());
    }
    QCOMPARE(jpeg.decodeRuns(), 1);
    QCOMPARE(jpeg.image().size(), QSize(48, 32));
    QCOMPARE(jpeg.decodeRuns(), 1);
    QVERIFY(jpeg.errorString().isEmpty());

    // A stream that failed is not tried again either.
    const QByteArray whole = encode(twoColours(48, 32), false);
    // Halfway between the first scan byte and the end of the stream: the header is intact, so the
    // constructor accepts it, but the decode fails.
    TJPEGImage broken(whole.left((firstScanData(whole) + whole.size()) / 2));
    QVERIFY(broken.image().isNull());
    QVERIFY(broken.image().isNull());
    {
        QPainter painter(&target);
        broken.draw(painter, target.rect());
    }
    // Two calls of image() and one draw, yet one run: the counter includes failed attempts, and
    // the failure is remembered like a success.
    QCOMPARE(broken.decodeRuns(), 1);
}

void TestJpegImage::decodedColours_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");

    QTest::newRow("baseline 4:2:0") << encode(twoColours(48, 32), false) << QSize(48, 32)
                                    << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("progressive") << encode(twoColours(48, 32), true) << QSize(48, 32)
                                 << QColor(Qt::red) << QColor(Qt::blue);
    // Neither side is a multiple of the 8-pixel block, so the decoder has to drop the padding of
    // the last blocks.
    QTest::newRow("odd size") << encode(twoColours(37, 11), true) << QSize(37, 11)
                              << QColor(Qt::red) << QColor(Qt::blue);
    QImage grey(40, 16, QImage::Format_Grayscale8);
    grey.fill(0);
    // Filled row by row through scanLine(), which allows for the alignment of QImage rows. Columns
    // 0 to 19 stay black, 20 to 39 become white.
    for (int y = 0; y < 16; ++y)
        std::fill_n(grey.scanLine(y) + 20, 20, uchar(255));
    QTest::newRow("greyscale") << encode(grey, false) << QSize(40, 16) << QColor(Qt::black)
                               << QColor(Qt::white);
    // Four components, unlike the RGB and grey pictures the other rows encode, so this stream is
    // read from a file.
    QTest::newRow("Adobe YCCK") << fixture("cmyk.jpg") << QSize(32, 8) << QColor(Qt::red)
                                << QColor(Qt::blue);
    // An unknown JFIF revision concerns metadata only and does not stop the decode.
    QByteArray jfif2 = encode(twoColours(48, 32), false);
    // The major version follows the four letters and their closing zero, hence + 5. The minor
    // version keeps its value.
    jfif2[jfif2.indexOf("JFIF") + 5] = 2;
    QTest::newRow("JFIF 2.01") << jfif2 << QSize(48, 32) << QColor(Qt::red) << QColor(Qt::blue);
}

void TestJpegImage::decodedColours()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QColor, left);
    QFETCH(QColor, right);

    TJPEGImage jpeg(bytes);
    const QImage& image = jpeg.image();
    QVERIFY2(!image.isNull(), qPrintable(jpeg.errorString()));
    QCOMPARE(image.size(), size);
    // The samples lie in the middle row, one pixel in from either side and far from the colour
    // border, where compression mixes the halves. For 37 × 11 they are (1, 5) and (35, 5).
    const int y = size.height() / 2;
    QVERIFY2(near(image.pixel(1, y), left), qPrintable(QColor(image.pixel(1, y)).name()));
    QVERIFY2(near(image.pixel(size.width() - 2, y), right),
             qPrintable(QColor(image.pixel(size.width() - 2, y)).name()));
}

void TestJpegImage::unreadableHeaderThrows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray good = encode(twoColours(48, 32), false);
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Empty input");
    QTest::newRow("not a JPEG") << QByteArray("GIF89a\x01\x00\x01\x00") << QStringLiteral("Not a JPEG file");
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2) << QStringLiteral("Premature end");
    // Ten bytes from the marker end inside the first Huffman table, ahead of any scan, so the
    // header is never complete.
    QTest::newRow("cut inside the tables") << good.left(good.indexOf("\xFF\xC4") + 10)
                                           << QStringLiteral("Premature end");
    QTest::newRow("zero width") << withFrameSize(good, 0, 32) << QStringLiteral("Empty JPEG image");
}

void TestJpegImage::unreadableHeaderThrows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    try {
        TJPEGImage jpeg(bytes);
        // QFAIL records the failure and returns; it throws nothing, so the handler below does not
        // see it.
        QFAIL("the header was accepted");
    } catch (const EInvalidGraphic& error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    // The free function must refuse the same bytes with the same exception type as the
    // constructor.
    QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, readJpegInfo(bytes));
}

void TestJpegImage::damagedStreamGivesEmptyImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("reason");

    const QByteArray baseline = encode(twoColours(64, 48), false, 90);
    const QByteArray progressive = encode(twoColours(64, 48), true, 90);
    const QSize size(64, 48);

    QTest::newRow("cut after the header") << baseline.left(firstScanData(baseline)) << size
                                          << QStringLiteral("Premature end of JPEG file");
    QTest::newRow("cut mid-scan") << baseline.left((firstScanData(baseline) + baseline.size()) / 2)
                                  << size << QStringLiteral("Premature end of JPEG file");
    QTest::newRow("progressive cut mid-scan") << progressive.left(progressive.size() * 2 / 3)
                                              << size << QStringLiteral("Premature end of JPEG file");
    // All the picture data is there and just the two bytes of the end marker are gone; even so the
    // image must be refused, not shown.
    QTest::newRow("cut before the end marker") << baseline.left(baseline.size() - 2) << size
                                               << QStringLiteral("Premature end of JPEG file");

    QByteArray garbage = baseline;
    const qsizetype start = firstScanData(baseline) + 8;
    // A fixed pattern, so each run damages the same 40 bytes. It starts 41, 114, 187; i = 38 gives
    // 2815 & 0xFF = FF and i = 39 gives 48 hex, so the damage also contains a pair that reads as a
    // marker.
    for (int i = 0; i < 40; ++i)
        garbage[start + i] = char((i * 73 + 41) & 0xFF);
    QTest::newRow("garbage in the entropy data") << garbage << size << QStringLiteral("Corrupt JPEG data");

    QByteArray junk = baseline;
    // Inserted just ahead of the two-byte end marker, after a complete scan: the pixels could be
    // decoded, but the stray bytes alone must make the image fail.
    junk.insert(junk.size() - 2, QByteArray(64, 'j'));
    QTest::newRow("bytes before the end marker") << junk << size << QStringLiteral("extraneous bytes");

    const QByteArray header = baseline.left(firstScanData(baseline));
    // About 4.2 thousand million pixels must be refused for their number. The 12 million of the
    // next row are allowed, so there the decode starts and fails on the absent data instead.
    QTest::newRow("huge size, no data") << withFrameSize(header, 65000, 65000)
                                        << QSize(65000, 65000) << QStringLiteral("too large");
    QTest::newRow("large size, no data") << withFrameSize(header, 4000, 3000) << QSize(4000, 3000)
                                         << QStringLiteral("Premature end of JPEG file");
}

void TestJpegImage::damagedStreamGivesEmptyImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QString, reason);

    // Construction must succeed for all rows: damage behind the header shows when the pixels are
    // first asked for, not as an exception.
    TJPEGImage jpeg(bytes);
    QCOMPARE(QSize(jpeg.width(), jpeg.height()), size);
    // Checked before image(), as the reason is set by the decode; the check of its text has to
    // follow image() for the same cause.
    QVERIFY(jpeg.errorString().isEmpty());
    QVERIFY(jpeg.image().isNull());
    QVERIFY2(jpeg.errorString().contains(reason), qPrintable(jpeg.errorString()));
}

void TestJpegImage::scanCountIsBounded_data()
{
    QTest::addColumn<int>("acScans");
    QTest::addColumn<bool>("decodes");

    QTest::newRow("a hundred scans") << 100 << true;
    // The stream adds a DC scan to the AC scans, so maxScans - 1 gives exactly maxScans in all and
    // the next row gives one more.
    QTest::newRow("just within the bound") << TJPEGImage::maxScans - 1 << true;
    QTest::newRow("just beyond the bound") << TJPEGImage::maxScans << false;
    QTest::newRow("many hundreds") << 63 * 14 << false;
}

void TestJpegImage::scanCountIsBounded()
{
    QFETCH(int, acScans);
    QFETCH(bool, decodes);

    TJPEGImage jpeg(progressiveWithScans(acScans));
    // The constructor accepts every row here. The bound on the number of scans takes effect in the
    // decode, with an empty image and a reason, not with an exception.
    QCOMPARE(jpeg.image().isNull(), !decodes);
    if (decodes) {
        // All coefficients are zero, and JPEG adds 128 to each sample, so the whole block is
        // mid-grey. Nothing is lost to compression here, hence the tolerance of 1.
        QVERIFY(near(jpeg.image().pixel(4, 4), QColor(128, 128, 128), 1));
    } else {
        QVERIFY2(jpeg.errorString().contains("too many scans"), qPrintable(jpeg.errorString()));
    }
}

void TestJpegImage::progressiveWorkIsBounded_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("acScans");
    QTest::addColumn<QString>("outcome"); // "decodes", "refused" as it is read, or "too large" when drawn

    // Scans × pixels: one DC scan plus the AC scans, each over the whole picture.
    const qint64 pixels = 2048 * 2048;
    // The division gives the number of whole scans of 2048 square that fit in the budget; one is
    // taken off for the DC scan. The next row's extra scan then exceeds it. An 8192 square has 16
    // times the pixels, so its 5 scans weigh as much as 80 of these.
    const int most = int(TJPEGImage::maxProgressiveWork / pixels) - 1;
    QTest::newRow("2048 square within the budget") << 2048 << most << "decodes";
    QTest::newRow("2048 square one scan over") << 2048 << most + 1 << "refused";
    QTest::newRow("8192 square, a few scans over") << 8192 << 4 << "refused";
    // The freeze of 14 seconds seen before: 8192 x 8192 in 500 scans.
    QTest::newRow("8192 square in 500 scans") << 8192 << 499 << "refused";
    // Beyond the pixel bound nothing is decoded, whatever the scans.
    QTest::newRow("8200 square") << 8200 << 4 << "too large";
}

// A progressive stream that would take seconds is refused as it is read, before a pixel is
// decoded; one within the budget decodes.
void TestJpegImage::progressiveWorkIsBounded()
{
    QFETCH(int, side);
    QFETCH(int, acScans);
    QFETCH(QString, outcome);

    const QByteArray stream = progressiveOfSize(side, side, acScans);
    // Checked first, because the budget depends on this count: if it were wrong, the outcomes
    // below would prove nothing.
    QCOMPARE(countJpegScans(stream), acScans + 1);
    if (outcome != QLatin1String("refused")) {
        TJPEGImage jpeg(stream);
        if (outcome == QLatin1String("decodes")) {
            QCOMPARE(jpeg.image().size(), QSize(side, side));
            QCOMPARE(jpeg.errorString(), QString());
        } else {
            // Five scans of 8200 square are more work than the five of 8192 square that the
            // constructor refuses, yet this stream is accepted at construction. A picture beyond
            // the pixel bound is turned down by image() instead.
            QVERIFY(jpeg.image().isNull());
            QVERIFY2(jpeg.errorString().contains(QStringLiteral("too large")), qPrintable(jpeg.errorString()));
        }
        return;
    }
    try {
        TJPEGImage jpeg(stream);
        QFAIL("the stream was accepted");
    } catch (const EInvalidGraphic& error) {
        // arg() replaces every occurrence of the lowest marker, so one side fills both %2.
        // Comparing the start alone leaves the rest of the message free.
        QVERIFY2(error.message().startsWith(QStringLiteral("The progressive JPEG image takes too long to decode: %1 scans of %2 × %2 pixels")
                                                .arg(acScans + 1)
                                                .arg(side)),
                 qPrintable(error.message()));
    }
}

// The count follows the markers: bytes that look like a start of scan inside a comment or in
// the entropy-coded data do not count; the card photograph is far inside the budget.
void TestJpegImage::scansAreCountedByMarkers()
{
    const QByteArray plain = progressiveWithScans(20);
    QCOMPARE(countJpegScans(plain), 21);
    QByteArray commented = plain;
    // The comment goes directly behind the two-byte start marker. A plain search for FF DA would
    // now find 22 scans; a reader that skips segments by their length still finds 21.
    commented.insert(2, segment(0xFE, QByteArray("\xFF\xDA\x00\x08 and more", 14)));
    QCOMPARE(countJpegScans(commented), 21);
    TJPEGImage ok(commented);
    QVERIFY(!ok.image().isNull());
    // Cut between the two bytes of the first start of scan: a lone FF at the end must neither
    // count nor be read past.
    QCOMPARE(countJpegScans(plain.left(plain.indexOf("\xFF\xDA", 0) + 1)), 0);

    QFile file(QStringLiteral(KPX_SOURCE_DIR "/template/card.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray photo = file.readAll();
    const TJPEGImage card(photo);
    QVERIFY(card.info().progressive);
    // Widened before multiplying, so the product of pixels and scans cannot overflow an int. The
    // check below demands a hundredfold margin under the budget.
    const qint64 work = qint64(card.width()) * card.height() * countJpegScans(photo);
    QVERIFY2(work * 100 < TJPEGImage::maxProgressiveWork, qPrintable(QString::number(work)));
    QVERIFY(!card.image().isNull());
}

void TestJpegImage::drawsScaledIntoTheRectangle()
{
    TJPEGImage jpeg(encode(twoColours(48, 32), false));
    QImage target(120, 80, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        // The rectangle covers columns 10 to 105 and rows 20 to 59, and the colour border falls at
        // column 10 + 48 = 58.
        jpeg.draw(painter, QRect(10, 20, 96, 40));
    }
    // Twice as wide, a quarter higher, offset: the halves land scaled in the rectangle.
    QVERIFY(near(target.pixel(14, 40), Qt::red));
    // Columns 54 and 62 lie four pixels either side of the border, clear of any blending by the
    // scaling.
    QVERIFY(near(target.pixel(54, 40), Qt::red));
    QVERIFY(near(target.pixel(62, 40), Qt::blue));
    QVERIFY(near(target.pixel(102, 22), Qt::blue));
    // The four white checks take the first pixel outside each edge: left 9, right 106, top 19,
    // bottom 60.
    QCOMPARE(target.pixel(9, 40), qRgb(255, 255, 255));
    QCOMPARE(target.pixel(106, 40), qRgb(255, 255, 255));
    QCOMPARE(target.pixel(50, 19), qRgb(255, 255, 255));
    QCOMPARE(target.pixel(50, 60), qRgb(255, 255, 255));
}

void TestJpegImage::failedImageDrawsNothing()
{
    QByteArray bytes = encode(twoColours(48, 32), false);
    TJPEGImage jpeg(bytes.left(firstScanData(bytes)));
    QImage target(48, 32, QImage::Format_RGB32);
    target.fill(Qt::green);
    // Shares its pixels with target until the painter writes to target, which then gets its own
    // copy, so this one stays green throughout.
    QImage before = target;
    {
        QPainter painter(&target);
        jpeg.draw(painter, target.rect());
    }
    QCOMPARE(target, before);
    // Drawing reports nothing to its caller; the reason for the failure is left in errorString().
    QVERIFY(!jpeg.errorString().isEmpty());
}

void TestJpegImage::cloneKeepsDecodedPixels()
{
    TJPEGImage jpeg(encode(twoColours(48, 32), true));
    // Decoded ahead of clone(), so that there are pixels to copy. The flag is set for the same
    // reason: a fresh graphic would not show whether it is carried over.
    const QImage decoded = jpeg.image();
    jpeg.setTransparent(true);
    std::unique_ptr<TGraphic> copy = jpeg.clone();
    auto* copied = dynamic_cast<TJPEGImage*>(copy.get());
    QVERIFY(copied);
    QVERIFY(copied->transparent());
    QCOMPARE(copied->image(), decoded);
    // Read after image() above, so it shows that the copy used the pixels it was given. The
    // counter itself is not copied: the original stands at 1.
    QCOMPARE(copied->decodeRuns(), 0);

    // A copy of a graphic that was never drawn decodes on its own first use.
    TJPEGImage fresh(encode(twoColours(48, 32), true));
    std::unique_ptr<TGraphic> freshCopy = fresh.clone();
    auto* freshJpeg = dynamic_cast<TJPEGImage*>(freshCopy.get());
    QVERIFY(!freshJpeg->image().isNull());
    QCOMPARE(freshJpeg->decodeRuns(), 1);
    // The copy's decode must leave the original undecoded.
    QCOMPARE(fresh.decodeRuns(), 0);
}

void TestJpegImage::pictureNotifiesEveryChange()
{
    TPicture picture;
    QList<QSize> seen;
    // Reads the size inside the handler, so the list shows what a listener would find at that
    // moment. The other picture has no handler, and its own change adds no entry.
    picture.OnChange = [&] { seen.append(QSize(picture.width(), picture.height())); };

    picture.setGraphic(std::make_unique<TBitmapGraphic>(QImage(30, 20, QImage::Format_RGB32)));
    TPicture other;
    other.setGraphic(std::make_unique<TJPEGImage>(encode(twoColours(48, 32), false)));
    picture.assign(other);
    // Assigning a picture to itself must keep its graphic and still notify, hence the second 48 ×
    // 32. Clearing an empty picture notifies too, hence the second 0 × 0.
    picture.assign(picture);
    picture.clear();
    picture.clear();
    picture.assign(other);

    // Each notification comes after the change, so the handler sees the new size.
    const QList<QSize> expected{{30, 20}, {48, 32}, {48, 32}, {0, 0}, {0, 0}, {48, 32}};
    QCOMPARE(seen, expected);
}

void TestJpegImage::pictureAssignCopiesDeeply()
{
    TPicture source;
    source.setGraphic(std::make_unique<TJPEGImage>(encode(twoColours(48, 32), false)));
    TPicture target;
    target.assign(source);

    QVERIFY(target.graphic());
    QVERIFY(target.graphic() != source.graphic());
    QCOMPARE(target.width(), 48);
    QCOMPARE(target.height(), 32);
    // Changed after the copy: a shared graphic would show the flag in both pictures.
    source.graphic()->setTransparent(true);
    QVERIFY(!target.graphic()->transparent());

    // The copy outlives its source.
    source.clear();
    QImage canvas(48, 32, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        target.graphic()->draw(painter, canvas.rect());
    }
    QVERIFY(near(canvas.pixel(2, 16), Qt::red));

    TPicture empty;
    // Assigning an empty picture removes the graphic already held, and the size falls back to 0.
    target.assign(empty);
    QVERIFY(!target.graphic());
    QCOMPARE(target.width(), 0);
}

void TestJpegImage::graphicFromData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QSize>("size");

    const QImage image = twoColours(24, 10);
    // Saves the same picture in another format, so the rows differ in their encoding alone and one
    // set of pixel checks serves them all.
    auto saved = [&](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    QTest::newRow("JPEG") << encode(image, true) << true << QSize(24, 10);
    QTest::newRow("PNG") << saved("PNG") << false << QSize(24, 10);
    QTest::newRow("BMP") << saved("BMP") << false << QSize(24, 10);
}

void TestJpegImage::graphicFromData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, jpeg);
    QFETCH(QSize, size);

    std::unique_ptr<TGraphic> graphic = TPicture::graphicFromData(bytes);
    QVERIFY(graphic);
    // The two casts pin down the class chosen from the bytes: JPEG data gives the JPEG graphic,
    // PNG and BMP the bitmap one.
    QCOMPARE(dynamic_cast<TJPEGImage*>(graphic.get()) != nullptr, jpeg);
    QCOMPARE(dynamic_cast<TBitmapGraphic*>(graphic.get()) != nullptr, !jpeg);
    QCOMPARE(QSize(graphic->width(), graphic->height()), size);

    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        graphic->draw(painter, canvas.rect());
    }
    // The border is at column 12; the samples lie one pixel in from each side. Drawing at the
    // picture's own size means no scaling is involved.
    QVERIFY(near(canvas.pixel(1, 5), Qt::red));
    QVERIFY(near(canvas.pixel(22, 5), Qt::blue));
}

void TestJpegImage::graphicFromBadData_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("hello, picture");
    // Given with its length because of the zero bytes inside.
    QTest::newRow("GIF") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);
    // This row and the two after it begin with a genuine signature, so recognising the format is
    // not enough: the failure of the decode behind it must surface as the same exception.
    QTest::newRow("JPEG start, then junk") << QByteArray("\xFF\xD8junk", 6);
    QTest::newRow("PNG signature, then junk") << QByteArray("\x89PNG\r\n\x1A\njunkjunk", 16);
    QTest::newRow("BMP signature, then junk") << QByteArray("BMjunk");
}

void TestJpegImage::graphicFromBadData()
{
    QFETCH(QByteArray, bytes);
    // Bad data is reported by EInvalidGraphic, whatever its format, and not by a null pointer.
    QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, TPicture::graphicFromData(bytes));
}

KPX_TEST_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
