// The page <-> .ui conversions of kpx360-page: every kind of value both ways, the faults a
// form can carry, and the card page through Designer and back.
#include "MainForm.h"
#include "PageConvert.h"
#include "PageSchema.h"
#include "PageToUi.h"
#include "PageXml.h"
#include "TestMain.h"
#include "UiToPage.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "drawings/BaseAddress.h"
#include "page/PageLoader.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace PageTool;

namespace {

// A file that cannot be opened gives an empty array, not a test failure, so a caller that wants a
// missing file reported plainly checks isEmpty() before parsing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A page with one component that holds values; the board and panel around it let
// references name something.
QByteArray pageWith(const QString& className, const QString& values)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<page class=\"TMainForm\" name=\"MainForm\">\n\n"
                          "  <component class=\"%1\" name=\"Item\">\n%2"
                          "  </component>\n</page>\n")
        .arg(className, values)
        .toUtf8();
}

// White space between elements does not matter in a .ui.
QString squeezed(const QByteArray& xml)
{
    // Only a run of white space that fills the whole gap between > and < is dropped. Blanks next
    // to text stay, so <string> a </string> keeps both of its blanks and the row on blanks and
    // quotes still tests something.
    return QString::fromUtf8(xml).replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
}

// The expected fragment goes through the same squeeze as the generated form, so the two can be
// compared however either of them is laid out.
QString squeezedText(const QString& xml)
{
    return squeezed(xml.toUtf8());
}

} // namespace

// QtTest runs the private slots in the order they are declared and pairs a test with the slot of
// the same name plus _data. That function fills a table, and the test then runs once for each row.
class tst_PageConvert : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test, so the component classes are registered for
    // all the rows and pages that follow.
    void initTestCase() { registerComponents(); }

    void valueKinds_data();
    void valueKinds();
    void badForms_data();
    void badForms();
    void cardPageIsCanonical();
    void cardPageRoundTrip();
    void designerSavedCardPage();
    void smallIntegersKeepTheirRange_data();
    void smallIntegersKeepTheirRange();
};

// Each row gives a class, its lines in the page and the piece of .ui they must become. The values
// column must be in canonical form down to the indentation, because valueKinds looks for it
// unchanged in the written page.
void tst_PageConvert::valueKinds_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("values");     // canonical page lines of the component
    QTest::addColumn<QString>("uiFragment"); // what the .ui must hold for them

    // Four page properties fold into one geometry rectangle: Left 546 and Top 5 become x and y,
    // Width 17 and Height 23 keep their names. The way back must split it into four again.
    QTest::newRow("bounds") << "TBoardHighlight"
                            << "    <property name=\"Left\">546</property>\n    <property name=\"Top\">5</property>\n"
                               "    <property name=\"Width\">17</property>\n    <property name=\"Height\">23</property>\n"
                            << "<property name=\"geometry\"><rect><x>546</x><y>5</y><width>17</width><height>23</height></rect></property>";
    // All four bounds must still stand in the canonical page here, so none may be left out for
    // matching what the class has by itself.
    QTest::newRow("bounds as the class's own") << "TThreeJumper"
                                               << "    <property name=\"Left\">0</property>\n    <property name=\"Top\">0</property>\n"
                                                  "    <property name=\"Width\">43</property>\n    <property name=\"Height\">18</property>\n"
                                               << "<rect><x>0</x><y>0</y><width>43</width><height>18</height></rect>";
    QTest::newRow("bool") << "TBoardImage"
                          << "    <property name=\"Stretch\">true</property>\n"
                          << "<property name=\"Stretch\"><bool>true</bool></property>";
    QTest::newRow("int") << "TRadioPanel"
                         << "    <property name=\"MemoHeight\">80</property>\n"
                         << "<property name=\"MemoHeight\"><number>80</number></property>";
    // A small integer is written as an ordinary <number>. The form carries no limit, so the range
    // is checked when the page is loaded, see smallIntegersKeepTheirRange.
    QTest::newRow("small int as int") << "TBaseAddress"
                                      << "    <property name=\"NumSwitches\">5</property>\n"
                                      << "<property name=\"NumSwitches\"><number>5</number></property>";
    // Unlike NumSwitches above, this one carries stdset="0", the .ui mark for a value set through
    // setProperty() instead of a setter of its own. The other rows for this class have the mark
    // too.
    QTest::newRow("supporter's small int") << "TSetupSupporter"
                                           << "    <property name=\"Channels\">16</property>\n"
                                           << "<property name=\"Channels\" stdset=\"0\"><number>16</number></property>";
    QTest::newRow("text with accelerator") << "TBoardHighlight"
                                           << "    <property name=\"Title\">Base &amp;Address</property>\n"
                                           << "<property name=\"Title\"><string>Base &amp;Address</string></property>";
    // Leading, trailing and doubled blanks are part of the text, so neither reader may trim or
    // collapse them.
    QTest::newRow("text with blanks and quotes") << "TLabel"
                                                 << "    <property name=\"Caption\"> a  &quot;b&quot; </property>\n"
                                                 << "<property name=\"Caption\"><string> a  &quot;b&quot; </string></property>";
    // The empty middle line must survive as an empty <string>, or "three" would move up from the
    // third place to the second.
    QTest::newRow("lines with an empty one") << "TRadioPanel"
                                             << "    <property name=\"Lines\">\n      <line>one</line>\n      <line/>\n"
                                                "      <line>three</line>\n    </property>\n"
                                             << "<property name=\"Lines\"><stringlist><string>one</string><string></string>"
                                                "<string>three</string></stringlist></property>";
    QTest::newRow("items") << "TComboBox"
                           << "    <property name=\"Items\">\n      <item>None</item>\n      <item>IRQ2</item>\n    </property>\n"
                           << "<property name=\"Items\"><stringlist><string>None</string><string>IRQ2</string></stringlist></property>";
    // A list that is present but empty stays an empty <stringlist/>. It may not vanish, since the
    // last check in valueKinds wants the property back in the page.
    QTest::newRow("empty list") << "TRadioPanel"
                                << "    <property name=\"Lines\"/>\n"
                                << "<property name=\"Lines\"><stringlist/></property>";
    QTest::newRow("enumeration") << "TBaseAddress"
                                 << "    <property name=\"Orientation\">otLeft</property>\n"
                                 << "<property name=\"Orientation\"><enum>otLeft</enum></property>";
    QTest::newRow("jumper state") << "TThreeJumper"
                                  << "    <property name=\"JumperState\">jsRight</property>\n"
                                  << "<property name=\"JumperState\"><enum>jsRight</enum></property>";
    // The separator changes with the format: commas in the page, bars inside <set>. The "anchors"
    // row below differs, as its value travels as a <string> and keeps its commas.
    QTest::newRow("set") << "TRadioPanel"
                         << "    <property name=\"FinalAnchors\">akLeft,akTop,akBottom</property>\n"
                         << "<property name=\"FinalAnchors\"><set>akLeft|akTop|akBottom</set></property>";
    // Colours, references, resources and events have no .ui value type of their own here, so they
    // travel as strings and a prefix on the property name tells the kind. On the way back
    // color_Color must become Color again.
    QTest::newRow("system colour") << "TRadioPanel"
                                   << "    <property name=\"Color\">clBtnFace</property>\n"
                                   << "<property name=\"color_Color\" stdset=\"0\"><string>clBtnFace</string></property>";
    // Even a numeric colour is a <string>, so names such as clBtnFace and plain numbers share one
    // form.
    QTest::newRow("colour number") << "TBaseAddress"
                                   << "    <property name=\"SwitchColor\">255</property>\n"
                                   << "<property name=\"color_SwitchColor\" stdset=\"0\"><string>255</string></property>";
    // The prefix ref_ is what lets the way back write a ref attribute where a plain string would
    // become element text. The resource_ and event_ rows work the same way.
    QTest::newRow("reference") << "TBoardHighlight"
                               << "    <property name=\"RadioPanel\" ref=\"BasePanel\"/>\n"
                               << "<property name=\"ref_RadioPanel\" stdset=\"0\"><string>BasePanel</string></property>";
    QTest::newRow("resource") << "TBoardImage"
                              << "    <property name=\"Picture\" resource=\":/template/card.jpg\"/>\n"
                              << "<property name=\"resource_Picture\" stdset=\"0\"><string>:/template/card.jpg</string></property>";
    QTest::newRow("event") << "TEdit"
                           << "    <event name=\"OnKeyPress\" handler=\"BaseEditKeyPress\"/>\n"
                           << "<property name=\"event_OnKeyPress\" stdset=\"0\"><string>BaseEditKeyPress</string></property>";
    QTest::newRow("control bool") << "TLabel"
                                  << "    <property name=\"Visible\">false</property>\n"
                                  << "<property name=\"Visible\" stdset=\"0\"><bool>false</bool></property>";
    QTest::newRow("panel's stored visibility") << "TRadioPanel"
                                               << "    <property name=\"Visible\">true</property>\n"
                                               << "<property name=\"Visible\" stdset=\"0\"><bool>true</bool></property>";
    QTest::newRow("tab order") << "TEdit"
                               << "    <property name=\"TabOrder\">3</property>\n"
                               << "<property name=\"TabOrder\" stdset=\"0\"><number>3</number></property>";
    QTest::newRow("anchors") << "TEdit"
                             << "    <property name=\"Anchors\">akLeft,akBottom</property>\n"
                             << "<property name=\"Anchors\" stdset=\"0\"><string>akLeft,akBottom</string></property>";
    QTest::newRow("tag of a non-visual component") << "TSetupSupporter"
                                                   << "    <property name=\"Tag\">7</property>\n"
                                                   << "<property name=\"Tag\" stdset=\"0\"><number>7</number></property>";
    QTest::newRow("supporter's text") << "TSetupSupporter"
                                      << "    <property name=\"CompanyName\">Kelvor</property>\n"
                                      << "<property name=\"CompanyName\" stdset=\"0\"><string>Kelvor</string></property>";
    QTest::newRow("menu item") << "TMainMenu"
                               << "    <component class=\"TMenuItem\" name=\"File1\">\n"
                                  "      <property name=\"Caption\">&amp;File</property>\n"
                                  "      <event name=\"OnClick\" handler=\"Exit2Click\"/>\n    </component>\n"
                               << "<widget class=\"TMenuItemPlaceholder\" name=\"File1\"><property name=\"geometry\">";
}

// Each row is checked three ways: the form holds the expected piece, the page made from that form
// equals the one it came from, and the row's own lines are still in it.
void tst_PageConvert::valueKinds()
{
    QFETCH(QString, className);
    QFETCH(QString, values);
    QFETCH(QString, uiFragment);

    const QByteArray page = pageWith(className, values);
    PageDocument document = readPage(page, QStringLiteral("row.page.xml"));
    // This has to come before the conversion and the comparison, since the document is also the
    // expected result and uiToPage gives back the canonical form.
    canonicalize(document, QStringLiteral("row.page.xml"));
    const QByteArray ui = pageToUi(document, QStringLiteral("row.page.xml"));
    QVERIFY2(squeezed(ui).contains(squeezedText(uiFragment)), ui.constData());
    // Back the same, in the canonical form (which adds the bounds a control leaves out).
    QCOMPARE(QString::fromUtf8(writePage(uiToPage(ui, QStringLiteral("row.ui")))), QString::fromUtf8(writePage(document)));
    // The comparison above would also pass if reading the page had lost the value, as both sides
    // would lack it. Looking for the row's own lines rules that out.
    QVERIFY(writePage(document).contains(values.toUtf8()));
}

void tst_PageConvert::badForms_data()
{
    QTest::addColumn<QString>("widgetBody");
    QTest::addColumn<QString>("message");

    QTest::newRow("layout") << "<layout class=\"QVBoxLayout\" name=\"l\"/>"
                            << "row.ui:5: MainForm: a page cannot hold <layout>";
    QTest::newRow("unknown property") << "<widget class=\"TLabel\" name=\"L\">\n<property name=\"Wrapping\"><bool>true</bool></property></widget>"
                                      << "row.ui:6: L.Wrapping: not a value of TLabel";
    // RadioPanel does exist on this class, but as a reference. With the prefix for events it must
    // be refused, and the message shows the name as it stands in the form.
    QTest::newRow("wrong prefix") << "<widget class=\"TBoardHighlight\" name=\"C\">\n<property name=\"event_RadioPanel\"><string>P</string></property></widget>"
                                  << "row.ui:6: C.event_RadioPanel: not a value of TBoardHighlight";
    // The property is known, so the fault is the element around the value: Stretch takes a <bool>,
    // and the text "yes" is not tried as one.
    QTest::newRow("wrong value type") << "<widget class=\"TBoardImage\" name=\"B\">\n<property name=\"Stretch\"><string>yes</string></property></widget>"
                                      << "row.ui:6: B.Stretch: expected a <bool> value, not <string>";
    // A class that Qt itself knows is still refused when it is not one of the page's components.
    QTest::newRow("unknown class") << "<widget class=\"QPushButton\" name=\"P\"/>"
                                   << "row.ui:5: P: unknown class QPushButton";
    QTest::newRow("action") << "<addaction name=\"a\"/>"
                            << "row.ui:5: MainForm: a page cannot hold <addaction>";
}

void tst_PageConvert::badForms()
{
    QFETCH(QString, widgetBody);
    QFETCH(QString, message);
    const QByteArray ui = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
                                         "<widget class=\"QWidget\" name=\"MainForm\">\n"
                                         "<property name=\"pageClass\" stdset=\"0\"><string>TMainForm</string></property>\n%1\n"
                                         "</widget>\n</ui>\n")
                              .arg(widgetBody)
                              .toUtf8();
    try {
        uiToPage(ui, QStringLiteral("row.ui"));
        // Reached only when uiToPage accepts the bad form. QFAIL records the failure, so a row
        // cannot pass by converting without an error.
        QFAIL("converted");
    } catch (const ConvertError& error) {
        QCOMPARE(error.message(), message);
    }
}

// The stored card page must already be in canonical form, byte for byte. The two tests below
// compare converted pages with the raw file, so if this one fails they can fail too without any
// fault in the conversion.
void tst_PageConvert::cardPageIsCanonical()
{
    const QByteArray card = readFile(QStringLiteral(KPX_SOURCE_DIR "/template/card.page.xml"));
    QVERIFY(!card.isEmpty());
    PageDocument document = readPage(card, QStringLiteral("card.page.xml"));
    canonicalize(document, QStringLiteral("card.page.xml"));
    QCOMPARE(QString::fromUtf8(writePage(document)), QString::fromUtf8(card));
}

void tst_PageConvert::cardPageRoundTrip()
{
    const QByteArray card = readFile(QStringLiteral(KPX_SOURCE_DIR "/template/card.page.xml"));
    PageDocument document = readPage(card, QStringLiteral("card.page.xml"));
    canonicalize(document, QStringLiteral("card.page.xml"));
    const QByteArray ui = pageToUi(document, QStringLiteral("card.page.xml"));
    // The page is rebuilt from the form's bytes alone and is not canonicalized again, so uiToPage
    // itself has to deliver the canonical order and layout.
    const PageDocument back = uiToPage(ui, QStringLiteral("card.ui"));
    QCOMPARE(QString::fromUtf8(writePage(back)), QString::fromUtf8(card));
}

// A form that Qt Designer itself saved after opening the converted card page: what Designer
// adds or reorders must not change the page.
void tst_PageConvert::designerSavedCardPage()
{
    // This form is a stored test file, not one made during the run. When the card page changes, it
    // has to be saved again from Designer, or the comparison below fails.
    const QByteArray saved = readFile(QStringLiteral(KPX_TEST_DATA "/card.designer.ui"));
    QVERIFY(!saved.isEmpty());
    const QByteArray page = writePage(uiToPage(saved, QStringLiteral("card.designer.ui")));
    const QByteArray card = readFile(QStringLiteral(KPX_SOURCE_DIR "/template/card.page.xml"));
    QCOMPARE(QString::fromUtf8(page), QString::fromUtf8(card));

    // And the program's own loader takes it, with the card page's layout: being the card
    // page byte for byte, it passes the card page's own suites as well.
    TMainForm form;
    // The bytes come from the conversion, while the path given along with them is that of the real
    // card page.
    PageLoader::loadFromData(page, QStringLiteral(KPX_SOURCE_DIR "/template/card.page.xml"), &form, &form);
    auto* board = PageLoader::component<TBoardImage>(&form, QStringLiteral("BoardImage1"));
    QVERIFY(board);
    QCOMPARE(board->geometry(), QRect(166, 234, 600, 223));
    auto* base = PageLoader::component<TBoardHighlight>(&form, QStringLiteral("Base"));
    // QVERIFY leaves the test when the condition is false, so the next line can use base and its
    // panel without meeting a null pointer.
    QVERIFY(base && base->RadioPanel());
    // In the form the reference was only the string BasePanel. Here it must have become a pointer
    // to the loaded object of that name.
    QCOMPARE(base->RadioPanel()->objectName(), QStringLiteral("BasePanel"));
    QCOMPARE(PageLoader::component<TBaseAddress>(&form, QStringLiteral("BaseBA"))->NumSwitches(), quint8(5));
    // Compares pointers: the board's first highlight must be the very object found by the name
    // Base, not just one like it.
    QCOMPARE(board->First(), base);
}

// Published as int for Designer, a byte still takes only a byte's values from a page.
void tst_PageConvert::smallIntegersKeepTheirRange_data()
{
    // The rows sit on the edges of a byte: 0 and 255 load, -1 and 256 do not. Cut down to eight
    // bits, 256 would turn into 0, 300 into 44 and -1 into 255, so a loader that wrapped instead
    // of refusing would be caught.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error"); // empty: loads
    QTest::newRow("switches 255") << "TBaseAddress"
                                  << "NumSwitches"
                                  << "255"
                                  << "";
    QTest::newRow("switches 256") << "TBaseAddress"
                                  << "NumSwitches"
                                  << "256"
                                  << "row.page.xml:4: Item.NumSwitches: \"256\" is out of range";
    QTest::newRow("switches -1") << "TBaseAddress"
                                 << "NumSwitches"
                                 << "-1"
                                 << "row.page.xml:4: Item.NumSwitches: \"-1\" is out of range";
    QTest::newRow("channels 0") << "TSetupSupporter"
                                << "Channels"
                                << "0"
                                << "";
    QTest::newRow("channels 300") << "TSetupSupporter"
                                  << "Channels"
                                  << "300"
                                  << "row.page.xml:4: Item.Channels: \"300\" is out of range";
}

void tst_PageConvert::smallIntegersKeepTheirRange()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, error);
    const QByteArray page = QStringLiteral("<page class=\"TMainForm\" name=\"MainForm\">\n"
                                           "  <component class=\"%1\" name=\"Item\">\n\n"
                                           "    <property name=\"%2\">%3</property>\n"
                                           "  </component>\n</page>\n")
                                .arg(className, property, value)
                                .toUtf8();
    // A new form for each row, so nothing loaded by an earlier row can be found under the name
    // Item.
    TMainForm form;
    QString message;
    try {
        PageLoader::loadFromData(page, QStringLiteral("row.page.xml"), &form, &form);
    } catch (const EPageError& fault) {
        message = fault.message();
    }
    // A row without an expected error demands that no message came at all. Otherwise only the
    // start must match, so the loader may add more after "is out of range".
    QVERIFY2(error.isEmpty() ? message.isEmpty() : message.startsWith(error), qPrintable(message));
    // The value is read back through the Qt property as an int, the way it is published, so 255
    // must come back as 255. Rows that expect an error stop at the check above.
    if (error.isEmpty())
        QCOMPARE(PageLoader::component(&form, QStringLiteral("Item"))->property(property.toUtf8().constData()).toInt(), value.toInt());
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output is included at the end, where
// the full class is known.
KPX_TEST_MAIN(tst_PageConvert)
#include "tst_pageconvert.moc"
