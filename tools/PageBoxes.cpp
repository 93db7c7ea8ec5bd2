/*
 * Streams through a page's XML and collects the TBoardHighlight components. read() looks for their
 * start elements and hands the reader to readCircle(), which moves it to the matching end element,
 * where the search resumes. A failure discards the circles found so far. On success error is left
 * untouched, so clear it before the call to tell a page without circles from a failure.
 */
#include "PageBoxes.h"

#include <QFile>
#include <QXmlStreamReader>

#include <optional>

namespace PageBoxes {

namespace {

// Reads the properties of the component whose start element the reader stands on, up to its
// end element; what it nests is skipped.
std::optional<Circle> readCircle(QXmlStreamReader& xml)
{
    Circle circle;
    // Taken before the reader moves on, which replaces the attributes.
    circle.name = xml.attributes().value(QLatin1String("name")).toString();
    std::optional<int> left, top, width, height;
    // Ends at the component's own end element or at an XML error.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("property")) {
            // Without the skip, the properties of a nested component would overwrite this
            // circle's.
            xml.skipCurrentElement();
            continue;
        }
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
        bool ok = false;
        // Text that is not a whole number, such as "12.5", leaves ok false, and the property then
        // counts as absent.
        const int value = text.trimmed().toInt(&ok);
        if (name == QLatin1String("Title"))
            circle.title = text;
        else if (ok && name == QLatin1String("Left"))
            left = value;
        else if (ok && name == QLatin1String("Top"))
            top = value;
        else if (ok && name == QLatin1String("Width"))
            width = value;
        else if (ok && name == QLatin1String("Height"))
            height = value;
    }
    // The optionals tell a missing number from a valid 0.
    if (!left || !top || !width || !height)
        return std::nullopt;
    circle.box = QRect(*left, *top, *width, *height);
    return circle;
}

} // namespace

QList<Circle> read(const QString& pageFile, QString& error)
{
    QFile file(pageFile);
    if (!file.open(QIODevice::ReadOnly)) {
        error = pageFile + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QList<Circle> circles;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("component")
            || xml.attributes().value(QLatin1String("class")) != QLatin1String("TBoardHighlight"))
            continue;
        // Kept for the message below, since a failed readCircle() returns no name.
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        const std::optional<Circle> circle = readCircle(xml);
        if (!circle) {
            error = QStringLiteral("%1: circle %2 lacks Left, Top, Width or Height").arg(pageFile, name);
            return {};
        }
        circles.append(*circle);
    }
    // atEnd() is also true after a parse error, so leaving the loop does not prove that the whole
    // page was read.
    if (xml.hasError()) {
        error = QStringLiteral("%1:%2: %3").arg(pageFile).arg(xml.lineNumber()).arg(xml.errorString());
        return {};
    }
    return circles;
}

QRect boxOf(const QList<Circle>& circles, const QString& name)
{
    for (const Circle& circle : circles) {
        // With duplicate names the first in page order wins.
        if (circle.name == name)
            return circle.box;
    }
    return {};
}

} // namespace PageBoxes
