// The card photograph that the page shows: the stream's properties that the page relies on,
// and that it decodes whole.

#include "JpegImage.h"

#include <QFile>
#include <QtTest>

class TestCardPhoto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void streamProperties();
    void sizeIsAboutFiftyKilobytes();
    void decodesWhole();

private:
    QByteArray m_bytes;
};

void TestCardPhoto::initTestCase()
{
    QFile file(QStringLiteral(KPX_SOURCE_DIR "/template/card.jpg"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    m_bytes = file.readAll();
}

void TestCardPhoto::streamProperties()
{
    const JpegInfo info = readJpegInfo(m_bytes);
    QCOMPARE(info.width, 600);
    QCOMPARE(info.height, 223);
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

QTEST_GUILESS_MAIN(TestCardPhoto)
#include "tst_cardphoto.moc"
