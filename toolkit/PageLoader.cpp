/*
 * Builds the components of a form from an XML page in one pass over a stream reader, then finishes
 * in fixed stages: references are resolved by name, tab order is applied, loading marks are
 * cleared and Loaded() is called. Values are written through Qt's meta-object system, apart from a
 * few generic ones set directly on the object. Errors found in the page are thrown as EPageError
 * with file, line and item. A failed run deletes the components it created, in reverse order,
 * before the error goes on to the caller.
 */
#include "PageLoader.h"

#include "Anchors.h"
#include "ComponentRegistry.h"
#include "Control.h"
#include "Form.h"
#include "Menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace PageLoader {

namespace {

// Event property types by meta type id, each with what is needed to check and bind a handler.
// Being a local static, the table is built on first use, so addEventType() finds it ready even
// during static initialisation.
QHash<int, EventType>& eventTypes()
{
    static QHash<int, EventType> table{
        {QMetaType::fromType<TNotifyEvent>().id(), detail::eventTypeOf<TNotifyEvent>()},
        {QMetaType::fromType<TKeyPressEvent>().id(), detail::eventTypeOf<TKeyPressEvent>()},
    };
    return table;
}

// Deep nesting gains a page nothing and would only exhaust the stack.
constexpr int maxDepth = 64;
// Font heights beyond this are typing errors, not fonts.
constexpr int maxFontHeight = 1000;

struct NamedColor {
    const char* name;
    TColor color;
};

// The names readUInt() takes in place of a number. They are compared exactly, so "clblack" is
// refused.
constexpr NamedColor namedColors[] = {
    {"clBlack", clBlack},         {"clWhite", clWhite},           {"clScrollBar", clScrollBar},
    {"clWindow", clWindow},       {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace},
    {"clBtnText", clBtnText},
};

// A value as shown in a message: quoted, on one line, cut when long.
QString shown(const QString& text)
{
    // The cut comes before the escaping, so 60 counts characters of the page; the result can be
    // longer.
    QString s = text.left(60);
    // Backslashes go first. Done later, this would double the ones added for line breaks and tabs.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    if (text.size() > 60)
        s += QLatin1String("...");
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString keysOf(const QMetaEnum& meta)
{
    QStringList keys;
    for (int i = 0; i < meta.keyCount(); ++i)
        keys.append(QString::fromLatin1(meta.key(i)));
    return keys.join(QLatin1String(", "));
}

// Result of the number parsers. The output value is meaningful only after Ok; checkNumber() turns
// the other two into messages.
enum class Parse { Ok, NotANumber, OutOfRange };

// Decimal, "$hex" or "0x" hex, with an optional leading minus.
Parse parseMagnitude(const QString& raw, bool& negative, quint64& magnitude)
{
    // The sign is reported apart from the magnitude, which lets the lowest signed 64-bit value
    // pass through. It must stand before the prefix: "-$10" gives negative and 16, while "$-10" is
    // not a number.
    const QString text = raw.trimmed();
    qsizetype i = 0;
    negative = false;
    magnitude = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        i = 1;
    }
    int base = 10;
    if (QStringView(text).mid(i).startsWith(QLatin1Char('$'))) {
        base = 16;
        i += 1;
    } else if (QStringView(text).mid(i).startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the sign and prefix, as in "", "-", "$" or "0x".
    if (i >= text.size())
        return Parse::NotANumber;
    // Overflow is remembered instead of returned at once, so a bad character further on still
    // makes the text NotANumber rather than OutOfRange.
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return Parse::NotANumber;
        // The limit is rearranged so that the test itself cannot wrap. At magnitude
        // 1844674407370955161 in base 10, a digit 5 still fits and gives the 64-bit maximum, but a
        // digit 6 lowers the quotient to 1844674407370955160 and counts as overflow.
        if (magnitude > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            overflow = true;
        else
            magnitude = magnitude * quint64(base) + quint64(digit);
    }
    return overflow ? Parse::OutOfRange : Parse::Ok;
}

Parse parseSigned(const QString& text, qint64 min, qint64 max, qint64& value)
{
    bool negative = false;
    quint64 magnitude = 0;
    const Parse parsed = parseMagnitude(text, negative, magnitude);
    if (parsed != Parse::Ok)
        return parsed;
    if (negative) {
        // The size of min, found without negating min itself, which would overflow for the lowest
        // qint64. For min = -128 this is -(-127) + 1 = 128.
        const quint64 limit = quint64(-(min + 1)) + 1;
        if (magnitude > limit)
            return Parse::OutOfRange;
        // At the limit min is returned directly, because its magnitude may not fit a qint64 before
        // the minus is applied.
        value = magnitude == limit ? min : -qint64(magnitude);
        return Parse::Ok;
    }
    if (magnitude > quint64(max))
        return Parse::OutOfRange;
    value = qint64(magnitude);
    return Parse::Ok;
}

Parse parseUnsigned(const QString& text, quint64 max, quint64& value)
{
    bool negative = false;
    quint64 magnitude = 0;
    const Parse parsed = parseMagnitude(text, negative, magnitude);
    if (parsed != Parse::Ok)
        return parsed;
    // "-0" is accepted as zero. "-1" is a well-formed number, so it is reported as out of range.
    if ((negative && magnitude != 0) || magnitude > max)
        return Parse::OutOfRange;
    value = magnitude;
    return Parse::Ok;
}

// The enumeration behind an enum or flags property. moc resolves it only when the property's
// type names its scope, so an unqualified type ("TAlign") is found through its meta type.
QMetaEnum enumeratorOf(const QMetaProperty& property)
{
    if (property.isEnumType())
        return property.enumerator();
    const QMetaType type = property.metaType();
    const QMetaObject* scope = type.metaObject();
    // An invalid QMetaEnum is the answer for types that are no enumeration; readValue() then goes
    // on to its other types.
    if (!(type.flags() & QMetaType::IsEnumeration) || !scope)
        return {};
    QByteArray name = type.name();
    const bool flags = name.startsWith("QFlags<") && name.endsWith('>');
    // Strips the 7 characters of "QFlags<" and the closing bracket: "QFlags<Edge>" has 12
    // characters, so mid(7, 4) leaves "Edge".
    if (flags)
        name = name.mid(7, name.size() - 8);
    // The meta-object lists enumerators without their scope, so "Scope::Edge" is cut down to
    // "Edge".
    if (const qsizetype colons = name.lastIndexOf("::"); colons >= 0)
        name = name.mid(colons + 2);
    for (int i = 0; i < scope->enumeratorCount(); ++i) {
        const QMetaEnum meta = scope->enumerator(i);
        // A flags type is recognised by the enum inside QFlags, which is enumName(); name() would
        // be the name of the flags type itself.
        if (flags ? meta.isFlag() && name == meta.enumName() : name == meta.name())
            return meta;
    }
    return {};
}

// An enum or flags value of the property's own type, whatever the size of its storage.
QVariant enumVariant(QMetaType type, qint64 value)
{
    // The variant is first filled with a default value of the exact type, then its storage is
    // overwritten. Copying from an integer of the same width puts the right bytes in place on
    // either byte order; -1 in a one-byte enum becomes 0xFF.
    QVariant variant(type);
    void* data = variant.data();
    switch (type.sizeOf()) {
    case 1: {
        const auto v = quint8(value);
        std::memcpy(data, &v, sizeof v);
        break;
    }
    case 2: {
        const auto v = quint16(value);
        std::memcpy(data, &v, sizeof v);
        break;
    }
    case 4: {
        const auto v = quint32(value);
        std::memcpy(data, &v, sizeof v);
        break;
    }
    case 8: {
        const auto v = quint64(value);
        std::memcpy(data, &v, sizeof v);
        break;
    }
    // Another size gives an invalid variant, which write() reports as a refused value.
    default: return {};
    }
    return variant;
}

// The state of one load. Reading creates components and sets values at once, but collects
// references and tab stops, because these can name or depend on components further down the page.
class Loader {
public:
    Loader(const QString& fileName, TForm* form, QObject* handlers)
        : m_file(QFileInfo(fileName).fileName()), m_dir(QFileInfo(fileName).dir()), m_form(form),
          m_handlers(handlers)
    {
    }

    // The stages depend on each other: references need every name to be known, and Loaded() must
    // run on a page that is complete and no longer marked as loading. All of them are inside the
    // try block, so a failure in the last one still takes the whole page back.
    void run(const QByteArray& data)
    {
        m_xml.addData(data);
        try {
            Control::setLoading(m_form, true);
            readDocument();
            resolveReferences();
            applyTabOrder();
            clearLoading();
            callLoaded();
        } catch (...) {
            discard();
            throw;
        }
    }

private:
    // The place a message points to: a line and an item such as "Name.Property". Copies are kept
    // with references, so an error found after reading still gives the line of its element.
    struct Where {
        int line;
        QString item;
    };
    // A component and the line of its element. The pointer is guarded because a component can be
    // deleted during the load, for instance along with its parent.
    struct Created {
        QPointer<QObject> object;
        int line;
    };
    // An assignment put off until the whole page has been read, when its target can be looked up
    // by name.
    struct Reference {
        QPointer<QObject> object;
        QMetaProperty property;
        QString target;
        Where where;
    };
    // A requested tab position. It is only stored, since the siblings to be ordered may not exist
    // yet.
    struct TabStop {
        QPointer<QWidget> widget;
        int order;
    };

    // All four parts go into a single arg() call, so a "%1" inside page text is not taken for a
    // placeholder. A message reads like "main.xml:12: Save.Width: ...".
    [[noreturn]] void fail(const Where& where, const QString& what) const
    {
        throw EPageError(QStringLiteral("%1:%2: %3: %4").arg(m_file, QString::number(where.line), where.item, what));
    }

    [[noreturn]] void failSyntax() const
    {
        fail({line(), QStringLiteral("XML syntax")}, m_xml.errorString());
    }

    // The line the reader has reached, which moves with every token. Methods that read further
    // therefore save it first.
    int line() const { return int(m_xml.lineNumber()); }

    // All tokens come through here. Callers are left with start and end elements, text and the end
    // of the document, because the rest is skipped or refused. A page that breaks off is a reader
    // error too, so the loops waiting for an end tag cannot run on forever.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (m_xml.hasError())
                failSyntax();
            switch (token) {
            case QXmlStreamReader::StartDocument:
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction: continue;
            case QXmlStreamReader::DTD:
                // Entity definitions could only disguise a page; none is needed.
                fail({line(), QStringLiteral("<!DOCTYPE>")}, QStringLiteral("document type declarations are not allowed"));
            case QXmlStreamReader::EntityReference:
                fail({line(), QLatin1Char('&') + m_xml.name().toString() + QLatin1Char(';')}, QStringLiteral("unknown entity"));
            default: return token;
            }
        }
    }

    // A missing attribute and an empty one both give an empty string; where the difference
    // matters, hasAttribute() has to be asked. Both work only while the start tag is the current
    // token.
    QString attribute(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool hasAttribute(const char* name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    // Must be called before reading past the start tag. Misspelt attributes are refused instead of
    // being ignored, and an empty list of allowed names permits none.
    void checkAttributes(const Where& where, std::initializer_list<const char*> allowed) const
    {
        for (const QXmlStreamAttribute& attr : m_xml.attributes()) {
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](const char* name) { return attr.qualifiedName() == QLatin1String(name); });
            if (!known)
                fail(where, QStringLiteral("unknown attribute %1 of <%2>").arg(attr.qualifiedName(), m_xml.qualifiedName()));
        }
    }

    QString elementName() const { return QLatin1Char('<') + m_xml.qualifiedName().toString() + QLatin1Char('>'); }

    void readDocument()
    {
        QXmlStreamReader::TokenType token = next();
        while (token == QXmlStreamReader::Characters && m_xml.isWhitespace())
            token = next();
        if (token != QXmlStreamReader::StartElement)
            fail({line(), QStringLiteral("XML syntax")}, QStringLiteral("the page has no <page> element"));
        if (m_xml.qualifiedName() != QLatin1String("page"))
            fail({line(), elementName()}, QStringLiteral("unknown element, a page starts with <page>"));
        readPage();
        // What follows the root can only be comments, white space or a syntax error.
        while (next() != QXmlStreamReader::EndDocument) {
        }
    }

    void readPage()
    {
        // Line and attributes are copied here because readBody() moves the reader on.
        const int at = line();
        const QString className = attribute("class");
        const QString name = attribute("name");
        checkAttributes({at, QStringLiteral("<page>")}, {"class", "name"});
        if (className.isEmpty())
            fail({at, QStringLiteral("<page>")}, QStringLiteral("missing class"));
        if (name.isEmpty())
            fail({at, QStringLiteral("<page class=\"%1\">").arg(className)}, QStringLiteral("missing name"));
        bool fits = false;
        // The page may name the form's own class or one of its base classes, so a page written for
        // a base class also loads into a derived form.
        for (const QMetaObject* meta = m_form->metaObject(); meta && !fits; meta = meta->superClass())
            fits = className == QLatin1String(meta->className());
        if (!fits)
            fail({at, name}, QStringLiteral("the page is for a %1, not for a %2")
                                 .arg(className, QLatin1String(m_form->metaObject()->className())));
        m_form->setObjectName(name);
        // The form's name is entered before any component, so components can refer to the form and
        // none can take its name.
        m_names.insert(name, m_form);
        readBody(m_form, name, 0);
    }

    // The values, events and child components of the page or of one component.
    void readBody(QObject* object, const QString& name, int depth)
    {
        // Set by the first component element; from then on a property or event at this level is an
        // error.
        bool hadChild = false;
        for (;;) {
            const QXmlStreamReader::TokenType token = next();
            // Each element read below consumes its own end tag, so an end tag seen here closes
            // this object.
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token == QXmlStreamReader::Characters) {
                if (!m_xml.isWhitespace())
                    fail({line(), name}, QStringLiteral("unexpected text %1").arg(shown(m_xml.text().toString().trimmed())));
                continue;
            }
            // A view into the reader's data, compared before anything further is read.
            const QStringView tag = m_xml.qualifiedName();
            if (tag == QLatin1String("property") || tag == QLatin1String("event")) {
                // Children are created after their parent's values; a value after them would
                // break that order.
                if (hadChild)
                    fail({line(), name + QLatin1Char('.') + attribute("name")},
                         QStringLiteral("values must come before the child components"));
                if (tag == QLatin1String("property"))
                    readProperty(object, name);
                else
                    readEvent(object, name);
            } else if (tag == QLatin1String("component")) {
                hadChild = true;
                // Components directly in the page get depth 1, their children depth 2, and so on.
                readComponent(object, depth + 1);
            } else {
                fail({line(), name}, QStringLiteral("unknown element %1").arg(elementName()));
            }
        }
    }

    // Checks the element, creates the component, registers it, puts it into its container and then
    // reads its body. Reading the body last means that the values are applied to a component
    // already in place.
    void readComponent(QObject* container, int depth)
    {
        const int at = line();
        const QString className = attribute("class");
        const QString name = attribute("name");
        const Where where{at, name.isEmpty() ? QStringLiteral("<component class=\"%1\">").arg(className) : name};
        checkAttributes(where, {"class", "name"});
        if (className.isEmpty())
            fail(where, QStringLiteral("missing class"));
        if (name.isEmpty())
            fail(where, QStringLiteral("missing name"));
        // Level 64 is still accepted; level 65 is refused.
        if (depth > maxDepth)
            fail(where, QStringLiteral("components nested too deeply"));
        // Names are unique across the whole page, not just within one container, since references
        // look them up in a single table.
        if (m_names.contains(name))
            fail(where, QStringLiteral("duplicate name"));
        if (!ComponentRegistry::contains(className))
            fail(where, QStringLiteral("unknown class %1").arg(shown(className)));

        // Controls placed in the form go into its client() widget. A container that is no widget
        // leaves this null, which is how a control inside it is refused further down.
        QWidget* parentWidget = nullptr;
        if (auto* form = qobject_cast<TForm*>(container))
            parentWidget = form->client();
        else
            parentWidget = qobject_cast<QWidget*>(container);

        QObject* object = nullptr;
        try {
            // The form is passed along with the parent widget. An exception from the creation is
            // turned into a page error that names this element.
            object = ComponentRegistry::create(className, parentWidget, m_form);
        } catch (const std::exception& error) {
            fail(where, QStringLiteral("cannot be created: %1").arg(QString::fromUtf8(error.what())));
        }
        if (!object)
            fail(where, QStringLiteral("class %1 made no component").arg(className));
        // Recorded before any further check can fail, so that discard() also deletes a component
        // refused below.
        m_created.append({object, at});
        object->setObjectName(name);
        m_names.insert(name, object);
        // Marked before its first value is written; the mark stays until clearLoading().
        Control::setLoading(object, true);

        auto* widget = qobject_cast<QWidget*>(object);
        auto* item = qobject_cast<TMenuItem*>(object);
        const bool inMenu = qobject_cast<TMainMenu*>(container) || qobject_cast<TMenuItem*>(container);
        // Without this test a component that is neither a control nor a menu item would be
        // accepted inside a menu.
        if (inMenu && !item)
            fail(where, QStringLiteral("only menu items can be placed in %1").arg(container->objectName()));
        if (widget) {
            if (!parentWidget)
                fail(where, QStringLiteral("a control cannot be placed in %1").arg(container->objectName()));
            // Only moved when the parent differs, since QWidget::setParent() hides a widget that
            // was visible.
            if (widget->parentWidget() != parentWidget)
                widget->setParent(parentWidget);
        } else if (item) {
            // The container's list decides where the item appears, while the form becomes its
            // QObject parent and so decides its lifetime.
            if (auto* menu = qobject_cast<TMainMenu*>(container))
                menu->add(item);
            else if (auto* parentItem = qobject_cast<TMenuItem*>(container))
                parentItem->add(item);
            else
                fail(where, QStringLiteral("a menu item must be placed in a TMainMenu or a TMenuItem"));
            if (item->parent() != m_form)
                item->setParent(m_form);
        } else if (object->parent() != m_form) {
            // Other components belong to the form, whichever container they were written in.
            object->setParent(m_form);
        }

        readBody(object, name, depth);
    }

    // A property goes one of four ways: a reference is stored for later, a resource is read from
    // disk, a published value is converted to the property's type, and a name the class does not
    // publish goes to applyGeneric().
    void readProperty(QObject* object, const QString& owner)
    {
        const int at = line();
        const QString name = attribute("name");
        if (name.isEmpty())
            fail({at, owner}, QStringLiteral("property without a name"));
        const Where where{at, owner + QLatin1Char('.') + name};
        checkAttributes(where, {"name", "ref", "resource"});
        const bool hasRef = hasAttribute("ref");
        const bool hasResource = hasAttribute("resource");
        if (hasRef && hasResource)
            fail(where, QStringLiteral("a reference and a resource at once"));
        // Refused here for a clearer message than the "unknown property" it could otherwise end
        // in.
        if (name == QLatin1String("Name"))
            fail(where, QStringLiteral("the name is given by the name attribute"));

        const QMetaObject* meta = object->metaObject();
        // A published property is preferred to a generic one of the same name. A missing property
        // gives -1, which the next test also sends to applyGeneric().
        const int index = meta->indexOfProperty(name.toUtf8().constData());
        // QObject's own objectName is the name attribute, not a value.
        if (index >= QObject::staticMetaObject.propertyCount()) {
            const QMetaProperty property = meta->property(index);
            if (!property.isWritable())
                fail(where, QStringLiteral("read-only property"));
            const bool pointer = property.metaType().flags() & QMetaType::PointerToQObject;
            if (hasRef) {
                if (!pointer)
                    fail(where, QStringLiteral("takes a value, not a reference"));
                const QString target = attribute("ref");
                readEmpty(where);
                // The target may be a component further down the page, so only its name is kept
                // now.
                m_references.append({object, property, target, where});
                return;
            }
            if (hasResource) {
                // Resources are raw bytes and fit only QByteArray properties; readValue() refuses
                // text for these in turn.
                if (property.metaType().id() != QMetaType::QByteArray)
                    fail(where, QStringLiteral("takes a value, not a resource"));
                const QString path = attribute("resource");
                readEmpty(where);
                write(object, property, readResource(path, where), where);
                return;
            }
            write(object, property, readValue(object, property, where), where);
            return;
        }
        applyGeneric(object, name, hasRef || hasResource, where);
    }

    // The values every control takes without a published property of its own.
    void applyGeneric(QObject* object, const QString& name, bool refOrResource, const Where& where)
    {
        static const QStringList widgetOnly{
            QStringLiteral("Left"),    QStringLiteral("Top"),      QStringLiteral("Width"),   QStringLiteral("Height"),
            QStringLiteral("Visible"), QStringLiteral("Enabled"),  QStringLiteral("TabOrder"), QStringLiteral("Anchors"),
            QStringLiteral("Hint"),
        };
        auto* widget = qobject_cast<QWidget*>(object);
        // Tag fits any object, the rest only widgets. Past this test, widget is therefore not null
        // in any branch except Tag.
        const bool known = name == QLatin1String("Tag") || (widget && widgetOnly.contains(name));
        if (!known)
            fail(where, QStringLiteral("unknown property"));
        if (refOrResource)
            fail(where, QStringLiteral("takes a value, not a reference or a resource"));

        if (name == QLatin1String("Tag")) {
            Control::setTag(object, readInt(where));
        } else if (name == QLatin1String("Left") || name == QLatin1String("Top") || name == QLatin1String("Width")
                   || name == QLatin1String("Height")) {
            // Through geometry(), not move(): a window's move() places its frame, and the
            // page gives a form the bounds it has when restored, without the frame.
            const int value = readInt(where);
            // Each value changes the current bounds at once and keeps the others. Starting from
            // (0, 0, 100, 30), Left 10 gives (10, 0, 100, 30) and Width 80 then gives (10, 0, 80,
            // 30).
            QRect bounds = widget->geometry();
            if (name == QLatin1String("Left"))
                bounds.moveLeft(value);
            else if (name == QLatin1String("Top"))
                bounds.moveTop(value);
            else if (name == QLatin1String("Width"))
                bounds.setWidth(value);
            else
                bounds.setHeight(value);
            widget->setGeometry(bounds);
        } else if (name == QLatin1String("Visible")) {
            widget->setVisible(readBool(where));
        } else if (name == QLatin1String("Enabled")) {
            widget->setEnabled(readBool(where));
        } else if (name == QLatin1String("TabOrder")) {
            const int order = readInt(where);
            // A widget has at most one entry, so a repeated TabOrder replaces the earlier number.
            const auto same = std::find_if(m_tabStops.begin(), m_tabStops.end(),
                                           [&](const TabStop& stop) { return stop.widget == widget; });
            if (same != m_tabStops.end())
                same->order = order;
            else
                m_tabStops.append({widget, order});
        } else if (name == QLatin1String("Anchors")) {
            // An empty element means no anchors at all, not the anchors the widget had.
            const QString text = readText(where).trimmed();
            Anchors::set(widget, TAnchors(QFlag(int(parseFlags(QMetaEnum::fromType<TAnchors>(), text, where)))));
        } else if (name == QLatin1String("Hint")) {
            widget->setToolTip(readText(where));
        }
    }

    // An event is a property whose type is in the event table. The handler is looked up while
    // reading, so a wrong name or signature is reported at this element and not when the event is
    // raised.
    void readEvent(QObject* object, const QString& owner)
    {
        const int at = line();
        const QString name = attribute("name");
        if (name.isEmpty())
            fail({at, owner}, QStringLiteral("event without a name"));
        const Where where{at, owner + QLatin1Char('.') + name};
        checkAttributes(where, {"name", "handler"});
        const QString handler = attribute("handler");
        if (handler.isEmpty())
            fail(where, QStringLiteral("missing handler"));
        readEmpty(where);

        const QMetaObject* meta = object->metaObject();
        const int index = meta->indexOfProperty(name.toUtf8().constData());
        // Covers both a missing property, which gives -1, and QObject's own properties at the
        // start of the index range.
        if (index < QObject::staticMetaObject.propertyCount())
            fail(where, QStringLiteral("unknown event"));
        const QMetaProperty property = meta->property(index);
        const auto type = eventTypes().constFind(property.metaType().id());
        // Ordinary properties are refused here, just as readValue() refuses events written as
        // properties.
        if (type == eventTypes().constEnd() || !property.isWritable())
            fail(where, QStringLiteral("not an event"));
        const int method = findHandler(handler, *type, where);
        write(object, property, type->bind(m_handlers, method), where);
    }

    int findHandler(const QString& handler, const EventType& type, const Where& where) const
    {
        // Also reached when the handlers object has been destroyed, as the pointer to it is
        // guarded.
        if (!m_handlers)
            fail(where, QStringLiteral("unknown handler %1").arg(shown(handler)));
        const QByteArray name = handler.toUtf8();
        // Brought into the normalised form that moc stores, because signatures are compared as
        // text. With parameters "QObject *", a handler Save is looked up as "Save(QObject*)".
        const QByteArray wanted = QMetaObject::normalizedSignature(name + '(' + type.parameters + ')');
        const QMetaObject* meta = m_handlers->metaObject();
        bool named = false;
        // The loop includes methods inherited from base classes and tries every overload of the
        // name before giving up.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Signals are left out; a handler has to be a slot or an invokable method.
            if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
                continue;
            if (method.name() != name)
                continue;
            // Separates a handler that does not exist from one with the wrong parameters or
            // result, which gets a message showing the expected form.
            named = true;
            // A method signature does not include the return type, so that is compared separately.
            if (method.methodSignature() == wanted && method.returnMetaType().id() == type.returnType.id())
                return i;
        }
        if (!named)
            fail(where, QStringLiteral("unknown handler %1").arg(shown(handler)));
        fail(where, QStringLiteral("handler %1 must be %2 %3")
                        .arg(shown(handler), QLatin1String(type.returnType.name()), QString::fromUtf8(wanted)));
    }

    void write(QObject* object, const QMetaProperty& property, const QVariant& value, const Where& where)
    {
        bool written = false;
        try {
            // An invalid value is stopped here, since QMetaProperty::write() may treat it as a
            // request to reset the property. Exceptions from the property's setter are turned into
            // page errors for this element.
            written = value.isValid() && property.write(object, value);
        } catch (const std::exception& error) {
            fail(where, QString::fromUtf8(error.what()));
        } catch (...) {
            fail(where, QStringLiteral("the value was refused"));
        }
        // Stands after the try block; inside it, this error would be caught by the handlers above.
        if (!written)
            fail(where, QStringLiteral("the value was refused"));
    }

    // The value of a property element for the property's type.
    QVariant readValue(QObject* object, const QMetaProperty& property, const Where& where)
    {
        const QMetaType type = property.metaType();
        // Enumerations come first because their type ids are not among the built-in ones in the
        // switch.
        if (const QMetaEnum meta = enumeratorOf(property); meta.isValid()) {
            const QString text = readText(where).trimmed();
            return enumVariant(type, meta.isFlag() ? parseFlags(meta, text, where) : parseEnum(meta, text, where));
        }
        if (type.flags() & QMetaType::PointerToQObject)
            fail(where, QStringLiteral("needs a reference: ref=\"Name\""));
        // Events and object pointers have elements or attributes of their own, so the message
        // tells the page's author which to use.
        if (eventTypes().contains(type.id()))
            fail(where, QStringLiteral("is an event: bind it with <event>"));
        switch (type.id()) {
        case QMetaType::Int: return readInt(where);
        case QMetaType::UInt: return readUInt(where);
        case QMetaType::UChar: {
            const QString text = readText(where);
            quint64 value = 0;
            // Each integer type is checked against its own range: "$FF" is accepted here, "256" is
            // out of range and does not wrap to 0.
            checkNumber(parseUnsigned(text, std::numeric_limits<quint8>::max(), value), text, where);
            return QVariant::fromValue(quint8(value));
        }
        case QMetaType::LongLong: {
            const QString text = readText(where);
            qint64 value = 0;
            checkNumber(parseSigned(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), value),
                        text, where);
            return QVariant::fromValue(qlonglong(value));
        }
        case QMetaType::ULongLong: {
            const QString text = readText(where);
            quint64 value = 0;
            checkNumber(parseUnsigned(text, std::numeric_limits<quint64>::max(), value), text, where);
            return QVariant::fromValue(qulonglong(value));
        }
        case QMetaType::Double: {
            const QString text = readText(where);
            bool ok = false;
            const double value = text.trimmed().toDouble(&ok);
            if (!ok)
                fail(where, QStringLiteral("%1 is not a number").arg(shown(text)));
            return value;
        }
        case QMetaType::Bool: return readBool(where);
        case QMetaType::QString: return readText(where);
        case QMetaType::QStringList: return readLines(where);
        // Starts from the font the object has now, which supplies whatever the element leaves out.
        case QMetaType::QFont: return readFont(where, property.read(object).value<QFont>());
        case QMetaType::QByteArray: fail(where, QStringLiteral("needs a resource: resource=\"path\""));
        default: break;
        }
        fail(where, QStringLiteral("a page cannot set a value of type %1").arg(QLatin1String(type.name())));
    }

    // Returns only for Ok, so the callers can use the parsed value straight after it.
    void checkNumber(Parse parsed, const QString& text, const Where& where) const
    {
        if (parsed == Parse::NotANumber)
            fail(where, QStringLiteral("%1 is not an integer").arg(shown(text)));
        if (parsed == Parse::OutOfRange)
            fail(where, QStringLiteral("%1 is out of range").arg(shown(text)));
    }

    int readInt(const Where& where)
    {
        const QString text = readText(where);
        qint64 value = 0;
        // The range check at int's limits makes the narrowing below lossless.
        checkNumber(parseSigned(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value), text, where);
        return int(value);
    }

    // Unsigned values are where colours live, so the colour names count as numbers here.
    uint readUInt(const Where& where)
    {
        const QString text = readText(where);
        const QString trimmed = text.trimmed();
        // Text starting with "cl" is treated as a colour name and never as a number, so a misspelt
        // name is reported as such.
        if (trimmed.startsWith(QLatin1String("cl"))) {
            for (const NamedColor& named : namedColors) {
                if (trimmed == QLatin1String(named.name))
                    return named.color;
            }
            fail(where, QStringLiteral("%1 is not a colour").arg(shown(text)));
        }
        quint64 value = 0;
        checkNumber(parseUnsigned(text, std::numeric_limits<uint>::max(), value), text, where);
        return uint(value);
    }

    // Exactly "true" or "false", with white space around them ignored. "True" and "1" are refused.
    bool readBool(const Where& where)
    {
        const QString text = readText(where);
        const QString trimmed = text.trimmed();
        if (trimmed == QLatin1String("true"))
            return true;
        if (trimmed != QLatin1String("false"))
            fail(where, QStringLiteral("%1 is not a boolean").arg(shown(text)));
        return false;
    }

    qint64 parseEnum(const QMetaEnum& meta, const QString& text, const Where& where) const
    {
        bool ok = false;
        // For empty text ok stays false, so it is refused. Success is judged by ok alone, because
        // -1, the result for an unknown key, can also be a real value.
        const int value = text.isEmpty() ? 0 : meta.keyToValue(text.toUtf8().constData(), &ok);
        if (!ok)
            fail(where, QStringLiteral("%1 is not a value of %2 (%3)").arg(shown(text), QLatin1String(meta.name()), keysOf(meta)));
        return value;
    }

    // Keys joined by '|' or ','; nothing at all is the empty set.
    qint64 parseFlags(const QMetaEnum& meta, const QString& text, const Where& where) const
    {
        // Handled apart, as splitting an empty string gives one empty part, which the loop
        // refuses.
        if (text.isEmpty())
            return 0;
        QString joined = text;
        joined.replace(QLatin1Char(','), QLatin1Char('|'));
        qint64 value = 0;
        for (const QString& part : joined.split(QLatin1Char('|'))) {
            const QString key = part.trimmed();
            bool ok = false;
            // An empty part is an error, so "A||B" and a trailing separator are refused instead of
            // being passed over.
            const int flag = key.isEmpty() ? 0 : meta.keyToValue(key.toUtf8().constData(), &ok);
            if (!ok)
                fail(where, QStringLiteral("%1 is not a flag of %2 (%3)").arg(shown(key), QLatin1String(meta.name()), keysOf(meta)));
            value |= flag;
        }
        return value;
    }

    // The text of the current element exactly as written, white space included.
    QString readText(const Where& where)
    {
        // Text can arrive in several pieces, for instance when a comment stands in the middle, so
        // the pieces are joined until the end tag.
        QString text;
        for (;;) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::Characters)
                text += m_xml.text();
            else if (token == QXmlStreamReader::EndElement)
                return text;
            else
                fail({line(), where.item}, QStringLiteral("unexpected element %1").arg(elementName()));
        }
    }

    // Reads up to and including the end tag of an element that must have no content. Afterwards
    // line() and the attributes no longer belong to that element, so callers copy what they need
    // first.
    void readEmpty(const Where& where)
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token == QXmlStreamReader::Characters && m_xml.isWhitespace())
                continue;
            if (token == QXmlStreamReader::Characters)
                fail({line(), where.item}, QStringLiteral("takes no text"));
            fail({line(), where.item}, QStringLiteral("unexpected element %1").arg(elementName()));
        }
    }

    // One <line> or <item> per entry; empty entries count.
    QStringList readLines(const Where& where)
    {
        QStringList lines;
        for (;;) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement)
                return lines;
            if (token == QXmlStreamReader::Characters) {
                // White space between the entries is layout and is dropped, whereas white space
                // inside an entry is kept by readText().
                if (!m_xml.isWhitespace())
                    fail({line(), where.item}, QStringLiteral("text outside <line>: %1").arg(shown(m_xml.text().toString())));
                continue;
            }
            const QStringView tag = m_xml.qualifiedName();
            if (tag != QLatin1String("line") && tag != QLatin1String("item"))
                fail({line(), where.item}, QStringLiteral("unexpected element %1").arg(elementName()));
            checkAttributes({line(), where.item}, {});
            lines.append(readText(where));
        }
    }

    // <font name="MS Sans Serif" height="-11" style="bold"/>: a negative height is a pixel
    // size, a positive one a point size. What the element leaves out keeps its value, except
    // the style, which is exactly the styles listed.
    QFont readFont(const Where& where, QFont font)
    {
        bool seen = false;
        for (;;) {
            const QXmlStreamReader::TokenType token = next();
            if (token == QXmlStreamReader::EndElement) {
                if (!seen)
                    fail(where, QStringLiteral("needs a <font> element"));
                return font;
            }
            if (token == QXmlStreamReader::Characters) {
                if (!m_xml.isWhitespace())
                    fail({line(), where.item}, QStringLiteral("text outside <font>: %1").arg(shown(m_xml.text().toString())));
                continue;
            }
            // Taken at the font element itself, so errors in its attributes give its line and not
            // that of the enclosing property.
            const Where at{line(), where.item};
            if (m_xml.qualifiedName() != QLatin1String("font"))
                fail(at, QStringLiteral("unexpected element %1").arg(elementName()));
            if (seen)
                fail(at, QStringLiteral("more than one <font>"));
            seen = true;
            checkAttributes(at, {"name", "height", "style"});
            if (hasAttribute("name"))
                font.setFamily(attribute("name"));
            if (hasAttribute("height")) {
                const QString text = attribute("height");
                qint64 height = 0;
                // Zero is refused with the out-of-range heights because it is neither a pixel nor
                // a point size. A height of -11 sets 11 pixels, 9 sets 9 points.
                if (parseSigned(text, -maxFontHeight, maxFontHeight, height) != Parse::Ok || height == 0)
                    fail(at, QStringLiteral("%1 is not a font height").arg(shown(text)));
                if (height < 0)
                    font.setPixelSize(int(-height));
                else
                    font.setPointSize(int(height));
            }
            // Called even without a style attribute: the empty text then turns all four styles
            // off.
            applyFontStyle(font, attribute("style"), at);
            // Consumes the end tag of the font, so the next end tag seen by the loop is the
            // property's.
            readEmpty(at);
        }
    }

    void applyFontStyle(QFont& font, const QString& style, const Where& where) const
    {
        bool bold = false, italic = false, underline = false, strikeOut = false;
        QString words = style;
        // Commas, bars and spaces all separate words. "bold, italic" becomes two words with two
        // spaces between them, and the empty part that results is skipped.
        words.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char(' '));
        for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == QLatin1String("bold"))
                bold = true;
            else if (word == QLatin1String("italic"))
                italic = true;
            else if (word == QLatin1String("underline"))
                underline = true;
            else if (word == QLatin1String("strikeout"))
                strikeOut = true;
            else
                fail(where, QStringLiteral("%1 is not a font style (bold, italic, underline, strikeout)").arg(shown(word)));
        }
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        font.setStrikeOut(strikeOut);
    }

    QByteArray readResource(const QString& path, const Where& where) const
    {
        // Relative paths start at the page's directory, not at the program's working directory.
        const QString file = QDir::isRelativePath(path) ? m_dir.filePath(path) : path;
        QFile device(file);
        // Only a plain file: a device or a pipe could stall the load forever.
        if (path.isEmpty() || !QFileInfo(file).isFile() || !device.open(QIODevice::ReadOnly))
            fail(where, QStringLiteral("cannot read resource %1").arg(shown(path)));
        // The bytes are returned unchanged. An empty file gives an empty but valid value.
        return device.readAll();
    }

    // Runs once all names are known, so components can refer to each other in either direction.
    void resolveReferences()
    {
        for (const Reference& ref : std::as_const(m_references)) {
            if (!ref.object)
                continue;
            // The table holds guarded pointers, so the name of a component deleted in the meantime
            // counts as unknown.
            QObject* target = m_names.value(ref.target);
            if (!target)
                fail(ref.where, QStringLiteral("unknown reference %1").arg(shown(ref.target)));
            const QMetaObject* wanted = ref.property.metaType().metaObject();
            // The target may be of the property's class or of one derived from it.
            if (!wanted || !target->metaObject()->inherits(wanted))
                fail(ref.where, QStringLiteral("%1 is a %2, not a %3")
                                    .arg(ref.target, QLatin1String(target->metaObject()->className()),
                                         QLatin1String(wanted ? wanted->className() : ref.property.metaType().name())));
            // The form outlives a failed load, so what it was given must be taken back then.
            if (ref.object == m_form)
                m_formReferences.append(ref.property);
            // Q_OBJECT classes start with their QObject, so the pointer needs no adjusting.
            write(ref.object, ref.property, QVariant(ref.property.metaType(), &target), ref.where);
        }
    }

    void applyTabOrder()
    {
        // Tab numbers are compared only among widgets with the same parent. The separate list of
        // parents keeps the order of the page, because the order of a QHash is arbitrary.
        QHash<QWidget*, QList<TabStop>> byParent;
        QList<QWidget*> parents;
        for (const TabStop& stop : std::as_const(m_tabStops)) {
            if (!stop.widget)
                continue;
            QWidget* parent = stop.widget->parentWidget();
            // Has to be asked before the next access, which creates the entry.
            if (!byParent.contains(parent))
                parents.append(parent);
            byParent[parent].append(stop);
        }
        for (QWidget* parent : std::as_const(parents)) {
            QList<TabStop>& stops = byParent[parent];
            // The sort is stable, so widgets with equal numbers keep the order they have in the
            // page.
            std::stable_sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) { return a.order < b.order; });
            // Links each widget to the next. A, B and C with orders 2, 0 and 1 are sorted to B, C,
            // A and linked as B-C, then C-A. A parent with a single stop needs no link.
            for (qsizetype i = 1; i < stops.size(); ++i)
                QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
        }
    }

    // Clears the marks of all components before any Loaded() runs, the form's own mark last.
    void clearLoading()
    {
        for (const Created& created : std::as_const(m_created)) {
            if (created.object)
                Control::setLoading(created.object, false);
        }
        Control::setLoading(m_form, false);
    }

    // Calls Loaded() on each component that declares it to the meta-object system, in order of
    // creation, so containers come before their contents. The form is not in this list. A failure
    // ends the whole load.
    void callLoaded()
    {
        for (const Created& created : std::as_const(m_created)) {
            QObject* object = created.object;
            // Checked on each turn, since the Loaded() of one component may delete another.
            if (!object)
                continue;
            const int index = object->metaObject()->indexOfMethod("Loaded()");
            if (index < 0)
                continue;
            // The document has been read to its end by now, so the line comes from the component's
            // own record.
            const Where where{created.line, object->objectName() + QLatin1String(".Loaded")};
            try {
                // The first slot is for the return value; null means that it is not wanted. There
                // are no arguments to follow it.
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
        // The form's references are set to null while their targets still exist, so its setters
        // never see a pointer to a deleted component.
        for (const QMetaProperty& property : std::as_const(m_formReferences)) {
            try {
                property.write(m_form, QVariant(property.metaType(), nullptr));
            } catch (...) {
                // The form is being emptied after an error already on its way out.
            }
        }
        // A component already deleted along with another has a null pointer here, and deleting
        // null does nothing.
        for (auto it = m_created.crbegin(); it != m_created.crend(); ++it)
            delete it->object.data();
        m_created.clear();
        Control::setLoading(m_form, false);
    }

    QXmlStreamReader m_xml;
    QString m_file;
    QDir m_dir;
    // Not owned. The form has to outlive the load, as discard() still uses it after an error.
    TForm* m_form;
    QPointer<QObject> m_handlers;
    // In order of creation, which callLoaded() follows forwards and discard() backwards.
    QList<Created> m_created;
    // Every name used in the page, the form's included; serves both the duplicate check and the
    // references.
    QHash<QString, QPointer<QObject>> m_names;
    QList<Reference> m_references;
    QList<QMetaProperty> m_formReferences;
    QList<TabStop> m_tabStops;
};

} // namespace

// Makes another property type usable with event elements. It has to be called before a page using
// that type is loaded, and a second call for the same type replaces the first entry.
void addEventType(QMetaType eventType, EventType type)
{
    eventTypes().insert(eventType.id(), std::move(type));
}

void load(const QString& fileName, TForm* form, QObject* handlers)
{
    QFile file(fileName);
    // No line can be given for a file that does not open, so this message has only its name and
    // the system's reason.
    if (!file.open(QIODevice::ReadOnly))
        throw EPageError(QStringLiteral("%1: cannot be read: %2").arg(QFileInfo(fileName).fileName(), file.errorString()));
    loadFromData(file.readAll(), fileName, form, handlers);
}

// The file name is used for messages and as the base of relative resource paths; the page itself
// comes from xml, so no such file needs to exist.
void loadFromData(const QByteArray& xml, const QString& fileName, TForm* form, QObject* handlers)
{
    if (!form)
        throw EPageError(QStringLiteral("%1: no form to load the page into").arg(QFileInfo(fileName).fileName()));
    // A fresh Loader for each page, so no names or references carry over from one load to the
    // next.
    Loader(fileName, form, handlers).run(xml);
}

QObject* component(const QObject* form, const QString& name)
{
    // The search goes through all levels below the form but does not include the form itself. An
    // empty name is refused because findChild() without a name matches any child.
    return form && !name.isEmpty() ? form->findChild<QObject*>(name) : nullptr;
}

} // namespace PageLoader
