/*
 * Turns the XML of a Designer form into a PageDocument in two steps. The whole <ui> element is
 * first read into a tree of Element, then Converter walks that tree and builds a PageNode for each
 * widget, with its values and its children. The page schema decides how each property is read, so
 * a node's class must be known before its properties are converted. Whatever is refused ends the
 * conversion with a ConvertError that names file, line and item; no partial page is returned.
 */
#include "UiToPage.h"

#include "PageSchema.h"
#include "UiNames.h"

#include <QRect>
#include <QXmlStreamReader>
#include <memory>

namespace PageTool {

namespace {

// Just enough of a DOM for .ui files: Qt's own lives in a module we do not otherwise need.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    // Joins the character data directly inside the element, indentation included; the text of a
    // child stays with the child. Numbers and names are therefore trimmed where they are used.
    QString text;
    QList<Element> children;
    int line = 0;

    QString attribute(const char* key) const { return attributes.value(QLatin1String(key)).toString(); }
    // Finds the first direct child with that tag, or null. The pointer leads into this element's
    // own list and holds only while that list is unchanged.
    const Element* child(const char* key) const
    {
        for (const Element& element : children) {
            if (element.name == QLatin1String(key))
                return &element;
        }
        return nullptr;
    }
};

// Expects the reader to stand on a start tag and leaves it on the matching end tag. Each nested
// start tag is consumed by a recursive call, so the first end tag seen in this loop is the
// element's own. Broken XML makes atEnd() true, which ends every level; the half-read tree comes
// back and the caller must ask hasError().
Element readElement(QXmlStreamReader& xml)
{
    Element element;
    // The reader's name is a view that the next readNext() invalidates, hence the copy before the
    // loop.
    element.name = xml.name().toString();
    element.attributes = xml.attributes();
    element.line = int(xml.lineNumber());
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::Characters)
            element.text += xml.text();
        else if (token == QXmlStreamReader::StartElement)
            element.children.append(readElement(xml));
    }
    return element;
}

// Holds only the file name, for messages; the page under construction is passed from method to
// method.
class Converter {
public:
    explicit Converter(const QString& fileName)
        : m_file(fileName) {}

    // Checks the top level of the form, converts its single root widget and brings the result into
    // canonical form last, when all nodes and values are present.
    PageDocument convert(const QByteArray& data)
    {
        QXmlStreamReader xml(data);
        Element ui;
        bool found = false;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                ui = readElement(xml);
                found = true;
                break;
            }
        }
        // Comes before the test of the root tag, so that a truncated file is reported as a syntax
        // error with the reader's own line.
        if (xml.hasError())
            fail(int(xml.lineNumber()), QStringLiteral("XML syntax"), xml.errorString());
        if (!found || ui.name != QLatin1String("ui"))
            fail(1, QStringLiteral("<ui>"), QStringLiteral("not a Designer form"));

        PageDocument page;
        // Points into ui.children, which stays unchanged until the conversion is over.
        const Element* root = nullptr;
        for (const Element& element : ui.children) {
            const QString& tag = element.name;
            if (tag == QLatin1String("widget")) {
                if (root)
                    fail(element.line, tag, QStringLiteral("a form has one root widget"));
                root = &element;
            } else if (tag == QLatin1String("comment")) {
                page.comment = element.text;
            } else if (tag == QLatin1String("connections") || tag == QLatin1String("tabstops")) {
                // An empty <connections/> or <tabstops/> carries nothing and passes; the first
                // entry inside is what gets refused, with its line.
                if (!element.children.isEmpty())
                    fail(element.children.first().line, tag,
                         tag == QLatin1String("tabstops")
                             ? QStringLiteral("a page keeps its tab order in TabOrder values, not in Designer's tab order")
                             : QStringLiteral("a page binds events by handler names, not by connections"));
            } else if (tag != QLatin1String("class") && tag != QLatin1String("resources")
                       && tag != QLatin1String("customwidgets") && tag != QLatin1String("author")) {
                fail(element.line, tag, QStringLiteral("a page cannot hold <%1>").arg(tag));
            }
        }
        if (!root)
            fail(ui.line, QStringLiteral("<ui>"), QStringLiteral("the form has no widget"));
        page.root = convertRoot(*root);
        canonicalize(page, m_file);
        return page;
    }

private:
    // Callers rely on this never returning: they use the pointer or list they have just tested
    // without another branch.
    [[noreturn]] void fail(int line, const QString& item, const QString& what) const
    {
        throw ConvertError(QStringLiteral("%1:%2: %3: %4").arg(m_file).arg(line).arg(item, what));
    }

    // The page class comes from a property, not from the widget's class attribute. It may stand
    // anywhere among the properties, so a first pass looks for it and convertBody makes the
    // second, since describe() needs the class for every value.
    PageNode convertRoot(const Element& widget)
    {
        PageNode node;
        node.name = widget.attribute("name");
        node.line = widget.line;
        for (const Element& property : widget.children) {
            if (property.name == QLatin1String("property")
                && property.attribute("name") == QLatin1String(pageClassProperty))
                node.className = textOf(property, "string");
        }
        if (node.className.isEmpty())
            fail(widget.line, node.name, QStringLiteral("the form does not name its page class (%1)").arg(QLatin1String(pageClassProperty)));
        convertBody(widget, node, true);
        return node;
    }

    // Translates a placeholder's class back before the schema is asked, then converts the body,
    // which calls this method again for nested widgets.
    PageNode convertWidget(const Element& widget)
    {
        PageNode node;
        node.className = pageClassName(widget.attribute("class"));
        node.name = widget.attribute("name");
        node.line = widget.line;
        if (!knownClass(node.className))
            fail(widget.line, node.name, QStringLiteral("unknown class %1").arg(node.className));
        convertBody(widget, node, false);
        return node;
    }

    // Sorts the widget's children into values and components, for the root and nested widgets
    // alike. Any tag other than property, widget and zorder is refused.
    void convertBody(const Element& widget, PageNode& node, bool root)
    {
        QStringList zorder;
        for (const Element& element : widget.children) {
            const QString& tag = element.name;
            if (tag == QLatin1String("property"))
                convertProperty(element, node, root);
            else if (tag == QLatin1String("widget"))
                node.children.append(convertWidget(element));
            else if (tag == QLatin1String("zorder"))
                zorder.append(element.text.trimmed());
            else
                fail(element.line, node.name, QStringLiteral("a page cannot hold <%1>").arg(tag));
        }
        // Designer lists the stacking order when it differs from the order of the widgets; the
        // page's order of creation is its stacking order.
        if (!zorder.isEmpty()) {
            QList<PageNode> ordered;
            for (const QString& name : std::as_const(zorder)) {
                for (qsizetype i = 0; i < node.children.size(); ++i) {
                    if (node.children[i].name == name) {
                        ordered.append(node.children.takeAt(i));
                        break;
                    }
                }
            }
            ordered.append(node.children);
            node.children = ordered;
        }
    }

    // Demands that the value be the property's only child.
    QString textOf(const Element& property, const char* type) const
    {
        const Element* value = property.child(type);
        if (!value || property.children.size() != 1)
            fail(property.line, property.attribute("name"), QStringLiteral("expected a <%1> value").arg(QLatin1String(type)));
        return value->text;
    }

    // Splits the rectangle into four separate values, all with the property's line: x 10, y 20,
    // width 100, height 30 become Left=10, Top=20, Width=100, Height=30.
    void convertGeometry(const Element& property, PageNode& node)
    {
        const Element* rect = property.child("rect");
        if (!rect)
            fail(property.line, node.name + QStringLiteral(".geometry"), QStringLiteral("expected a <rect>"));
        const auto number = [&](const char* key) {
            const Element* part = rect->child(key);
            bool ok = false;
            // A missing part leaves ok false, just as text that is no whole number does, so both
            // end in the same message. Negative numbers are accepted.
            const int value = part ? part->text.trimmed().toInt(&ok) : 0;
            if (!ok)
                fail(rect->line, node.name + QStringLiteral(".geometry"), QStringLiteral("no %1").arg(QLatin1String(key)));
            return value;
        };
        const QRect bounds(number("x"), number("y"), number("width"), number("height"));
        const struct {
            const char* name;
            int value;
        } parts[] = {{"Left", bounds.x()}, {"Top", bounds.y()}, {"Width", bounds.width()}, {"Height", bounds.height()}};
        for (const auto& part : parts) {
            PageValue value;
            value.name = QLatin1String(part.name);
            value.text = QString::number(part.value);
            value.line = property.line;
            node.values.append(value);
        }
    }

    // Finds out what the schema says about the property, then reads its one value element
    // accordingly. The order matters: geometry and the root's own properties are handled before
    // describe() could refuse them.
    void convertProperty(const Element& property, PageNode& node, bool root)
    {
        const QString uiName = property.attribute("name");
        const QString item = node.name + QLatin1Char('.') + uiName;
        if (uiName == QLatin1String("geometry")) {
            // The form's size is Designer's; a placeholder's place is ours.
            if (!root && isControlClass(node.className))
                convertGeometry(property, node);
            return;
        }
        if (root && (uiName == QLatin1String(pageClassProperty) || uiName == QLatin1String("windowTitle")))
            return;

        PageValue value;
        value.line = property.line;
        value.name = uiName;
        // The name is looked up as it stands first, which settles the types that Designer edits
        // itself.
        ValueInfo info = describe(node.className, uiName, root);
        if (!uiPrefix(info.type).isEmpty() || info.type == ValueType::Unknown) {
            // A value carried as text: the prefix must name the kind the property has.
            const qsizetype underscore = uiName.indexOf(QLatin1Char('_'));
            // ref_RadioPanel splits into the prefix ref_ and the name RadioPanel, which is then
            // looked up again. Only the first underscore separates, so a name may contain more. A
            // bare OnClick has no prefix and is refused, as is event_RadioPanel when RadioPanel is
            // a reference.
            value.name = underscore > 0 ? uiName.mid(underscore + 1) : QString();
            info = describe(node.className, value.name, root);
            if (value.name.isEmpty() || info.type == ValueType::Unknown || uiPrefix(info.type) != uiName.left(underscore + 1))
                fail(property.line, item, QStringLiteral("not a value of %1").arg(node.className));
        }
        // Guards the first() below, which must not be called on an empty list.
        if (property.children.size() != 1)
            fail(property.line, item, QStringLiteral("expected one value"));
        const Element& content = property.children.first();
        using Kind = PageValue::Kind;
        switch (info.type) {
        case ValueType::Reference:
            value.kind = Kind::Reference;
            value.text = expect(content, "string", item).trimmed();
            break;
        case ValueType::Resource:
            value.kind = Kind::Resource;
            // Kept exactly as written, unlike references and event names, whose surrounding blanks
            // are removed.
            value.text = expect(content, "string", item);
            break;
        case ValueType::Event:
            value.kind = Kind::Event;
            value.text = expect(content, "string", item).trimmed();
            break;
        case ValueType::Color: value.text = expect(content, "string", item); break;
        case ValueType::Font:
            value.kind = Kind::Font;
            // Name=Arial;Size=9 gives two attributes. Empty parts are skipped, so a closing
            // semicolon does no harm, while a part without an equals sign, or starting with one,
            // is refused. Only the first equals sign splits; the value keeps later ones and its
            // blanks.
            for (const QString& part : expect(content, "string", item).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const qsizetype equals = part.indexOf(QLatin1Char('='));
                if (equals <= 0)
                    fail(content.line, item, QStringLiteral("a font is name=value;...: %1").arg(part));
                value.fontAttributes.append({part.left(equals).trimmed(), part.mid(equals + 1)});
            }
            break;
        case ValueType::Bool:
        case ValueType::ControlBool: value.text = expect(content, "bool", item).trimmed(); break;
        case ValueType::Bound:
        case ValueType::Int:
        case ValueType::ControlInt: value.text = expect(content, "number", item).trimmed(); break;
        case ValueType::String:
        case ValueType::ControlText: value.text = expect(content, "string", item); break;
        case ValueType::Enum:
            // Takes a plain <string> as well as an <enum>; either way only the bare key is kept.
            value.text = unscoped(content.name == QLatin1String("string") ? content.text : expect(content, "enum", item));
            break;
        case ValueType::Flags: {
            QStringList keys;
            // Designer joins flags with a bar, the page with a comma: Qt::AlignLeft|Qt::AlignTop
            // becomes AlignLeft,AlignTop. An empty set gives an empty text.
            const QString set = content.name == QLatin1String("string") ? content.text : expect(content, "set", item);
            for (const QString& key : set.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                keys.append(unscoped(key));
            value.text = keys.join(QLatin1Char(','));
            break;
        }
        case ValueType::StringList:
            value.kind = Kind::Lines;
            // The tag under which each line is kept depends on the property: item for Items, line
            // for all others.
            value.lineTag = value.name == QLatin1String("Items") ? QStringLiteral("item") : QStringLiteral("line");
            if (content.name != QLatin1String("stringlist"))
                fail(content.line, item, QStringLiteral("expected a <stringlist>"));
            for (const Element& line : content.children)
                value.lines.append(line.text);
            break;
        // The prefix test above has already refused unknown types; the case completes the switch.
        case ValueType::Unknown: fail(property.line, item, QStringLiteral("not a value of %1").arg(node.className));
        }
        node.values.append(value);
    }

    // Checks the tag of the value element and returns its text untrimmed, leaving blanks to the
    // caller.
    QString expect(const Element& content, const char* type, const QString& item) const
    {
        if (content.name != QLatin1String(type))
            fail(content.line, item, QStringLiteral("expected a <%1> value, not <%2>").arg(QLatin1String(type), content.name));
        return content.text;
    }

    // Cuts after the last double colon, so QFrame::Box and QFrame::Shape::Box both give Box. A key
    // without a scope is only trimmed.
    static QString unscoped(const QString& key)
    {
        const QString trimmed = key.trimmed();
        const qsizetype colons = trimmed.lastIndexOf(QLatin1String("::"));
        return colons >= 0 ? trimmed.mid(colons + 2) : trimmed;
    }

    QString m_file;
};

} // namespace

PageDocument uiToPage(const QByteArray& ui, const QString& fileName)
{
    return Converter(fileName).convert(ui);
}

} // namespace PageTool
