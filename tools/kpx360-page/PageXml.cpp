/*
 * Parses page XML into a PageDocument and writes one back as text. Reader pulls tokens from
 * QXmlStreamReader and descends with the elements: read finds the page element, readNode handles a
 * component and calls itself for nested ones, readProperty and readEvent handle values. The last
 * three start on a start tag and return once the matching end tag is consumed, and the loops rely
 * on that. writePage mirrors the structure by building a string, with two spaces of indent per
 * level.
 */
#include "PageXml.h"

#include <QXmlStreamReader>

namespace PageTool {

namespace {

class Reader {
public:
    Reader(const QByteArray& xml, const QString& fileName)
        : m_xml(xml), m_file(fileName) {}

    PageDocument read()
    {
        PageDocument document;
        bool hadRoot = false;
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            // The null test makes a second comment before the page fail instead of replacing the
            // first.
            if (token == QXmlStreamReader::Comment && !hadRoot && document.comment.isNull()) {
                document.comment = m_xml.text().toString();
            } else if (token == QXmlStreamReader::Comment) {
                fail(QStringLiteral("a comment here would be lost: only the one before <page> is kept"));
            } else if (token == QXmlStreamReader::StartElement) {
                if (hadRoot || m_xml.name() != QLatin1String("page"))
                    fail(QStringLiteral("a page has one <page> element"));
                hadRoot = true;
                document.root = readNode();
            } else if (token == QXmlStreamReader::Characters && !m_xml.isWhitespace()) {
                fail(QStringLiteral("text outside <page>"));
            }
        }
        // A parse error ends the loop through atEnd, so it is looked at here, and before hadRoot,
        // as the parser's message tells more than a missing element.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        if (!hadRoot)
            fail(QStringLiteral("the page has no <page> element"));
        return document;
    }

private:
    // Reports the line the parser has reached, so it must be called before reading on from the
    // faulty spot.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ConvertError(QStringLiteral("%1:%2: %3").arg(m_file).arg(m_xml.lineNumber()).arg(what));
    }

    // A missing attribute and an empty one fail alike, since value gives an empty text for both.
    QString required(const char* attribute)
    {
        const QString value = m_xml.attributes().value(QLatin1String(attribute)).toString();
        if (value.isEmpty())
            fail(QStringLiteral("<%1> without %2").arg(m_xml.name().toString(), QLatin1String(attribute)));
        return value;
    }

    PageNode readNode()
    {
        PageNode node;
        node.line = int(m_xml.lineNumber());
        node.className = required("class");
        node.name = required("name");
        // The first end tag seen here is the node's own, because the readers called below consume
        // theirs. A truncated file yields an Invalid token, which ends in fail, so the loop cannot
        // run forever.
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Characters && m_xml.isWhitespace())
                continue;
            if (token == QXmlStreamReader::Comment)
                fail(QStringLiteral("a comment here would be lost: only the one before <page> is kept"));
            if (token != QXmlStreamReader::StartElement)
                fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("unexpected content"));
            const QStringView tag = m_xml.name();
            if (tag == QLatin1String("property"))
                node.values.append(readProperty());
            else if (tag == QLatin1String("event"))
                node.values.append(readEvent());
            else if (tag == QLatin1String("component"))
                node.children.append(readNode());
            else
                fail(QStringLiteral("unknown element <%1>").arg(tag.toString()));
        }
        return node;
    }

    PageValue readEvent()
    {
        PageValue value;
        value.kind = PageValue::Kind::Event;
        value.line = int(m_xml.lineNumber());
        value.name = required("name");
        value.text = required("handler");
        // Consumes the end tag too; left unread, it would end the loop in readNode as if the
        // component were closed.
        m_xml.skipCurrentElement();
        return value;
    }

    PageValue readProperty()
    {
        PageValue value;
        value.line = int(m_xml.lineNumber());
        value.name = required("name");
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // Tested first, so a property with both attributes counts as a reference. An empty ref is
        // still a reference, with empty text.
        if (attributes.hasAttribute(QLatin1String("ref"))) {
            value.kind = PageValue::Kind::Reference;
            value.text = attributes.value(QLatin1String("ref")).toString();
            m_xml.skipCurrentElement();
            return value;
        }
        if (attributes.hasAttribute(QLatin1String("resource"))) {
            value.kind = PageValue::Kind::Resource;
            value.text = attributes.value(QLatin1String("resource")).toString();
            m_xml.skipCurrentElement();
            return value;
        }
        QString text;
        bool hadChild = false;
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Characters) {
                // The parser may deliver one text in several pieces, so they are joined; blanks
                // are kept.
                text += m_xml.text();
                continue;
            }
            if (token == QXmlStreamReader::Comment)
                fail(QStringLiteral("a comment here would be lost: only the one before <page> is kept"));
            if (token != QXmlStreamReader::StartElement)
                fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("unexpected content"));
            hadChild = true;
            const QString tag = m_xml.name().toString();
            if (tag == QLatin1String("line") || tag == QLatin1String("item")) {
                value.kind = PageValue::Kind::Lines;
                value.lineTag = tag;
                // A nested element makes this raise a parser error, which the next readNext
                // returns as an Invalid token and the check above turns into a failure.
                value.lines.append(m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
            } else if (tag == QLatin1String("font")) {
                value.kind = PageValue::Kind::Font;
                for (const QXmlStreamAttribute& attribute : m_xml.attributes())
                    value.fontAttributes.append({attribute.name().toString(), attribute.value().toString()});
                m_xml.skipCurrentElement();
            } else {
                fail(QStringLiteral("unknown element <%1> in a value").arg(tag));
            }
        }
        // Beside line, item or font elements the blanks are mere layout and are dropped, so text
        // stays empty. Without child elements the text is the value, unchanged: " 5 " stays " 5 "
        // until canonicalize.
        if (hadChild) {
            if (!text.trimmed().isEmpty())
                fail(QStringLiteral("text beside the elements of %1").arg(value.name));
        } else {
            value.text = text;
        }
        return value;
    }

    QXmlStreamReader m_xml;
    QString m_file;
};

// Makes one pass over the characters, so the ampersands it inserts are not escaped again. Tab,
// line feed and carriage return become character references because a parser turns them into
// spaces in an attribute and reads a raw carriage return in text as a line feed.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

QString attribute(const char* name, const QString& value)
{
    // The leading blank lets calls be chained after a tag name. Both arguments go into one arg
    // call, so a "%2" inside the value is not taken for a place marker.
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), escaped(value));
}

void writeValue(QString& out, const QString& indent, const PageValue& value)
{
    // Left unclosed, so that a kind can add its attribute or its content; events use an element of
    // their own.
    const QString open = indent + QStringLiteral("<property") + attribute("name", value.name);
    switch (value.kind) {
    case PageValue::Kind::Event:
        out += indent + QStringLiteral("<event") + attribute("name", value.name) + attribute("handler", value.text)
            + QStringLiteral("/>\n");
        return;
    case PageValue::Kind::Reference:
        out += open + attribute("ref", value.text) + QStringLiteral("/>\n");
        return;
    case PageValue::Kind::Resource:
        out += open + attribute("resource", value.text) + QStringLiteral("/>\n");
        return;
    case PageValue::Kind::Text:
        out += open + QLatin1Char('>') + escaped(value.text) + QStringLiteral("</property>\n");
        return;
    case PageValue::Kind::Font: {
        out += open + QStringLiteral("><font");
        for (const auto& [name, text] : value.fontAttributes)
            out += attribute(name.toUtf8().constData(), text);
        out += QStringLiteral("/></property>\n");
        return;
    }
    case PageValue::Kind::Lines:
        // Read back, this is a Text value with empty text; canonicalize makes it an empty list
        // again for a StringList property.
        if (value.lines.isEmpty()) {
            out += open + QStringLiteral("/>\n");
            return;
        }
        out += open + QStringLiteral(">\n");
        for (const QString& line : value.lines) {
            const QString tag = value.lineTag;
            // An empty line still gets an element, so a list of one empty line differs from an
            // empty list.
            out += indent + QStringLiteral("  <") + tag
                + (line.isEmpty() ? QStringLiteral("/>\n") : QLatin1Char('>') + escaped(line) + QStringLiteral("</") + tag + QStringLiteral(">\n"));
        }
        out += indent + QStringLiteral("</property>\n");
        return;
    }
}

// Writes the values before the children, whatever their order in the file, since PageNode keeps
// them in separate lists. Children of the page are set apart by a blank line, deeper ones are not.
void writeNode(QString& out, const QString& indent, const PageNode& node, bool root)
{
    const char* tag = root ? "page" : "component";
    out += indent + QLatin1Char('<') + QLatin1String(tag) + attribute("class", node.className)
        + attribute("name", node.name);
    if (node.values.isEmpty() && node.children.isEmpty()) {
        out += QStringLiteral("/>\n");
        return;
    }
    out += QStringLiteral(">\n");
    const QString inner = indent + QStringLiteral("  ");
    for (const PageValue& value : node.values)
        writeValue(out, inner, value);
    for (const PageNode& child : node.children) {
        if (root)
            out += QLatin1Char('\n');
        writeNode(out, inner, child, false);
    }
    out += indent + QStringLiteral("</") + QLatin1String(tag) + QStringLiteral(">\n");
}

} // namespace

PageDocument readPage(const QByteArray& xml, const QString& fileName)
{
    return Reader(xml, fileName).read();
}

QByteArray writePage(const PageDocument& document)
{
    // The encoding named here has to match the toUtf8 at the end.
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    if (!document.comment.isNull())
        out += QStringLiteral("<!--") + document.comment + QStringLiteral("-->\n");
    writeNode(out, QString(), document.root, true);
    return out.toUtf8();
}

} // namespace PageTool
