/*
 * Works out from a component's meta-object which properties travel as prefixed text, and converts
 * colours and fonts between text and value. entriesOf() sorts the properties by kind, and an
 * entry's type then goes to referenceChoices() or handlerChoices() to list the names that fit.
 * formCandidates() supplies the components for the first of these, seeing through placeholders to
 * what they hold. The functions keep no state beyond a constant colour list, so they can be called
 * in any order.
 */
#include "PageValueModel.h"

#include "DesignPlaceholder.h"
#include "page/PageEventTypes.h"
#include "page/PageEvents.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QWidget>
#include <algorithm>

namespace PageValues {

namespace {

QByteArray prefix(Kind kind)
{
    switch (kind) {
    case Kind::Reference: return "ref_";
    case Kind::Color: return "color_";
    case Kind::Font: return "font_";
    case Kind::Resource: return "resource_";
    case Kind::Event: return "event_";
    }
    return {};
}

// The property's type alone decides the kind: a writable unsigned int is taken for a colour and a
// QByteArray for a resource, whatever its name. A font counts on the root only. No result means
// that the property does not travel as text.
std::optional<Kind> kindOf(QMetaType type, bool root)
{
    if (type.flags() & QMetaType::PointerToQObject)
        return Kind::Reference;
    if (PageLoader::isEventType(type))
        return Kind::Event;
    switch (type.id()) {
    case QMetaType::UInt: return Kind::Color;
    case QMetaType::QByteArray: return Kind::Resource;
    case QMetaType::QFont: return root ? std::optional<Kind>(Kind::Font) : std::nullopt;
    default: return std::nullopt;
    }
}

Candidate candidateOf(QObject* object)
{
    const QObject* component = object;
    if (auto* placeholder = qobject_cast<TDesignPlaceholder*>(object); placeholder && placeholder->component())
        component = placeholder->component();
    // The name is the one on the surface but the class is the component's, so a placeholder
    // holding a TMenuItem fits a reference to TMenuItem.
    return {object->objectName(), component->metaObject()};
}

} // namespace

QList<Entry> entriesOf(const QMetaObject* meta, bool root)
{
    QList<Entry> entries;
    if (!meta)
        return entries;
    // Qt's own properties are Designer's to edit.
    const int first = meta->inherits(&QWidget::staticMetaObject) ? QWidget::staticMetaObject.propertyCount()
                                                                 : QObject::staticMetaObject.propertyCount();
    // Property indexes run from the base class down, so starting at the base's count skips all
    // that it declares.
    for (int i = first; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        if (const std::optional<Kind> kind = kindOf(property.metaType(), root))
            entries.append({*kind, property.name(), prefix(*kind) + property.name(), property.metaType()});
    }
    // In the page's order: values, then the references resolved after them, then the events.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Colours, fonts and resources rank 0, references 1 and events 2. The stable sort keeps
        // the order of declaration within a rank.
        auto rank = [](Kind kind) { return kind == Kind::Event ? 2 : kind == Kind::Reference ? 1
                                                                                             : 0; };
        return rank(a.kind) < rank(b.kind);
    });
    return entries;
}

QList<Candidate> formCandidates(QWidget* root)
{
    QList<Candidate> candidates;
    if (!root)
        return candidates;
    candidates.append(candidateOf(root));
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Designer's own helpers on the surface have no name a page could give.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            candidates.append(candidateOf(widget));
    }
    return candidates;
}

QStringList referenceChoices(QMetaType type, const QList<Candidate>& candidates, const QString& self)
{
    QStringList names;
    // A type that is no pointer to a known QObject class has no meta-object, and nothing can be
    // offered for it.
    const QMetaObject* wanted = type.metaObject();
    if (!wanted)
        return names;
    for (const Candidate& candidate : candidates) {
        if (candidate.name.isEmpty() || candidate.name == self || names.contains(candidate.name))
            continue;
        if (candidate.meta && candidate.meta->inherits(wanted))
            names.append(candidate.name);
    }
    // Designer keeps the children in their stacking order, which a page engineer does not see.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList handlerChoices(QMetaType eventType, const QMetaObject* handlers)
{
    QStringList names;
    const PageLoader::EventType* type = PageLoader::findEventType(eventType);
    if (!type || !handlers)
        return names;
    // Builds a signature for a made-up function f and cuts the f off, leaving the bracketed
    // parameters in Qt's normalized spelling. For example, "const QString&" becomes "(QString)",
    // which can be compared with what methodSignature() returns.
    const QByteArray parameters = QMetaObject::normalizedSignature("f(" + type->parameters + ')').mid(1);
    // Starting at methodOffset() leaves out inherited methods, so QObject's own slots such as
    // deleteLater() are not offered as handlers.
    for (int i = handlers->methodOffset(); i < handlers->methodCount(); ++i) {
        const QMetaMethod method = handlers->method(i);
        if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            continue;
        if (method.access() != QMetaMethod::Public)
            continue;
        const QByteArray signature = method.methodSignature();
        // Cutting the method's name off leaves its parameter list: "pick(QString)" loses four
        // characters and gives "(QString)". Overloads and cloned default-argument entries share a
        // name, which is listed once.
        if (signature.mid(method.name().size()) == parameters && method.returnMetaType().id() == type->returnType.id()
            && !names.contains(QString::fromUtf8(method.name())))
            names.append(QString::fromUtf8(method.name()));
    }
    return names;
}

const QList<NamedColor>& namedColors()
{
    // Built at the first call and kept, so the reference handed out stays valid.
    static const QList<NamedColor> colors(std::begin(namedColorTable), std::end(namedColorTable));
    return colors;
}

QString colorText(TColor color)
{
    for (const NamedColor& named : namedColors()) {
        if (named.color == color)
            return QLatin1String(named.name);
    }
    // Padded to eight digits, with the upper case applied to the digits and not to the prefix: a
    // nameless 0x12abcd gives "0x0012ABCD", which parseColor() reads back.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> parseColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Names must match in case; only the spaces around the text are forgiven.
    for (const NamedColor& named : namedColors()) {
        if (trimmed == QLatin1String(named.name))
            return named.color;
    }
    // The notations a page's numbers have: decimal, 0x and $ hexadecimal.
    bool ok = false;
    uint color = 0;
    // "$FF", "0xFF" and "255" all give 255. A plain number with a leading plus is turned down here
    // because toUInt() would accept it.
    if (trimmed.startsWith(QLatin1Char('$')))
        color = trimmed.mid(1).toUInt(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        color = trimmed.mid(2).toUInt(&ok, 16);
    else if (!trimmed.startsWith(QLatin1Char('+')))
        color = trimmed.toUInt(&ok, 10);
    // Also catches an empty text, a negative number and one too large for 32 bits, so a caller can
    // tell "no colour" from the colour 0.
    if (!ok)
        return std::nullopt;
    return color;
}

QString fontText(const QFont& font)
{
    QStringList parts{QStringLiteral("name=") + font.family()};
    // A QFont holds its size in pixels or in points and reports -1 for the other. The sign records
    // which: 11 pixels give "height=-11", 11 points "height=11".
    if (font.pixelSize() > 0)
        parts.append(QStringLiteral("height=%1").arg(-font.pixelSize()));
    else if (font.pointSize() > 0)
        parts.append(QStringLiteral("height=%1").arg(font.pointSize()));
    QStringList style;
    if (font.bold())
        style.append(QStringLiteral("bold"));
    if (font.italic())
        style.append(QStringLiteral("italic"));
    if (font.underline())
        style.append(QStringLiteral("underline"));
    if (font.strikeOut())
        style.append(QStringLiteral("strikeout"));
    if (!style.isEmpty())
        parts.append(QStringLiteral("style=") + style.join(QLatin1Char(',')));
    return parts.join(QLatin1Char(';'));
}

QFont parseFont(const QString& text, QFont base)
{
    // As the page loader reads a font: a style not given is the plain one.
    QStringList style;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Parts without an equals sign and keys not known below are passed over without an error.
        // The key is trimmed, the value is not.
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = part.left(equals).trimmed();
        const QString value = part.mid(equals + 1);
        if (key == QLatin1String("name")) {
            base.setFamily(value);
        } else if (key == QLatin1String("height")) {
            // toInt() gives 0 for a text that is no number, and neither branch takes 0, so base
            // keeps its size.
            const int height = value.toInt();
            if (height < 0)
                base.setPixelSize(-height);
            else if (height > 0)
                base.setPointSize(height);
        } else if (key == QLatin1String("style")) {
            // Commas, bars and spaces all separate styles: "bold,italic" and "bold|italic" both
            // give two words.
            QString words = value;
            words.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char(' '));
            style = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    // Set even when the text has no style part, so that a bold base does not make the result bold.
    base.setBold(style.contains(QLatin1String("bold")));
    base.setItalic(style.contains(QLatin1String("italic")));
    base.setUnderline(style.contains(QLatin1String("underline")));
    base.setStrikeOut(style.contains(QLatin1String("strikeout")));
    return base;
}

QFont pageFontFrom(const QFont& page, const QString& shownFamily, QFont chosen, int dpi)
{
    // An unchanged family in the dialog is the substitute found on this machine, so the page's own
    // name is put back and the substitute does not end up in the page.
    if (chosen.family() == shownFamily)
        chosen.setFamily(page.family());
    // A point is 1/72 inch: 8.25 points at 96 dpi give 8.25 * 96 / 72 = 11 pixels. A page in
    // points, or a choice already in pixels, is left as it is, and the result is at least 1, since
    // a pixel size must be above zero.
    if (page.pixelSize() > 0 && chosen.pixelSize() <= 0 && dpi > 0)
        chosen.setPixelSize(qMax(1, qRound(chosen.pointSizeF() * dpi / 72.0)));
    return chosen;
}

} // namespace PageValues
