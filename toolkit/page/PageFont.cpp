/*
 * Reads the one <font> child of the current element and lays its attributes over a font passed in
 * by value. readFont pulls tokens until the enclosing element ends and hands the <font> start tag
 * to applyFontElement, which must run before the next token is read because the attributes go with
 * the tag. Every fault throws through PageReader::fail, so a caller gets a complete font or none.
 */
#include "page/PageFont.h"

#include "page/PageNumbers.h"

namespace PageLoader {

namespace {

// Font heights beyond this are typing errors, not fonts.
constexpr int maxFontHeight = 1000;

void applyFontStyle(const PageReader& reader, QFont& font, const QString& style, const Where& where)
{
    // All four flags are written back below, so an absent or empty style clears what the incoming
    // font had.
    bool bold = false, italic = false, underline = false, strikeOut = false;
    QString words = style;
    // "bold,italic", "bold|italic" and "bold, italic" all split into the same two words; the empty
    // parts between doubled separators are skipped.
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
            reader.fail(where, QStringLiteral("%1 is not a font style (bold, italic, underline, strikeout)").arg(shown(word)));
    }
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
}

void applyFontElement(const PageReader& reader, QFont& font, const Where& at)
{
    reader.checkAttributes(at, {"name", "height", "style"});
    if (reader.hasAttribute("name"))
        font.setFamily(reader.attribute("name"));
    if (reader.hasAttribute("height")) {
        const QString text = reader.attribute("height");
        qint64 height = 0;
        // Zero lies within the parsed range but is no size, so it is refused separately. "-11"
        // becomes 11 pixels and "9" becomes 9 points.
        if (parseSigned(text, -maxFontHeight, maxFontHeight, height) != Parse::Ok || height == 0)
            reader.fail(at, QStringLiteral("%1 is not a font height").arg(shown(text)));
        if (height < 0)
            font.setPixelSize(int(-height));
        else
            font.setPointSize(int(height));
    }
    applyFontStyle(reader, font, reader.attribute("style"), at);
}

} // namespace

QFont readFont(PageReader& reader, const Where& where, QFont font)
{
    bool seen = false;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.next();
        if (token == QXmlStreamReader::EndElement) {
            if (!seen)
                reader.fail(where, QStringLiteral("needs a <font> element"));
            return font;
        }
        if (token == QXmlStreamReader::Characters) {
            if (!reader.isWhitespace())
                reader.fail({reader.line(), where.item}, QStringLiteral("text outside <font>: %1").arg(shown(reader.text())));
            continue;
        }
        const Where at{reader.line(), where.item};
        if (reader.qualifiedName() != QLatin1String("font"))
            reader.fail(at, QStringLiteral("unexpected element %1").arg(reader.elementName()));
        if (seen)
            reader.fail(at, QStringLiteral("more than one <font>"));
        seen = true;
        applyFontElement(reader, font, at);
        // Consumes </font>, so the next end tag the loop sees is that of the enclosing element.
        reader.readEmpty(at);
    }
}

} // namespace PageLoader
