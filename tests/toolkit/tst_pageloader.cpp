// The page loader: creation and value order, value types, references, events, menus, tab
// order, and the errors that stop a page without leaving any of it behind.

#include "TestMain.h"
#include "base/Exceptions.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"
#include "widgets/Anchors.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"
#include "widgets/Panel.h"
#include "widgets/StdCtrls.h"

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// What the probes saw, in order.
QStringList journal;

bool pageLoading(const QObject* object)
{
    const QObject* form = object;
    while (form && !qobject_cast<const TForm*>(form))
        form = form->parent();
    return Control::isLoading(object) && Control::isLoading(form);
}

// "Name.What", marked while both the component and its form carry the loading flag.
void note(const QObject* object, const QString& what)
{
    journal.append(object->objectName() + QLatin1Char('.') + what
                   + (pageLoading(object) ? QStringLiteral(" (loading)") : QString()));
}

QString nameOf(const QObject* object)
{
    return object ? object->objectName() : QStringLiteral("null");
}

} // namespace

// A control that records its writes and references and takes every kind of value.
class TProbe : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE setNumber)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(TProbe* Peer READ Peer WRITE setPeer)
    Q_PROPERTY(QObject* Any READ Any WRITE setAny)
    Q_PROPERTY(quint32 Color MEMBER m_color)
    Q_PROPERTY(bool Flag MEMBER m_flag)
    Q_PROPERTY(QStringList Lines MEMBER m_lines)
    Q_PROPERTY(tk::TBevelCut Bevel MEMBER m_bevel)
    Q_PROPERTY(TAlign Align MEMBER m_align)
    Q_PROPERTY(tk::TAnchors Sides MEMBER m_sides)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QByteArray Data MEMBER m_data)
    Q_PROPERTY(QString Hint MEMBER m_hint)
    Q_PROPERTY(int Explode READ Number WRITE explode)
    Q_PROPERTY(int Fixed READ Number)
    Q_PROPERTY(TNotifyEvent OnPoke MEMBER OnPoke)
    Q_PROPERTY(TKeyPressEvent OnKey MEMBER OnKey)

public:
    explicit TProbe(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        ++alive;
        journal.append(QStringLiteral("new TProbe in ") + nameOf(parent));
    }
    ~TProbe() override { --alive; }

    int Number() const { return m_number; }
    void setNumber(int number)
    {
        m_number = number;
        note(this, QStringLiteral("Number=%1").arg(number));
    }
    QString Text() const { return m_text; }
    void setText(const QString& text)
    {
        m_text = text;
        note(this, QStringLiteral("Text=") + text);
    }
    TProbe* Peer() const { return m_peer; }
    void setPeer(TProbe* peer)
    {
        m_peer = peer;
        note(this, QStringLiteral("Peer=") + nameOf(peer));
    }
    QObject* Any() const { return m_any; }
    void setAny(QObject* any)
    {
        m_any = any;
        note(this, QStringLiteral("Any=") + nameOf(any));
    }
    void explode(int value)
    {
        if (value < 0)
            throw EInvalidGraphic(QStringLiteral("Invalid picture data"));
    }

    Q_INVOKABLE void Loaded()
    {
        note(this, QStringLiteral("Loaded"));
        if (m_number == 666)
            throw Exception(QStringLiteral("not ready"));
    }

    TNotifyEvent OnPoke;
    TKeyPressEvent OnKey;
    static inline int alive = 0;

private:
    int m_number = 0;
    QString m_text = QStringLiteral("initial");
    QPointer<TProbe> m_peer;
    QPointer<QObject> m_any;
    quint32 m_color = 0;
    bool m_flag = false;
    QStringList m_lines{QStringLiteral("initial")};
    TBevelCut m_bevel = bvNone;
    TAlign m_align = alNone;
    TAnchors m_sides = akLeft | akTop;
    QByteArray m_data;
    QString m_hint;
};

// A component without a window, like a menu or the setup supporter.
class TProbeObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE setNumber)
    Q_PROPERTY(QObject* Any READ Any WRITE setAny)

public:
    explicit TProbeObject(QObject* owner = nullptr)
        : QObject(owner)
    {
        journal.append(QStringLiteral("new TProbeObject in ") + nameOf(owner));
    }

    int Number() const { return m_number; }
    void setNumber(int number)
    {
        m_number = number;
        note(this, QStringLiteral("Number=%1").arg(number));
    }
    QObject* Any() const { return m_any; }
    void setAny(QObject* any)
    {
        m_any = any;
        note(this, QStringLiteral("Any=") + nameOf(any));
    }
    Q_INVOKABLE void Loaded() { note(this, QStringLiteral("Loaded")); }

private:
    int m_number = 0;
    QPointer<QObject> m_any;
};

// The form's handlers, bound by name.
class Handlers : public QObject {
    Q_OBJECT

public:
    QList<QObject*> pokedBy;
    static inline int pokes = 0;

    Q_INVOKABLE void Poked(QObject* sender)
    {
        ++pokes;
        pokedBy.append(sender);
    }
    Q_INVOKABLE void Upper(QObject*, QChar& key) { key = key.toUpper(); }
    Q_INVOKABLE void NoDigits(QObject*, QChar& key)
    {
        if (key.isDigit())
            key = QChar(0);
    }
    Q_INVOKABLE void KeyByValue(QObject*, QChar) {}
    Q_INVOKABLE int Counted(QObject*) { return 0; }
};

namespace {

const QString pageFile = QStringLiteral("test.page.xml");

// A page for a plain TForm named "Form"; the body starts on line 2.
QString page(const QString& body)
{
    return QStringLiteral("<page class=\"TForm\" name=\"Form\">\n") + body + QStringLiteral("\n</page>\n");
}

// The error message, empty when the page loaded.
QString loadPage(const QString& xml, TForm* form, QObject* handlers)
{
    try {
        PageLoader::loadFromData(xml.toUtf8(), pageFile, form, handlers);
    } catch (const EPageError& error) {
        return error.message();
    }
    return {};
}

// QList's own == hands memcmp a null pointer for empty lists, which UBSan rejects.
bool sameObjects(const QObjectList& a, const QObjectList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

class TestPageLoader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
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
    void errors_data();
    void errors();
    void textLimit_data();
    void textLimit();
    void limits_data();
    void limits();
    void resourceLimits_data();
    void resourceLimits();
    void pageFileLimit();
    void registry();
};

void TestPageLoader::initTestCase()
{
    registerToolkitComponents();
    ComponentRegistry::add<TProbe>();
    ComponentRegistry::add<TProbeObject>();
    ComponentRegistry::add<TForm>();
}

void TestPageLoader::orderOfCreationValuesAndReferences()
{
    TForm form;
    Handlers handlers;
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

    QCOMPARE(form.objectName(), QStringLiteral("Form"));
    QVERIFY(!Control::isLoading(&form));
    for (const char* name : {"A", "B", "C", "Late"}) {
        QObject* component = PageLoader::component(&form, QString::fromLatin1(name));
        QVERIFY2(component, name);
        QVERIFY2(!Control::isLoading(component), name);
    }
}

void TestPageLoader::values_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("decimal") << "Number"
                             << "166" << QVariant(166);
    QTest::newRow("negative") << "Number"
                              << "-50" << QVariant(-50);
    QTest::newRow("smallest int") << "Number"
                                  << "-2147483648" << QVariant(std::numeric_limits<int>::min());
    QTest::newRow("dollar hex") << "Number"
                                << "$1F0" << QVariant(0x1F0);
    QTest::newRow("0x hex") << "Number"
                            << "0x3f0" << QVariant(0x3F0);
    QTest::newRow("blanks around a number") << "Number"
                                            << "\n  7 " << QVariant(7);
    QTest::newRow("colour as number") << "Color"
                                      << "$00FF00" << QVariant(0x00FF00u);
    QTest::newRow("largest colour") << "Color"
                                    << "$FFFFFFFF" << QVariant(0xFFFFFFFFu);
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
    QTest::newRow("text keeps its blanks") << "Text"
                                           << "  two  blanks " << QVariant(QStringLiteral("  two  blanks "));
    QTest::newRow("text with an entity") << "Text"
                                         << "Base &amp;Address" << QVariant(QStringLiteral("Base &Address"));
    QTest::newRow("empty text") << "Text"
                                << "" << QVariant(QString());
    QTest::newRow("lines, empty ones kept") << "Lines"
                                            << "<line>one</line><line></line><line> three </line>"
                                            << QVariant(QStringList{"one", "", " three "});
    QTest::newRow("items on their own lines") << "Lines"
                                              << "\n  <item>a</item>\n  <item>b</item>\n"
                                              << QVariant(QStringList{"a", "b"});
    QTest::newRow("no lines") << "Lines"
                              << "" << QVariant(QStringList());
    QTest::newRow("enum") << "Bevel"
                          << "bvLowered" << QVariant::fromValue(bvLowered);
    QTest::newRow("enum of an unqualified type") << "Align"
                                                 << "alClient" << QVariant::fromValue(alClient);
    QTest::newRow("flags joined by |") << "Sides"
                                       << "akLeft|akBottom" << QVariant::fromValue(TAnchors(akLeft | akBottom));
    QTest::newRow("flags joined by ,") << "Sides"
                                       << "akTop, akRight" << QVariant::fromValue(TAnchors(akTop | akRight));
    QTest::newRow("no flags") << "Sides"
                              << "" << QVariant::fromValue(TAnchors());
}

void TestPageLoader::values()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);

    TForm form;
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TProbe" name="A"><property name="%1">%2</property></component>)")
                               .arg(property, value)),
                      &form, nullptr),
             QString());
    auto* probe = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
    QVERIFY(probe);
    QCOMPARE(probe->property(property.toLatin1().constData()), expected);
}

void TestPageLoader::fonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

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
    QCOMPARE(loadPage(page(QStringLiteral("<property name=\"Font\">%1</property>").arg(font)), &form, nullptr), QString());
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
    const QByteArray bytes("\xFF\xD8\x00 not text\n", 13);
    QFile blob(dir.filePath(QStringLiteral("blob.bin")));
    QVERIFY(blob.open(QIODevice::WriteOnly));
    blob.write(bytes);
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
            PageLoader::load(pageFile.fileName(), &form, nullptr);
        } catch (const EPageError& error) {
            QFAIL(qPrintable(error.message()));
        }
        QCOMPARE(PageLoader::component(&form, QStringLiteral("A"))->property("Data").toByteArray(), bytes);
    }
    {
        TForm form;
        QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TProbe" name="A"><property name="Data" resource="%1"/></component>)")
                                   .arg(blob.fileName())),
                          &form, nullptr),
                 QString());
        QCOMPARE(PageLoader::component(&form, QStringLiteral("A"))->property("Data").toByteArray(), bytes);
    }
    {
        TForm form;
        try {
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
    QVERIFY(panel->isHidden());
    QVERIFY(!panel->isEnabled());
    QCOMPARE(Control::tag(panel), 7);
    QCOMPARE(Anchors::get(panel), TAnchors(akRight | akBottom));
    QCOMPARE(panel->toolTip(), QStringLiteral("tip"));

    // A published property of the same name wins over the generic one.
    auto* probe = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
    QCOMPARE(probe->property("Hint").toString(), QStringLiteral("mine"));
    QVERIFY(probe->toolTip().isEmpty());
    auto* item = PageLoader::component<TMenuItem>(&form, QStringLiteral("I"));
    QVERIFY(!item->Enabled());
    QCOMPARE(Control::tag(item), 9);
}

void TestPageLoader::parentsAndLookup()
{
    TForm form;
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
    QCOMPARE(panel->parentWidget(), form.client());
    QCOMPARE(PageLoader::component<QWidget>(&form, QStringLiteral("L"))->parentWidget(), panel);
    QCOMPARE(PageLoader::component<QWidget>(&form, QStringLiteral("Top"))->parentWidget(), form.client());
    QCOMPARE(PageLoader::component<QWidget>(&form, QStringLiteral("InnerLabel"))->parentWidget(), inner->client());
    // A component without a window belongs to the form even inside a control.
    QCOMPARE(PageLoader::component(&form, QStringLiteral("O"))->parent(), &form);

    QVERIFY(!PageLoader::component(&form, QStringLiteral("Nobody")));
    QVERIFY(!PageLoader::component<TPanel>(&form, QStringLiteral("L")));
}

void TestPageLoader::menus()
{
    TForm form;
    Handlers handlers;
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
    QCOMPARE(file->parent(), &form);
    QCOMPARE(file->count(), 1);
    QCOMPARE(file->item(0)->objectName(), QStringLiteral("Exit2"));
    QCOMPARE(file->item(0)->container(), file);
    QCOMPARE(file->item(0)->parent(), &form);
    QCOMPARE(help->count(), 2);
    QCOMPARE(help->item(0)->objectName(), QStringLiteral("Howtousethisprogram1"));
    QCOMPARE(help->item(1)->objectName(), QStringLiteral("TechnicalSupport1"));

    QVERIFY(form.menuBar());
    QCOMPARE(form.menuBar()->actions().size(), 2);
    QCOMPARE(form.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));

    file->item(0)->Click();
    QCOMPARE(handlers.pokedBy, QList<QObject*>{file->item(0)});
}

void TestPageLoader::events()
{
    TForm form;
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
    QVERIFY(!b->OnPoke);
    a->OnPoke(a);
    fire(form.OnActivate, &form);
    QCOMPARE(handlers->pokedBy, (QList<QObject*>{a, &form}));

    // Once the handlers are gone, an event bound to them calls nothing.
    delete handlers;
    const int pokes = Handlers::pokes;
    a->OnPoke(a);
    QCOMPARE(Handlers::pokes, pokes);
}

void TestPageLoader::keyPress_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("expected");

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
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TProbe" name="A"><event name="OnKey" handler="%1"/></component>
<component class="TEdit" name="E"><event name="OnKeyPress" handler="%1"/></component>)")
                               .arg(handler)),
                      &form, &handlers),
             QString());

    auto* probe = PageLoader::component<TProbe>(&form, QStringLiteral("A"));
    QChar key = typed;
    probe->OnKey(probe, key);
    QCOMPARE(key, expected);

    // Through a real edit field: what the handler leaves is what gets typed.
    auto* edit = PageLoader::component<TEdit>(&form, QStringLiteral("E"));
    QTest::keyClicks(edit, QString(typed));
    QCOMPARE(edit->text(), expected.isNull() ? QString() : QString(expected));
}

void TestPageLoader::tabOrder()
{
    TForm form;
    QCOMPARE(loadPage(page(QStringLiteral(R"(<component class="TPanel" name="P">
  <component class="TEdit" name="E0"><property name="TabOrder">2</property></component>
  <component class="TEdit" name="E1"><property name="TabOrder">0</property></component>
  <component class="TEdit" name="E2"><property name="TabOrder">1</property></component>
  <component class="TEdit" name="E3"/>
</component>)")),
                      &form, nullptr),
             QString());
    auto edit = [&](const char* name) { return PageLoader::component<QWidget>(&form, QString::fromLatin1(name)); };
    QCOMPARE(edit("E1")->nextInFocusChain(), edit("E2"));
    QCOMPARE(edit("E2")->nextInFocusChain(), edit("E0"));
    QCOMPARE(edit("E0")->nextInFocusChain(), edit("E3"));
}

void TestPageLoader::errors_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("what");

    auto probe = [](const QString& inner) {
        return page(QStringLiteral("<component class=\"TProbe\" name=\"A\">\n%1\n</component>").arg(inner));
    };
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
    QTest::newRow("document type") << "<!DOCTYPE page [<!ENTITY x \"y\">]>\n" + page("") << 1 << "<!DOCTYPE>"
                                   << "not allowed";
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
    QTest::newRow("page for another form") << "<page class=\"TMainForm\" name=\"Form\">\n</page>" << 1 << "Form"
                                           << "the page is for a TMainForm, not for a TForm";
    QTest::newRow("missing class") << page("<component name=\"A\"/>") << 2 << "A"
                                   << "missing class";
    QTest::newRow("missing name") << page("<component class=\"TPanel\"/>") << 2 << "<component class=\"TPanel\">"
                                  << "missing name";
    QTest::newRow("unknown class") << page("<component class=\"TPanel\" name=\"P\"/>\n<component class=\"TNoSuch\" name=\"A\"/>")
                                   << 3 << "A"
                                   << "unknown class \"TNoSuch\"";
    QTest::newRow("duplicate name") << page("<component class=\"TPanel\" name=\"A\"/>\n<component class=\"TLabel\" name=\"A\"/>")
                                    << 3 << "A"
                                    << "duplicate name";
    QTest::newRow("name of the form") << page("<component class=\"TPanel\" name=\"Form\"/>") << 2 << "Form"
                                      << "duplicate name";
    QTest::newRow("menu item outside a menu") << page("<component class=\"TMenuItem\" name=\"I\"/>") << 2 << "I"
                                              << "a menu item must be placed in a TMainMenu or a TMenuItem";
    QTest::newRow("control in a menu") << page("<component class=\"TMainMenu\" name=\"M\">\n<component class=\"TPanel\" name=\"P\"/>\n</component>")
                                       << 3 << "P"
                                       << "only menu items can be placed in M";
    QTest::newRow("control in a non-visual component")
        << page("<component class=\"TProbeObject\" name=\"O\">\n<component class=\"TPanel\" name=\"P\"/>\n</component>") << 3 << "P"
        << "a control cannot be placed in O";

    // Properties and their values.
    QTest::newRow("unknown property") << value("Numbr", "1") << 3 << "A.Numbr"
                                      << "unknown property";
    QTest::newRow("generic property of a non-visual component")
        << page("<component class=\"TProbeObject\" name=\"O\">\n<property name=\"Left\">1</property>\n</component>") << 3 << "O.Left"
        << "unknown property";
    QTest::newRow("the name is no property") << value("Name", "B") << 3 << "A.Name"
                                             << "the name is given by the name attribute";
    QTest::newRow("read-only property") << value("Fixed", "1") << 3 << "A.Fixed"
                                        << "read-only";
    QTest::newRow("not an integer") << value("Number", "12x") << 3 << "A.Number"
                                    << "\"12x\" is not an integer";
    QTest::newRow("hex without digits") << value("Number", "$") << 3 << "A.Number"
                                        << "\"$\" is not an integer";
    QTest::newRow("integer out of range") << value("Number", "2147483648") << 3 << "A.Number"
                                          << "out of range";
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
    QTest::newRow("empty flag key") << value("Sides", "akLeft||akTop") << 3 << "A.Sides"
                                    << "\"\" is not a flag";
    QTest::newRow("unknown generic anchor") << page("<component class=\"TPanel\" name=\"P\">\n<property name=\"Anchors\">akUp</property>\n</component>")
                                            << 3 << "P.Anchors"
                                            << "\"akUp\" is not a flag of TAnchors";
    QTest::newRow("bad colour") << value("Color", "clPink") << 3 << "A.Color"
                                << "\"clPink\" is not a colour";
    QTest::newRow("font height 0") << value("Font", "<font height=\"0\"/>") << 3 << "A.Font"
                                   << "\"0\" is not a font height";
    QTest::newRow("unknown font style") << value("Font", "<font style=\"heavy\"/>") << 3 << "A.Font"
                                        << "\"heavy\" is not a font style";
    QTest::newRow("unreadable resource") << probe("<property name=\"Data\" resource=\"/nonexistent/blob.bin\"/>") << 3 << "A.Data"
                                         << "cannot read resource \"/nonexistent/blob.bin\"";
    QTest::newRow("writer throws") << value("Explode", "-1") << 3 << "A.Explode"
                                   << "Invalid picture data";

    // References.
    QTest::newRow("unknown reference") << probe("<property name=\"Peer\" ref=\"Nobody\"/>") << 3 << "A.Peer"
                                       << "unknown reference \"Nobody\"";
    QTest::newRow("reference of the wrong class")
        << probe("<property name=\"Peer\" ref=\"P\"/>\n<component class=\"TPanel\" name=\"P\"/>") << 3 << "A.Peer"
        << "P is a TPanel, not a TProbe";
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
    QTest::newRow("event on a value") << probe("<event name=\"Number\" handler=\"Poked\"/>") << 3 << "A.Number"
                                      << "not an event";
    QTest::newRow("event as a value") << value("OnPoke", "Poked") << 3 << "A.OnPoke"
                                      << "is an event";
    QTest::newRow("unknown handler") << probe("<event name=\"OnPoke\" handler=\"Nope\"/>") << 3 << "A.OnPoke"
                                     << "unknown handler \"Nope\"";
    QTest::newRow("key handler taking a copy") << probe("<event name=\"OnKey\" handler=\"KeyByValue\"/>") << 3 << "A.OnKey"
                                               << "handler \"KeyByValue\" must be void KeyByValue(QObject*,QChar&)";
    QTest::newRow("notify handler for a key event") << probe("<event name=\"OnKey\" handler=\"Poked\"/>") << 3 << "A.OnKey"
                                                    << "handler \"Poked\" must be";
    QTest::newRow("handler returning a value") << probe("<event name=\"OnPoke\" handler=\"Counted\"/>") << 3 << "A.OnPoke"
                                               << "handler \"Counted\" must be void Counted(QObject*)";

    // After the page was read.
    QTest::newRow("Loaded fails") << value("Number", "666") << 2 << "A.Loaded"
                                  << "not ready";
}

void TestPageLoader::errors()
{
    QFETCH(QString, xml);
    QFETCH(int, line);
    QFETCH(QString, item);
    QFETCH(QString, what);

    TForm form;
    Handlers handlers;
    const QObjectList children = form.children();
    const QObjectList clientChildren = form.client()->children();

    const QString message = loadPage(xml, &form, &handlers);
    QVERIFY2(!message.isEmpty(), "the page loaded");
    const QString where = QStringLiteral("%1:%2: %3: ").arg(pageFile).arg(line).arg(item);
    QVERIFY2(message.startsWith(where), qPrintable(message));
    QVERIFY2(message.contains(what), qPrintable(message));
    QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));

    // Nothing of the page is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(sameObjects(form.children(), children));
    QVERIFY(sameObjects(form.client()->children(), clientChildren));
    QCOMPARE(TProbe::alive, 0);
    QVERIFY(!form.Menu());
    QVERIFY(!form.menuWidget());
    QVERIFY(!Control::isLoading(&form));
}

void TestPageLoader::textLimit_data()
{
    QTest::addColumn<QString>("inner"); // inside component A, from line 3 on
    QTest::addColumn<int>("line");      // of the fault, 0 when the page loads
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("what"); // the message, or where the kept text is: "Text" or "name"
    QTest::addColumn<QString>("kept");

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
    QTest::newRow("entity over the limit") << text(most + "&amp;") << 3 << "A.Text"
                                           << "the text is longer"
                                           << "";
    QTest::newRow("line over the limit") << QStringLiteral("<property name=\"Lines\"><line>a</line><line>%1</line></property>").arg(over)
                                         << 3 << "A.Lines"
                                         << "the text is longer"
                                         << "";
    QTest::newRow("hint over the limit") << QStringLiteral("<property name=\"Hint\">%1</property>").arg(over) << 3 << "A.Hint"
                                         << "the text is longer"
                                         << "";
    QTest::newRow("name at the limit") << panel(most) << 0 << ""
                                       << "name" << most;
    QTest::newRow("name over the limit") << panel(over) << 3 << "<component>"
                                         << "attribute name is longer than 65536 characters"
                                         << "";
    QTest::newRow("reference over the limit") << QStringLiteral("<property name=\"Peer\" ref=\"%1\"/>").arg(over) << 3
                                              << "<property>"
                                              << "attribute ref is longer"
                                              << "";
    QTest::newRow("element name over the limit") << QStringLiteral("<%1/>").arg(over) << 3 << "XML syntax"
                                                 << ""
                                                 << "";
    QTest::newRow("attribute name over the limit") << QStringLiteral("<property %1=\"1\"/>").arg(over) << 3 << "XML syntax"
                                                   << ""
                                                   << "";
}

// A text too long for any page stops it with a short message; one at the limit is kept whole.
void TestPageLoader::textLimit()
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
        if (what == QLatin1String("Text"))
            QVERIFY(probe->Text() == kept);
        else
            QVERIFY(PageLoader::component(&form, kept));
        return;
    }
    const QString where = QStringLiteral("%1:%2: %3: ").arg(pageFile).arg(line).arg(item);
    QVERIFY2(message.startsWith(where), qPrintable(message.left(200)));
    QVERIFY2(message.contains(what), qPrintable(message.left(200)));
    QVERIFY2(message.size() < 200, "the message repeats the text");
    QCOMPARE(TProbe::alive, 0);
}

void TestPageLoader::limits_data()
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
    QTest::newRow("list rows over the limit")
        << page("<component class=\"TComboBox\" name=\"Box\">\n<property name=\"ItemHeight\">20000</property>\n</component>") << 3
        << "Box.ItemHeight"
        << "20000 is not a size";
}

// A page from outside is refused before it can exhaust the stack or the memory; one at the
// limits loads whole.
void TestPageLoader::limits()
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
    QCOMPARE(TProbe::alive, 0);
    QVERIFY(form.findChildren<TProbeObject*>().isEmpty());
}

void TestPageLoader::resourceLimits_data()
{
    QTest::addColumn<QString>("file"); // the resource, made by the test; absolute paths as they are
    QTest::addColumn<qint64>("size");  // of a sparse file made for it; -1 for none
    QTest::addColumn<QString>("what"); // the message after "file:2: A.Data: ", empty when it loads

    const qint64 limit = PageLoader::maxResourceSize;
    QTest::newRow("at the limit") << "big.bin" << limit << "";
    QTest::newRow("a byte over the limit") << "big.bin" << limit + 1 << "cannot read resource \"big.bin\": larger than 64 MiB";
    QTest::newRow("a gibibyte") << "big.bin" << (qint64(1) << 30) << "cannot read resource \"big.bin\": larger than 64 MiB";
    QTest::newRow("empty") << "empty.bin" << qint64(0) << "resource \"empty.bin\" is empty";
    // The kernel lets the file open but fails its first read.
    QTest::newRow("read error") << "/proc/self/mem" << qint64(-1) << "cannot read resource \"/proc/self/mem\": ";
    QTest::newRow("a folder") << "/tmp" << qint64(-1) << "cannot read resource \"/tmp\": not a plain file";
    QTest::newRow("missing") << "missing.bin" << qint64(-1) << "cannot read resource \"missing.bin\": no such file";
}

void TestPageLoader::resourceLimits()
{
    QFETCH(QString, file);
    QFETCH(qint64, size);
    QFETCH(QString, what);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (size >= 0) {
        // Sparse: made at once, read back as zeros.
        QFile resource(dir.filePath(file));
        QVERIFY(resource.open(QIODevice::WriteOnly));
        QVERIFY(resource.resize(size));
    }
    QFile pageFile(dir.filePath(QStringLiteral("limits.page.xml")));
    QVERIFY(pageFile.open(QIODevice::WriteOnly));
    pageFile.write(page(QStringLiteral("<component class=\"TProbe\" name=\"A\"><property name=\"Data\" resource=\"%1\"/></component>")
                            .arg(file))
                       .toUtf8());
    pageFile.close();

    TForm form;
    QString message;
    try {
        PageLoader::load(pageFile.fileName(), &form, nullptr);
    } catch (const EPageError& error) {
        message = error.message();
    }
    if (what.isEmpty()) {
        QCOMPARE(message, QString());
        QCOMPARE(PageLoader::component(&form, QStringLiteral("A"))->property("Data").toByteArray().size(), size);
        return;
    }
    QVERIFY2(message.startsWith(QStringLiteral("limits.page.xml:2: A.Data: ") + what), qPrintable(message));
    QCOMPARE(TProbe::alive, 0);
}

// The page file itself is judged by its size before it is read.
void TestPageLoader::pageFileLimit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile huge(dir.filePath(QStringLiteral("huge.page.xml")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.write(page(QString()).toUtf8()) > 0);
    QVERIFY(huge.resize(PageLoader::maxResourceSize + 1));
    huge.close();
    TForm form;
    try {
        PageLoader::load(huge.fileName(), &form, nullptr);
        QFAIL("a page larger than 64 MiB was read");
    } catch (const EPageError& error) {
        QCOMPARE(error.message(), QStringLiteral("huge.page.xml: cannot be read: larger than 64 MiB"));
    }
}

void TestPageLoader::registry()
{
    registerToolkitComponents(); // a second time changes nothing
    for (const char* name : {"TLabel", "TEdit", "TComboBox", "TButton", "TMemo", "TPanel", "TMainMenu", "TMenuItem"})
        QVERIFY2(ComponentRegistry::contains(QString::fromLatin1(name)), name);
    QVERIFY(!ComponentRegistry::contains(QStringLiteral("TNoSuch")));

    QWidget parent;
    QObject owner;
    std::unique_ptr<QObject> label(ComponentRegistry::create(QStringLiteral("TLabel"), &parent, &owner));
    QVERIFY(qobject_cast<TLabel*>(label.get()));
    QCOMPARE(label->parent(), &parent);
    std::unique_ptr<QObject> menu(ComponentRegistry::create(QStringLiteral("TMainMenu"), &parent, &owner));
    QVERIFY(qobject_cast<TMainMenu*>(menu.get()));
    QCOMPARE(menu->parent(), &owner);
    QVERIFY(!ComponentRegistry::create(QStringLiteral("TNoSuch"), &parent, &owner));

    // A later registration under the same name replaces the factory.
    ComponentRegistry::add(QStringLiteral("TSpare"), [](QWidget*, QObject* owner) -> QObject* { return new TProbeObject(owner); });
    ComponentRegistry::add<TLabel>(QStringLiteral("TSpare"));
    std::unique_ptr<QObject> spare(ComponentRegistry::create(QStringLiteral("TSpare"), &parent, &owner));
    QVERIFY(qobject_cast<TLabel*>(spare.get()));
}

KPX_TEST_MAIN(TestPageLoader)
#include "tst_pageloader.moc"
