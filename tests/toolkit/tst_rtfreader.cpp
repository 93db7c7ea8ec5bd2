// The RTF reader and the rich-text view: the help text's runs and paragraphs, the escapes,
// formatting and tables, and damaged input.

#include "TestMain.h"
#include "rtf/RtfReader.h"
#include "widgets/RichEdit.h"

#include <QDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The space after \rtf1 is the control word's delimiter and is swallowed, so the body starts
// exactly at its first byte. There is no font or colour table here; tests that need one build
// their own header.
QByteArray wrap(const QByteArray& body)
{
    return "{\\rtf1 " + body + "}";
}

// A QTextDocument has at least one block, so an empty document gives one empty string, not an
// empty list.
QStringList paragraphs(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

// Each paragraph break shows up as a newline, so a trailing \par gives a trailing newline. A \line
// stays inside its block as U+2028 and can be told apart.
QString text(const QTextDocument& document)
{
    return paragraphs(document).join(u'\n');
}

// The position must be that of an existing character: 0 puts the cursor at 1 and reads the first
// character's format. The document is not const because a cursor needs a mutable one.
QTextCharFormat formatAt(QTextDocument& document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

// The help window's text for a page with CompanyName "Kelvor", card name "KPX-360", the
// " Series" suffix and MultiPort set, put together from its pieces.
QByteArray helpText()
{
    // The raw line breaks between the pieces must vanish on reading; the paragraphs come from \par
    // alone.
    const QByteArray crlf = "\r\n";
    QByteArray t;
    // The colour table starts with a real entry and not with a bare semicolon, so \cf0 is an
    // explicit grey here. \fs counts half points: \fs32 is 16 points.
    t += R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
         R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;)"
         R"(\red255\green64\blue64;}\viewkind4\uc1\pard\f0\fs32\cf0)";
    t += crlf + R"({\b )";
    t += "Kelvor KPX-360 Series";
    // The brace ends the bold set inside the heading's group, while \fs24 stands outside any inner
    // group and so sets 12 points for the text that follows.
    t += R"( Settings Program}\par\par\fs24)" + crlf;
    t += "This program will help you configure the option jumpers and settings associated with "
         "this product. You should have the product in-hand when first using this program."
         R"(\par\par)"
        + crlf;
    // Colour and weight are set within the group, so the text after the closing brace is back to
    // plain grey without any control word to reset it.
    t += R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and )"
         R"(switches.\par\par)"
        + crlf;
    t += R"({\cf2\fs24\b Blue circles} are informational only. They provide information on )"
         R"(standard and optional features of the product family.\par\par)"
        + crlf;
    t += R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that )"
         "require actually controlling the hardware device. Run this settings program again "
         "once the card is installed. ";
    t += R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this )"
         R"(program, then perform the {\cf3 calibration circles}.\par\par)"
        + crlf;
    t += R"(Mouse over the highlight circles to see configuration or information popups for )"
         R"({\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to )"
         "make its popup remain on-screen. ";
    t += R"(You can have all or as many of these popups onscreen at the same time as you )"
         R"(desire.\par\par)"
        + crlf;
    // Of the two spaces after \emdash the first ends the control word and the second is text,
    // which gives "group — the".
    t += R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the )"
         "configuration options for each port are handled identically; ";
    t += R"(this program only shows the setup once, but you need to perform this setup for )"
         R"(each group of options on your device.\par\par)"
        + crlf;
    t += "}";
    return t;
}

// These follow the order of the help text's colour table: \cf0 grey, \cf1 yellow, \cf2 blue, \cf3
// red.
const QColor kGrey(64, 64, 64);
const QColor kYellow(255, 255, 64);
const QColor kBlue(64, 64, 255);
const QColor kRed(255, 64, 64);

} // namespace

// Runs RTF through readRtf() into a QTextDocument and compares the resulting paragraphs and
// character formats, first for a realistic help page, then for small snippets of one feature each,
// then for damaged and random bytes. Most slots come in pairs, where the _data slot fills the
// table and its partner runs once per row. The last slots test TRichEdit, which loads RTF into its
// own document and handles keys differently from a plain QTextEdit.
class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void helpTextParagraphs();
    void helpTextRuns_data();
    void helpTextRuns();
    void escapes_data();
    void escapes();
    void formatting_data();
    void formatting();
    void tables_data();
    void tables();
    void badInput_data();
    void badInput();
    void randomJunk();
    void manyFormatChanges();
    void richEditLoads();
    void richEditKeys_data();
    void richEditKeys();
};

void TestRtfReader::helpTextParagraphs()
{
    QTextDocument document;
    // The old text must be gone after a successful read, so a caller may reuse one error string
    // for several reads.
    QString error = QStringLiteral("stale");
    QVERIFY(readRtf(helpText(), document, &error));
    QVERIFY(error.isEmpty());

    // Each \par\par leaves an empty paragraph between two texts. The pair at the very end has no
    // text after it, hence two empty strings there.
    const QStringList expected = {
        QStringLiteral("Kelvor KPX-360 Series Settings Program"),
        QString(),
        QStringLiteral("This program will help you configure the option jumpers and settings "
                       "associated with this product. You should have the product in-hand when "
                       "first using this program."),
        QString(),
        QStringLiteral("Yellow circles provide information on configuring jumpers and switches."),
        QString(),
        QStringLiteral("Blue circles are informational only. They provide information on "
                       "standard and optional features of the product family."),
        QString(),
        QStringLiteral("Red circles handle calibration and types of configuration that require "
                       "actually controlling the hardware device. Run this settings program "
                       "again once the card is installed. Repeat the setup circles (using the "
                       "same settings) to configure this program, then perform the calibration "
                       "circles."),
        QString(),
        QStringLiteral("Mouse over the highlight circles to see configuration or information "
                       "popups for setup, features, and calibration. Click a highlight circle "
                       "to make its popup remain on-screen. You can have all or as many of "
                       "these popups onscreen at the same time as you desire."),
        QString(),
        QStringLiteral("Note: Make sure to set the jumpers for each option group \u2014 the "
                       "configuration options for each port are handled identically; this "
                       "program only shows the setup once, but you need to perform this setup "
                       "for each group of options on your device."),
        QString(),
        QString(),
    };
    QCOMPARE(paragraphs(document), expected);
}

void TestRtfReader::helpTextRuns_data()
{
    // The "after" text picks the right occurrence of a run that appears more than once; when it is
    // empty, the first match in the document counts.
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("color");

    QTest::newRow("heading") << ""
                             << "Kelvor KPX-360 Series Settings Program" << true << 16.0 << kGrey;
    QTest::newRow("body") << ""
                          << "This program will help" << false << 12.0 << kGrey;
    QTest::newRow("yellow") << ""
                            << "Yellow circles" << true << 12.0 << kYellow;
    // The leading space belongs to the run on purpose: it is the first character after the closing
    // brace and must already have lost the bold and the yellow.
    QTest::newRow("after yellow") << ""
                                  << " provide information" << false << 12.0 << kGrey;
    QTest::newRow("blue") << ""
                          << "Blue circles" << true << 12.0 << kBlue;
    QTest::newRow("after blue") << ""
                                << " are informational" << false << 12.0 << kGrey;
    QTest::newRow("red") << ""
                         << "Red circles" << true << 12.0 << kRed;
    QTest::newRow("after red") << ""
                               << " handle calibration" << false << 12.0 << kGrey;
    QTest::newRow("setup circles") << ""
                                   << "setup circles" << false << 12.0 << kYellow;
    QTest::newRow("between") << ""
                             << " (using the same settings)" << false << 12.0 << kGrey;
    QTest::newRow("calibration circles") << ""
                                         << "calibration circles" << false << 12.0 << kRed;
    // "setup" already occurs in earlier paragraphs, so the search has to start behind "popups for
    // ".
    QTest::newRow("setup") << "popups for "
                           << "setup" << false << 12.0 << kYellow;
    QTest::newRow("comma") << "popups for setup"
                           << ", " << false << 12.0 << kGrey;
    QTest::newRow("features") << "popups for setup, "
                              << "features" << false << 12.0 << kBlue;
    QTest::newRow("calibration") << "features, and "
                                 << "calibration" << false << 12.0 << kRed;
    QTest::newRow("note") << ""
                          << "Note:" << true << 16.0 << kGrey;
    QTest::newRow("after note") << ""
                                << " Make sure" << false << 12.0 << kGrey;
    // The dash comes from a control word and not from a text byte, yet it must carry the same
    // format as the words around it.
    QTest::newRow("em dash") << ""
                             << "group \u2014 the" << false << 12.0 << kGrey;
}

void TestRtfReader::helpTextRuns()
{
    QFETCH(QString, after);
    QFETCH(QString, run);
    QFETCH(bool, bold);
    QFETCH(qreal, points);
    QFETCH(QColor, color);

    QTextDocument document;
    QVERIFY(readRtf(helpText(), document));
    int from = 0;
    if (!after.isEmpty()) {
        // The search is case sensitive because words such as "calibration" and "setup" are told
        // apart by place and exact spelling only.
        const QTextCursor anchor = document.find(after, 0, QTextDocument::FindCaseSensitively);
        QVERIFY(!anchor.isNull());
        from = anchor.selectionEnd();
    }
    const QTextCursor found = document.find(run, from, QTextDocument::FindCaseSensitively);
    QVERIFY2(!found.isNull(), qPrintable(run));
    // The run must follow its anchor directly; otherwise a later occurrence with another format
    // could be checked by mistake.
    if (!after.isEmpty())
        QCOMPARE(found.selectionStart(), from);

    // Checking character by character catches a format that starts or ends one position off, which
    // a single probe inside the run would miss.
    for (int position = found.selectionStart(); position < found.selectionEnd(); ++position) {
        const QTextCharFormat format = formatAt(document, position);
        const QByteArray where = run.toUtf8() + " at " + QByteArray::number(position);
        QVERIFY2((format.fontWeight() == QFont::Bold) == bold, where);
        QVERIFY2(qFuzzyCompare(format.fontPointSize(), points), where);
        // The colour has to be set on the text itself, so that it does not depend on the view's
        // palette.
        QVERIFY2(format.hasProperty(QTextFormat::ForegroundBrush), where);
        QCOMPARE(format.foreground().color(), color);
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Verdana")});
        QVERIFY2(!format.fontItalic() && !format.fontUnderline(), where);
    }
}

void TestRtfReader::escapes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hex") << QByteArray(R"(\'e9\'C9)") << QStringLiteral("éÉ");
    // Bytes are read as Windows-1252, where 0x80 is the euro sign; in Latin-1 it would be a
    // control character.
    QTest::newRow("hex euro") << QByteArray(R"(\'80)") << QStringLiteral("€");
    QTest::newRow("cp1252 0x82-0x8e")
        << QByteArray(R"(\'82\'83\'84\'85\'86\'87\'88\'89\'8a\'8b\'8c\'8e)")
        << QStringLiteral("‚ƒ„…†‡ˆ‰Š‹ŒŽ");
    QTest::newRow("cp1252 0x91-0x9f")
        << QByteArray(R"(\'91\'92\'93\'94\'95\'96\'97\'98\'99\'9a\'9b\'9c\'9e\'9f)")
        << QStringLiteral("‘’“”•–—˜™š›œžŸ");
    // These five bytes have no character in Windows-1252 and keep their own value as the code
    // point, so 0x81 becomes U+0081.
    QTest::newRow("cp1252 undefined") << QByteArray(R"(\'81\'8d\'8f\'90\'9d)")
                                      << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
    QTest::newRow("latin-1 half") << QByteArray(R"(\'a0\'ff)") << QStringLiteral("\u00a0ÿ");
    // A raw byte above 0x7f must decode just as its \'hh form does.
    QTest::newRow("raw 8-bit") << QByteArray("\x80\xe9\x93") << QStringLiteral("€é“");
    // The "g" is no hex digit, so the broken escape is dropped together with its "4", while the
    // "g" itself stays as text.
    QTest::newRow("hex one digit") << QByteArray(R"(a\'4g)") << QStringLiteral("ag");
    QTest::newRow("u with fallback") << QByteArray(R"(\u8212?)") << QStringLiteral("—");
    // The parameter is a signed 16-bit number, so negative values wrap: -3913 + 65536 = 61623,
    // which is U+F0B7.
    QTest::newRow("u negative") << QByteArray(R"(\u-3913?)") << QStringLiteral("\uf0b7");
    QTest::newRow("u most negative") << QByteArray(R"(\u-32768?)") << QStringLiteral("\u8000");
    QTest::newRow("u surrogates") << QByteArray(R"(\u-10179?\u-8704?)")
                                  << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("uc0") << QByteArray(R"(\uc0\u233 x)") << QStringLiteral("éx");
    QTest::newRow("uc2") << QByteArray(R"(\uc2\u233 xyz)") << QStringLiteral("éz");
    QTest::newRow("fallback escape is one") << QByteArray(R"(\u233\'e9x)") << QStringLiteral("éx");
    QTest::newRow("fallback word is one") << QByteArray(R"(\uc2\u233\'e9\emdash x)")
                                          << QStringLiteral("éx");
    // Inside the group two characters are skipped, "a" and "b". The closing brace brings the count
    // back to one, so outside only "d" goes.
    QTest::newRow("uc scoped to group") << QByteArray(R"({\uc2\u233 ab}\u233 dx)")
                                        << QStringLiteral("ééx");
    // Five characters are due but the group ends after two. The rest of the count must lapse at
    // the brace, or it would swallow the "x".
    QTest::newRow("fallback ends at group") << QByteArray(R"({\uc5\u233 ab}x)")
                                            << QStringLiteral("éx");
    QTest::newRow("u out of range") << QByteArray(R"(\u99999?)") << QStringLiteral("?");
    QTest::newRow("symbols") << QByteArray(R"(\\\{\})") << QStringLiteral("\\{}");
    // \~ is a no-break space and \_ a no-break hyphen, while the optional hyphen \- leaves nothing
    // in the text.
    QTest::newRow("nbsp, hyphens") << QByteArray(R"(a\~b\-c\_d)")
                                   << QStringLiteral("a\u00a0bc\u2011d");
    QTest::newRow("named characters")
        << QByteArray(R"(\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)")
        << QStringLiteral("—–•‘’“”");
    QTest::newRow("delimiter space") << QByteArray(R"(group \emdash  the)")
                                     << QStringLiteral("group — the");
    QTest::newRow("parameter ends word") << QByteArray(R"(\fs24x)") << QStringLiteral("x");
    // A word that is not known disappears with its parameter and one delimiter space, so "x" and
    // "y" end up side by side.
    QTest::newRow("unknown words") << QByteArray(R"(\foo-12 x\bar y)") << QStringLiteral("xy");
    QTest::newRow("unknown symbol") << QByteArray(R"(a\#b)") << QStringLiteral("ab");
    QTest::newRow("tab, line") << QByteArray(R"(a\tab b\line c)") << QStringLiteral("a\tb\u2028c");
    QTest::newRow("par") << QByteArray(R"(a\par b\par)") << QStringLiteral("a\nb\n");
    // A backslash before a line break means \par, and CR LF together must count as one break, not
    // two.
    QTest::newRow("backslash newline") << QByteArray("a\\\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("raw CR LF") << QByteArray("a\r\nb\rc\nd") << QStringLiteral("abcd");
    QTest::newRow("raw tab") << QByteArray("a\tb") << QStringLiteral("a\tb");
    // \* at the start of a group marks a destination that may be ignored if unknown; the skip has
    // to cover the nested groups too and stop at the matching brace.
    QTest::newRow("ignorable destination") << QByteArray(R"({\*\foo hid {\b x}{y}}shown)")
                                           << QStringLiteral("shown");
    QTest::newRow("star inside text") << QByteArray(R"(a\*b)") << QStringLiteral("ab");
    // Here there is no \* to help, so the reader must know these destinations by name. Otherwise
    // titles and the picture's hex digits would show as text.
    QTest::newRow("skipped destinations")
        << QByteArray(R"({\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F})"
                      R"({\pict\pngblip 89504e47}x)")
        << QStringLiteral("x");
    QTest::newRow("bin") << QByteArray(R"(a\bin4 {}\xc)") << QStringLiteral("ac");
}

void TestRtfReader::escapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    QTextDocument document;
    QVERIFY(readRtf(wrap(body), document));
    QCOMPARE(text(document), expected);
}

void TestRtfReader::formatting_data()
{
    QTest::addColumn<QByteArray>("body"); // the one "X" in it is the probe
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("color"); // invalid: no colour of its own
    QTest::addColumn<QString>("family");

    const QColor none;
    const QColor red(255, 0, 0);
    const QString arial = QStringLiteral("Arial");
    const QString courier = QStringLiteral("Courier New");
    // The returned reference lets each row append its remaining values with <<. They must come in
    // the order of the columns declared above.
    auto row = [](const char* name, const QByteArray& body) -> QTestData& {
        return QTest::newRow(name) << body;
    };

    row("defaults", "X") << false << false << false << 12.0 << none << arial;
    row("bold", R"(\b X)") << true << false << false << 12.0 << none << arial;
    row("bold1", R"(\b1 X)") << true << false << false << 12.0 << none << arial;
    row("bold0", R"(\b\b0 X)") << false << false << false << 12.0 << none << arial;
    row("italic", R"(\i X)") << false << true << false << 12.0 << none << arial;
    row("underline", R"(\ul X)") << false << false << true << 12.0 << none << arial;
    row("ulnone", R"(\ul\ulnone X)") << false << false << false << 12.0 << none << arial;
    row("ul0", R"(\ul\ul0 X)") << false << false << false << 12.0 << none << arial;
    // The closing brace restores the state saved at the opening one. The \i set before the group
    // survives, and nothing set inside leaks out to the probe.
    row("group restores", R"(\i{\b\ul\fs40\cf1\f1 a}X)")
        << false << true << false << 12.0 << none << arial;
    row("group inherits", R"(\b\cf1{\i X})") << true << true << false << 12.0 << red << arial;
    // 21 half points are 10.5 points, so the halving must not round to an integer.
    row("half points", R"(\fs21 X)") << false << false << false << 10.5 << none << arial;
    // The number does not fit 32 bits. The size is held at an upper limit of 1638 points and must
    // not wrap to something arbitrary.
    row("huge size", R"(\fs999999999999 X)") << false << false << false << 1638.0 << none << arial;
    // Zero and negative sizes mean the default of 12 points; the 20 points set just before are not
    // kept.
    row("size 0", R"(\fs40\fs0 X)") << false << false << false << 12.0 << none << arial;
    row("negative size", R"(\fs-8 X)") << false << false << false << 12.0 << none << arial;
    row("colour", R"(\cf1 X)") << false << false << false << 12.0 << red << arial;
    row("colour 2", R"(\cf2 X)") << false << false << false << 12.0 << QColor(0, 0, 255) << arial;
    // This table begins with a bare semicolon, so entry 0 is empty and \cf0 removes the colour,
    // unlike in the help text.
    row("auto colour", R"(\cf1\cf0 X)") << false << false << false << 12.0 << none << arial;
    row("colour out of table", R"(\cf7 X)") << false << false << false << 12.0 << none << arial;
    row("font", R"(\f1 X)") << false << false << false << 12.0 << none << courier;
    // An unknown font number sets no family at all and does not fall back to the default font.
    row("font not in table", R"(\f9 X)") << false << false << false << 12.0 << none << QString();
    row("plain", R"(\b\i\ul\fs40\cf1\f1\plain X)")
        << false << false << false << 12.0 << none << arial;
    // \pard resets paragraph properties only; \plain in the row above is the word that resets
    // characters.
    row("pard keeps characters", R"(\b\pard X)") << true << false << false << 12.0 << none << arial;
    row("par keeps characters", R"(\b a\par X)") << true << false << false << 12.0 << none << arial;
    // Beyond the depth bound groups are read flatly, yet each "}" still closes its own "{".
    const QByteArray deep = QByteArray("{\\b ").repeated(5000);
    // All 5000 braces must be counted, even those too deep to have a state of their own. If
    // closing ones were miscounted, "X" would still be bold or would fall outside the document.
    row("deep groups closed", deep + "a" + QByteArray("}").repeated(5000) + "X")
        << false << false << false << 12.0 << none << arial;
    row("deep groups open", deep + "X") << true << false << false << 12.0 << none << arial;
}

void TestRtfReader::formatting()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(qreal, points);
    QFETCH(QColor, color);
    QFETCH(QString, family);

    const QByteArray rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}})"
                           R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        + body + "}";
    QTextDocument document;
    QVERIFY(readRtf(rtf, document));
    // The probe is a capital X and the search is case sensitive, so other letters of the body
    // cannot match.
    const QTextCursor probe = document.find(QStringLiteral("X"), 0, QTextDocument::FindCaseSensitively);
    QVERIFY(!probe.isNull());
    const QTextCharFormat format = formatAt(document, probe.selectionStart());
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    QCOMPARE(format.fontPointSize(), points);
    // A missing colour is tested as a missing property, because "no colour" and an explicit black
    // are different results.
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
    if (color.isValid())
        QCOMPARE(format.foreground().color(), color);
    QCOMPARE(format.fontFamilies().toStringList(),
             family.isEmpty() ? QStringList() : QStringList{family});
}

void TestRtfReader::tables_data()
{
    QTest::addColumn<QByteArray>("rtf"); // the one "X" in it is the probe
    QTest::addColumn<QString>("family");
    QTest::addColumn<QColor>("color");

    const QColor none;
    QTest::newRow("entries in groups")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}}\f0 X})")
        << QStringLiteral("Verdana") << none;
    // Without inner groups the semicolon ends an entry and the next \f starts another.
    QTest::newRow("entries without groups")
        << QByteArray(R"({\rtf1{\fonttbl\f0 Arial;\f1 Times;}\f1 X})") << QStringLiteral("Times") << none;
    // The nested group sits between the font's number and its name, and its digits must not become
    // part of the name.
    QTest::newRow("ignorable part of an entry")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\froman{\*\panose 02020603050405020304}Times New Roman;}}\f0 X})")
        << QStringLiteral("Times New Roman") << none;
    // The closing brace ends the entry as well. The font is found by its number 3, not by its
    // place in the table, which is first.
    QTest::newRow("entry without semicolon")
        << QByteArray(R"({\rtf1{\fonttbl{\f3 Tahoma}}\f3 X})") << QStringLiteral("Tahoma") << none;
    QTest::newRow("escaped name")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Caf\'e9;}}\f0 X})") << QStringLiteral("Café") << none;
    // \deff2 comes before the table that defines font 2, so the number can be resolved to a name
    // only once the table has been read.
    QTest::newRow("default font")
        << QByteArray(R"({\rtf1\deff2{\fonttbl{\f2 Verdana;}{\f3 Arial;}}X})")
        << QStringLiteral("Verdana") << none;
    // The text is "XX" and the last X is probed, the one after \cf0. Without a font table no
    // family is set.
    QTest::newRow("explicit first colour")
        << QByteArray(R"({\rtf1{\colortbl\red64\green64\blue64;}X\cf0 X})") << QString()
        << QColor(64, 64, 64);
    // Components are held to 0..255: 999 becomes 255 and -5 becomes 0.
    QTest::newRow("colour components clamped")
        << QByteArray(R"({\rtf1{\colortbl\red999\green-5\blue128;}\cf0 X})") << QString()
        << QColor(255, 0, 128);
    QTest::newRow("missing components are 0")
        << QByteArray(R"({\rtf1{\colortbl\red10;}\cf0 X})") << QString() << QColor(10, 0, 0);
    // Stray text and even \par, \tab and \line inside a table must add nothing to the document,
    // while the \red1 beside the junk still counts.
    QTest::newRow("text in a table is no text")
        << QByteArray(R"({\rtf1{\colortbl junk\red1;}{\fonttbl\par\tab\line}\cf0 X})") << QString()
        << QColor(1, 0, 0);
}

void TestRtfReader::tables()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, family);
    QFETCH(QColor, color);

    QTextDocument document;
    QVERIFY(readRtf(rtf, document));
    const QString all = text(document);
    // One row has two X's, the others one. Anything else means that table content leaked into the
    // text.
    QVERIFY2(all == u"X" || all == u"XX", qPrintable(all));
    const QTextCharFormat format = formatAt(document, all.size() - 1);
    QCOMPARE(format.fontFamilies().toStringList(),
             family.isEmpty() ? QStringList() : QStringList{family});
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
    if (color.isValid())
        QCOMPARE(format.foreground().color(), color);
}

void TestRtfReader::badInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("isRtf");
    QTest::addColumn<QString>("expected");

    // For rejected input the expected text is left empty, since badInput() then checks that the
    // old document text is still there.
    auto bad = [](const char* name, const QByteArray& rtf) {
        QTest::newRow(name) << rtf << false << QString();
    };
    auto good = [](const char* name, const QByteArray& rtf, const QString& expected) {
        QTest::newRow(name) << rtf << true << expected;
    };

    bad("empty", "");
    bad("plain text", "hello");
    bad("header cut short", "{\\rt");
    bad("leading space", " {\\rtf1 a}");
    // The length is given because the data starts with a NUL byte, at which a plain C string would
    // end.
    bad("binary", QByteArray("\x00\xff{\\rtf1 a}", 11));
    good("header only", "{\\rtf", "");
    good("extra closing braces", "{\\rtf1 a}} b}", "a");
    // The end of the data closes the groups still open, and the text read up to there is kept.
    good("missing closing braces", "{\\rtf1 {\\b a {\\i b", "a b");
    good("cut in a control word", "{\\rtf1 abc\\pa", "abc");
    good("cut after a backslash", "{\\rtf1 abc\\", "abc");
    good("cut in a hex escape", "{\\rtf1 x\\'e", "x");
    good("cut after \\'", "{\\rtf1 x\\'", "x");
    // Nine fallback characters are due and none are left; the skip must stop at the end of the
    // data.
    good("cut in a fallback", "{\\rtf1 a\\uc9\\u233", "aé");
    good("\\u without digits", "{\\rtf1 a\\u b}", "ab");
    // A minus counts as part of the parameter only if a digit follows, so here it is ordinary
    // text.
    good("\\u with a bare minus", "{\\rtf1 a\\u-b}", "a-b");
    good("huge \\fs", "{\\rtf1\\fs999999999999 a}", "a");
    // None of these numbers fits 32 bits. Colour and font are simply not found, and the huge
    // fallback count skips "cd" up to the closing brace.
    good("huge parameters",
         "{\\rtf1 \\cf-99999999999999999999 a\\f99999999999 b\\uc99999999999999999999\\u233 cd}",
         "abé");
    // The count reaches past the data, so the rest is skipped, closing brace included, without
    // reading beyond the end.
    good("\\bin beyond the end", "{\\rtf1 a\\bin999 bc}", "a");
    good("negative \\bin", "{\\rtf1 a\\bin-5 b}", "ab");
    good("5000 unclosed groups", "{\\rtf1 " + QByteArray(5000, '{') + "deep", "deep");
    // " end" shows that after 5000 closing braces the reader is back in the outermost group and
    // still takes text.
    good("5000 nested groups",
         "{\\rtf1 " + QByteArray(5000, '{') + "deep" + QByteArray(5000, '}') + " end}", "deep end");
    // The explicit length carries the NUL byte. The bytes 0x00, 0x01 and 0x7f leave no text, while
    // 0xff is a letter in Windows-1252.
    good("control bytes", QByteArray("{\\rtf1 a\x00\x01\x7f\xff b}", 14), QStringLiteral("aÿ b"));
    good("font table never closed", "{\\rtf1{\\fonttbl{\\f0 Arial;", "");
    good("colour table junk", "{\\rtf1{\\colortbl\\red;;\\blue999;}\\cf2 x}", "x");
}

void TestRtfReader::badInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(bool, isRtf);
    QFETCH(QString, expected);

    // The initial text tells the two outcomes apart: a successful read replaces it, a rejected one
    // must leave the document as it was.
    QTextDocument document(QStringLiteral("before"));
    QString error = QStringLiteral("stale");
    QCOMPARE(readRtf(rtf, document, &error), isRtf);
    if (isRtf) {
        QVERIFY(error.isEmpty());
        QCOMPARE(text(document), expected);
    } else {
        // A rejected read must write a message of its own; the old content of the string does not
        // count as one.
        QVERIFY(!error.isEmpty() && error != u"stale");
        QCOMPARE(text(document), QStringLiteral("before"));
    }
}

// Junk after a valid start is read to its end: the result is true and nothing breaks (the
// sanitizer builds catch what a crash test cannot see).
void TestRtfReader::randomJunk()
{
    // The seed is fixed, so each run produces the same 200 inputs and a failure can be repeated.
    QRandomGenerator random(20240501);
    const QByteArray alphabet = "{}\\'*;- 0123456789abfinrtuclpsqx\r\n";
    for (int round = 0; round < 200; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        // The upper bound is exclusive, so the junk is 1 to 2047 bytes long.
        const int length = random.bounded(1, 2048);
        for (int i = 0; i < length; ++i) {
            // Half the bytes from RTF's own syntax, half anything at all.
            rtf += random.bounded(2) ? alphabet.at(random.bounded(int(alphabet.size())))
                                     : char(random.bounded(256));
        }
        QTextDocument document;
        // The input holds arbitrary bytes, so the failure message gives it in hex, from which it
        // can be rebuilt exactly.
        QVERIFY2(readRtf(rtf, document), rtf.toHex().constData());
    }
}

// A long paragraph whose formatting changes at every character keeps every change (its speed
// is measured in bench_rtf).
void TestRtfReader::manyFormatChanges()
{
    const int repeats = 20000;
    const QByteArray rtf = wrap(QByteArray(R"(\b a\b0 b)").repeated(repeats));
    QTextDocument document;
    QVERIFY(readRtf(rtf, document));

    QCOMPARE(text(document), QStringLiteral("ab").repeated(repeats));
    // In the 40000 characters the "a"s at even positions are bold and the "b"s at odd ones are
    // not. The probes are the first two and the last two, 39998 and 39999.
    for (const int position : {0, 1, 2 * repeats - 2, 2 * repeats - 1})
        QCOMPARE(formatAt(document, position).fontWeight() == QFont::Bold, position % 2 == 0);
}

void TestRtfReader::richEditLoads()
{
    TRichEdit edit;
    QVERIFY(edit.isReadOnly());
    QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Old content makes sure that loading replaces the text and does not append to it.
    edit.setPlainText(QStringLiteral("old"));
    edit.loadRtf(wrap(R"({\b new}\par second)"));
    QCOMPARE(text(*edit.document()), QStringLiteral("new\nsecond"));
    QCOMPARE(formatAt(*edit.document(), 0).fontWeight(), int(QFont::Bold));
    // With an undo step left, the user could bring back the previous content.
    QVERIFY(!edit.document()->isUndoAvailable());
    QCOMPARE(edit.textCursor().position(), 0);

    // The bold of the page before must not carry over into text that sets no format itself.
    edit.loadRtf(wrap("again"));
    QCOMPARE(text(*edit.document()), QStringLiteral("again"));
    QCOMPARE(formatAt(*edit.document(), 0).fontWeight(), int(QFont::Normal));

    // readRtf() leaves a document alone when it rejects the input, but the view must end up empty
    // and not keep showing the previous page.
    edit.loadRtf("not rtf");
    QVERIFY(edit.document()->isEmpty());
}

void TestRtfReader::richEditKeys_data()
{
    QTest::addColumn<bool>("rich");
    QTest::addColumn<bool>("shortcut"); // the window also has an Enter shortcut for Start
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("result");

    // A plain read-only QTextEdit lets Enter through to the window: the control rows.
    QTest::newRow("QTextEdit, default button") << false << false << int(Qt::Key_Return) << 1 << 1;
    QTest::newRow("QTextEdit, shortcut") << false << true << int(Qt::Key_Return) << 1 << 1;
    // A result of -1 means the dialog stays open: TRichEdit has to keep Return from reaching the
    // default button.
    QTest::newRow("Return, default button") << true << false << int(Qt::Key_Return) << 0 << -1;
    QTest::newRow("Return, shortcut") << true << true << int(Qt::Key_Return) << 0 << -1;
    QTest::newRow("keypad Enter") << true << true << int(Qt::Key_Enter) << 0 << -1;
    // Escape must still get through and close the dialog, so the view may not simply hold back all
    // keys.
    QTest::newRow("Escape") << true << true << int(Qt::Key_Escape) << 0 << int(QDialog::Rejected);
}

void TestRtfReader::richEditKeys()
{
    QFETCH(bool, rich);
    QFETCH(bool, shortcut);
    QFETCH(int, key);
    QFETCH(int, starts);
    QFETCH(int, result);

    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    QTextEdit* edit = rich ? new TRichEdit(&dialog) : new QTextEdit(&dialog);
    // An editable QTextEdit would take Return as a new paragraph, and the control rows would then
    // prove nothing.
    edit->setReadOnly(true);
    auto* button = new QPushButton(QStringLiteral("Start"), &dialog);
    button->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Qt looks for a matching shortcut before the focused widget gets the key press, so this is a
    // second way to Start. It clicks the same button, which lets one spy count both ways.
    if (shortcut) {
        auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), &dialog);
        QObject::connect(enter, &QShortcut::activated, button, &QPushButton::click);
    }
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    dialog.activateWindow();
    // Shortcuts and keyboard focus depend on the window being active, so the key must not be sent
    // earlier.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicked.count(), starts);
    // A negative expected result means that finished() was not emitted; otherwise it must come
    // exactly once, with the dialog's result code as its argument.
    QCOMPARE(finished.count(), result < 0 ? 0 : 1);
    if (result >= 0)
        QCOMPARE(finished.first().first().toInt(), result);
}

KPX_TEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
