// The page loader's refusals: a page with a fault stops with one short message that names the
// file, line and item, and leaves nothing of itself behind; a page at the limits loads whole.

#include "PageProbes.h"
#include "TestMain.h"
#include "page/PageLoader.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using namespace PageProbes;

class TestPageRefusals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerComponents(); }
    void init() { journal.clear(); }

    void errors_data();
    void errors();
    void textLimit_data();
    void textLimit();
    void limits_data();
    void limits();
    void resourceLimits_data();
    void resourceLimits();
    void pageFileLimit();
};

void TestPageRefusals::errors_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("what");

    auto probe = [](const QString& inner) {
        return page(QStringLiteral("<component class=\"TProbe\" name=\"A\">\n%1\n</component>").arg(inner));
    };
    // The text is not escaped, so a row can put elements into a value, as "a<b/>" and the font
    // rows do.
    auto value = [&](const char* name, const char* text) {
        return probe(QStringLiteral("<property name=\"%1\">%2</property>").arg(QLatin1String(name), QLatin1String(text)));
    };
    QString deep;
    for (int i = 0; i < 70; ++i)
        deep += QStringLiteral("<component class=\"TPanel\" name=\"P%1\">").arg(i);
    for (int i = 0; i < 70; ++i)
        deep += QStringLiteral("</component>");

    // Syntax and structure.
    QTest::newRow("syntax error") << page("<component class=\"TPanel\" name=\"P\">\n</panel>") << 3 << "XML syntax"
                                  << "";
    QTest::newRow("empty document") << "" << 1 << "XML syntax"
                                    << "";
    // Refusing the document type as a whole means a page cannot declare entities of its own.
    // Built-in ones such as &amp; need no declaration and still work.
    QTest::newRow("document type") << "<!DOCTYPE page [<!ENTITY x \"y\">]>\n" + page("") << 1 << "<!DOCTYPE>"
                                   << "not allowed";
    // There is no component yet to name, so the item is the element itself.
    QTest::newRow("not a page") << "<form class=\"TForm\" name=\"Form\"/>" << 1 << "<form>"
                                << "unknown element";
    QTest::newRow("unknown element") << page("<component class=\"TPanel\" name=\"P\"/>\n<widget/>") << 3 << "Form"
                                     << "unknown element <widget>";
    QTest::newRow("element inside a text") << value("Text", "a<b/>") << 3 << "A.Text"
                                           << "unexpected element <b>";
    QTest::newRow("unknown attribute") << page("<component class=\"TPanel\" name=\"P\" colour=\"red\"/>") << 2 << "P"
                                       << "unknown attribute colour";
    QTest::newRow("value after a child") << probe("<component class=\"TPanel\" name=\"P\"/>\n<property name=\"Number\">1</property>")
                                         << 4 << "A.Number"
                                         << "values must come before the child components";
    QTest::newRow("nested too deeply") << page(deep) << 2 << "P64"
                                       << "nested too deeply";

    // Page and components.
    QTest::newRow("page without class") << "<page name=\"Form\">\n</page>" << 1 << "<page>"
                                        << "missing class";
    // The class in the page must match the form that is being filled, so a page cannot be loaded
    // into the wrong form by mistake.
    QTest::newRow("page for another form") << "<page class=\"TMainForm\" name=\"Form\">\n</page>" << 1 << "Form"
                                           << "the page is for a TMainForm, not for a TForm";
    QTest::newRow("missing class") << page("<component name=\"A\"/>") << 2 << "A"
                                   << "missing class";
    // Without a name the item falls back to the element with its class, which still lets the
    // reader find the place.
    QTest::newRow("missing name") << page("<component class=\"TPanel\"/>") << 2 << "<component class=\"TPanel\">"
                                  << "missing name";
    // P is valid and comes before the fault, so this row also makes errors() check that a
    // component already read is taken away again.
    QTest::newRow("unknown class") << page("<component class=\"TPanel\" name=\"P\"/>\n<component class=\"TNoSuch\" name=\"A\"/>")
                                   << 3 << "A"
                                   << "unknown class \"TNoSuch\"";
    // Names must be unique across classes, since lookup and references go by name. The second of
    // the two is reported.
    QTest::newRow("duplicate name") << page("<component class=\"TPanel\" name=\"A\"/>\n<component class=\"TLabel\" name=\"A\"/>")
                                    << 3 << "A"
                                    << "duplicate name";
    // The form's own name counts as taken, because references can point to it.
    QTest::newRow("name of the form") << page("<component class=\"TPanel\" name=\"Form\"/>") << 2 << "Form"
                                      << "duplicate name";
    QTest::newRow("menu item outside a menu") << page("<component class=\"TMenuItem\" name=\"I\"/>") << 2 << "I"
                                              << "a menu item must be placed in a TMainMenu or a TMenuItem";
    // This row and its neighbours cover placement: a menu item needs a menu or menu item around
    // it, a menu holds nothing but menu items, and a component without a window cannot hold a
    // control.
    QTest::newRow("control in a menu") << page("<component class=\"TMainMenu\" name=\"M\">\n<component class=\"TPanel\" name=\"P\"/>\n</component>")
                                       << 3 << "P"
                                       << "only menu items can be placed in M";
    QTest::newRow("control in a non-visual component")
        << page("<component class=\"TProbeObject\" name=\"O\">\n<component class=\"TPanel\" name=\"P\"/>\n</component>") << 3 << "P"
        << "a control cannot be placed in O";

    // Properties and their values.
    QTest::newRow("unknown property") << value("Numbr", "1") << 3 << "A.Numbr"
                                      << "unknown property";
    // Left is a generic property of controls. TProbeObject has no window, so for it the name is
    // simply unknown.
    QTest::newRow("generic property of a non-visual component")
        << page("<component class=\"TProbeObject\" name=\"O\">\n<property name=\"Left\">1</property>\n</component>") << 3 << "O.Left"
        << "unknown property";
    QTest::newRow("the name is no property") << value("Name", "B") << 3 << "A.Name"
                                             << "the name is given by the name attribute";
    QTest::newRow("read-only property") << value("Fixed", "1") << 3 << "A.Fixed"
                                        << "read-only";
    // The whole text has to be a number; the leading 12 is not accepted on its own.
    QTest::newRow("not an integer") << value("Number", "12x") << 3 << "A.Number"
                                    << "\"12x\" is not an integer";
    QTest::newRow("hex without digits") << value("Number", "$") << 3 << "A.Number"
                                        << "\"$\" is not an integer";
    // 2147483648 is a well-formed integer, one above the largest int, so it gets a message of its
    // own instead of "not an integer".
    QTest::newRow("integer out of range") << value("Number", "2147483648") << 3 << "A.Number"
                                          << "out of range";
    // Converted without a check, -1 would wrap to 4294967295, which is a valid colour, and the
    // mistake would go unnoticed.
    QTest::newRow("negative colour") << value("Color", "-1") << 3 << "A.Color"
                                     << "out of range";
    QTest::newRow("generic integer") << page("<component class=\"TPanel\" name=\"P\">\n<property name=\"Left\">ten</property>\n</component>")
                                     << 3 << "P.Left"
                                     << "\"ten\" is not an integer";
    QTest::newRow("not a boolean") << value("Flag", "maybe") << 3 << "A.Flag"
                                   << "\"maybe\" is not a boolean";
    QTest::newRow("unknown enum key") << value("Bevel", "bvDeep") << 3 << "A.Bevel"
                                      << "\"bvDeep\" is not a value of TBevelCut";
    QTest::newRow("unknown flag key") << value("Sides", "akLeft|akMiddle") << 3 << "A.Sides"
                                      << "\"akMiddle\" is not a flag of TAnchors";
    // Splitting gives three keys: akLeft, an empty one and akTop. The empty key is a fault here,
    // although a wholly empty text stands for no flags.
    QTest::newRow("empty flag key") << value("Sides", "akLeft||akTop") << 3 << "A.Sides"
                                    << "\"\" is not a flag";
    // A panel's Anchors is a generic property, and a bad key must be reported in the same words as
    // for the probe's Sides.
    QTest::newRow("unknown generic anchor") << page("<component class=\"TPanel\" name=\"P\">\n<property name=\"Anchors\">akUp</property>\n</component>")
                                            << 3 << "P.Anchors"
                                            << "\"akUp\" is not a flag of TAnchors";
    QTest::newRow("bad colour") << value("Color", "clPink") << 3 << "A.Color"
                                << "\"clPink\" is not a colour";
    // Negative heights are pixels and positive ones points, so 0 has no meaning.
    QTest::newRow("font height 0") << value("Font", "<font height=\"0\"/>") << 3 << "A.Font"
                                   << "\"0\" is not a font height";
    QTest::newRow("unknown font style") << value("Font", "<font style=\"heavy\"/>") << 3 << "A.Font"
                                        << "\"heavy\" is not a font style";
    QTest::newRow("unreadable resource") << probe("<property name=\"Data\" resource=\"/nonexistent/blob.bin\"/>") << 3 << "A.Data"
                                         << "cannot read resource \"/nonexistent/blob.bin\"";
    // The exception comes from writing the property, not from reading the page. It must still come
    // out as a page error with file, line and item in front of its text.
    QTest::newRow("writer throws") << value("Explode", "-1") << 3 << "A.Explode"
                                   << "Invalid picture data";

    // References.
    QTest::newRow("unknown reference") << probe("<property name=\"Peer\" ref=\"Nobody\"/>") << 3 << "A.Peer"
                                       << "unknown reference \"Nobody\"";
    QTest::newRow("reference of the wrong class")
        << probe("<property name=\"Peer\" ref=\"P\"/>\n<component class=\"TPanel\" name=\"P\"/>") << 3 << "A.Peer"
        << "P is a TPanel, not a TProbe";
    // This row and the next are mirror images: a plain value given as a reference, and a reference
    // given as a plain value.
    QTest::newRow("reference for a value") << probe("<property name=\"Number\" ref=\"A\"/>") << 3 << "A.Number"
                                           << "takes a value, not a reference";
    QTest::newRow("value for a reference") << value("Peer", "A") << 3 << "A.Peer"
                                           << "needs a reference";
    QTest::newRow("bad reference after the form got its menu")
        << page("<property name=\"Menu\" ref=\"M\"/>\n<component class=\"TMainMenu\" name=\"M\">\n"
                "<component class=\"TMenuItem\" name=\"I\"/>\n</component>\n"
                "<component class=\"TProbe\" name=\"A\">\n<property name=\"Peer\" ref=\"M\"/>\n</component>")
        << 7 << "A.Peer"
        << "M is a TMainMenu, not a TProbe";

    // Events.
    QTest::newRow("unknown event") << probe("<event name=\"OnPunch\" handler=\"Poked\"/>") << 3 << "A.OnPunch"
                                   << "unknown event";
    // Events and properties are kept apart in both directions: Number cannot be bound as an event,
    // and OnPoke in the next row cannot be given as a property.
    QTest::newRow("event on a value") << probe("<event name=\"Number\" handler=\"Poked\"/>") << 3 << "A.Number"
                                      << "not an event";
    QTest::newRow("event as a value") << value("OnPoke", "Poked") << 3 << "A.OnPoke"
                                      << "is an event";
    QTest::newRow("unknown handler") << probe("<event name=\"OnPoke\" handler=\"Nope\"/>") << 3 << "A.OnPoke"
                                     << "unknown handler \"Nope\"";
    // A handler that takes the key by value could not hand back a changed or cancelled key, so the
    // signature must match with its reference.
    QTest::newRow("key handler taking a copy") << probe("<event name=\"OnKey\" handler=\"KeyByValue\"/>") << 3 << "A.OnKey"
                                               << "handler \"KeyByValue\" must be void KeyByValue(QObject*,QChar&)";
    QTest::newRow("notify handler for a key event") << probe("<event name=\"OnKey\" handler=\"Poked\"/>") << 3 << "A.OnKey"
                                                    << "handler \"Poked\" must be";
    // The return type is part of the match too; the message spells out the signature that is
    // wanted.
    QTest::newRow("handler returning a value") << probe("<event name=\"OnPoke\" handler=\"Counted\"/>") << 3 << "A.OnPoke"
                                               << "handler \"Counted\" must be void Counted(QObject*)";

    // After the page was read.
    QTest::newRow("Loaded fails") << value("Number", "666") << 2 << "A.Loaded"
                                  << "not ready";
}

void TestPageRefusals::errors()
{
    QFETCH(QString, xml);
    QFETCH(int, line);
    QFETCH(QString, item);
    QFETCH(QString, what);

    TForm form;
    Handlers handlers;
    // The form has children before a page is loaded, its client area among them, so the state
    // afterwards is compared with this snapshot and not with an empty list.
    const QObjectList children = form.children();
    const QObjectList clientChildren = form.client()->children();

    const QString message = loadPage(xml, &form, &handlers);
    QVERIFY2(!message.isEmpty(), "the page loaded");
    // The expected start of a message, for example the file name followed by ":3: A.Number: ".
    // Checking it as a prefix ties the line and the item to the fault.
    const QString where = QStringLiteral("%1:%2: %3: ").arg(pageFile).arg(line).arg(item);
    QVERIFY2(message.startsWith(where), qPrintable(message));
    QVERIFY2(message.contains(what), qPrintable(message));
    QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));

    // Nothing of the page is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An object released with deleteLater() remains a child until its posted deletion runs. No
    // event loop runs in this test, so the deletions are sent by hand above, before the children
    // are compared.
    QVERIFY(sameObjects(form.children(), children));
    QVERIFY(sameObjects(form.client()->children(), clientChildren));
    // The counter also finds a probe that was taken off the form but not deleted, which the
    // comparison of children would miss.
    QCOMPARE(TProbe::alive, 0);
    QVERIFY(!form.Menu());
    // menuWidget() is asked because QMainWindow::menuBar() creates a bar when there is none and so
    // could not show that it is gone.
    QVERIFY(!form.menuWidget());
    // A failed load has to clear the loading flag as well, or the form would go on behaving as if
    // a page were being read.
    QVERIFY(!Control::isLoading(&form));
}

void TestPageRefusals::textLimit_data()
{
    QTest::addColumn<QString>("inner"); // inside component A, from line 3 on
    QTest::addColumn<int>("line");      // of the fault, 0 when the page loads
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("what"); // the message, or where the kept text is: "Text" or "name"
    QTest::addColumn<QString>("kept");

    // The longest text a page may hold, 65536 characters, and below it one of 65537. The limit is
    // tried from both sides.
    const QString most(PageLoader::maxTextLength, QLatin1Char('x'));
    const QString over = most + QLatin1Char('x');
    auto text = [](const QString& t) { return QStringLiteral("<property name=\"Text\">%1</property>").arg(t); };
    auto panel = [](const QString& name) { return QStringLiteral("<component class=\"TPanel\" name=\"%1\"/>").arg(name); };

    QTest::newRow("text at the limit") << text(most) << 0 << ""
                                       << "Text" << most;
    QTest::newRow("text over the limit") << text(over) << 3 << "A.Text"
                                         << "the text is longer than 65536 characters"
                                         << "";
    // Characters count, not the bytes that write them.
    QTest::newRow("entity within the limit") << text(most.left(most.size() - 1) + "&amp;") << 0 << ""
                                             << "Text"
                                             << most.left(most.size() - 1) + "&";
    // Here 65536 letters and one ampersand make 65537 characters, one too many. The row above
    // writes 65540 characters into the file, but its 65535 letters and one ampersand come to
    // exactly 65536.
    QTest::newRow("entity over the limit") << text(most + "&amp;") << 3 << "A.Text"
                                           << "the text is longer"
                                           << "";
    // The long text sits in the second line of a list. The item is still the property as a whole.
    QTest::newRow("line over the limit") << QStringLiteral("<property name=\"Lines\"><line>a</line><line>%1</line></property>").arg(over)
                                         << 3 << "A.Lines"
                                         << "the text is longer"
                                         << "";
    QTest::newRow("hint over the limit") << QStringLiteral("<property name=\"Hint\">%1</property>").arg(over) << 3 << "A.Hint"
                                         << "the text is longer"
                                         << "";
    // The name is an attribute, so this shows that attributes have the same limit. The panel must
    // be found under its full name afterwards.
    QTest::newRow("name at the limit") << panel(most) << 0 << ""
                                       << "name" << most;
    // The item is the bare element here: a name that is too long cannot serve as the item, or the
    // message would be as long as the name.
    QTest::newRow("name over the limit") << panel(over) << 3 << "<component>"
                                         << "attribute name is longer than 65536 characters"
                                         << "";
    QTest::newRow("reference over the limit") << QStringLiteral("<property name=\"Peer\" ref=\"%1\"/>").arg(over) << 3
                                              << "<property>"
                                              << "attribute ref is longer"
                                              << "";
    // Overlong names of elements and attributes are expected as syntax faults, not as an unknown
    // element or attribute that would have to be quoted.
    QTest::newRow("element name over the limit") << QStringLiteral("<%1/>").arg(over) << 3 << "XML syntax"
                                                 << ""
                                                 << "";
    QTest::newRow("attribute name over the limit") << QStringLiteral("<property %1=\"1\"/>").arg(over) << 3 << "XML syntax"
                                                   << ""
                                                   << "";
}

// A text too long for any page stops it with a short message; one at the limit is kept whole.
void TestPageRefusals::textLimit()
{
    QFETCH(QString, inner);
    QFETCH(int, line);
    QFETCH(QString, item);
    QFETCH(QString, what);
    QFETCH(QString, kept);

    TForm form;
    const QString xml = page(QStringLiteral("<component class=\"TProbe\" name=\"A\">\n%1\n</component>").arg(inner));
    const QString message = loadPage(xml, &form, nullptr);
    if (line == 0) {
        QCOMPARE(message, QString());
        auto* probe = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
        QVERIFY(probe);
        // Compared inside QVERIFY, so a failure does not print two texts of 65536 characters.
        if (what == QLatin1String("Text"))
            QVERIFY(probe->Text() == kept);
        else
            QVERIFY(PageLoader::component(&form, kept));
        return;
    }
    const QString where = QStringLiteral("%1:%2: %3: ").arg(pageFile).arg(line).arg(item);
    // The output is cut to 200 characters, because a message that wrongly repeats the text would
    // otherwise flood the log.
    QVERIFY2(message.startsWith(where), qPrintable(message.left(200)));
    QVERIFY2(message.contains(what), qPrintable(message.left(200)));
    // The faulty text is over 65536 characters long, so a message below 200 cannot contain it.
    QVERIFY2(message.size() < 200, "the message repeats the text");
    QCOMPARE(TProbe::alive, 0);
}

void TestPageRefusals::limits_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("line"); // of the fault, 0 when the page loads
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("what");

    auto objects = [](int count) {
        QString body;
        for (int i = 0; i < count; ++i)
            body += QStringLiteral("<component class=\"TProbeObject\" name=\"O%1\"/>\n").arg(i);
        return page(body);
    };
    QTest::newRow("as many components as a page holds") << objects(PageLoader::maxComponents) << 0 << ""
                                                        << "";
    // Component i stands on line 2 + i.
    QTest::newRow("one component more") << objects(PageLoader::maxComponents + 1) << PageLoader::maxComponents + 2
                                        << QStringLiteral("O%1").arg(PageLoader::maxComponents)
                                        << "more than 10000 components in one page";

    auto probe = [](const char* name, int value) {
        return page(QStringLiteral("<component class=\"TProbe\" name=\"A\">\n<property name=\"%1\">%2</property>\n</component>")
                        .arg(QLatin1String(name))
                        .arg(value));
    };
    // The edge itself is allowed: 16384 loads and 16385 in the next row does not. Height has the
    // same limit, and below 0 a size is refused as well.
    QTest::newRow("width at the limit") << probe("Width", 16384) << 0 << ""
                                        << "";
    QTest::newRow("width over the limit") << probe("Width", 16385) << 3 << "A.Width"
                                          << "16385 is not a size from 0 to 16384 pixels";
    QTest::newRow("height at the limit") << probe("Height", 16384) << 0 << ""
                                         << "";
    QTest::newRow("height over the limit") << probe("Height", 30000) << 3 << "A.Height"
                                           << "30000 is not a size";
    QTest::newRow("negative width") << probe("Width", -1) << 3 << "A.Width"
                                    << "-1 is not a size";
    QTest::newRow("window over the limit") << page("<property name=\"ClientHeight\">16385</property>") << 2
                                           << "Form.ClientHeight"
                                           << "16385 is not a size";
    QTest::newRow("window height at the limit") << page("<property name=\"Height\">16384</property>") << 0 << ""
                                                << "";
    // The height of a list row is not the size of the control, but it is held to the same limit.
    QTest::newRow("list rows over the limit")
        << page("<component class=\"TComboBox\" name=\"Box\">\n<property name=\"ItemHeight\">20000</property>\n</component>") << 3
        << "Box.ItemHeight"
        << "20000 is not a size";
}

// A page from outside is refused before it can exhaust the stack or the memory; one at the
// limits loads whole.
void TestPageRefusals::limits()
{
    QFETCH(QString, xml);
    QFETCH(int, line);
    QFETCH(QString, item);
    QFETCH(QString, what);

    TForm form;
    const QString message = loadPage(xml, &form, nullptr);
    if (line == 0) {
        QCOMPARE(message, QString());
        return;
    }
    const QString where = QStringLiteral("%1:%2: %3: ").arg(pageFile).arg(line).arg(item);
    QVERIFY2(message.startsWith(where), qPrintable(message));
    QVERIFY2(message.contains(what), qPrintable(message));
    // Unlike errors(), this function sends no posted deletions, so the probes must already be
    // destroyed when the load returns.
    QCOMPARE(TProbe::alive, 0);
    // For the row with one component too many, 10000 objects come before the fault, and the search
    // through the whole form must find none of them.
    QVERIFY(form.findChildren<TProbeObject*>().isEmpty());
}

void TestPageRefusals::resourceLimits_data()
{
    QTest::addColumn<QString>("file"); // the resource, made by the test; absolute paths as they are
    QTest::addColumn<qint64>("size");  // of a sparse file made for it; -1 for none
    QTest::addColumn<QString>("what"); // the message after "file:2: A.Data: ", empty when it loads

    // The size column is declared as qint64 and Qt Test requires the data to have exactly that
    // type, hence this variable and the casts in the rows.
    const qint64 limit = PageLoader::maxResourceSize;
    QTest::newRow("at the limit") << "big.bin" << limit << "";
    // 64 MiB is 67108864 bytes. A file of that size loads, and one of 67108865 bytes is refused.
    QTest::newRow("a byte over the limit") << "big.bin" << limit + 1 << "cannot read resource \"big.bin\": larger than 64 MiB";
    QTest::newRow("a gibibyte") << "big.bin" << (qint64(1) << 30) << "cannot read resource \"big.bin\": larger than 64 MiB";
    QTest::newRow("empty") << "empty.bin" << qint64(0) << "resource \"empty.bin\" is empty";
    // The kernel lets the file open but fails its first read.
    QTest::newRow("read error") << "/proc/self/mem" << qint64(-1) << "cannot read resource \"/proc/self/mem\": ";
    // A folder exists and has a path like a file, so it gets a message of its own, apart from a
    // file that is missing.
    QTest::newRow("a folder") << "/tmp" << qint64(-1) << "cannot read resource \"/tmp\": not a plain file";
    QTest::newRow("missing") << "missing.bin" << qint64(-1) << "cannot read resource \"missing.bin\": no such file";
}

void TestPageRefusals::resourceLimits()
{
    QFETCH(QString, file);
    QFETCH(qint64, size);
    QFETCH(QString, what);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A size of -1 creates nothing: those rows name a path outside the temporary folder or a file
    // that must not exist.
    if (size >= 0) {
        // Sparse: made at once, read back as zeros.
        QFile resource(dir.filePath(file));
        QVERIFY(resource.open(QIODevice::WriteOnly));
        QVERIFY(resource.resize(size));
    }
    // This local name hides the pageFile that the tests above use, so the message is compared with
    // limits.page.xml below.
    QFile pageFile(dir.filePath(QStringLiteral("limits.page.xml")));
    QVERIFY(pageFile.open(QIODevice::WriteOnly));
    // Component and property share one line, the first after the page element, which gives the 2
    // in the expected message.
    pageFile.write(page(QStringLiteral("<component class=\"TProbe\" name=\"A\"><property name=\"Data\" resource=\"%1\"/></component>")
                            .arg(file))
                       .toUtf8());
    pageFile.close();

    TForm form;
    QString message;
    // If nothing is thrown, message stays empty, and that is how a successful load is told from a
    // refusal below.
    try {
        PageLoader::load(pageFile.fileName(), &form, nullptr);
    } catch (const EPageError& error) {
        message = error.message();
    }
    if (what.isEmpty()) {
        QCOMPARE(message, QString());
        // Comparing the sizes shows that the resource was read to its end and not cut short at
        // some smaller buffer.
        QCOMPARE(PageLoader::component(&form, QStringLiteral("A"))->property("Data").toByteArray().size(), size);
        return;
    }
    // Compared as a prefix, because the row for the read error ends before the reason that the
    // system adds.
    QVERIFY2(message.startsWith(QStringLiteral("limits.page.xml:2: A.Data: ") + what), qPrintable(message));
    QCOMPARE(TProbe::alive, 0);
}

// The page file itself is judged by its size before it is read.
void TestPageRefusals::pageFileLimit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile huge(dir.filePath(QStringLiteral("huge.page.xml")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // The file starts with a complete page, so a refusal cannot be due to its first bytes. Growing
    // it afterwards to one byte over the limit leaves the size as the ground for it.
    QVERIFY(huge.write(page(QString()).toUtf8()) > 0);
    QVERIFY(huge.resize(PageLoader::maxResourceSize + 1));
    huge.close();
    TForm form;
    try {
        PageLoader::load(huge.fileName(), &form, nullptr);
        QFAIL("a page larger than 64 MiB was read");
    } catch (const EPageError& error) {
        // The whole message is compared. It has no line number, since the file is turned away
        // before a line of it is read.
        QCOMPARE(error.message(), QStringLiteral("huge.page.xml: cannot be read: larger than 64 MiB"));
    }
}

KPX_TEST_MAIN(TestPageRefusals)
#include "tst_pagerefusals.moc"
