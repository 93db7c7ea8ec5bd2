/*
 * Wraps the XML stream so that callers see only start tags, end tags, text and the end of the
 * document, and turns every fault into an exception that carries a position. All reading goes
 * through next(), which checks for syntax errors and overlong attributes before a token is handed
 * out. Attributes belong to the current start tag, so callers fetch and check them before calling
 * readText, readEmpty or readLines, each of which consumes the element through its end tag.
 */
#include "page/PageReader.h"

#include "page/PageError.h"

#include <QXmlStreamAttribute>
#include <algorithm>

namespace PageLoader {

PageReader::PageReader(const QString& file, const QByteArray& data)
    : m_file(file)
{
    // The whole document is supplied at once, so running out of data is a syntax error and not a
    // wait for more.
    m_xml.addData(data);
}

void PageReader::fail(const Where& where, const QString& what) const
{
    throw EPageError(QStringLiteral("%1:%2: %3: %4").arg(m_file, QString::number(where.line), where.item, what));
}

QXmlStreamReader::TokenType PageReader::next()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        // Tested before the switch, whose default would otherwise hand the invalid token to
        // callers and let loops waiting for an end tag run on.
        if (m_xml.hasError())
            fail({line(), QStringLiteral("XML syntax")}, m_xml.errorString());
        switch (token) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: continue;
        case QXmlStreamReader::DTD:
            // Entity definitions could only disguise a page; none is needed.
            fail({line(), QStringLiteral("<!DOCTYPE>")}, QStringLiteral("document type declarations are not allowed"));
        case QXmlStreamReader::EntityReference:
            fail({line(), QLatin1Char('&') + m_xml.name().toString() + QLatin1Char(';')}, QStringLiteral("unknown entity"));
        case QXmlStreamReader::StartElement: checkLengths(); return token;
        default: return token;
        }
    }
}

namespace {

QString tooLong(const QString& what)
{
    return QStringLiteral("%1 is longer than %2 characters").arg(what).arg(maxTextLength);
}

} // namespace

// Before anyone reads the element, so that no message can carry a huge value. The XML reader
// itself refuses names of such length.
void PageReader::checkLengths() const
{
    for (const QXmlStreamAttribute& attr : m_xml.attributes()) {
        if (attr.value().size() > maxTextLength)
            fail({line(), elementName()}, tooLong(QStringLiteral("attribute ") + attr.qualifiedName().toString()));
    }
}

QString PageReader::elementName() const
{
    return QLatin1Char('<') + m_xml.qualifiedName().toString() + QLatin1Char('>');
}

QString PageReader::attribute(const char* name) const
{
    // A missing attribute and an empty one both give an empty string; hasAttribute() tells them
    // apart.
    return m_xml.attributes().value(QLatin1String(name)).toString();
}

bool PageReader::hasAttribute(const char* name) const
{
    return m_xml.attributes().hasAttribute(QLatin1String(name));
}

void PageReader::checkAttributes(const Where& where, std::initializer_list<const char*> allowed) const
{
    for (const QXmlStreamAttribute& attr : m_xml.attributes()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return attr.qualifiedName() == QLatin1String(name); });
        // Names are compared with their prefix, so x:name does not pass for name.
        if (!known)
            fail(where, QStringLiteral("unknown attribute %1 of <%2>").arg(attr.qualifiedName(), m_xml.qualifiedName()));
    }
}

QString PageReader::readText(const Where& where)
{
    QString text;
    for (;;) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::Characters) {
            // Text can arrive in several pieces, since next() skips comments: a<!-- -->b yields
            // "ab". The length is therefore checked on the sum after each piece.
            text += m_xml.text();
            if (text.size() > maxTextLength)
                fail(where, tooLong(QStringLiteral("the text")));
        } else if (token == QXmlStreamReader::EndElement)
            return text;
        else
            fail({line(), where.item}, QStringLiteral("unexpected element %1").arg(elementName()));
    }
}

void PageReader::readEmpty(const Where& where)
{
    for (;;) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::EndElement)
            return;
        // White space is let through, so an element may be closed on a later line.
        if (token == QXmlStreamReader::Characters && m_xml.isWhitespace())
            continue;
        if (token == QXmlStreamReader::Characters)
            fail({line(), where.item}, QStringLiteral("takes no text"));
        fail({line(), where.item}, QStringLiteral("unexpected element %1").arg(elementName()));
    }
}

QStringList PageReader::readLines(const Where& where)
{
    QStringList lines;
    for (;;) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::EndElement)
            return lines;
        if (token == QXmlStreamReader::Characters) {
            if (!m_xml.isWhitespace())
                fail({line(), where.item}, QStringLiteral("text outside <line>: %1").arg(shown(m_xml.text().toString())));
            continue;
        }
        const QStringView tag = m_xml.qualifiedName();
        if (tag != QLatin1String("line") && tag != QLatin1String("item"))
            fail({line(), where.item}, QStringLiteral("unexpected element %1").arg(elementName()));
        // Must come before readText(), which leaves the start tag. The empty list means that no
        // attribute is allowed.
        checkAttributes({line(), where.item}, {});
        // <line/> yields an empty string and is still appended, which keeps blank lines in place.
        lines.append(readText(where));
    }
}

QString shown(const QString& text)
{
    QString s = text.left(60);
    // Backslashes go first; done later, this would double the ones added for line breaks and tabs.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    // Judged by the original length, because escaping may make s longer than 60: a text of 61
    // characters shows its first 60 and the dots.
    if (text.size() > 60)
        s += QLatin1String("...");
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace PageLoader
