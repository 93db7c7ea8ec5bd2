// The settings summary and the accessible circles on pages other than the card's: the board
// test page loaded from its description, and a page of all three highlight types whose
// circles stand in another order than their menu entries.

#include "../board/BoardFixture.h"
#include "Registration.h"
#include "TestMain.h"
#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"
#include "support/SetupSupporter.h"
#include "support/SummaryForm.h"
#include "support/SummaryPrinter.h"
#include "widgets/StdCtrls.h"

#include <QAccessible>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList captions(const TMenuItem* menu)
{
    QStringList list;
    for (int i = 0; i < menu->count(); ++i)
        list << menu->item(i)->Caption();
    return list;
}

// A page with one group of each type, created Options first, then Calibration, then
// Settings, each with a panel of its own.
struct ThreeTypes {
    ThreeTypes()
    {
        auto* optionsPanel = page.panel("OptionsPanel", QRect(10, 10, 200, 60));
        auto* three = new TThreeJumper(optionsPanel);
        three->move(10, 10);
        three->setJumperState(jsRight);
        auto* calibrationPanel = page.panel("CalibrationPanel", QRect(10, 10, 200, 80));
        auto* box = new TComboBox(calibrationPanel);
        box->addItems({QStringLiteral("Fast"), QStringLiteral("Slow")});
        box->setCurrentIndex(1);
        auto* settingsPanel = page.panel("SettingsPanel", QRect(10, 10, 200, 120));
        bank = new TBaseAddress(settingsPanel);
        bank->setNumSwitches(3);
        bank->setBaseAddressStr(QStringLiteral("280"));
        for (int i = 0; i < 3; ++i) {
            auto* j = new TTwoJumper(settingsPanel);
            j->move(120 + 40 * i, 70);
            j->setClosed(i == 2);
        }
        page.circle("Opt", "&Extras", htOptions, {20, 20}, optionsPanel);
        page.circle("Cal", "&Gain", htCalibration, {80, 20}, calibrationPanel);
        page.circle("Set1", "&Port", htSettings, {140, 20}, settingsPanel);
        page.circle("Bare", "&Lamp", htSettings, {200, 20});
        page.circle("Set2", "&Port", htSettings, {260, 20}, settingsPanel);
    }
    QString text() const { return SettingsSummary::text({}, SettingsSummary::groups(page.form.get())); }

    TestPage page;
    TBaseAddress* bank = nullptr;
};

const QString threeTypesText = QStringLiteral(
    "Port: 280 \u2014 switches A7 OFF, A8 ON, A9 OFF; the number 3 jumper closed, the others open\n"
    "Lamp: not set\n"
    "Gain: Slow\n"
    "Extras: jumper on the right two pins\n");

} // namespace

class TestSummaryPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietPlatformWarnings();
        registerToolkitComponents();
        registerSetupComponents();
    }

    // The board test page: a File menu without Exit gets the entry at its end, no separator;
    // the groups follow the Settings menu; the fields carry their group's title.
    void loadedPage()
    {
        TForm form;
        PageLoader::load(QStringLiteral(KPX_SOURCE_DIR "/tests/board/data/twogroups.page.xml"), &form, &form);
        auto* supporter = new TSetupSupporter(&form);
        supporter->setCardNameA(QStringLiteral("Test Card"));
        ScopedCursor cursor;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* board = form.findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
        QVERIFY(QTest::qWaitFor([board] {
            const auto circles = board->findChildren<TBoardHighlight*>();
            return std::all_of(circles.begin(), circles.end(), [](auto* c) { return c->Prepared(); });
        }));
        supporter->Activate();

        TMenuItem* file = form.Menu()->item(0);
        QCOMPARE(captions(file), QStringList{"Settings &Summary..."});
        file->item(0)->Click();
        TSummaryForm* summary = supporter->SummaryForm();
        QVERIFY(summary);
        QCOMPARE(summary->SuggestedFileName(), QStringLiteral("Test Card settings.txt"));
        QCOMPARE(summary->Text(), QStringLiteral("Test Card Series Settings Program\n\nAlpha: not set\nBeta: not set\n"));

        auto* edit = form.findChild<TEdit*>(QStringLiteral("AlphaEdit"));
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), QStringLiteral("Alpha"));
        edit->setText(QStringLiteral("seven"));
        QTRY_COMPARE(summary->SummaryMemo->toPlainText(),
                     QStringLiteral("Test Card Series Settings Program\n\nAlpha: seven\nBeta: not set"));

        QCOMPARE(QAccessible::queryAccessibleInterface(board)->text(QAccessible::Name), QStringLiteral("Test Card card"));
        auto* beta2 = form.findChild<TBoardHighlight*>(QStringLiteral("Beta2"));
        QAccessibleInterface* circle = QAccessible::queryAccessibleInterface(beta2);
        QCOMPARE(circle->text(QAccessible::Name), QStringLiteral("Beta"));
        QCOMPARE(circle->text(QAccessible::Description), QStringLiteral("The second setting, marked twice on the board."));
        // The group's popup was built by Beta1: pressing Beta2 opens that one.
        circle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        auto* beta1 = form.findChild<TBoardHighlight*>(QStringLiteral("Beta1"));
        QVERIFY(beta1->Popup() && beta1->Popup()->isVisible());
        QVERIFY(!beta2->Popup());
        QVERIFY(circle->state().expanded && circle->state().checked);
    }

    // The open summary tells a panel again only after something in it changed: after each
    // kind of change, alone or with another panel's in the same burst, the memo shows what
    // a fresh look at every panel tells.
    void refreshAfterChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("jumper moved") << 0;
        QTest::newRow("box chosen") << 1;
        QTest::newRow("bank set") << 2;
        QTest::newRow("row jumper closed") << 3;
        QTest::newRow("jumper added") << 4;
        QTest::newRow("jumper removed") << 5;
        QTest::newRow("two panels at once") << 6;
    }

    void refreshAfterChange()
    {
        QFETCH(int, change);
        ThreeTypes page;
        TSummaryForm summary(page.page.form.get(), {}, QStringLiteral("s.txt"));
        summary.show();
        QCOMPARE(summary.SummaryMemo->toPlainText(), threeTypesText.trimmed());
        auto* options = page.page.form->findChild<TRadioPanel*>(QStringLiteral("OptionsPanel"));
        auto* settings = page.page.form->findChild<TRadioPanel*>(QStringLiteral("SettingsPanel"));
        auto* three = options->findChild<TThreeJumper*>();
        auto* box = page.page.form->findChild<TComboBox*>();
        switch (change) {
        case 0: three->setJumperState(jsLeft); break;
        case 1: box->setCurrentIndex(0); break;
        case 2: page.bank->setBaseAddressStr(QStringLiteral("200")); break;
        case 3: settings->findChildren<TTwoJumper*>().first()->setClosed(true); break;
        case 4: new TThreeJumper(options); break;
        case 5: delete three; break;
        case 6:
            three->setJumperState(jsOpen);
            page.bank->setBaseAddressStr(QStringLiteral("300"));
            break;
        }
        const QString fresh = page.text().trimmed();
        QVERIFY(fresh != threeTypesText.trimmed());
        QTRY_COMPARE(summary.SummaryMemo->toPlainText(), fresh);
    }

    // Settings, Calibration, Options as the menu bar orders them, whatever the circles'
    // order; a circle raised to the top moves nothing.
    void typeOrder()
    {
        ThreeTypes page;
        QVERIFY(page.page.show());
        QCOMPARE(page.page.topCaptions(), (QStringList{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
        QCOMPARE(page.text(), threeTypesText);
        page.page.board->findChild<TBoardHighlight*>(QStringLiteral("Opt"))->raise();
        page.page.board->findChild<TBoardHighlight*>(QStringLiteral("Set1"))->raise();
        QCOMPARE(page.text(), threeTypesText);
        // The words follow the drawing.
        page.bank->setBaseAddressStr(QStringLiteral("100"));
        QVERIFY(page.text().startsWith(QStringLiteral("Port: 100 \u2014 switches A7 ON, A8 OFF, A9 ON;")));
    }

    // Without a menu the types keep the same order, each group in the board's child order.
    void withoutMenu()
    {
        ThreeTypes page;
        page.page.board->setMenu(nullptr);
        QVERIFY(page.page.show());
        QCOMPARE(page.text(), threeTypesText);
    }

    // More groups than a page holds go on to further pages, every one of them printed.
    void longPrint()
    {
        TestPage page;
        for (int i = 0; i < 30; ++i) {
            auto* panel = page.panel(QStringLiteral("Panel%1").arg(i), QRect(0, 0, 200, 100));
            new TThreeJumper(panel);
            page.circle(QStringLiteral("C%1").arg(i), QStringLiteral("Option %1").arg(i), htSettings,
                        {10 + 15 * (i % 30), 10}, panel);
        }
        QVERIFY(page.show());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QString error;
        QVERIFY(SummaryPrinter::print(printer, QStringLiteral("Long page"), page.form.get(),
                                      SettingsSummary::groups(page.form.get()), error));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput()).section(QStringLiteral("Pages:"), 1).simplified().section(' ', 0, 0);
        QVERIFY2(pages.toInt() > 1, qPrintable(pages));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (int i = 0; i < 30; ++i)
            QVERIFY2(printed.contains(QStringLiteral("Option %1\n").arg(i)), qPrintable(QString::number(i)));
    }

    void emptyPage()
    {
        TForm form;
        QCOMPARE(SettingsSummary::groups(&form).size(), 0);
        QCOMPARE(SettingsSummary::text(QStringLiteral("Heading"), {}), QStringLiteral("Heading\n\n"));
    }
};

KPX_TEST_MAIN(TestSummaryPage)
#include "tst_summarypage.moc"
