// The base-address field's rules: typed-key filtering and what an entered text becomes.

#include "AddressEntry.h"

#include <QTest>

// Runs AddressEntry's two functions over tables of inputs, with no window or widget involved.
// filterKey takes one typed character and gives back the character to insert, or a zero character
// to cancel it. normalize takes a whole entered text and gives the address it stands for: the hex
// digits are picked out, read as a number, rounded to a multiple of 10 hex and held between 100
// and 3F0. Each test function runs once for each row of its _data partner.
class tst_AddressEntry : public QObject {
    Q_OBJECT

private slots:
    void filterKey_data()
    {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<QChar>("passed");
        QTest::newRow("backspace") << QChar(8) << QChar(8);
        QTest::newRow("digit 0") << QChar(u'0') << QChar(u'0');
        QTest::newRow("digit 9") << QChar(u'9') << QChar(u'9');
        QTest::newRow("upper A") << QChar(u'A') << QChar(u'A');
        QTest::newRow("upper F") << QChar(u'F') << QChar(u'F');
        QTest::newRow("lower a to upper") << QChar(u'a') << QChar(u'A');
        QTest::newRow("lower f to upper") << QChar(u'f') << QChar(u'F');
        QTest::newRow("g cancelled") << QChar(u'g') << QChar(0);
        QTest::newRow("G cancelled") << QChar(u'G') << QChar(0);
        QTest::newRow("x cancelled") << QChar(u'x') << QChar(0);
        QTest::newRow("blank cancelled") << QChar(u' ') << QChar(0);
        QTest::newRow("dollar cancelled") << QChar(u'$') << QChar(0);
        QTest::newRow("punctuation cancelled") << QChar(u'.') << QChar(0);
        QTest::newRow("enter cancelled") << QChar(13) << QChar(0);
        // U+0663 is a decimal digit to Unicode, so a filter built on QChar::isDigit would let it
        // through; only the ASCII digits may pass.
        QTest::newRow("non-latin digit cancelled") << QChar(0x0663) << QChar(0);
    }

    void filterKey()
    {
        QFETCH(QChar, typed);
        QFETCH(QChar, passed);
        QCOMPARE(AddressEntry::filterKey(typed), passed);
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("address");
        // Halves go to the even multiple: 2A8 is 42.5 steps of 10 hex, which gives 42, or 2A0,
        // while 2B8 is 43.5 steps and gives 44, or 2C0.
        QTest::newRow("2A8 snaps down to even") << "2A8"
                                                << "2A0";
        QTest::newRow("2B8 snaps up to even") << "2B8"
                                              << "2C0";
        QTest::newRow("3D8 to 3E0") << "3D8"
                                    << "3E0";
        QTest::newRow("3E8 to 3E0") << "3E8"
                                    << "3E0";
        QTest::newRow("3F7 bounded") << "3F7"
                                     << "3F0";
        // Rounding alone would give 400 here (63.5 steps go to 64), so the upper bound has to
        // apply after the rounding.
        QTest::newRow("3F8 bounded") << "3F8"
                                     << "3F0";
        QTest::newRow("F8 to lowest") << "F8"
                                      << "100";
        QTest::newRow("E8 to lowest") << "E8"
                                      << "100";
        QTest::newRow("10 to lowest") << "10"
                                      << "100";
        QTest::newRow("0 to lowest") << "0"
                                     << "100";
        QTest::newRow("1000 to highest") << "1000"
                                         << "3F0";
        QTest::newRow("300 stays") << "300"
                                   << "300";
        QTest::newRow("200 stays") << "200"
                                   << "200";
        QTest::newRow("lower case") << "2a8"
                                    << "2A0";
        QTest::newRow("pasted 0x2A0") << "0x2A0"
                                      << "2A0";
        QTest::newRow("pasted 3 blank 00") << "3 00"
                                           << "300";
        QTest::newRow("pasted $2A0") << "$2A0"
                                     << "2A0";
        QTest::newRow("twelve digits keep eight") << "123456789ABC"
                                                  << "3F0";
        // If the zeros counted towards the eight digits kept, only zeros would be read and the
        // result would be 100.
        QTest::newRow("leading zeros are not significant") << "000000000000000002A0"
                                                           << "2A0";
        QTest::newRow("empty reads as 0") << ""
                                          << "100";
        QTest::newRow("no digit reads as 0") << "xyz!"
                                             << "100";
        // The top bit is set, so a signed 32-bit reading would be negative and end at 100 instead
        // of the top.
        QTest::newRow("80000000 beyond the top") << "80000000"
                                                 << "3F0";
        QTest::newRow("FFFFFFFF beyond the top") << "FFFFFFFF"
                                                 << "3F0";
        QTest::newRow("7FFFFFFF large") << "7FFFFFFF"
                                        << "3F0";
        // Without its leading zeros this is 300123, beyond the top; counting them would keep
        // 00000300 and give 300.
        QTest::newRow("eight digits then more") << "00000300"
                                                   "123"
                                                << "3F0";
        QTest::newRow("unicode junk") << QString::fromUtf8("2\u00e9A\u20ac8") << "2A0";
    }

    void normalize()
    {
        QFETCH(QString, entered);
        QFETCH(QString, address);
        QCOMPARE(AddressEntry::normalize(entered), address);
    }

    // A long paste must not take time proportional to its square: a mebibyte of junk with a
    // few digits in it answers like any other entry.
    void normalizeLongPaste()
    {
        // 1 << 20 is 1048576 characters, so the three indexes below lie inside the text; the x's
        // drop out and 2a8 is left.
        QString paste(1 << 20, QLatin1Char('x'));
        paste[1000] = QLatin1Char('2');
        paste[500000] = QLatin1Char('a');
        paste[1000000] = QLatin1Char('8');
        QCOMPARE(AddressEntry::normalize(paste), QStringLiteral("2A0"));
    }
};

QTEST_GUILESS_MAIN(tst_AddressEntry)
#include "tst_addressentry.moc"
