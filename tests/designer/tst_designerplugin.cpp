// The Qt Designer plugin collection as Designer loads it: every component made in design
// mode, and what design mode changes on the design surface. The plugin holds its own copy of
// the components, so the tests reach them through Qt's meta-objects and the collection's
// own two entry points, as Designer does.
#include "Registration.h"
#include "TestMain.h"
#include "base/Seams.h"
#include "board/BoardHighlight.h"
#include "board/RadioPanel.h"
#include "page/ComponentRegistry.h"
#include "support/SetupSupporter.h"
#include "widgets/Form.h"

#include <QFile>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>
#include <QtDesigner/QExtensionManager>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <memory>

namespace {

// The library in the build tree, not an installed copy. KPX_BINARY_DIR has to be a string literal,
// because it is joined with the rest of the path at compile time.
QString pluginPath()
{
    return QStringLiteral(KPX_BINARY_DIR "/plugins/designer/libkpxcardpage.so");
}

// Gives the file's bytes still encoded, as the Picture property is set with them. A file that
// cannot be opened gives an empty array, and nothing is reported at this point.
QByteArray cardPhoto()
{
    QFile file(QStringLiteral(KPX_SOURCE_DIR "/template/card.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Answers the components' message boxes and keeps what they asked.
class Answerer : public QObject {
    Q_OBJECT

public:
    struct Box {
        QString caption;
        QString text;
        QStringList buttons;
    };
    QList<Box> boxes;
    QString press; // the button to press, by name

    // The plugin is handed this object as a plain QObject, so the method has to be invokable by
    // name. It returns the place of press among the buttons offered: with Yes and No, "No" gives
    // 1. A box without that button gets -1, as does every box while press is empty, unless a
    // button has an empty name too.
    Q_INVOKABLE int answer(const QString& caption, const QString& text, const QStringList& buttons)
    {
        boxes.append({caption, text, buttons});
        return int(buttons.indexOf(press));
    }
};

// Designer's own property sheet as far as the plugins see it: every property of the widget,
// its published ones and the dynamic ones it had when the sheet was made, each shown.
class StandInSheet : public QObject, public QDesignerPropertySheetExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension)

public:
    // The three lists share one index: declared properties first, base classes' included, then the
    // dynamic ones. The names are taken once, so a dynamic property added to the widget later has
    // no index in this sheet. A test that wants ref_RadioPanel listed has to set it before it
    // first asks for the sheet.
    StandInSheet(QObject* object, QObject* parent)
        : QObject(parent), m_object(object)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i)
            m_names.append(QString::fromLatin1(meta->property(i).name()));
        for (const QByteArray& name : object->dynamicPropertyNames())
            m_names.append(QString::fromLatin1(name));
        m_visible.fill(true, m_names.size());
        m_changed.fill(false, m_names.size());
    }

    int count() const override { return int(m_names.size()); }
    int indexOf(const QString& name) const override { return int(m_names.indexOf(name)); }
    // An index out of range, such as the -1 that indexOf() gives for an unknown name, yields an
    // empty name here and false from isVisible() and isChanged().
    QString propertyName(int index) const override { return m_names.value(index); }
    QString propertyGroup(int) const override { return {}; }
    void setPropertyGroup(int, const QString&) override {}
    bool hasReset(int) const override { return false; }
    bool reset(int) override { return false; }
    bool isVisible(int index) const override { return m_visible.value(index); }
    void setVisible(int index, bool visible) override
    {
        if (index >= 0 && index < m_visible.size())
            m_visible[index] = visible;
    }
    bool isAttribute(int) const override { return false; }
    void setAttribute(int, bool) override {}
    QVariant property(int index) const override { return m_object->property(m_names.value(index).toLatin1().constData()); }
    // Writes straight to the widget and keeps no copy, so property() shows what the widget made of
    // the value. The property is marked changed whatever the outcome, even when it held the same
    // value before.
    void setProperty(int index, const QVariant& value) override
    {
        m_object->setProperty(m_names.value(index).toLatin1().constData(), value);
        setChanged(index, true);
    }
    bool isChanged(int index) const override { return m_changed.value(index); }
    void setChanged(int index, bool changed) override
    {
        if (index >= 0 && index < m_changed.size())
            m_changed[index] = changed;
    }
    bool isEnabled(int) const override { return true; }

private:
    QObject* m_object;
    QStringList m_names;
    QList<bool> m_visible;
    QList<bool> m_changed;
};

class StandInSheetFactory : public QExtensionFactory {
public:
    using QExtensionFactory::QExtensionFactory;

protected:
    // QExtensionFactory calls this when it holds no extension for the object and interface yet,
    // and keeps the result. A widget's sheet is thus made at the first request, with the
    // properties of that moment. Null for another interface lets the manager go on to the next
    // factory.
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override
    {
        return iid == QLatin1String(Q_TYPEID(QDesignerPropertySheetExtension)) ? new StandInSheet(object, parent) : nullptr;
    }
};

// Designer's core as far as the plugins reach it: the extension manager with Designer's
// property sheets, no form windows.
class ExtensionsCore : public QDesignerFormEditorInterface {
public:
    ExtensionsCore()
    {
        auto* manager = new QExtensionManager(this);
        setExtensionManager(manager);
        // Registered before core() initialises any plugin. The manager asks the factory registered
        // last first, so a sheet factory that a plugin adds afterwards takes precedence over this
        // one.
        manager->registerExtensions(new StandInSheetFactory(manager), Q_TYPEID(QDesignerPropertySheetExtension));
    }
};

// The tests use two sources of components. Those from create() belong to the loaded plugin and are
// handled by class and property name. Those from ComponentRegistry belong to this program's own
// copy, so they can be cast to their C++ types and called directly; they also serve as the running
// counterpart to a designed component.
class tst_DesignerPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void everyComponent_data();
    void everyComponent();
    void boardStaysWherePlaced();
    void boardHeightFromAspect_data();
    void boardHeightFromAspect();
    void boardDashedRectangle();
    void circlesFollowTheirSize();
    void radioPanelBoxes_data();
    void radioPanelBoxes();
    void noConfirmWhileFormIsRead();
    void panelSavedHiddenYetDrawn();
    void supporterPlaceholder();
    void activateInert();
    void hoverInert();
    void pageValuesInContextMenu_data();
    void pageValuesInContextMenu();
    void typedValuesOutOfPropertyEditor_data();
    void typedValuesOutOfPropertyEditor();
    void propertyEditorWritesThrough();

private:
    // Designer's core, every class's plugin initialised with it as Designer does.
    QDesignerFormEditorInterface* core();
    QWidget* create(const QString& className, QWidget* parent, const QString& name = QString());
    // A component of the class, or Qt's own widget for "QWidget", to hold the others against.
    QWidget* componentOrPlain(const QString& className, QWidget* parent);
    bool inDesignMode(QObject* object);
    QWidget* paintedForm(QWidget* form);

    QPluginLoader m_loader{pluginPath()};
    QObject* m_collection = nullptr;
    // The collection's widget plugins by the name of the class they make, which ends in
    // Placeholder for components that are not controls. The hash only points to them.
    QHash<QString, QDesignerCustomWidgetInterface*> m_widgets;
    Answerer m_answerer;
    // Empty until a test first calls core().
    std::unique_ptr<ExtensionsCore> m_core;
};

// The order matters: the library has to be loaded before its instance can be had, and the instance
// has to offer the collection interface before its widgets can be listed. If a check fails here,
// QtTest runs none of the test functions.
void tst_DesignerPlugin::initTestCase()
{
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_collection = m_loader.instance();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(m_collection);
    QVERIFY(collection);
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets())
        m_widgets.insert(widget->name(), widget);
    // The method is looked up by name at run time, and invokeMethod merely returns false when
    // there is none of that signature; the check keeps that from passing unseen. The answerer is a
    // member, so it is there for all the tests.
    QVERIFY(QMetaObject::invokeMethod(m_collection, "answerMessageBoxes", Q_ARG(QObject*, &m_answerer)));
    // These fill the registry of this program, which the tests use for ComponentRegistry::create()
    // and createForDesign(). The plugin's copy is not reached by them.
    registerToolkitComponents();
    registerSetupComponents();
}

void tst_DesignerPlugin::cleanupTestCase()
{
    m_core.reset();
}

// QtTest runs this after every test function and every data row. Boxes of one row are therefore
// not counted in the next, and press is empty until a test sets it.
void tst_DesignerPlugin::cleanup()
{
    m_answerer.boxes.clear();
    m_answerer.press.clear();
}

// Null when the collection has no plugin of that name, so a component that is no control has to be
// asked for by its placeholder, such as TSetupSupporterPlaceholder. An empty name leaves the
// widget with whatever object name the plugin gave it.
QWidget* tst_DesignerPlugin::create(const QString& className, QWidget* parent, const QString& name)
{
    QDesignerCustomWidgetInterface* plugin = m_widgets.value(className);
    if (!plugin)
        return nullptr;
    QWidget* widget = plugin->createWidget(parent);
    if (widget && !name.isEmpty())
        widget->setObjectName(name);
    return widget;
}

QWidget* tst_DesignerPlugin::componentOrPlain(const QString& className, QWidget* parent)
{
    return className == QLatin1String("QWidget") ? new QWidget(parent) : create(className, parent);
}

// Asks the collection and not this program's ComponentRegistry, which knows only its own
// components. The result stays false if the call itself fails, so it is an expected true that
// proves something.
bool tst_DesignerPlugin::inDesignMode(QObject* object)
{
    bool result = false;
    QMetaObject::invokeMethod(m_collection, "inDesignMode", Q_RETURN_ARG(bool, result), Q_ARG(QObject*, object));
    return result;
}

// Paints the form twice with the event loop run in between: the first grab sets off what the
// components do when first painted, the loop delivers what that posted, and the second grab paints
// the outcome. Gives null if the window is never exposed, so callers wrap the call in QVERIFY.
QWidget* tst_DesignerPlugin::paintedForm(QWidget* form)
{
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        return nullptr;
    form->grab();
    QCoreApplication::processEvents();
    form->grab();
    return form;
}

// control is false for the components the collection offers only inside a placeholder: the
// TMainMenu row is looked up as TMainMenuPlaceholder. container is what the plugin has to tell
// Designer, for a placeholder as well.
void tst_DesignerPlugin::everyComponent_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("container");
    QTest::addColumn<bool>("control");
    const struct {
        const char* name;
        bool container;
        bool control;
    } rows[] = {
        {"TBoardImage", true, true},
        {"TBoardHighlight", false, true},
        {"TRadioPanel", true, true},
        {"TBaseAddress", false, true},
        {"TTwoJumper", false, true},
        {"TThreeJumper", false, true},
        {"TSetupSupporter", false, false},
        {"TLabel", false, true},
        {"TEdit", false, true},
        {"TComboBox", false, true},
        {"TButton", false, true},
        {"TMemo", false, true},
        {"TPanel", true, true},
        {"TMainMenu", true, false},
        {"TMenuItem", true, false},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.container << row.control;
}

void tst_DesignerPlugin::everyComponent()
{
    // One widget per class a page may hold, none besides.
    QCOMPARE(m_widgets.size(), 15);
    QFETCH(QString, className);
    QFETCH(bool, container);
    QFETCH(bool, control);

    QDesignerCustomWidgetInterface* plugin = m_widgets.value(control ? className : className + QStringLiteral("Placeholder"));
    QVERIFY(plugin);
    QCOMPARE(plugin->group(), QStringLiteral("KPX card page"));
    QCOMPARE(plugin->isContainer(), container);
    QWidget surface;
    QWidget* widget = plugin->createWidget(&surface);
    QVERIFY(widget);
    // Designer saves the widget's class name as the class of what it saves.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), plugin->name());
    QCOMPARE(widget->parentWidget(), &surface);
    // What a placeholder has to measure. For a control this is replaced by the size of an ordinary
    // instance made outside the designer, so a control dropped on a form starts at the size it has
    // in a running page.
    QSize size(150, 22);
    if (control) {
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QVERIFY(inDesignMode(widget));
        QWidget owner;
        // Declared after owner and so destroyed before it: the component leaves its parent first
        // and is not deleted a second time by it.
        std::unique_ptr<QObject> plain(ComponentRegistry::create(className, &owner, &owner));
        size = qobject_cast<QWidget*>(plain.get())->size();
        // The surface is never shown, so isVisible() would be false for any child. isHidden() is
        // false for a child that will appear together with its parent. This matters for
        // TRadioPanel, which outside the designer starts out hidden.
        QVERIFY(!widget->isHidden());
    } else {
        // A placeholder holds the component, made for the designer.
        QObject* component = nullptr;
        for (QObject* child : widget->children()) {
            if (QString::fromLatin1(child->metaObject()->className()) == className)
                component = child;
        }
        QVERIFY(component);
        QVERIFY(inDesignMode(component));
    }
    QCOMPARE(widget->size(), size);
    // The size also has to stand in the XML from which Designer makes a dropped widget, with no
    // space between the two elements; for a placeholder that is
    // <width>150</width><height>22</height>.
    QVERIFY(plugin->domXml().contains(QStringLiteral("<width>%1</width><height>%2</height>").arg(size.width()).arg(size.height())));
}

// Two boards get the same geometry on the same form, one from the plugin and one made as in a
// running page. The second has to move when the form is painted; without that check the first
// would also pass if no board ever centred itself.
void tst_DesignerPlugin::boardStaysWherePlaced()
{
    QWidget form;
    form.resize(800, 600);
    QWidget* board = create(QStringLiteral("TBoardImage"), &form);
    QVERIFY(board);
    board->setProperty("AutoSize", false);
    board->setGeometry(20, 20, 300, 112);
    // The same board outside the designer centres itself: the control case.
    std::unique_ptr<QObject> running(ComponentRegistry::create(QStringLiteral("TBoardImage"), &form, &form));
    auto* runningBoard = qobject_cast<QWidget*>(running.get());
    runningBoard->setGeometry(20, 20, 300, 112);
    QVERIFY(paintedForm(&form));
    QCOMPARE(board->pos(), QPoint(20, 20));
    QVERIFY(runningBoard->pos() != QPoint(20, 20));
}

void tst_DesignerPlugin::boardHeightFromAspect_data()
{
    QTest::addColumn<bool>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // 223/600 of 300 is 111.5: the half goes to the even 112; of 100 it is 37.17.
    QTest::newRow("half to even") << true << 300 << 112;
    QTest::newRow("rounded down") << true << 100 << 37;
    // 50 is the height the test sets before the painting, so it has to come back unchanged.
    QTest::newRow("scale off keeps the height") << false << 300 << 50;
}

void tst_DesignerPlugin::boardHeightFromAspect()
{
    QFETCH(bool, scale);
    QFETCH(int, width);
    QFETCH(int, height);
    QWidget form;
    form.resize(700, 400);
    QWidget* board = create(QStringLiteral("TBoardImage"), &form);
    board->setProperty("AutoSize", false);
    board->setProperty("Scale", scale);
    board->setProperty("Stretch", true);
    board->setProperty("Picture", cardPhoto());
    // The starting height of 50 is neither the 112 nor the 37 that the scaled rows expect, so a
    // board that never works out its height fails them.
    board->setGeometry(10, 10, width, 50);
    QVERIFY(paintedForm(&form));
    QCOMPARE(board->width(), width);
    QCOMPARE(board->height(), height);
}

void tst_DesignerPlugin::boardDashedRectangle()
{
    QWidget form;
    form.resize(200, 200);
    QWidget* board = create(QStringLiteral("TBoardImage"), &form);
    board->setProperty("AutoSize", false);
    board->setGeometry(10, 10, 61, 41);
    QVERIFY(paintedForm(&form));
    const QImage image = board->grab().toImage();
    // grab() gives an image in device pixels. That it measures the same as the widget shows a
    // pixel ratio of 1, so widget coordinates can be used as image coordinates below; the last
    // column is 60 and the last row 40.
    QCOMPARE(image.size(), QSize(61, 41));
    // Dashes along each edge: black and background both on the outline, the inside untouched.
    const auto edge = [&](auto pixelAt, int count) {
        int black = 0;
        for (int i = 0; i < count; ++i)
            black += QColor(pixelAt(i)) == QColor(Qt::black);
        return black;
    };
    const int top = edge([&](int x) { return image.pixel(x, 0); }, 61);
    const int bottom = edge([&](int x) { return image.pixel(x, 40); }, 61);
    const int left = edge([&](int y) { return image.pixel(0, y); }, 41);
    const int right = edge([&](int y) { return image.pixel(60, y); }, 41);
    // A solid line would count 61 black pixels here and a missing one 0. The wide limits leave the
    // length of the dashes and where they start open. The shorter sides below are judged the same
    // way out of 41.
    for (int black : {top, bottom})
        QVERIFY2(black > 10 && black < 55, qPrintable(QString::number(black)));
    for (int black : {left, right})
        QVERIFY2(black > 6 && black < 37, qPrintable(QString::number(black)));
    // The centre, and below it (1, 1), the inner pixel nearest the corner, where an outline
    // thicker than one pixel could show.
    QVERIFY(QColor(image.pixel(30, 20)) != QColor(Qt::black));
    QVERIFY(QColor(image.pixel(1, 1)) != QColor(Qt::black));
}

void tst_DesignerPlugin::circlesFollowTheirSize()
{
    QWidget form;
    form.resize(700, 300);
    QWidget* board = create(QStringLiteral("TBoardImage"), &form);
    board->setProperty("AutoSize", false);
    board->setProperty("Stretch", true);
    board->setProperty("Scale", false);
    board->setProperty("Picture", cardPhoto());
    board->setGeometry(0, 0, 600, 223);
    QWidget* circle = create(QStringLiteral("TBoardHighlight"), board);
    circle->setGeometry(100, 50, 20, 20);
    // The same circle outside the designer keeps the images of its first size.
    std::unique_ptr<QObject> running(ComponentRegistry::create(QStringLiteral("TBoardHighlight"), board, &form));
    auto* runningCircle = qobject_cast<QWidget*>(running.get());
    runningCircle->setGeometry(300, 50, 20, 20);
    QVERIFY(paintedForm(&form));
    // Resized only after the painting, when both circles have already been drawn at 20 by 20.
    // Resizing earlier would leave no difference between the designed circle and the running one
    // to see.
    circle->resize(40, 30);
    runningCircle->resize(40, 30);
    form.grab();

    QImage photo(board->size(), QImage::Format_RGB32);
    // Without the DrawChildren flag, render() paints the board alone. This gives the bare photo,
    // against which the grab with both circles is compared pixel by pixel.
    board->render(&photo, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // Both images get the same format, so equal colours compare as equal numbers, alpha included.
    const QImage shown = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The ring's bottom at the new size lies where the first images did not reach; the
    // corners stay outside the ellipse.
    QVERIFY(shown.pixel(100 + 20, 50 + 28) != photo.pixel(100 + 20, 50 + 28));
    // The offsets count from the circle's corner at (100, 50). With the centre of the 40 by 30
    // ellipse at (20, 15), the point (1, 1) gives (19/20)² + (14/15)², about 1.77. That is more
    // than 1 and so outside.
    QCOMPARE(shown.pixel(100 + 1, 50 + 1), photo.pixel(100 + 1, 50 + 1));
    // The running circle starts at (300, 50). At (20, 28) it has to show the bare photo, since
    // images of 20 by 20 end at row 19. At (10, 18), near the bottom of the old ring, something
    // has to be drawn, which proves that the circle is painted at all.
    QCOMPARE(shown.pixel(300 + 20, 50 + 28), photo.pixel(300 + 20, 50 + 28));
    QVERIFY(shown.pixel(300 + 10, 50 + 18) != photo.pixel(300 + 10, 50 + 18));
}

void tst_DesignerPlugin::radioPanelBoxes_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("linked");
    QTest::newRow("Yes links the group's other circle") << "Yes" << true;
    QTest::newRow("No leaves it") << "No" << false;
}

// The two circles titled "&IRQ Level" form a group and the one titled "&Buffer Enabling" stands
// outside it. The panel is given by its object name through ref_RadioPanel, and the test reads
// from RadioPanel what that name led to.
void tst_DesignerPlugin::radioPanelBoxes()
{
    QFETCH(QString, press);
    QFETCH(bool, linked);

    QWidget form;
    form.setObjectName(QStringLiteral("MainForm"));
    form.resize(700, 500);
    QWidget* board = create(QStringLiteral("TBoardImage"), &form, QStringLiteral("BoardImage1"));
    QWidget* a = create(QStringLiteral("TBoardHighlight"), board, QStringLiteral("IRQA"));
    QWidget* b = create(QStringLiteral("TBoardHighlight"), board, QStringLiteral("Buffer"));
    QWidget* c = create(QStringLiteral("TBoardHighlight"), board, QStringLiteral("IRQB"));
    QWidget* panel = create(QStringLiteral("TRadioPanel"), &form, QStringLiteral("IRQPanel"));
    a->setProperty("Title", QStringLiteral("&IRQ Level"));
    c->setProperty("Title", QStringLiteral("&IRQ Level"));
    b->setProperty("Title", QStringLiteral("&Buffer Enabling"));
    // The form has to be painted before the link is set. A link set earlier counts as part of a
    // form being read and asks nothing, as noConfirmWhileFormIsRead() checks.
    QVERIFY(paintedForm(&form));

    // Set before the property, because the box is asked and answered while setProperty() is still
    // running.
    m_answerer.press = press;
    a->setProperty("ref_RadioPanel", QStringLiteral("IRQPanel"));
    QCOMPARE(a->property("RadioPanel").value<QObject*>(), panel);
    QCOMPARE(m_answerer.boxes.size(), 1);
    QCOMPARE(m_answerer.boxes[0].caption, QStringLiteral("Confirm"));
    QCOMPARE(m_answerer.boxes[0].text,
             QStringLiteral("IRQA's RadioPanel property changed. Synchronize linked component IRQB?"));
    QCOMPARE(m_answerer.boxes[0].buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    QCOMPARE(c->property("RadioPanel").value<QObject*>(), linked ? panel : nullptr);
    // The text property has to follow the typed one, as the text is what Designer keeps for the
    // form. After No it stays empty, so nothing is saved for the other circle.
    QCOMPARE(c->property("ref_RadioPanel").toString(), linked ? QStringLiteral("IRQPanel") : QString());

    // A circle of another group is refused the panel, with the Error box.
    m_answerer.boxes.clear();
    // This box offers only Ok, so the answer is 0; the Yes or No left from the first box would
    // give -1.
    m_answerer.press = QStringLiteral("Ok");
    b->setProperty("ref_RadioPanel", QStringLiteral("IRQPanel"));
    QCOMPARE(b->property("RadioPanel").value<QObject*>(), nullptr);
    QCOMPARE(m_answerer.boxes.size(), 1);
    QCOMPARE(m_answerer.boxes[0].caption, QStringLiteral("Error"));
    QCOMPARE(m_answerer.boxes[0].text, QStringLiteral("IRQPanel has already been assigned to IRQA."));
    QCOMPARE(m_answerer.boxes[0].buttons, QStringList{QStringLiteral("Ok")});
    // The refused link does not stay in the form to be saved.
    QCOMPARE(b->property("ref_RadioPanel").toString(), QString());
}

void tst_DesignerPlugin::noConfirmWhileFormIsRead()
{
    // Designer sets the values of a form it reads before it shows the form.
    QWidget form;
    form.resize(700, 500);
    QWidget* board = create(QStringLiteral("TBoardImage"), &form, QStringLiteral("BoardImage1"));
    QWidget* a = create(QStringLiteral("TBoardHighlight"), board, QStringLiteral("IRQA"));
    QWidget* c = create(QStringLiteral("TBoardHighlight"), board, QStringLiteral("IRQB"));
    a->setProperty("Title", QStringLiteral("&IRQ Level"));
    c->setProperty("Title", QStringLiteral("&IRQ Level"));
    // No component is called IRQPanel yet, so the name has to be kept and looked up later. The
    // link is checked only once the form has been painted.
    a->setProperty("ref_RadioPanel", QStringLiteral("IRQPanel"));
    // The panel comes after the circle that names it, as in a page.
    QWidget* panel = create(QStringLiteral("TRadioPanel"), &form, QStringLiteral("IRQPanel"));
    // Ready in case a box is asked after all: the answer Yes would link IRQB, and the checks for
    // its null panel and for the empty list of boxes would both fail.
    m_answerer.press = QStringLiteral("Yes");
    QVERIFY(paintedForm(&form));
    QCOMPARE(a->property("RadioPanel").value<QObject*>(), panel);
    QCOMPARE(c->property("RadioPanel").value<QObject*>(), nullptr);
    QCOMPARE(m_answerer.boxes.size(), 0);
}

void tst_DesignerPlugin::panelSavedHiddenYetDrawn()
{
    QWidget form;
    form.resize(400, 300);
    // The form's background is made plain white, so a pixel of any other colour inside the panel's
    // rectangle was drawn by the panel.
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Qt::white);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    QWidget* panel = create(QStringLiteral("TRadioPanel"), &form);
    panel->setGeometry(50, 40, 120, 80);
    // What Designer stores for the panel, read from a form whose page made it visible.
    panel->setProperty("Visible", true);
    QVERIFY(paintedForm(&form));
    // Visible, with a capital, is the component's own stored value and here differs from Qt's
    // isVisible(). The first painting turns the stored value to false while the widget stays on
    // the surface, where it can be selected and edited.
    QCOMPARE(panel->property("Visible"), QVariant(false));
    QVERIFY(panel->isVisible());
    const QImage image = form.grab().toImage();
    // The panel covers x from 50 to 169 and y from 40 to 119. (100, 80) lies inside it, while (20,
    // 20) below is bare form.
    QVERIFY(QColor(image.pixel(100, 80)) != QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(20, 20)), QColor(Qt::white));
    // Set again after the first paint, the stored value stays as set.
    panel->setProperty("Visible", true);
    // One more painting, which must not reset the value as the first one did.
    form.grab();
    QCOMPARE(panel->property("Visible"), QVariant(true));
}

void tst_DesignerPlugin::supporterPlaceholder()
{
    QWidget form;
    form.resize(300, 200);
    QWidget* placeholder = create(QStringLiteral("TSetupSupporterPlaceholder"), &form, QStringLiteral("SetSup"));
    placeholder->move(10, 10);
    QVERIFY(paintedForm(&form));
    const QImage image = placeholder->grab().toImage();
    // Labelled: some dark text pixels inside its light box.
    int dark = 0;
    // Two pixels are left out on each side so that the border of the box cannot count as text.
    // Each comparison adds 1 for a pixel darker than 100 on qGray's scale of 0 to 255.
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    }
    QVERIFY(dark > 20);
    QVERIFY(image.size().width() <= 160 && image.size().height() <= 30);
}

// Calls Activate() on a designed supporter and on a running one. The second half shows that the
// call does build a help form when nothing holds it back, without which the null HelpForm() of the
// first half would prove little.
void tst_DesignerPlugin::activateInert()
{
    // The branch itself, through the registry's own door for designers.
    TForm form;
    std::unique_ptr<QObject> designed(ComponentRegistry::createForDesign(QStringLiteral("TSetupSupporter"), nullptr, &form));
    auto* supporter = qobject_cast<TSetupSupporter*>(designed.get());
    QVERIFY(supporter && ComponentRegistry::inDesignMode(supporter));
    // The form has widgets of its own from the start, so the number before the call is the measure
    // and not zero. findChildren() searches at every depth, so a widget added inside another one
    // would be counted too.
    const int before = int(form.findChildren<QWidget*>().size());
    supporter->Activate();
    QCOMPARE(int(form.findChildren<QWidget*>().size()), before);
    QVERIFY(!supporter->HelpForm());

    // The same call outside the designer builds the header and the windows.
    TForm running;
    std::unique_ptr<QObject> plain(ComponentRegistry::create(QStringLiteral("TSetupSupporter"), nullptr, &running));
    auto* runningSupporter = qobject_cast<TSetupSupporter*>(plain.get());
    QVERIFY(!ComponentRegistry::inDesignMode(runningSupporter));
    runningSupporter->Activate();
    QVERIFY(runningSupporter->HelpForm());
}

// On the design surface the pointer entering a circle opens no popup, which would take the
// circle's panel off the form; outside the designer the same circle opens it.
void tst_DesignerPlugin::hoverInert()
{
    for (const bool designed : {true, false}) {
        TForm form;
        form.setClientSize(700, 300);
        // Makes a component of this program's own copy, designed or running according to the pass,
        // with the form as its owner. It returns null for a class that is unknown or no widget,
        // which the QVERIFY below catches.
        const auto make = [designed, &form](const char* className, QWidget* parent) {
            QObject* made = designed ? ComponentRegistry::createForDesign(QString::fromLatin1(className), parent, &form)
                                     : ComponentRegistry::create(QString::fromLatin1(className), parent, &form);
            return qobject_cast<QWidget*>(made);
        };
        QWidget* board = make("TBoardImage", form.client());
        auto* circle = qobject_cast<TBoardHighlight*>(make("TBoardHighlight", board));
        auto* panel = qobject_cast<TRadioPanel*>(make("TRadioPanel", form.client()));
        QVERIFY(board && circle && panel);
        circle->setTitle(QStringLiteral("&Option"));
        circle->setRadioPanel(panel);
        QVERIFY(paintedForm(&form));
        // The circle is told of the pointer directly, so the test depends on no real or simulated
        // mouse. The events are then processed, so that anything posted by the call has happened
        // before the checks.
        circle->MouseEnter(0);
        QCoreApplication::processEvents();
        // Both passes share these two comparisons. The designed circle must have no popup and its
        // panel must still lie on the form's client area; the running circle must have a popup and
        // its panel must have left the client area.
        QCOMPARE(circle->Popup() != nullptr, !designed);
        QCOMPARE(panel->parentWidget() == form.client(), designed);
        // Ends the hover before the form and its components are destroyed at the end of the pass.
        circle->MouseLeave(0);
    }
}

// The entry belongs to the collection's widgets, placeholders included. The plain QWidget row
// makes sure that the menu of a foreign widget is left alone.
void tst_DesignerPlugin::pageValuesInContextMenu_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<bool>("offered");

    QTest::newRow("circle") << QStringLiteral("TBoardHighlight") << true;
    QTest::newRow("board") << QStringLiteral("TBoardImage") << true;
    QTest::newRow("edit field") << QStringLiteral("TEdit") << true;
    QTest::newRow("menu item's placeholder") << QStringLiteral("TMenuItemPlaceholder") << true;
    QTest::newRow("Qt's own widget") << QStringLiteral("QWidget") << false;
}

void tst_DesignerPlugin::pageValuesInContextMenu()
{
    QFETCH(QString, widgetClass);
    QFETCH(bool, offered);
    // Every class's plugin is initialised with the core; one entry comes of them all.
    QDesignerFormEditorInterface* designer = core();
    QWidget surface;
    QWidget* widget = componentOrPlain(widgetClass, &surface);
    QVERIFY(widget);
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(designer->extensionManager(), widget);
    QCOMPARE(menu != nullptr, offered);
    // For the plain QWidget a null extension is the expected result, and there is nothing more to
    // check.
    if (!menu)
        return;
    const QList<QAction*> actions = menu->taskActions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), QStringLiteral("Edit page values..."));
    // Outside a form window there is nothing to edit: no dialog, no box.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    actions.first()->trigger();
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(m_answerer.boxes.size(), 0);
}

// Built at the first call and shared by the tests after it, so each plugin is initialised once.
// The core has its extension manager and sheet factory from its constructor, so both are in place
// when the plugins register their own. std::as_const keeps the loop from detaching the hash.
QDesignerFormEditorInterface* tst_DesignerPlugin::core()
{
    if (!m_core) {
        m_core = std::make_unique<ExtensionsCore>();
        for (QDesignerCustomWidgetInterface* plugin : std::as_const(m_widgets))
            plugin->initialize(m_core.get());
    }
    return m_core.get();
}

// Names under hidden have to exist in the sheet and be invisible; those under shown have to exist
// and be visible. A name absent from the sheet fails in either list, so a renamed property is
// noticed here.
void tst_DesignerPlugin::typedValuesOutOfPropertyEditor_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");

    // Designer has no editor for references and events; colours and pictures are edited as
    // their text properties. The text properties themselves, and every other value, stay.
    QTest::newRow("circle") << QStringLiteral("TBoardHighlight")
                            << QStringList{"RadioPanel", "OnClick", "OnDblClick", "tkLoading"}
                            << QStringList{"Title", "HighlightType", "CreatePopup", "geometry", "ref_RadioPanel", "event_OnClick"};
    QTest::newRow("board") << QStringLiteral("TBoardImage")
                           << QStringList{"First", "Menu", "Picture", "Color", "OnEnter", "OnExit", "OnClick", "OnResize", "tkLoading"}
                           << QStringList{"Stretch", "Scale", "AutoSize", "Align", "objectName", "resource_Picture"};
    QTest::newRow("radio panel") << QStringLiteral("TRadioPanel")
                                 << QStringList{"OnRadioChange", "OnActivate", "OnDeactivate", "Color", "OnClick"}
                                 << QStringList{"RadioEnabled", "Lines", "MemoHeight", "FinalAnchors", "Caption", "color_Color"};
    QTest::newRow("switch bank") << QStringLiteral("TBaseAddress")
                                 << QStringList{"SwitchColor", "OnChange", "OnClick"}
                                 << QStringList{"NumSwitches", "Orientation", "BaseAddressStr", "Interactive"};
    QTest::newRow("label") << QStringLiteral("TLabel") << QStringList{"FontColor"}
                           << QStringList{"Caption", "Alignment", "AutoSize", "font"};
    QTest::newRow("edit field") << QStringLiteral("TEdit") << QStringList{"OnKeyPress", "OnChange"}
                                << QStringList{"Text", "event_OnChange"};
    QTest::newRow("combo box") << QStringLiteral("TComboBox") << QStringList{"OnChange"}
                               << QStringList{"Items", "ItemIndex", "Text"};
    // On a widget that is not the collection's, nothing is held back, not even a dynamic property
    // with the name of a reference.
    QTest::newRow("Qt's own widget") << QStringLiteral("QWidget") << QStringList{}
                                     << QStringList{"geometry", "font", "ref_RadioPanel"};
}

void tst_DesignerPlugin::typedValuesOutOfPropertyEditor()
{
    QFETCH(QString, widgetClass);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    QDesignerFormEditorInterface* designer = core();
    QWidget surface;
    QWidget* widget = componentOrPlain(widgetClass, &surface);
    QVERIFY(widget);
    // The page values Designer keeps as text, as a form read from a file gives them.
    for (const QString& name : shown) {
        // In these lists only the text properties have an underscore, such as event_OnClick or
        // color_Color. They are dynamic properties, so they have to be set before the sheet is
        // asked for, which lists only those present when it is made.
        if (name.contains(QLatin1Char('_')))
            widget->setProperty(name.toLatin1().constData(), QStringLiteral("x"));
    }
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(designer->extensionManager(), widget);
    QVERIFY(sheet);
    for (const QString& name : hidden) {
        const int index = sheet->indexOf(name);
        QVERIFY2(index >= 0, qPrintable(name));
        QVERIFY2(!sheet->isVisible(index), qPrintable(name + QStringLiteral(" is shown")));
        // A hidden property keeps its index and name; hiding must neither remove it nor shift the
        // others.
        QCOMPARE(sheet->propertyName(index), name);
    }
    for (const QString& name : shown) {
        const int index = sheet->indexOf(name);
        QVERIFY2(index >= 0, qPrintable(name));
        QVERIFY2(sheet->isVisible(index), qPrintable(name + QStringLiteral(" is hidden")));
    }
    // What Designer itself hides stays hidden.
    const int geometry = sheet->indexOf(QStringLiteral("geometry"));
    // Hiding through the sheet has to work for a property that the plugin itself leaves visible,
    // as geometry is in the circle row.
    sheet->setVisible(geometry, false);
    QVERIFY(!sheet->isVisible(geometry));
}

void tst_DesignerPlugin::propertyEditorWritesThrough()
{
    // The property editor edits the component as on Designer's own sheet, and Designer saves
    // what the sheet marks changed.
    QDesignerFormEditorInterface* designer = core();
    QWidget surface;
    QWidget* circle = create(QStringLiteral("TBoardHighlight"), &surface, QStringLiteral("Base"));
    QVERIFY(circle);
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(designer->extensionManager(), circle);
    QVERIFY(sheet);
    const int title = sheet->indexOf(QStringLiteral("Title"));
    QVERIFY(title >= 0);
    // Unmarked before the edit, so the mark found at the end comes from this one write.
    QVERIFY(!sheet->isChanged(title));
    sheet->setProperty(title, QStringLiteral("Base &Address"));
    // Read from the component first, which shows that the write went through to it, and then
    // through the sheet, which shows that the sheet reports the new value.
    QCOMPARE(circle->property("Title").toString(), QStringLiteral("Base &Address"));
    QCOMPARE(sheet->property(title).toString(), QStringLiteral("Base &Address"));
    QVERIFY(sheet->isChanged(title));
}

// The moc file included after this is needed because the classes with Q_OBJECT are declared in
// this source file and not in a header.
KPX_TEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
