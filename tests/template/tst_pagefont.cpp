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
    void givenFontFollowsTheWidget();

private:
    // Pixels of window drawn with its own fonts and again with every font's family named as
    // it was given (the page's, the header's), and so found through the substitution table.
    static void compareWithSubstituted(TForm* window)
    {
        QCOMPARE(window->Font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window->font().family(), FontSubstitutes::standIn(QStringLiteral("MS Sans Serif")));
        QVERIFY(window->font().family() != QStringLiteral("MS Sans Serif"));
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        QList<std::pair<QWidget*, QFont>> given;
        for (QWidget* widget : widgets) {
            const QFont named = FontSubstitutes::givenFont(widget);
            if (named.family() != widget->font().family())
                given.append({widget, named});
        }
        const QImage resolved = window->grab().toImage();
        QList<QFont> drawn;
        for (const auto& [widget, named] : given) {
            drawn.append(widget->font());
            widget->setFont(named);
        }
        const QImage substituted = window->grab().toImage();
        for (qsizetype i = given.size() - 1; i >= 0; --i)
            given[i].first->setFont(drawn[i]);
        QCOMPARE(resolved.size(), substituted.size());
        int differing = 0;
        for (int y = 0; y < resolved.height(); ++y) {
            for (int x = 0; x < resolved.width(); ++x)
                differing += resolved.pixel(x, y) != substituted.pixel(x, y);
        }
        QCOMPARE(differing, 0);
    }

    // The header's given family, when the main window shows one.
    static QString headerFamily(TForm* window)
    {
        auto* header = window->findChild<QWidget*>(QStringLiteral("HeaderLabel"));
        return header ? FontSubstitutes::givenFont(header).family() : QString();
    }
};

void TestPageFont::firstFrameAsSubstituted()
{
    CardPageFixture page(CardPageFixture::Start::AsFirstActivation);
    QVERIFY(page.shown);
    QCOMPARE(headerFamily(page.form.get()), QStringLiteral("Tahoma"));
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

// The given family is read back only while the widget still draws with its stand-in; a font
// given later by other means is the widget's own.
void TestPageFont::givenFontFollowsTheWidget()
{
    QWidget widget;
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(24);
    FontSubstitutes::setGivenFont(&widget, tahoma);
    QCOMPARE(widget.font().family(), FontSubstitutes::standIn(QStringLiteral("Tahoma")));
    QCOMPARE(FontSubstitutes::givenFont(&widget).family(), QStringLiteral("Tahoma"));
    QCOMPARE(FontSubstitutes::givenFont(&widget).pixelSize(), 24);

    FontSubstitutes::setGivenFont(&widget, QFont(QStringLiteral("Courier New")));
    QCOMPARE(FontSubstitutes::givenFont(&widget).family(), QStringLiteral("Courier New"));

    QFont other(QStringLiteral("Verdana"));
    FontSubstitutes::setGivenFont(&widget, tahoma);
    widget.setFont(other);
    QCOMPARE(FontSubstitutes::givenFont(&widget).family(), QStringLiteral("Verdana"));

    QWidget plain;
    plain.setFont(other);
    QCOMPARE(FontSubstitutes::givenFont(&plain).family(), QStringLiteral("Verdana"));
}

KPX_TEST_MAIN(TestPageFont)
#include "tst_pagefont.moc"
