// The page font drawn with its installed stand-in, looked up once, against the same font
// drawn through the font system's substitution: the card page's first frame and an open
// popup come out the same, pixel for pixel, while the page keeps its own font name.

#include "CardPageFixture.h"
#include "TestMain.h"
#include "runtime/FontSubstitutes.h"

#include <QFontDatabase>
#include <QImage>
#include <QTest>
#include <algorithm>

class TestPageFont : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void firstFrameAsSubstituted();
    void standInIsFirstInstalled_data();
    void standInIsFirstInstalled();

private:
    // Pixels of window drawn with its own font and again with font's family named as the page
    // names it, and so found through the substitution table.
    static void compareWithSubstituted(TForm* window)
    {
        QCOMPARE(window->Font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window->font().family(), FontSubstitutes::standIn(QStringLiteral("MS Sans Serif")));
        QVERIFY(window->font().family() != QStringLiteral("MS Sans Serif"));
        const QImage resolved = window->grab().toImage();
        const QFont drawn = window->font();
        QFont named = drawn;
        named.setFamily(QStringLiteral("MS Sans Serif"));
        window->setFont(named);
        const QImage substituted = window->grab().toImage();
        window->setFont(drawn);
        QCOMPARE(resolved.size(), substituted.size());
        int differing = 0;
        for (int y = 0; y < resolved.height(); ++y) {
            for (int x = 0; x < resolved.width(); ++x)
                differing += resolved.pixel(x, y) != substituted.pixel(x, y);
        }
        QCOMPARE(differing, 0);
    }
};

void TestPageFont::firstFrameAsSubstituted()
{
    CardPageFixture page(CardPageFixture::Start::AsFirstActivation);
    QVERIFY(page.shown);
    compareWithSubstituted(page.form.get());
    TPopupForm* popup = page.open(QStringLiteral("Base"));
    QVERIFY(popup);
    compareWithSubstituted(popup);
}

void TestPageFont::standInIsFirstInstalled_data()
{
    QTest::addColumn<QString>("family");
    for (const FontSubstitutes::Substitute& s : FontSubstitutes::table()) {
        QTest::newRow(qPrintable(s.family)) << s.family;
        QTest::newRow(qPrintable(s.family.toLower())) << s.family.toLower();
    }
    QTest::newRow("not in the table") << QStringLiteral("Courier New");
}

// The stand-in is the first of the table's candidates that the font system has, as
// hasFamily() answers it, or the family itself when none is or the family has no entry.
void TestPageFont::standInIsFirstInstalled()
{
    QFETCH(QString, family);
    QString expected = family;
    for (const FontSubstitutes::Substitute& s : FontSubstitutes::table()) {
        if (s.family.compare(family, Qt::CaseInsensitive) != 0)
            continue;
        const auto installed = std::find_if(s.standIns.begin(), s.standIns.end(),
                                            [](const QString& candidate) { return QFontDatabase::hasFamily(candidate); });
        if (installed != s.standIns.end())
            expected = *installed;
    }
    QCOMPARE(FontSubstitutes::standIn(family), expected);
}

KPX_TEST_MAIN(TestPageFont)
#include "tst_pagefont.moc"
