// The page loader: creation and value order, value types, references, events, menus and tab
// order. Its refusals of faulty pages are tst_pagerefusals.

#include "PageProbes.h"
#include "TestMain.h"
#include "page/PageLoader.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"
#include "widgets/StdCtrls.h"

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace PageProbes;

// Feeds small XML pages to the loader and compares the objects, values and links that come out
// with what the page says. Apart from the registry test, a test builds a fresh TForm, loads a page
// into it, finds components by name with PageLoader::component and reads them back. A function
// ending in _data fills the rows for the function of the same name without that ending. The probe
// classes log what happens to them in a shared journal, which init() empties before a test or row
// starts, because the order test compares the journal as a whole.
class TestPageLoader : public QObject {
    Q_OBJECT

private slots:
    // The pages name their classes as strings, so the probe classes must be registered before the
    // first page is loaded. Qt Test runs this once, ahead of the tests.
    void initTestCase() { registerComponents(); }
    void init() { journal.clear(); }

    void orderOfCreationValuesAndReferences();
    void values_data();
    void values();
    void fonts_data();
    void fonts();
    void resourcesAndFiles();
    void genericProperties();
    void parentsAndLookup();
    void menus();
    void events();
    void keyPress_data();
    void keyPress();
    void tabOrder();
    void registry();
};

void TestPageLoader::orderOfCreationValuesAndReferences()
{
    TForm form;
    Handlers handlers;
    // loadPage gives back the error message, so comparing it with an empty string prints the
    // reason when a load fails. The page holds three kinds of reference: A points forward to Late,
    // B back to the component that contains it, and Late to the form itself.
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TProbe" name="A">
  <property name="Number">1</property>
  <property name="Any" ref="Late"/>
  <property name="Text">a</property>
  <component class="TProbe" name="B">
    <property name="Number">2</property>
    <property name="Any" ref="A"/>
  </component>
  <component class="TProbe" name="C">
    <property name="Number">3</property>
  </component>
</component>
<component class="TProbeObject" name="Late">
  <property name="Number">4</property>
  <property name="Any" ref="Form"/>
</component>)")),
                      &form, &handlers),
             QString());

    // A.Any stands between Number and Text in the page, yet it is expected after Late.Number=4:
    // plain values are written as they are read, references wait. The first probe is created in
    // the form's client area, while TProbeObject, which has no window, is created in the form.
    // Comparing the whole list also catches an extra or a repeated call.
    const QStringList expected{
        QStringLiteral("new TProbe in tkClientArea"),
        QStringLiteral("A.Number=1 (loading)"),
        QStringLiteral("A.Text=a (loading)"),
        QStringLiteral("new TProbe in A"),
        QStringLiteral("B.Number=2 (loading)"),
        QStringLiteral("new TProbe in A"),
        QStringLiteral("C.Number=3 (loading)"),
        QStringLiteral("new TProbeObject in Form"),
        QStringLiteral("Late.Number=4 (loading)"),
        // References in the order they appear, once every component exists.
        QStringLiteral("A.Any=Late (loading)"),
        QStringLiteral("B.Any=A (loading)"),
        QStringLiteral("Late.Any=Form (loading)"),
        // Loaded in creation order, after the flag is gone.
        QStringLiteral("A.Loaded"),
        QStringLiteral("B.Loaded"),
        QStringLiteral("C.Loaded"),
        QStringLiteral("Late.Loaded"),
    };
    QCOMPARE(journal, expected);

    // The form answers to the name that Late's reference used.
    QCOMPARE(form.objectName(), QStringLiteral("Form"));
    QVERIFY(!Control::isLoading(&form));
    // Lookup starts at the form and goes by name alone, so B and C are found although they are
    // nested in A.
    for (const char* name : {"A", "B", "C", "Late"}) {
        QObject* component = PageLoader::component(&form, QString::fromLatin1(name));
        QVERIFY2(component, name);
        QVERIFY2(!Control::isLoading(component), name);
    }
}

// A row holds a property of TProbe, its text as written in the page, and the value expected when
// it is read back. The text goes into the XML unescaped, so markup and entities in it are parsed
// as part of the page.
void TestPageLoader::values_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("decimal") << "Number"
                             << "166" << QVariant(166);
    QTest::newRow("negative") << "Number"
                              << "-50" << QVariant(-50);
    // The lower end of int. Its magnitude, 2147483648, is one more than an int can hold, so
    // reading the digits as an int and negating them afterwards would fail here.
    QTest::newRow("smallest int") << "Number"
                                  << "-2147483648" << QVariant(std::numeric_limits<int>::min());
    // A dollar sign marks hexadecimal: 1F0 is 256 + 240 = 496. The next row does the same with the
    // 0x prefix and a lower-case digit: 3f0 is 768 + 240 = 1008.
    QTest::newRow("dollar hex") << "Number"
                                << "$1F0" << QVariant(0x1F0);
    QTest::newRow("0x hex") << "Number"
                            << "0x3f0" << QVariant(0x3F0);
    // Line breaks and blanks around a number are dropped, unlike those around a text further down.
    QTest::newRow("blanks around a number") << "Number"
                                            << "\n  7 " << QVariant(7);
    // Colours are unsigned, hence the u suffix on the expected values. The next row needs that:
    // FFFFFFFF is 4294967295, beyond the range of an int.
    QTest::newRow("colour as number") << "Color"
                                      << "$00FF00" << QVariant(0x00FF00u);
    QTest::newRow("largest colour") << "Color"
                                    << "$FFFFFFFF" << QVariant(0xFFFFFFFFu);
    // These two named colours have the top bit set, so they too fit only an unsigned value.
    QTest::newRow("clBtnFace") << "Color"
                               << "clBtnFace" << QVariant(0x8000000Fu);
    QTest::newRow("clWindowText") << "Color"
                                  << "clWindowText" << QVariant(0x80000008u);
    QTest::newRow("clWhite") << "Color"
                             << "clWhite" << QVariant(0xFFFFFFu);
    QTest::newRow("clBlack") << "Color"
                             << "clBlack" << QVariant(0u);
    QTest::newRow("true") << "Flag"
                          << "true" << QVariant(true);
    QTest::newRow("false") << "Flag"
                           << "false" << QVariant(false);
    // Blanks belong to a text and must survive the XML reader, at both ends as well as in the
    // middle.
    QTest::newRow("text keeps its blanks") << "Text"
                                           << "  two  blanks " << QVariant(QStringLiteral("  two  blanks "));
    QTest::newRow("text with an entity") << "Text"
                                         << "Base &amp;Address" << QVariant(QStringLiteral("Base &Address"));
    QTest::newRow("empty text") << "Text"
                                << "" << QVariant(QString());
    // Three line elements give three entries: the empty one in the middle counts, and the blanks
    // around the third stay.
    QTest::newRow("lines, empty ones kept") << "Lines"
                                            << "<line>one</line><line></line><line> three </line>"
                                            << QVariant(QStringList{"one", "", " three "});
    // The white space between the elements is layout and must not become entries of its own; item
    // is accepted as well as line.
    QTest::newRow("items on their own lines") << "Lines"
                                              << "\n  <item>a</item>\n  <item>b</item>\n"
                                              << QVariant(QStringList{"a", "b"});
    // No elements give an empty list, not a list with one empty string in it.
    QTest::newRow("no lines") << "Lines"
                              << "" << QVariant(QStringList());
    // The expected variant holds the enum type itself rather than an int, so the property has to
    // come back with its own type.
    QTest::newRow("enum") << "Bevel"
                          << "bvLowered" << QVariant::fromValue(bvLowered);
    QTest::newRow("enum of an unqualified type") << "Align"
                                                 << "alClient" << QVariant::fromValue(alClient);
    QTest::newRow("flags joined by |") << "Sides"
                                       << "akLeft|akBottom" << QVariant::fromValue(TAnchors(akLeft | akBottom));
    // A comma separates flags too, and the blank after it must be trimmed or the second key would
    // read " akRight" and match nothing.
    QTest::newRow("flags joined by ,") << "Sides"
                                       << "akTop, akRight" << QVariant::fromValue(TAnchors(akTop | akRight));
    // An empty text means no flags, whereas an empty key between two separators is refused; see
    // the row "empty flag key" in the refusals.
    QTest::newRow("no flags") << "Sides"
                              << "" << QVariant::fromValue(TAnchors());
}

void TestPageLoader::values()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);

    TForm form;
    // Giving both strings to one arg() call replaces %1 and %2 in a single pass, so a percent sign
    // in the first string is not taken for a placeholder. The page binds no events, so no handlers
    // object is needed.
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TProbe" name="A"><property name="%1">%2</property></component>)")
                               .arg(property, value)),
                      &form, nullptr),
             QString());
    auto* probe = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
    QVERIFY(probe);
    // Reading through the meta-object by the name from the row lets one function check values of
    // different types. A name that TProbe lacks would give an invalid variant and fail the
    // comparison.
    QCOMPARE(probe->property(property.toLatin1().constData()), expected);
}

// Qt gives -1 for the unit a font was not set in, so a row expects one real size and one -1.
void TestPageLoader::fonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    // The sign of the height picks the unit: -11 becomes 11 pixels with a point size of -1, while
    // 8 in the next row becomes 8 points with a pixel size of -1.
    QTest::newRow("negative height is pixels") << R"(<font name="MS Sans Serif" height="-11"/>)"
                                               << "MS Sans Serif" << 11 << -1 << false << false;
    QTest::newRow("positive height is points") << R"(<font name="Tahoma" height="8"/>)"
                                               << "Tahoma" << -1 << 8 << false
                                               << false;
    QTest::newRow("styles") << R"(<font name="Verdana" height="-13" style="bold,italic"/>)"
                            << "Verdana" << 13 << -1
                            << true << true;
}

void TestPageLoader::fonts()
{
    QFETCH(QString, font);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    TForm form;
    // The property stands directly in the page, outside a component, so it is the form's own font
    // that is set.
    QCOMPARE(loadPage(page(QStringLiteral("<property name=\"Font\">%1</property>").arg(font)), &form, nullptr), QString());
    // The family is read through Font() and the rest through font(), so the test covers both ways
    // of asking the form.
    QCOMPARE(form.Font().family(), family);
    QCOMPARE(form.font().pixelSize(), pixelSize);
    QCOMPARE(form.font().pointSize(), pointSize);
    QCOMPARE(form.font().bold(), bold);
    QCOMPARE(form.font().italic(), italic);
}

void TestPageLoader::resourcesAndFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The length is given because the data holds a zero byte: without it the array would end after
    // FF D8. Three leading bytes and the ten of " not text\n" make 13.
    const QByteArray bytes("\xFF\xD8\x00 not text\n", 13);
    QFile blob(dir.filePath(QStringLiteral("blob.bin")));
    QVERIFY(blob.open(QIODevice::WriteOnly));
    blob.write(bytes);
    // Closing flushes the bytes to disk; the loader opens the file again by its path, so it must
    // be complete by then. The same goes for the page file below.
    blob.close();

    // A relative resource path is taken from the page's own folder.
    QFile pageFile(dir.filePath(QStringLiteral("relative.page.xml")));
    QVERIFY(pageFile.open(QIODevice::WriteOnly));
    pageFile.write(page(QStringLiteral(R"(<component class="TProbe" name="A"><property name="Data" resource="blob.bin"/></component>)"))
                       .toUtf8());
    pageFile.close();
    {
        TForm form;
        try {
            // Calls load() directly, as the folder of a real page file is what decides where
            // blob.bin is looked for. A refusal arrives here as an EPageError.
            PageLoader::load(pageFile.fileName(), &form, nullptr);
        } catch (const EPageError& error) {
            QFAIL(qPrintable(error.message()));
        }
        QCOMPARE(PageLoader::component(&form, QStringLiteral("A"))->property("Data").toByteArray(), bytes);
    }
    {
        TForm form;
        // The same blob by its full path, which does not depend on where the page lies.
        QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TProbe" name="A"><property name="Data" resource="%1"/></component>)")
                                   .arg(blob.fileName())),
                          &form, nullptr),
                 QString());
        QCOMPARE(PageLoader::component(&form, QStringLiteral("A"))->property("Data").toByteArray(), bytes);
    }
    {
        TForm form;
        try {
            // QFAIL is reached only if load() did not throw. The expected message has the bare
            // file name without its folder, and no line number.
            PageLoader::load(dir.filePath(QStringLiteral("missing.page.xml")), &form, nullptr);
            QFAIL("a missing page loaded");
        } catch (const EPageError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("missing.page.xml: ")), qPrintable(error.message()));
        }
    }
}

void TestPageLoader::genericProperties()
{
    TForm form;
    // Position, size and Tag directly in the page belong to the form. The panel gets the same
    // properties and more, the probe has a Hint of its own, and the menu item takes Enabled and
    // Tag without being a control.
    QCOMPARE(loadPage(page(QStringLiteral(R"(<property name="Left">320</property>
<property name="Top">182</property>
<property name="Width">831</property>
<property name="Height">645</property>
<property name="Tag">5</property>
<component class="TPanel" name="P">
  <property name="Left">10</property>
  <property name="Top">20</property>
  <property name="Width">30</property>
  <property name="Height">40</property>
  <property name="Visible">false</property>
  <property name="Enabled">false</property>
  <property name="Tag">7</property>
  <property name="Anchors">akRight|akBottom</property>
  <property name="Hint">tip</property>
</component>
<component class="TProbe" name="A">
  <property name="Hint">mine</property>
</component>
<component class="TMainMenu" name="M">
  <component class="TMenuItem" name="I">
    <property name="Enabled">false</property>
    <property name="Tag">9</property>
  </component>
</component>)")),
                      &form, nullptr),
             QString());

    QCOMPARE(QRect(form.Left(), form.Top(), form.Width(), form.Height()), QRect(320, 182, 831, 645));
    QCOMPARE(form.Tag(), 5);

    auto* panel = PageLoader::component<TPanel>(&form, QStringLiteral("P"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(10, 20, 30, 40));
    // The form is not shown in this test, so isVisible() would be false whatever the page says.
    // isHidden() tells that the panel itself was hidden.
    QVERIFY(panel->isHidden());
    QVERIFY(!panel->isEnabled());
    QCOMPARE(Control::tag(panel), 7);
    QCOMPARE(Anchors::get(panel), TAnchors(akRight | akBottom));
    QCOMPARE(panel->toolTip(), QStringLiteral("tip"));

    // A published property of the same name wins over the generic one.
    auto* probe = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
    QCOMPARE(probe->property("Hint").toString(), QStringLiteral("mine"));
    // The empty tool tip shows that the text went to the published property alone and was not
    // written to the generic one as well.
    QVERIFY(probe->toolTip().isEmpty());
    auto* item = PageLoader::component<TMenuItem>(&form, QStringLiteral("I"));
    QVERIFY(!item->Enabled());
    QCOMPARE(Control::tag(item), 9);
}

void TestPageLoader::parentsAndLookup()
{
    TForm form;
    // Covers a control in a control, a component without a window inside a control, a control
    // directly on the form, and a form nested in a form.
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TPanel" name="P">
  <component class="TLabel" name="L"/>
  <component class="TProbeObject" name="O"/>
</component>
<component class="TLabel" name="Top"/>
<component class="TForm" name="Inner">
  <component class="TLabel" name="InnerLabel"/>
</component>)")),
                      &form, nullptr),
             QString());

    auto* panel = PageLoader::component<TPanel>(&form, QStringLiteral("P"));
    auto* inner = PageLoader::component<TForm>(&form, QStringLiteral("Inner"));
    QVERIFY(panel);
    QVERIFY(inner);
    // Controls placed on a form have its client area as parent widget, not the form. The nested
    // form follows the same rule with its own client area, while L sits directly in the panel.
    QCOMPARE(panel->parentWidget(), form.client());
    QCOMPARE(PageLoader::component<QWidget>(&form, QStringLiteral("L"))->parentWidget(), panel);
    QCOMPARE(PageLoader::component<QWidget>(&form, QStringLiteral("Top"))->parentWidget(), form.client());
    QCOMPARE(PageLoader::component<QWidget>(&form, QStringLiteral("InnerLabel"))->parentWidget(), inner->client());
    // A component without a window belongs to the form even inside a control.
    QCOMPARE(PageLoader::component(&form, QStringLiteral("O"))->parent(), &form);

    // Lookup gives null both for an unknown name and for a known name of another class: L exists
    // but is a TLabel. Callers can test the result instead of casting.
    QVERIFY(!PageLoader::component(&form, QStringLiteral("Nobody")));
    QVERIFY(!PageLoader::component<TPanel>(&form, QStringLiteral("L")));
}

void TestPageLoader::menus()
{
    TForm form;
    Handlers handlers;
    // The Menu reference comes before the menu it names, so it can be set only after the
    // components have been created.
    QCOMPARE(loadPage(page(QStringLiteral(R"(<property name="Menu" ref="MainMenu1"/>
<component class="TMainMenu" name="MainMenu1">
  <component class="TMenuItem" name="File1">
    <property name="Caption">&amp;File</property>
    <component class="TMenuItem" name="Exit2">
      <property name="Caption">&amp;Exit</property>
      <event name="OnClick" handler="Poked"/>
    </component>
  </component>
  <component class="TMenuItem" name="Help1">
    <property name="Caption">&amp;Help</property>
    <component class="TMenuItem" name="Howtousethisprogram1"/>
    <component class="TMenuItem" name="TechnicalSupport1"/>
  </component>
</component>)")),
                      &form, &handlers),
             QString());

    auto* menu = PageLoader::component<TMainMenu>(&form, QStringLiteral("MainMenu1"));
    QVERIFY(menu);
    QCOMPARE(form.Menu(), menu);
    QCOMPARE(menu->parent(), &form);
    QCOMPARE(menu->count(), 2);
    TMenuItem* file = menu->item(0);
    TMenuItem* help = menu->item(1);
    QCOMPARE(file->objectName(), QStringLiteral("File1"));
    QCOMPARE(file->Caption(), QStringLiteral("&File"));
    // Nesting in a menu is not QObject parentage. The form is the parent of the menu and of the
    // items checked here, whatever their depth; the structure is kept by item() and container().
    QCOMPARE(file->parent(), &form);
    QCOMPARE(file->count(), 1);
    QCOMPARE(file->item(0)->objectName(), QStringLiteral("Exit2"));
    QCOMPARE(file->item(0)->container(), file);
    QCOMPARE(file->item(0)->parent(), &form);
    // Items keep the order they have in the page.
    QCOMPARE(help->count(), 2);
    QCOMPARE(help->item(0)->objectName(), QStringLiteral("Howtousethisprogram1"));
    QCOMPARE(help->item(1)->objectName(), QStringLiteral("TechnicalSupport1"));

    QVERIFY(form.menuBar());
    // Two top-level items give two actions on the bar; the three items below them are not counted.
    QCOMPARE(form.menuBar()->actions().size(), 2);
    QCOMPARE(form.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));

    // Clicking the item runs the handler bound by the page, and the handler must receive the item
    // itself as sender.
    file->item(0)->Click();
    QCOMPARE(handlers.pokedBy, QList<QObject*>{file->item(0)});
}

void TestPageLoader::events()
{
    TForm form;
    // On the heap, so that the handlers can be destroyed below while the form and its bound events
    // live on.
    auto* handlers = new Handlers;
    QCOMPARE(loadPage(page(QStringLiteral(R"(<event name="OnActivate" handler="Poked"/>
<component class="TProbe" name="A">
  <event name="OnPoke" handler="Poked"/>
</component>
<component class="TProbe" name="B"/>)")),
                      &form, handlers),
             QString());
    auto* a = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
    auto* b = PageLoader::component<TProbe>(&form, QStringLiteral("B"));

    QVERIFY(a->OnPoke);
    // B has no event element, so its event stays unset; binding A must not spill over to another
    // probe.
    QVERIFY(!b->OnPoke);
    a->OnPoke(a);
    fire(form.OnActivate, &form);
    // The same handler serves both events, and the recorded senders tell them apart: first A, then
    // the form. The extra parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    QCOMPARE(handlers->pokedBy, (QList<QObject*>{a, &form}));

    // Once the handlers are gone, an event bound to them calls nothing.
    delete handlers;
    // The list of senders went away with the object, so the static counter is what can still be
    // read after the deletion.
    const int pokes = Handlers::pokes;
    a->OnPoke(a);
    QCOMPARE(Handlers::pokes, pokes);
}

// A null QChar as the expected value stands for a key the handler has cancelled.
void TestPageLoader::keyPress_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("expected");

    // Upper turns a into A. NoDigits leaves x alone and clears 5.
    QTest::newRow("changed") << "Upper" << QChar(u'a') << QChar(u'A');
    QTest::newRow("passed on") << "NoDigits" << QChar(u'x') << QChar(u'x');
    QTest::newRow("cancelled") << "NoDigits" << QChar(u'5') << QChar();
}

void TestPageLoader::keyPress()
{
    QFETCH(QString, handler);
    QFETCH(QChar, typed);
    QFETCH(QChar, expected);

    TForm form;
    Handlers handlers;
    // The placeholder occurs twice and one arg() call fills both places, so the probe and the edit
    // field get the same handler.
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TProbe" name="A"><event name="OnKey" handler="%1"/></component>
<component class="TEdit" name="E"><event name="OnKeyPress" handler="%1"/></component>)")
                               .arg(handler)),
                      &form, &handlers),
             QString());

    auto* probe = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
    QChar key = typed;
    // The key goes in by reference, so the handler's answer is whatever it leaves in the variable.
    probe->OnKey(probe, key);
    QCOMPARE(key, expected);

    // Through a real edit field: what the handler leaves is what gets typed.
    auto* edit = PageLoader::component<TEdit>(&form, QStringLiteral("E"));
    QTest::keyClicks(edit, QString(typed));
    // A QString made from a null QChar has length 1 and holds a zero character, so a cancelled key
    // has to be mapped to an empty string by hand.
    QCOMPARE(edit->text(), expected.isNull() ? QString() : QString(expected));
}

void TestPageLoader::tabOrder()
{
    TForm form;
    // The TabOrder values run against the creation order: E0 has 2, E1 has 0, E2 has 1, and E3 has
    // none. The expected chain is E1, E2, E0, with E3 last.
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TPanel" name="P">
  <component class="TEdit" name="E0"><property name="TabOrder">2</property></component>
  <component class="TEdit" name="E1"><property name="TabOrder">0</property></component>
  <component class="TEdit" name="E2"><property name="TabOrder">1</property></component>
  <component class="TEdit" name="E3"/>
</component>)")),
                      &form, nullptr),
             QString());
    auto edit = [&](const char* name) { return PageLoader::component<QWidget>(&form, QString::fromLatin1(name)); };
    // Comparing direct neighbours in the focus chain also shows that no other widget has slipped
    // in between.
    QCOMPARE(edit("E1")->nextInFocusChain(), edit("E2"));
    QCOMPARE(edit("E2")->nextInFocusChain(), edit("E0"));
    QCOMPARE(edit("E0")->nextInFocusChain(), edit("E3"));
}

void TestPageLoader::registry()
{
    registerToolkitComponents(); // a second time changes nothing
    for (const char* name : {"TLabel", "TEdit", "TComboBox", "TButton", "TMemo", "TPanel", "TMainMenu", "TMenuItem"})
        QVERIFY2(ComponentRegistry::contains(QString::fromLatin1(name)), name);
    QVERIFY(!ComponentRegistry::contains(QStringLiteral("TNoSuch")));

    QWidget parent;
    QObject owner;
    // create() is offered both a parent widget and an owner, and the class decides which it uses:
    // the label takes the widget, the menu below the owner. The pointers are declared after both,
    // so the objects are deleted first and leave their parents' lists before those are destroyed.
    std::unique_ptr<QObject> label(ComponentRegistry::create(QStringLiteral("TLabel"), &parent, &owner));
    QVERIFY(qobject_cast<TLabel*>(label.get()));
    QCOMPARE(label->parent(), &parent);
    std::unique_ptr<QObject> menu(ComponentRegistry::create(QStringLiteral("TMainMenu"), &parent, &owner));
    QVERIFY(qobject_cast<TMainMenu*>(menu.get()));
    QCOMPARE(menu->parent(), &owner);
    // An unknown class gives null and no exception, so the caller has to check the result.
    QVERIFY(!ComponentRegistry::create(QStringLiteral("TNoSuch"), &parent, &owner));

    // A later registration under the same name replaces the factory.
    ComponentRegistry::add(QStringLiteral("TSpare"), [](QWidget*, QObject* owner) -> QObject* { return new TProbeObject(owner); });
    // If the first factory were kept, TSpare would still give a TProbeObject and the cast below
    // would fail. No other test in this file uses that name, so the entry cannot disturb them.
    ComponentRegistry::add<TLabel>(QStringLiteral("TSpare"));
    std::unique_ptr<QObject> spare(ComponentRegistry::create(QStringLiteral("TSpare"), &parent, &owner));
    QVERIFY(qobject_cast<TLabel*>(spare.get()));
}

KPX_TEST_MAIN(TestPageLoader)
#include "tst_pageloader.moc"
