// The supporter's texts: the help RTF byte for byte for the card page and its variations,
// the technical-support text, the header line and the calibration status line.

#include "support/SetupSupporter.h"
#include "support/SupportTexts.h"

#include <QtTest>
#include <functional>

namespace {

// Used both as a setting in cardPage and as the argument in techSupportText, where it lands
// mid-sentence before "for any of your product questions". A closing full stop here would break
// that sentence, and any new wording has to be repeated in the literal expected there.
const QString callHow = QStringLiteral("Monday to Friday, 8 a.m. to 5 p.m. Pacific time, at (555) 555-0142");

// The card page's help text as the window must receive it.
QByteArray cardPageHelp()
{
    // The colour table has no empty first entry, so \cf0 is the dark grey and \cf1 to \cf3 are
    // yellow, blue and red. The sequence "\r\n}" occurs only at the very end, and the listing rows
    // rely on that to insert a paragraph before the closing brace.
    return QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
        "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
        "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
        "{\\b Kelvor KPX-360 Series Settings Program}\\par\\par\\fs24\r\n"
        "This program will help you configure the option jumpers and settings associated with this product. "
        "You should have the product in-hand when first using this program.\\par\\par\r\n"
        "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
        "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
        "optional features of the product family.\\par\\par\r\n"
        "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
        "controlling the hardware device. Run this settings program again once the card is installed. "
        "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform "
        "the {\\cf3 calibration circles}.\\par\\par\r\n"
        "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
        "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain "
        "on-screen. You can have all or as many of these popups onscreen at the same time as you desire."
        "\\par\\par\r\n"
        "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
        "options for each port are handled identically; this program only shows the setup once, but you "
        "need to perform this setup for each group of options on your device.\\par\\par\r\n"
        "}");
}

// Must equal the last paragraph of cardPageHelp byte for byte, its line end included, so that
// cutting it leaves the closing brace directly after the preceding paragraph.
const QByteArray notePiece = QByteArrayLiteral(
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
    "options for each port are handled identically; this program only shows the setup once, but you "
    "need to perform this setup for each group of options on your device.\\par\\par\r\n");

// Takes the text by value because QByteArray::replace edits in place. It replaces every
// occurrence, so a piece has to be unique in the page.
QByteArray replaced(QByteArray text, const QByteArray& before, const QByteArray& after)
{
    // Without this stop, a piece that no longer matches would leave the page unchanged and the row
    // would expect the wrong text. QVERIFY cannot stand here, since it returns without a value.
    if (!text.contains(before))
        qFatal("fixture text lacks the piece to replace");
    return text.replace(before, after);
}

using Setup = std::function<void(TSetupSupporter&)>;

// The common starting point for nearly every row: a row calls this first and then overrides single
// settings. The series flag is left alone, so the "Series" in the expected heading comes from the
// supporter's default.
void cardPage(TSetupSupporter& s)
{
    s.setCompanyName(QStringLiteral("Kelvor"));
    s.setCardNameA(QStringLiteral("KPX-360"));
    s.setCallHow(callHow);
    s.setMultiPort(true);
    s.setChangeButtons(true);
}

} // namespace

// Lets a std::function travel through the test data table. The macro has to stand at global scope,
// after the alias and before the first column of that type.
Q_DECLARE_METATYPE(Setup)

class TestSupportTexts : public QObject {
    Q_OBJECT

private slots:
    void helpText_data();
    void helpText();
    void techSupportText();
    void headerText_data();
    void headerText();
    void channelLine_data();
    void channelLine();
};

void TestSupportTexts::helpText_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray page = cardPageHelp();
    const QByteArray heading = "{\\b Kelvor KPX-360 Series Settings Program}";
    // Ends with its own "\r\n}" because it takes the place of the page's ending, closing brace
    // included.
    const QByteArray listing = "To see a list of KPX-360 cards installed, click \"Display KPX-360 Cards "
                               "Installed\" under the File menu.\\par\\par\r\n}";

    // The explicit Setup matters: a bare function or lambda would enter the row under its own
    // type, which does not match the column.
    QTest::newRow("card page") << Setup(cardPage) << page;
    QTest::newRow("UseCardNameB") << Setup([](TSetupSupporter& s) {
        cardPage(s);
        s.setCardNameB(QStringLiteral("KPX-360B"));
        s.setUseCardNameB(true);
    }) << replaced(page, heading, "{\\b Kelvor KPX-360B Series Settings Program}");
    // The second name alone changes nothing; it takes the flag as well.
    QTest::newRow("CardNameB unused") << Setup([](TSetupSupporter& s) {
        cardPage(s);
        s.setCardNameB(QStringLiteral("KPX-360B"));
    }) << page;
    QTest::newRow("bSeries false") << Setup([](TSetupSupporter& s) {
        cardPage(s);
        s.setBSeries(false);
    }) << replaced(page, heading, "{\\b Kelvor KPX-360 Settings Program}");
    QTest::newRow("MultiPort false") << Setup([](TSetupSupporter& s) {
        cardPage(s);
        s.setMultiPort(false);
    }) << replaced(page, notePiece, "");
    // The handler returns an empty string and the expected text has no trace of a call: having a
    // handler assigned is enough to bring in the listing paragraph.
    QTest::newRow("OnGetCardString assigned") << Setup([](TSetupSupporter& s) {
        cardPage(s);
        s.OnGetCardString = [](QObject*, qint32) { return QString(); };
    }) << replaced(page, "\r\n}", "\r\n" + listing);
    // The second name must appear in three places, once in the heading and twice in the listing.
    QTest::newRow("listing with CardNameB, no series") << Setup([](TSetupSupporter& s) {
        cardPage(s);
        s.setCardNameB(QStringLiteral("KPX-360B"));
        s.setUseCardNameB(true);
        s.setBSeries(false);
        s.OnGetCardString = [](QObject*, qint32) { return QString(); };
    }) << replaced(replaced(page, heading, "{\\b Kelvor KPX-360B Settings Program}"), "\r\n}", "\r\nTo see a list of KPX-360B cards installed, click \"Display KPX-360B Cards "
                                                                                               "Installed\" under the File menu.\\par\\par\r\n}");
    // Of the three spaces after \b, the first ends the control word; the others are the separators
    // around the empty company and card names. The row also pins the defaults: series on, no note,
    // no listing.
    QTest::newRow("empty settings") << Setup([](TSetupSupporter&) {})
                                    << replaced(replaced(page, heading, "{\\b   Series Settings Program}"),
                                                notePiece, "");
    // Each character must come out as one byte of code page 1252: U+00E9 as E9 and U+2122 as 99,
    // where UTF-8 would give two and three bytes. A hex escape takes in all hex digits after it,
    // so these work only because "l" and a space follow.
    QTest::newRow("code page 1252") << Setup([](TSetupSupporter& s) {
        cardPage(s);
        s.setCompanyName(QStringLiteral("K\u00e9lvor\u2122"));
    }) << replaced(page, heading, "{\\b K\xe9lvor\x99 KPX-360 Series Settings Program}");
}

void TestSupportTexts::helpText()
{
    QFETCH(Setup, setup);
    QFETCH(QByteArray, expected);
    // A new supporter for each row keeps one row's settings from reaching the next.
    TSetupSupporter supporter;
    setup(supporter);
    QCOMPARE(supporter.HelpText(), expected);
}

void TestSupportTexts::techSupportText()
{
    const QString expected = QStringLiteral(
        "There are several ways to get technical support. First and fastest is to skim the relevant "
        "sections of the manual. However, some questions require personal assistance, and Kelvor stands "
        "ready to provide that help. You can call us Monday to Friday, 8 a.m. to 5 p.m. Pacific time, at "
        "(555) 555-0142 for any of your product questions.\r\n\r\n"
        "In order to provide the best and fastest support possible, we ask that you be at your computer "
        "when you call, and have the Kelvor product manual and Software Master CD at hand.");
    QCOMPARE(SupportTexts::techSupportText(QStringLiteral("Kelvor"), callHow), expected);
}

void TestSupportTexts::headerText_data()
{
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");
    QTest::newRow("found, series") << true << true << "KPX-360 Series Settings Program";
    QTest::newRow("found, no series") << false << true << "KPX-360 Settings Program";
    // With no card found, the word "Card" comes only with the series wording; the row below goes
    // without it.
    QTest::newRow("none, series") << true << false << "No KPX-360 Series Card Found";
    QTest::newRow("none, no series") << false << false << "No KPX-360 Found";
}

void TestSupportTexts::headerText()
{
    QFETCH(bool, series);
    QFETCH(bool, found);
    QFETCH(QString, expected);
    QCOMPARE(SupportTexts::headerText(QStringLiteral("KPX-360"), series, found), expected);
}

void TestSupportTexts::channelLine_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "ok"
                       << "Channel 0\tok";
    QTest::newRow("12") << 12 << "2.50 V"
                        << "Channel 12\t2.50 V";
    // The largest number a quint8 holds; the tab stays even with nothing after it.
    QTest::newRow("255, empty text") << 255 << ""
                                     << "Channel 255\t";
}

void TestSupportTexts::channelLine()
{
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The column is an int, so a row above 255 would wrap here, 256 becoming channel 0.
    QCOMPARE(SupportTexts::channelLine(quint8(channel), text), expected);
}

// Runs on a QCoreApplication, without a display, so a test added here must not create widgets.
QTEST_GUILESS_MAIN(TestSupportTexts)
#include "tst_supporttexts.moc"
