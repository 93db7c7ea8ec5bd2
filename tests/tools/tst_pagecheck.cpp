// kpx360-page check: each fault of a page that loads is named with its line, one fault a
// line in page order, and a clean page, the card page above all, gives none.

#include "CheckCommand.h"
#include "MainForm.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A small clean page: a board with two circles of one group sharing one panel, which holds
// a label, an edit field, a combo box and a button. Line numbers matter to the table below.
const char* const cleanPage = R"(<page class="TMainForm" name="MainForm">
  <property name="Width">831</property>
  <property name="Height">645</property>
  <property name="Font"><font name="MS Sans Serif" height="-11"/></property>
  <component class="TBoardImage" name="Board">
    <property name="Left">10</property>
    <property name="Top">10</property>
    <property name="Width">300</property>
    <property name="Height">200</property>
    <property name="AutoSize">false</property>
    <component class="TBoardHighlight" name="A">
      <property name="Left">10</property>
      <property name="Top">10</property>
      <property name="Width">20</property>
      <property name="Height">20</property>
      <property name="Title">&amp;One</property>
      <property name="RadioPanel" ref="Panel"/>
    </component>
    <component class="TBoardHighlight" name="B">
      <property name="Left">50</property>
      <property name="Top">10</property>
      <property name="Width">20</property>
      <property name="Height">20</property>
      <property name="Title">&amp;One</property>
      <property name="HighlightType">htSettings</property>
      <property name="RadioPanel" ref="Panel"/>
    </component>
  </component>
  <component class="TRadioPanel" name="Panel">
    <property name="Left">400</property>
    <property name="Top">40</property>
    <property name="Width">200</property>
    <property name="Height">100</property>
    <event name="OnEnter" handler="IRQPanelEnter"/>
    <component class="TLabel" name="Label1">
      <property name="Left">10</property>
      <property name="Top">10</property>
      <property name="Width">40</property>
      <property name="Height">13</property>
      <property name="Caption">&amp;Label</property>
    </component>
    <component class="TEdit" name="Edit1">
      <property name="Left">10</property>
      <property name="Top">30</property>
      <property name="Width">60</property>
      <property name="Height">21</property>
      <property name="Text">200</property>
    </component>
    <component class="TComboBox" name="Box1">
      <property name="Left">70</property>
      <property name="Top">30</property>
      <property name="Width">122</property>
      <property name="Height">21</property>
      <property name="Items"><item>None</item><item>Always Enabled</item></property>
    </component>
    <component class="TButton" name="Button1">
      <property name="Left">10</property>
      <property name="Top">60</property>
      <property name="Width">75</property>
      <property name="Height">25</property>
      <property name="Caption">&amp;Apply</property>
    </component>
  </component>
</page>
)";

// Replaces every occurrence of from, so from must carry enough neighbouring text to pick out one
// component. An edit that keeps the number of line breaks leaves the page's line numbers as they
// were; one that removes a line shifts only what follows it.
QString withChange(const QString& from, const QString& to)
{
    QString page = QString::fromUtf8(cleanPage);
    // Without this stop, a from that no longer matches would hand back the clean page and the row
    // would fail far from its cause. qFatal is used because the QtTest macros contain a bare
    // return, which does not compile in a function that returns a value.
    if (!page.contains(from))
        qFatal("the clean page has no %s", qPrintable(from));
    return page.replace(from, to);
}

} // namespace

class TestPageCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void cleanPagesHaveNoFault();
    // QtTest pairs this slot with oneFaultEach by name: it fills the table first, then the test
    // runs once for each row.
    void oneFaultEach_data();
    void oneFaultEach();
    void faultsComeInPageOrder();
    void pageThatCannotLoad();

private:
    QStringList check(const QString& page);
    // One directory serves the whole run and is removed with the test object; each check
    // overwrites the same file in it.
    QTemporaryDir m_dir;
};

// Saves the page, loads it into a form of its own and returns the fault lines. The expected lines
// start with the bare file name, because the temporary directory differs from run to run.
QStringList TestPageCheck::check(const QString& page)
{
    QFile file(m_dir.filePath(QStringLiteral("test.page.xml")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the page");
    file.write(page.toUtf8());
    // QFile buffers what is written, so the file must be closed before the loader opens it by
    // name, or it could read a truncated page.
    file.close();
    TMainForm form;
    return CheckCommand::loadAndCheck(&form, file.fileName());
}

void TestPageCheck::cleanPagesHaveNoFault()
{
    QCOMPARE(check(QString::fromUtf8(cleanPage)), QStringList());
    TMainForm form;
    // The path is compiled in, so the working directory of the test does not matter.
    QCOMPARE(CheckCommand::loadAndCheck(&form, QStringLiteral(KPX_SOURCE_DIR "/template/card.page.xml")), QStringList());
}

void TestPageCheck::oneFaultEach_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("fault"); // the whole line up to the message's first words

    // This line stands in the page twice. A's follows its Title directly and B's follows
    // HighlightType, so the neighbouring line in an edit decides which link changes.
    const QString ref = QStringLiteral("<property name=\"RadioPanel\" ref=\"Panel\"/>");
    QTest::newRow("reference to no component")
        << withChange(QStringLiteral("<property name=\"Title\">&amp;One</property>\n      ") + ref,
                      QStringLiteral("<property name=\"Title\">&amp;One</property>\n      <property name=\"RadioPanel\" ref=\"Nowhere\"/>"))
        << "test.page.xml:17: A.RadioPanel: unknown reference \"Nowhere\"";
    // Only B is followed by the closing tag of Board. Label1 exists, so the reference resolves and
    // the fault is its class.
    QTest::newRow("reference to another kind")
        << withChange(QStringLiteral("ref=\"Panel\"/>\n    </component>\n  </component>"),
                      QStringLiteral("ref=\"Label1\"/>\n    </component>\n  </component>"))
        << "test.page.xml:26: B.RadioPanel: Label1 is a TLabel, not a TRadioPanel";
    QTest::newRow("panel linked by another title")
        << withChange(QStringLiteral("<property name=\"Title\">&amp;One</property>\n      <property name=\"HighlightType\">"),
                      QStringLiteral("<property name=\"Title\">&amp;Two</property>\n      <property name=\"HighlightType\">"))
        << "test.page.xml:26: B.RadioPanel: Panel has already been assigned to A, whose title is \"&One\", not \"&Two\"";
    // A sets no HighlightType, yet the fault gives its type as htSettings: the default counts as
    // if it were written, which is why the clean page's B may share the panel.
    QTest::newRow("panel linked by another type")
        << withChange(QStringLiteral("htSettings"), QStringLiteral("htOptions"))
        << "test.page.xml:26: B.RadioPanel: Panel has already been assigned to A, whose type is htSettings, not htOptions";
    // 290 + 20 = 310 passes the board's width of 300. A geometry fault carries the line of the
    // component's tag, here 19, and not that of the property.
    QTest::newRow("circle outside its board")
        << withChange(QStringLiteral("<property name=\"Left\">50</property>"), QStringLiteral("<property name=\"Left\">290</property>"))
        << "test.page.xml:19: B: 20 x 20 at (290, 10) reaches outside Board, which is 300 x 200";
    // Three lines are needed to pick out A, since Label1 also starts at Left 10 and Top 10 but is
    // 40 wide. The bottom edge, -1 + 20 = 19, still fits, so only the negative Top is at fault.
    QTest::newRow("circle above its board")
        << withChange(QStringLiteral("<property name=\"Left\">10</property>\n      <property name=\"Top\">10</property>\n      <property name=\"Width\">20</property>"),
                      QStringLiteral("<property name=\"Left\">10</property>\n      <property name=\"Top\">-1</property>\n      <property name=\"Width\">20</property>"))
        << "test.page.xml:11: A: 20 x 20 at (10, -1) reaches outside Board";
    // 80 + 25 = 105 passes the panel's height of 100; at Top 60 the button ended at 85. Positions
    // count from the parent, not from the window.
    QTest::newRow("control outside its panel")
        << withChange(QStringLiteral("<property name=\"Top\">60</property>"), QStringLiteral("<property name=\"Top\">80</property>"))
        << "test.page.xml:56: Button1: 75 x 25 at (10, 80) reaches outside Panel, which is 200 x 100";
    QTest::newRow("panel outside the window")
        << withChange(QStringLiteral("<property name=\"Left\">400</property>"), QStringLiteral("<property name=\"Left\">700</property>"))
        << "test.page.xml:29: Panel: 200 x 100 at (700, 40) reaches outside MainForm";
    // The expected text stops before the rest of the message, so the row does not depend on the
    // exact size measured for the text.
    QTest::newRow("label caption too wide")
        << withChange(QStringLiteral("&amp;Label<"), QStringLiteral("A label far too long<"))
        << "test.page.xml:40: Label1.Caption: \"A label far too long\" is";
    // The width stays at 40, so only the height can cause this fault. The caption is quoted
    // without its ampersand, unlike a group title.
    QTest::newRow("label too low for its font")
        << withChange(QStringLiteral("<property name=\"Height\">13</property>"), QStringLiteral("<property name=\"Height\">8</property>"))
        << "test.page.xml:40: Label1.Caption: \"Label\" is";
    QTest::newRow("edit text too wide")
        << withChange(QStringLiteral("<property name=\"Text\">200</property>"), QStringLiteral("<property name=\"Text\">200 and a lot more</property>"))
        << "test.page.xml:47: Edit1.Text: \"200 and a lot more\" is";
    // None still fits, so the fault must name the item that does not, on the line of the Items
    // property.
    QTest::newRow("combo item too wide")
        << withChange(QStringLiteral("<item>Always Enabled</item>"), QStringLiteral("<item>Always Enabled, whatever else is set</item>"))
        << "test.page.xml:54: Box1.Items: \"Always Enabled, whatever else is set\" is";
    QTest::newRow("button caption too wide")
        << withChange(QStringLiteral("&amp;Apply<"), QStringLiteral("&amp;Apply all the settings<"))
        << "test.page.xml:61: Button1.Caption: \"Apply all the settings\" is";
    QTest::newRow("handler the program does not have")
        << withChange(QStringLiteral("IRQPanelEnter"), QStringLiteral("PanelEnter"))
        << "test.page.xml:34: Panel.OnEnter: unknown handler \"PanelEnter\"";
    // Unlike in the row above, the handler exists, but its parameters do not match what OnEnter
    // passes.
    QTest::newRow("handler of another shape")
        << withChange(QStringLiteral("IRQPanelEnter"), QStringLiteral("BaseEditKeyPress"))
        << "test.page.xml:34: Panel.OnEnter: handler \"BaseEditKeyPress\" must be void BaseEditKeyPress(QObject*)";
    QTest::newRow("group without a popup panel")
        << withChange(QStringLiteral("\n      ") + ref, QString())
        << "test.page.xml:11: A: the group \"&One\" has no RadioPanel: its popup would be empty";
    // Only B loses its link. A still gives the group a panel, so the fault moves from the group to
    // the circle.
    QTest::newRow("circle of a group without the panel")
        << withChange(QStringLiteral("<property name=\"HighlightType\">htSettings</property>\n      ") + ref,
                      QStringLiteral("<property name=\"HighlightType\">htSettings</property>"))
        << "test.page.xml:19: B: no RadioPanel, while its group \"&One\" links Panel";
}

void TestPageCheck::oneFaultEach()
{
    QFETCH(QString, page);
    QFETCH(QString, fault);
    const QStringList faults = check(page);
    // The exact count also catches follow-on faults: a circle with an unknown reference, for
    // example, must not be reported again for having no panel.
    QVERIFY2(faults.size() == 1, qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(faults.first().startsWith(fault), qPrintable(faults.first()));
}

// One run names every fault, those the loader went past included, sorted by line.
void TestPageCheck::faultsComeInPageOrder()
{
    QString page = withChange(QStringLiteral("IRQPanelEnter"), QStringLiteral("PanelEnter"));
    page.replace(QStringLiteral("&amp;Apply<"), QStringLiteral("&amp;Apply all the settings<"));
    page.replace(QStringLiteral("<property name=\"Left\">50</property>"), QStringLiteral("<property name=\"Left\">290</property>"));
    // The component tag that follows is B's, so only A's link changes.
    page.replace(QStringLiteral("ref=\"Panel\"/>\n    </component>\n    <component"), QStringLiteral("ref=\"Nowhere\"/>\n    </component>\n    <component"));
    const QStringList faults = check(page);
    // QCOMPARE leaves the function on a mismatch, which keeps the at() calls below within range.
    QCOMPARE(faults.size(), 4);
    const QStringList starts{QStringLiteral("test.page.xml:17: A.RadioPanel: unknown reference"),
                             QStringLiteral("test.page.xml:19: B: "), QStringLiteral("test.page.xml:34: Panel.OnEnter: "),
                             QStringLiteral("test.page.xml:61: Button1.Caption: ")};
    for (int i = 0; i < starts.size(); ++i)
        QVERIFY2(faults.at(i).startsWith(starts.at(i)), qPrintable(faults.join(QLatin1Char('\n'))));
}

// What the loader cannot go past ends the check with the loader's own message.
void TestPageCheck::pageThatCannotLoad()
{
    const QStringList faults = check(withChange(QStringLiteral("TLabel"), QStringLiteral("TNoSuchLabel")));
    QCOMPARE(faults, QStringList{QStringLiteral("test.page.xml:35: Label1: unknown class \"TNoSuchLabel\"")});
    const QStringList after = check(withChange(QStringLiteral("IRQPanelEnter"), QStringLiteral("PanelEnter"))
                                        .replace(QStringLiteral("TLabel"), QStringLiteral("TNoSuchLabel")));
    QCOMPARE(after.size(), 2);
    QVERIFY2(after.at(0).startsWith(QStringLiteral("test.page.xml:34: Panel.OnEnter: unknown handler")), qPrintable(after.at(0)));
    QVERIFY2(after.at(1).startsWith(QStringLiteral("test.page.xml:35: Label1: unknown class")), qPrintable(after.at(1)));
}

KPX_TEST_MAIN(TestPageCheck)
#include "tst_pagecheck.moc"
