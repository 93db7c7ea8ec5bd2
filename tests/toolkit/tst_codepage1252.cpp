// Code page 1252 both ways: the help text is written in it and the RTF reader reads it, so a
// character that goes out as one byte must come back as the same character.

#include "base/CodePage1252.h"

#include <QtTest>

class TestCodePage1252 : public QObject {
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void fromUnicode_data();
    void fromUnicode();
};

void TestCodePage1252::everyByteRoundTrips()
{
    const QList<int> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int byte = 0; byte < 256; ++byte) {
        const QChar c = CodePage1252::toUnicode(static_cast<unsigned char>(byte));
        const char back = CodePage1252::fromUnicode(c.unicode());
        if (undefined.contains(byte)) {
            QCOMPARE(c.unicode(), char16_t(byte));
            QCOMPARE(back, '?');
        } else {
            QCOMPARE(static_cast<unsigned char>(back), static_cast<unsigned char>(byte));
        }
    }
}

void TestCodePage1252::fromUnicode_data()
{
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("byte");
    QTest::newRow("ASCII") << int(u'A') << 0x41;
    QTest::newRow("Latin-1 e acute") << 0xE9 << 0xE9;
    QTest::newRow("euro sign") << 0x20AC << 0x80;
    QTest::newRow("left double quote") << 0x201C << 0x93;
    QTest::newRow("Y diaeresis, the last of the range") << 0x0178 << 0x9F;
    QTest::newRow("a C1 control") << 0x0085 << int('?');
    QTest::newRow("outside the page: Greek alpha") << 0x03B1 << int('?');
    QTest::newRow("a low surrogate") << 0xDC00 << int('?');
}

void TestCodePage1252::fromUnicode()
{
    QFETCH(int, character);
    QFETCH(int, byte);
    QCOMPARE(static_cast<unsigned char>(CodePage1252::fromUnicode(char16_t(character))), static_cast<unsigned char>(byte));
}

QTEST_APPLESS_MAIN(TestCodePage1252)
#include "tst_codepage1252.moc"
