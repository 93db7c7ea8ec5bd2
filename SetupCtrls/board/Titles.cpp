/*
 * Derives captions and names from a title by filtering its characters, and finds unused numbered
 * names by trial. Nothing is stored; whether a name is taken is the caller's answer.
 */
#include "Titles.h"

namespace Titles {
namespace {

bool isIdentStart(QChar c)
{
    // Spelled out as ASCII ranges because QChar::isLetter would also accept letters such as "é".
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c >= u'0' && c <= u'9');
}

bool isIdentifier(const QString& text)
{
    if (text.isEmpty() || !isIdentStart(text.front()))
        return false;
    for (QChar c : text) {
        if (!isIdentChar(c))
            return false;
    }
    return true;
}

} // namespace

QString RemoveAmpersands(const QString& title)
{
    QString plain = title;
    plain.remove(u'&');
    return plain;
}

QString MakeIdentifier(const QString& title)
{
    if (title.isEmpty() || isIdentifier(title))
        return title;
    qsizetype start = 0;
    // A title without an ASCII letter or "_", such as "123", runs to the end and yields an empty
    // text.
    while (start < title.size() && !isIdentStart(title[start]))
        ++start;
    QString ident;
    for (qsizetype i = start; i < title.size(); ++i) {
        if (i == start || isIdentChar(title[i]))
            ident += title[i];
    }
    return ident;
}

QString FreeName(const QString& prefix, const std::function<bool(const QString&)>& taken)
{
    // Ends only when taken() returns false; with "Item1" taken, "Item" gives "Item2".
    for (int n = 1;; ++n) {
        QString name = prefix + QString::number(n);
        if (!taken(name))
            return name;
    }
}

} // namespace Titles
