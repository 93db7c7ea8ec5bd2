/*
 * Streams a PageDocument to .ui XML in one depth-first pass. write emits the frame, writeRoot the
 * form as a plain QWidget, and writeNode a component with its geometry, its values and then its
 * children. The type from describe decides how a value is written: one with a prefix in uiPrefix
 * becomes a text property under the prefixed name, the rest become typed properties. The document
 * should be canonical beforehand, as the kinds are checked strictly. An error throws out of
 * pageToUi, and the partial bytes go with it.
 */
#include "PageToUi.h"

#include "PageSchema.h"
#include "UiNames.h"

#include <QRect>
#include <QXmlStreamWriter>

namespace PageTool {

namespace {

// The placeholders of components that are no controls.
constexpr int placeholderWidth = 150;
constexpr int placeholderCaption = 22;
constexpr int placeholderGap = 4;

class Writer {
public:
    Writer(QByteArray& out, const QString& fileName)
        : m_xml(&out), m_file(fileName)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const PageDocument& page)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("ui"));
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
        // A null comment means none was given; an empty one that is not null is still written.
        if (!page.comment.isNull())
            m_xml.writeTextElement(QStringLiteral("comment"), page.comment);
        m_xml.writeTextElement(QStringLiteral("class"), page.root.name);
        writeRoot(page.root);
        m_xml.writeEmptyElement(QStringLiteral("resources"));
        m_xml.writeEmptyElement(QStringLiteral("connections"));
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    [[noreturn]] void fail(int line, const QString& item, const QString& what) const
    {
        throw ConvertError(QStringLiteral("%1:%2: %3: %4").arg(m_file).arg(line).arg(item, what));
    }

    static int boundOf(const PageNode& node, const QString& name, int fallback)
    {
        for (const PageValue& value : node.values) {
            if (value.name == name && value.kind == PageValue::Kind::Text)
                return value.text.trimmed().toInt();
        }
        return fallback;
    }

    void writeRoot(const PageNode& root)
    {
        m_xml.writeStartElement(QStringLiteral("widget"));
        m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("QWidget"));
        m_xml.writeAttribute(QStringLiteral("name"), root.name);
        // Designer's geometry starts at 0,0, while the page's own Left and Top survive as dynamic
        // properties, written with the other values below. A form that gives Width 800 and no
        // Height is drawn 800 by 480, and just Width is stored as a value.
        writeRect(QRect(0, 0, boundOf(root, QStringLiteral("Width"), 640), boundOf(root, QStringLiteral("Height"), 480)));
        writeDynamic(QString::fromLatin1(pageClassProperty), QStringLiteral("string"), root.className);
        for (const PageValue& value : root.values)
            writeValue(root, value, true, true);
        int placeholderTop = placeholderGap;
        for (const PageNode& child : root.children)
            writeNode(child, placeholderGap, placeholderTop, placeholderWidth);
        m_xml.writeEndElement();
    }

    // Placeholders are stacked downwards from top, which moves past each one; each is as wide
    // as the room its parent leaves.
    void writeNode(const PageNode& node, int placeholderLeft, int& placeholderTop, int width)
    {
        // Stops here with the component's line; past this point an unregistered class would pass
        // for a placeholder and fail, if at all, at its first value.
        if (!knownClass(node.className))
            fail(node.line, node.name, QStringLiteral("unknown class %1").arg(node.className));
        m_xml.writeStartElement(QStringLiteral("widget"));
        m_xml.writeAttribute(QStringLiteral("class"), uiClassName(node.className));
        m_xml.writeAttribute(QStringLiteral("name"), node.name);
        const bool control = isControlClass(node.className);
        if (control) {
            const QRect fallback = defaultBounds(node.className);
            writeRect(QRect(boundOf(node, QStringLiteral("Left"), fallback.x()), boundOf(node, QStringLiteral("Top"), fallback.y()),
                            boundOf(node, QStringLiteral("Width"), fallback.width()),
                            boundOf(node, QStringLiteral("Height"), fallback.height())));
        } else {
            // With the first placeholder at top 4 and no children, the height is 22 and the next
            // one starts at 4 + 22 + 4 = 30. A control is placed by its own bounds and leaves the
            // column's top alone.
            writeRect(QRect(placeholderLeft, placeholderTop, width, placeholderHeight(node)));
            placeholderTop += placeholderHeight(node) + placeholderGap;
        }
        for (const PageValue& value : node.values) {
            if (control && describe(node.className, value.name, false).type == ValueType::Bound)
                continue;
            writeValue(node, value, false, !control);
        }
        // Coordinates are relative to the parent, so a child column starts afresh under the
        // caption; inside a placeholder 150 wide the placeholders are 150 - 2 * 4 = 142 wide.
        int childTop = placeholderCaption;
        for (const PageNode& child : node.children)
            writeNode(child, placeholderGap, childTop, width - 2 * placeholderGap);
        m_xml.writeEndElement();
    }

    // Adds to the caption the height of each child and a gap: one childless child gives 22 + 22 +
    // 4 = 48. This sum and the way writeNode stacks the children must stay in step, or they would
    // overrun their parent.
    static int placeholderHeight(const PageNode& node)
    {
        int height = placeholderCaption;
        for (const PageNode& child : node.children)
            height += placeholderHeight(child) + placeholderGap;
        return height;
    }

    void writeRect(const QRect& rect)
    {
        m_xml.writeStartElement(QStringLiteral("property"));
        m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("geometry"));
        m_xml.writeStartElement(QStringLiteral("rect"));
        m_xml.writeTextElement(QStringLiteral("x"), QString::number(rect.x()));
        m_xml.writeTextElement(QStringLiteral("y"), QString::number(rect.y()));
        m_xml.writeTextElement(QStringLiteral("width"), QString::number(rect.width()));
        m_xml.writeTextElement(QStringLiteral("height"), QString::number(rect.height()));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void writeDynamic(const QString& name, const QString& type, const QString& text)
    {
        m_xml.writeStartElement(QStringLiteral("property"));
        m_xml.writeAttribute(QStringLiteral("name"), name);
        // stdset 0 marks a dynamic property, one set by name through setProperty because the class
        // has no setter for it.
        m_xml.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
        m_xml.writeTextElement(type, text);
        m_xml.writeEndElement();
    }

    // Packs the attributes, in file order, into one string: Name Mono and Size 9 give
    // "Name=Mono;Size=9".
    static QString fontText(const PageValue& value)
    {
        QStringList parts;
        for (const auto& [name, text] : value.fontAttributes)
            parts.append(name + QLatin1Char('=') + text);
        return parts.join(QLatin1Char(';'));
    }

    // root: the value belongs to the page's own form, whose widget in Designer is a plain one.
    // dynamic: the widget in Designer has no property of this name.
    void writeValue(const PageNode& node, const PageValue& value, bool root, bool dynamic)
    {
        const QString item = node.name + QLatin1Char('.') + value.name;
        const ValueInfo described = describe(node.className, value.name, root);
        // Comes before anything is written for the value and turns away unknown properties and
        // wrong kinds, so the code below can read the field that belongs to the type.
        checkKind(described.type, value, item);
        const QString prefix = uiPrefix(described.type);
        if (!prefix.isEmpty()) {
            // A font keeps its content in fontAttributes, not in text; references, resources and
            // events carry theirs in text.
            QString text = value.text;
            if (value.kind == PageValue::Kind::Font)
                text = fontText(value);
            writeDynamic(prefix + value.name, QStringLiteral("string"), text);
            return;
        }
        // These names need no published property behind them, so they are dynamic even on a
        // control's own widget. Bounds get here for the form alone, as writeNode skips a
        // control's.
        const bool control = described.type == ValueType::ControlBool || described.type == ValueType::ControlInt
            || described.type == ValueType::ControlText || described.type == ValueType::Bound;
        m_xml.writeStartElement(QStringLiteral("property"));
        m_xml.writeAttribute(QStringLiteral("name"), value.name);
        if (dynamic || control)
            m_xml.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
        switch (described.type) {
        case ValueType::Bool:
        case ValueType::ControlBool: m_xml.writeTextElement(QStringLiteral("bool"), value.text.trimmed()); break;
        case ValueType::Bound:
        case ValueType::Int:
        case ValueType::ControlInt: m_xml.writeTextElement(QStringLiteral("number"), value.text.trimmed()); break;
        // Designer reads enumerations only of the widget's own properties; a dynamic one is
        // its key as text.
        case ValueType::Enum:
            m_xml.writeTextElement(dynamic ? QStringLiteral("string") : QStringLiteral("enum"), value.text.trimmed());
            break;
        case ValueType::Flags: {
            // Canonical pages separate the keys with commas, .ui sets with bars: "a,b" becomes
            // "a|b".
            QString keys = value.text.trimmed();
            keys.replace(QLatin1Char(','), QLatin1Char('|'));
            m_xml.writeTextElement(dynamic ? QStringLiteral("string") : QStringLiteral("set"), keys);
            break;
        }
        case ValueType::StringList:
            m_xml.writeStartElement(QStringLiteral("stringlist"));
            for (const QString& line : value.lines)
                m_xml.writeTextElement(QStringLiteral("string"), line);
            m_xml.writeEndElement();
            break;
        // Plain strings keep their surrounding blanks, unlike the trimmed types above.
        default: m_xml.writeTextElement(QStringLiteral("string"), value.text); break;
        }
        m_xml.writeEndElement();
    }

    void checkKind(ValueType type, const PageValue& value, const QString& item) const
    {
        using Kind = PageValue::Kind;
        Kind wanted = Kind::Text;
        switch (type) {
        case ValueType::Reference: wanted = Kind::Reference; break;
        case ValueType::Resource: wanted = Kind::Resource; break;
        case ValueType::Event: wanted = Kind::Event; break;
        case ValueType::Font: wanted = Kind::Font; break;
        // An empty list reaches this as Lines because canonicalize converted it from empty text;
        // without that step it would be refused here.
        case ValueType::StringList: wanted = Kind::Lines; break;
        // fail does not return, so this does not fall through.
        case ValueType::Unknown: fail(value.line, item, QStringLiteral("unknown property"));
        default: break;
        }
        if (value.kind != wanted)
            fail(value.line, item, QStringLiteral("not the kind of value this property takes"));
    }

    QXmlStreamWriter m_xml;
    QString m_file;
};

} // namespace

QByteArray pageToUi(const PageDocument& page, const QString& fileName)
{
    QByteArray out;
    Writer(out, fileName).write(page);
    return out;
}

} // namespace PageTool
