#pragma once
// The XML of one page description, read token by token. Every fault ends the load with one
// EPageError naming the file, the line and the item.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamReader>
#include <initializer_list>

namespace PageLoader {

// Where a fault lies: the line and the item ("A.Number", "<page>", a component's name).
struct Where {
    int line;
    QString item;
};

class PageReader {
public:
    PageReader(const QString& file, const QByteArray& data);

    [[noreturn]] void fail(const Where& where, const QString& what) const;

    int line() const { return int(m_xml.lineNumber()); }

    // The next token that matters; comments and processing instructions are skipped.
    QXmlStreamReader::TokenType next();

    QStringView qualifiedName() const { return m_xml.qualifiedName(); }
    QString elementName() const;
    QString attribute(const char* name) const;
    bool hasAttribute(const char* name) const;
    void checkAttributes(const Where& where, std::initializer_list<const char*> allowed) const;
    bool isWhitespace() const { return m_xml.isWhitespace(); }
    QString text() const { return m_xml.text().toString(); }

    // The text of the current element exactly as written, white space included.
    QString readText(const Where& where);
    // The rest of an element that takes no text and no children.
    void readEmpty(const Where& where);
    // One <line> or <item> per entry; empty entries count.
    QStringList readLines(const Where& where);

private:
    void checkLengths() const;

    QXmlStreamReader m_xml;
    QString m_file;
};

// A value as shown in a message: quoted, on one line, cut when long.
QString shown(const QString& text);

} // namespace PageLoader
