/*
 * Builds a page's components into an existing form in one pass over the XML, followed by steps
 * that need all components to exist. During the pass each component is created, named, placed
 * under its parent and given its values, while references and tab order are only collected.
 * Afterwards the references are resolved, the tab order is applied, the loading state is cleared
 * and the components' Loaded methods are called, in that order. Created components are tracked in
 * creation order, so an exception from any of these steps can take them out of the form again.
 */
#include "page/PageLoader.h"

#include "page/ComponentRegistry.h"
#include "page/PageControlValues.h"
#include "page/PageEvents.h"
#include "page/PageReader.h"
#include "page/PageReferences.h"
#include "page/PageSource.h"
#include "page/PageTabOrder.h"
#include "page/PageValues.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaProperty>
#include <QWidget>
#include <exception>

namespace PageLoader {

namespace {

// Where a component keeps the file of a resource value: a dynamic property beside the value.
QByteArray resourceKey(const char* property)
{
    // The prefix keeps this entry apart from the component's own properties; the loader writes it
    // and resourceFile() reads it back under the same key.
    return QByteArray("kpx.resourceFile.") + property;
}

// Deep nesting gains a page nothing and would only exhaust the stack.
constexpr int maxDepth = 64;

// Serves a single load: the reader moves only forward and the collected names, references and
// components belong to one page. With a PageSource whose keepGoing is set, faults in binding
// events and resolving references are gathered there and the load continues; a fault in the
// structure or in a value still throws.
class Loader {
public:
    Loader(const QString& fileName, const QByteArray& data, TForm* form, QObject* handlers, PageSource* source)
        : m_reader(QFileInfo(fileName).fileName(), data), m_dir(QFileInfo(fileName).dir()), m_form(form),
          m_handlers(handlers), m_source(source)
    {
        if (m_source)
            m_source->file = QFileInfo(fileName).fileName();
    }

    void run()
    {
        try {
            // Set inside the try block and before the first value is applied; both ways out,
            // clearLoading() and discard(), reset it.
            Control::setLoading(m_form, true);
            readDocument();
            // Waits for the whole document, since a reference may name a component that comes
            // later in the page. The null pointer makes the first bad reference throw instead of
            // being listed.
            m_references.resolve(m_reader, m_names, m_form, m_source && m_source->keepGoing ? &m_source->faults : nullptr);
            m_tabOrder.apply();
            // Must precede callLoaded(), so that every Loaded method runs with its component and
            // all the others out of the loading state.
            clearLoading();
            callLoaded();
        } catch (...) {
            // Also reached when a Loaded method fails, so even components whose Loaded already
            // succeeded are deleted then.
            discard();
            throw;
        }
    }

private:
    struct Created {
        // Becomes null when the object is destroyed by someone else, for example with its parent
        // or by another component's Loaded, so later passes skip it instead of using a dead
        // pointer.
        QPointer<QObject> object;
        int line;
    };

    [[noreturn]] void fail(const Where& where, const QString& what) const { m_reader.fail(where, what); }
    int line() const { return m_reader.line(); }

    void readDocument()
    {
        QXmlStreamReader::TokenType token = m_reader.next();
        while (token == QXmlStreamReader::Characters && m_reader.isWhitespace())
            token = m_reader.next();
        if (token != QXmlStreamReader::StartElement)
            fail({line(), QStringLiteral("XML syntax")}, QStringLiteral("the page has no <page> element"));
        if (m_reader.qualifiedName() != QLatin1String("page"))
            fail({line(), m_reader.elementName()}, QStringLiteral("unknown element, a page starts with <page>"));
        readPage();
        // What follows the root can only be comments, white space or a syntax error.
        while (m_reader.next() != QXmlStreamReader::EndDocument) {
        }
    }

    void readPage()
    {
        // Taken before any further token is read, because the reader's line moves on with each
        // one.
        const int at = line();
        const QString className = m_reader.attribute("class");
        const QString name = m_reader.attribute("name");
        m_reader.checkAttributes({at, QStringLiteral("<page>")}, {"class", "name"});
        if (className.isEmpty())
            fail({at, QStringLiteral("<page>")}, QStringLiteral("missing class"));
        if (name.isEmpty())
            fail({at, QStringLiteral("<page class=\"%1\">").arg(className)}, QStringLiteral("missing name"));
        bool fits = false;
        // Walks up from the form's own class, so a page may name that class or any of its bases; a
        // page written for a more derived class is refused.
        for (const QMetaObject* meta = m_form->metaObject(); meta && !fits; meta = meta->superClass())
            fits = className == QLatin1String(meta->className());
        if (!fits)
            fail({at, name}, QStringLiteral("the page is for a %1, not for a %2").arg(className, QLatin1String(m_form->metaObject()->className())));
        m_form->setObjectName(name);
        // The form goes into the name table too: references can point to it and no component can
        // take its name.
        m_names.insert(name, m_form);
        if (m_source)
            m_source->addComponent(m_form, at);
        readBody(m_form, name, 0);
    }

    // The values, events and child components of the page or of one component.
    void readBody(QObject* object, const QString& name, int depth)
    {
        bool hadChild = false;
        for (;;) {
            const QXmlStreamReader::TokenType token = m_reader.next();
            // Nested readEvent and readComponent calls consume their own end tags, so the one seen
            // here closes the element of object itself.
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token == QXmlStreamReader::Characters) {
                if (!m_reader.isWhitespace())
                    fail({line(), name}, QStringLiteral("unexpected text %1").arg(shown(m_reader.text().trimmed())));
                continue;
            }
            const QStringView tag = m_reader.qualifiedName();
            if (tag == QLatin1String("property") || tag == QLatin1String("event")) {
                // Children are created after their parent's values; a value after them would
                // break that order.
                if (hadChild)
                    fail({line(), name + QLatin1Char('.') + m_reader.attribute("name")},
                         QStringLiteral("values must come before the child components"));
                if (tag == QLatin1String("property"))
                    readProperty(object, name);
                else
                    readEvent(object, name);
            } else if (tag == QLatin1String("component")) {
                hadChild = true;
                // The page body has depth 0, so its direct components get 1. Depth 64 is still
                // accepted and 65 is refused.
                readComponent(object, depth + 1);
            } else {
                fail({line(), name}, QStringLiteral("unknown element %1").arg(m_reader.elementName()));
            }
        }
    }

    void readComponent(QObject* container, int depth)
    {
        const int at = line();
        const QString className = m_reader.attribute("class");
        const QString name = m_reader.attribute("name");
        // Without a name the message identifies the component by its class, as in <component
        // class="TMenuItem">.
        const Where where{at, name.isEmpty() ? QStringLiteral("<component class=\"%1\">").arg(className) : name};
        m_reader.checkAttributes(where, {"class", "name"});
        if (className.isEmpty())
            fail(where, QStringLiteral("missing class"));
        if (name.isEmpty())
            fail(where, QStringLiteral("missing name"));
        if (depth > maxDepth)
            fail(where, QStringLiteral("components nested too deeply"));
        // Checked before creation, like the tests around it, so a refused component never has to
        // be undone. Names are unique across the whole page, not just within one container.
        if (m_names.contains(name))
            fail(where, QStringLiteral("duplicate name"));
        if (!ComponentRegistry::contains(className))
            fail(where, QStringLiteral("unknown class %1").arg(shown(className)));
        if (m_created.size() >= maxComponents)
            fail(where, QStringLiteral("more than %1 components in one page").arg(maxComponents));

        QWidget* parentWidget = nullptr;
        // Controls on a form go into its client widget, not the form itself. For a container that
        // is no widget, such as a non-visual component, parentWidget stays null and place()
        // refuses controls there.
        if (auto* form = qobject_cast<TForm*>(container))
            parentWidget = form->client();
        else
            parentWidget = qobject_cast<QWidget*>(container);

        QObject* object = nullptr;
        try {
            object = ComponentRegistry::create(className, parentWidget, m_form);
        } catch (const std::exception& error) {
            // Adds the line and name to the constructor's message. Something thrown that is not a
            // std::exception passes through unchanged and still reaches the cleanup in run().
            fail(where, QStringLiteral("cannot be created: %1").arg(QString::fromUtf8(error.what())));
        }
        if (!object)
            fail(where, QStringLiteral("class %1 made no component").arg(className));
        // Recorded before any further step that can throw; otherwise a failure in place() or in
        // the component's values would leave the object behind in the form.
        m_created.append({object, at});
        if (m_source)
            m_source->addComponent(object, at);
        object->setObjectName(name);
        m_names.insert(name, object);
        // Precedes placing and reading values, so setters called from here on can tell that the
        // page is still loading.
        Control::setLoading(object, true);
        place(object, container, parentWidget, where);
        readBody(object, name, depth);
    }

    // Gives a new component its parent: a control the container's client area, a menu item
    // its menu, anything else the form.
    void place(QObject* object, QObject* container, QWidget* parentWidget, const Where& where)
    {
        auto* widget = qobject_cast<QWidget*>(object);
        auto* item = qobject_cast<TMenuItem*>(object);
        // The one test covers both menu containers, so that controls and non-visual components are
        // refused there before the branches below look at the object's own kind.
        const bool inMenu = qobject_cast<TMainMenu*>(container) || qobject_cast<TMenuItem*>(container);
        if (inMenu && !item)
            fail(where, QStringLiteral("only menu items can be placed in %1").arg(container->objectName()));
        if (widget) {
            if (!parentWidget)
                fail(where, QStringLiteral("a control cannot be placed in %1").arg(container->objectName()));
            // The registry was already given parentWidget; this moves only a control that ended up
            // under some other parent.
            if (widget->parentWidget() != parentWidget)
                widget->setParent(parentWidget);
        } else if (item) {
            if (auto* menu = qobject_cast<TMainMenu*>(container))
                menu->add(item);
            else if (auto* parentItem = qobject_cast<TMenuItem*>(container))
                parentItem->add(item);
            else
                fail(where, QStringLiteral("a menu item must be placed in a TMainMenu or a TMenuItem"));
            // Comes after add(), so the form is the QObject parent whatever add() did. An item is
            // thus owned by the form even though its menu shows it.
            if (item->parent() != m_form)
                item->setParent(m_form);
        } else if (object->parent() != m_form) {
            object->setParent(m_form);
        }
    }

    void readProperty(QObject* object, const QString& owner)
    {
        const int at = line();
        const QString name = m_reader.attribute("name");
        if (name.isEmpty())
            fail({at, owner}, QStringLiteral("property without a name"));
        const Where where{at, owner + QLatin1Char('.') + name};
        m_reader.checkAttributes(where, {"name", "ref", "resource"});
        // Presence is tested rather than content: ref="" still counts as a reference, one that
        // names nothing, and is not treated as a plain value.
        const bool hasRef = m_reader.hasAttribute("ref");
        const bool hasResource = m_reader.hasAttribute("resource");
        if (hasRef && hasResource)
            fail(where, QStringLiteral("a reference and a resource at once"));
        if (name == QLatin1String("Name"))
            fail(where, QStringLiteral("the name is given by the name attribute"));
        // Noted before the value is read and checked, so the source has an entry even for a
        // property that then fails.
        if (m_source)
            m_source->addProperty(object, name, at, m_reader.attribute("ref"));

        const QMetaObject* meta = object->metaObject();
        // The index is -1 for a name the class does not declare. That and the inherited objectName
        // both fall below QObject's property count and are left to applyControlValue(), so a
        // property declared by the class itself takes precedence over it.
        const int index = meta->indexOfProperty(name.toUtf8().constData());
        // QObject's own objectName is the name attribute, not a value.
        if (index < QObject::staticMetaObject.propertyCount()) {
            applyControlValue(m_reader, object, name, hasRef || hasResource, m_tabOrder, where);
            const bool bounds = isExtent(name) || name == QLatin1String("Left") || name == QLatin1String("Top");
            // Reads the geometry back from the widget after the value was applied, so the source
            // holds the bounds the control actually has at that point.
            if (auto* widget = qobject_cast<QWidget*>(object); m_source && widget && bounds)
                m_source->setBounds(object, widget->geometry());
            return;
        }
        const QMetaProperty property = meta->property(index);
        if (!property.isWritable())
            fail(where, QStringLiteral("read-only property"));
        // Decided by the property's type: a pointer to a QObject class can take a ref, while any
        // other type is refused one below.
        const bool pointer = property.metaType().flags() & QMetaType::PointerToQObject;
        if (hasRef) {
            if (!pointer)
                fail(where, QStringLiteral("takes a value, not a reference"));
            // Copied before readEmpty(), which moves past the start tag and takes its attributes
            // with it. The same order holds for the resource path below.
            const QString target = m_reader.attribute("ref");
            m_reader.readEmpty(where);
            // Only stored here; the property is written in resolve(), after all plain values of
            // the page.
            m_references.add(object, property, target, where);
            return;
        }
        if (hasResource) {
            if (property.metaType().id() != QMetaType::QByteArray)
                fail(where, QStringLiteral("takes a value, not a resource"));
            const QString path = m_reader.attribute("resource");
            m_reader.readEmpty(where);
            const QByteArray data = readResource(m_reader, m_dir, path, where);
            // Set before the value itself, so a component that reacts to the new data can already
            // ask resourceFile() for the name.
            object->setProperty(resourceKey(property.name()).constData(), resourcePath(m_dir, path));
            writeValue(m_reader, object, property, data, where);
            return;
        }
        const QVariant value = readValue(m_reader, object, property, where);
        // The limits apply to int properties with an extent's name and are checked before the
        // write, so a bad size never reaches the setter.
        if (property.metaType().id() == QMetaType::Int && isExtent(name))
            checkExtent(m_reader, value.toInt(), where);
        writeValue(m_reader, object, property, value, where);
    }

    void readEvent(QObject* object, const QString& owner)
    {
        const int at = line();
        const QString name = m_reader.attribute("name");
        if (name.isEmpty())
            fail({at, owner}, QStringLiteral("event without a name"));
        const Where where{at, owner + QLatin1Char('.') + name};
        m_reader.checkAttributes(where, {"name", "handler"});
        const QString handler = m_reader.attribute("handler");
        if (handler.isEmpty())
            fail(where, QStringLiteral("missing handler"));
        // The handler name is already copied, because the attributes are gone after this call.
        m_reader.readEmpty(where);

        const QMetaObject* meta = object->metaObject();
        const int index = meta->indexOfProperty(name.toUtf8().constData());
        // Here a name the class does not declare is an error, unlike in readProperty(), where it
        // may still be a control value.
        if (index < QObject::staticMetaObject.propertyCount())
            fail(where, QStringLiteral("unknown event"));
        const QMetaProperty property = meta->property(index);
        if (m_source)
            m_source->addProperty(object, name, at);
        try {
            // Binding and writing share one try block, so either one failing with EPageError
            // leaves the rest of the page readable. Another kind of exception ends the load even
            // with keepGoing.
            writeValue(m_reader, object, property, bindEvent(m_reader, property, m_handlers, handler, where), where);
        } catch (const EPageError& error) {
            // The event stays empty; the reader has already passed the element.
            if (!m_source || !m_source->keepGoing)
                throw;
            m_source->faults.append(error.message());
        }
    }

    void clearLoading()
    {
        for (const Created& created : std::as_const(m_created)) {
            if (created.object)
                Control::setLoading(created.object, false);
        }
        // The form comes last, so it still counts as loading while its components are being
        // released.
        Control::setLoading(m_form, false);
    }

    void callLoaded()
    {
        for (const Created& created : std::as_const(m_created)) {
            // Checked on each round, because an earlier Loaded may have deleted this component.
            QObject* object = created.object;
            if (!object)
                continue;
            // Looked up by signature in the meta object, so Loaded must be a slot or invokable
            // method without parameters. A component without one is simply skipped.
            const int index = object->metaObject()->indexOfMethod("Loaded()");
            if (index < 0)
                continue;
            const Where where{created.line, object->objectName() + QLatin1String(".Loaded")};
            try {
                // The first slot is for the return value and null discards it; Loaded() has no
                // arguments to follow it.
                void* argv[] = {nullptr};
                QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, index, argv);
            } catch (const std::exception& error) {
                fail(where, QString::fromUtf8(error.what()));
            } catch (...) {
                fail(where, QStringLiteral("failed"));
            }
        }
    }

    // Takes the page out of the form again: the components in reverse order of creation, so
    // children go before their parents and items before their menus.
    void discard()
    {
        // First, while the components still exist: the form's reference properties would otherwise
        // keep pointing at objects deleted in the loop below.
        m_references.takeBackFrom(m_form);
        for (auto it = m_created.crbegin(); it != m_created.crend(); ++it)
            delete it->object.data();
        m_created.clear();
        Control::setLoading(m_form, false);
    }

    // Holds the single read position that all the read methods advance, so their call order has to
    // follow the document.
    PageReader m_reader;
    QDir m_dir;
    TForm* m_form;
    // Not owned; it turns null if the handler object is destroyed while the page loads.
    QPointer<QObject> m_handlers;
    PageSource* m_source;
    QList<Created> m_created;
    // Covers the form and all components by page name, for the duplicate check and for resolving
    // references.
    QHash<QString, QPointer<QObject>> m_names;
    PageReferences m_references;
    PageTabOrder m_tabOrder;
};

QByteArray readPageFile(const QString& fileName)
{
    QString error;
    QByteArray data = readBoundedFile(fileName, error);
    // The error text alone decides. Empty data without an error is passed on, and the XML reader
    // then reports the missing document.
    if (!error.isEmpty())
        throw EPageError(QStringLiteral("%1: cannot be read: %2").arg(QFileInfo(fileName).fileName(), error));
    return data;
}

} // namespace

void load(const QString& fileName, TForm* form, QObject* handlers, PageSource* source)
{
    loadFromData(readPageFile(fileName), fileName, form, handlers, source);
}

void loadFromData(const QByteArray& xml, const QString& fileName, TForm* form, QObject* handlers, PageSource* source)
{
    // Checked before the Loader is built, since its methods use the form without testing it.
    if (!form)
        throw EPageError(QStringLiteral("%1: no form to load the page into").arg(QFileInfo(fileName).fileName()));
    Loader(fileName, xml, form, handlers, source).run();
}

QString resourceFile(const QObject* component, const char* property)
{
    // A property the page never set has no such entry, and the invalid QVariant turns into an
    // empty string.
    return component ? component->property(resourceKey(property).constData()).toString() : QString();
}

QObject* component(const QObject* form, const QString& name)
{
    // The empty name is turned away first, because findChild() takes a null name as matching any
    // child. The search includes children at every level.
    return form && !name.isEmpty() ? form->findChild<QObject*>(name) : nullptr;
}

} // namespace PageLoader
