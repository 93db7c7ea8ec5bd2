/*
 * Answers what a value of a component is and where it sorts, from the Qt meta objects in the
 * component registry, and uses those answers to normalize a page tree in place. describe is the
 * centre: canonicalizeNode asks it for the type that selects the normalization and for the order
 * that sorts the values. A bool or number that does not parse is left unchanged rather than
 * refused. defaultBounds creates real components to measure them and caches the results by class
 * name.
 */
#include "PageSchema.h"

#include "page/ComponentRegistry.h"
#include "page/PageEnums.h"
#include "page/PageEvents.h"
#include "widgets/Form.h"

#include <QHash>
#include <QMetaProperty>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace PageTool {

namespace {

const QStringList& boundNames()
{
    static const QStringList names{QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                                   QStringLiteral("Height")};
    return names;
}

// The loader's values of every control that no class publishes, in canonical order.
struct ControlValue {
    const char* name;
    ValueType type;
};
constexpr ControlValue controlValues[] = {
    {"Visible", ValueType::ControlBool},
    {"Enabled", ValueType::ControlBool},
    {"TabOrder", ValueType::ControlInt},
    {"Anchors", ValueType::ControlText},
    {"Hint", ValueType::ControlText},
    {"Tag", ValueType::ControlInt},
};

const QMetaObject* metaOf(const QString& className, bool root)
{
    if (const QMetaObject* meta = ComponentRegistry::metaObject(className))
        return meta;
    // A page's own class need not be registered; its values are then looked up on TForm.
    return root ? &TForm::staticMetaObject : nullptr;
}

ValueType typeOf(const QMetaProperty& property)
{
    if (const QMetaEnum meta = PageLoader::enumeratorOf(property); meta.isValid())
        return meta.isFlag() ? ValueType::Flags : ValueType::Enum;
    const QMetaType type = property.metaType();
    if (type.flags() & QMetaType::PointerToQObject)
        return ValueType::Reference;
    if (PageLoader::isEventType(type))
        return ValueType::Event;
    switch (type.id()) {
    case QMetaType::Bool: return ValueType::Bool;
    case QMetaType::Int: return ValueType::Int;
    case QMetaType::UInt: return ValueType::Color;
    case QMetaType::QString: return ValueType::String;
    case QMetaType::QStringList: return ValueType::StringList;
    case QMetaType::QFont: return ValueType::Font;
    case QMetaType::QByteArray: return ValueType::Resource;
    default: return ValueType::Unknown;
    }
}

QString where(const QString& fileName, int line, const QString& item)
{
    return QStringLiteral("%1:%2: %3: ").arg(fileName).arg(line).arg(item);
}

void canonicalizeNode(PageNode& node, bool root, const QString& fileName)
{
    QHash<QString, int> seen;
    for (PageValue& value : node.values) {
        const QString item = node.name + QLatin1Char('.') + value.name;
        if (seen.contains(value.name))
            throw ConvertError(where(fileName, value.line, item) + QStringLiteral("given twice"));
        seen.insert(value.name, value.line);
        const ValueInfo info = describe(node.className, value.name, root);
        if (value.kind != PageValue::Kind::Text)
            continue;
        const QString trimmed = value.text.trimmed();
        switch (info.type) {
        case ValueType::Bool:
        case ValueType::ControlBool:
            if (trimmed == QLatin1String("true") || trimmed == QLatin1String("false"))
                value.text = trimmed;
            break;
        case ValueType::Bound:
        case ValueType::Int:
        // A number is rewritten in plain decimal, so " 007 " becomes "7"; text that is no number
        // or does not fit 64 bits stays as written.
        case ValueType::ControlInt: {
            bool ok = false;
            const qlonglong number = trimmed.toLongLong(&ok);
            if (ok)
                value.text = QString::number(number);
            break;
        }
        case ValueType::Enum:
            value.text = trimmed;
            break;
        // Bars and commas both separate keys: "a | b,,c" is split into "a ", " b" and "c" and
        // comes out as "a,b,c".
        case ValueType::Flags: {
            QString joined = trimmed;
            joined.replace(QLatin1Char('|'), QLatin1Char(','));
            QStringList keys = joined.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString& key : keys)
                key = key.trimmed();
            value.text = keys.join(QLatin1Char(','));
            break;
        }
        case ValueType::StringList:
            // An empty element is an empty list.
            if (value.text.isEmpty()) {
                value.kind = PageValue::Kind::Lines;
                value.lineTag = value.name == QLatin1String("Items") ? QStringLiteral("item") : QStringLiteral("line");
            }
            break;
        default: break;
        }
    }
    // Every control gives its four bounds, as Designer saves them.
    if (!root && isControlClass(node.className)) {
        const QRect bounds = defaultBounds(node.className);
        const int fallback[] = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
        // A control that gives just Left=10 gains Top=0 and the width and height its class starts
        // with. The added values carry the component's line, so a later error still points into
        // the file.
        for (int i = 0; i < 4; ++i) {
            if (seen.contains(boundNames()[i]))
                continue;
            PageValue value;
            value.name = boundNames()[i];
            value.text = QString::number(fallback[i]);
            value.line = node.line;
            node.values.append(value);
        }
    }
    // Stable, because names found nowhere share order 30000 and must keep their order in the file.
    std::stable_sort(node.values.begin(), node.values.end(), [&](const PageValue& a, const PageValue& b) {
        return describe(node.className, a.name, root).order < describe(node.className, b.name, root).order;
    });
    for (PageNode& child : node.children)
        canonicalizeNode(child, false, fileName);
}

} // namespace

// The order falls in bands: bounds 0 to 3, published values at 100 plus their property index,
// control values from 10001, references from 15000, events from 20000 and names found nowhere at
// 30000. Within a band the index follows the declarations in the class, so reordering those
// changes the canonical form. Bounds are tested first and win over a published property of the
// same name.
ValueInfo describe(const QString& className, const QString& valueName, bool root)
{
    ValueInfo info;
    const qsizetype bound = boundNames().indexOf(valueName);
    if (bound >= 0 && (root || isControlClass(className))) {
        info.type = ValueType::Bound;
        info.order = int(bound);
        return info;
    }
    const QMetaObject* meta = metaOf(className, root);
    if (!meta) {
        info.order = 30000;
        return info;
    }
    const int index = meta->indexOfProperty(valueName.toUtf8().constData());
    // indexOfProperty gives -1 for a missing name, and objectName has an index below QObject's own
    // count, so one comparison turns both away.
    if (index >= QObject::staticMetaObject.propertyCount()) {
        const QMetaProperty property = meta->property(index);
        info.type = typeOf(property);
        info.enumerator = PageLoader::enumeratorOf(property);
        // References after the values, as the loader resolves them: a circle's Title is read
        // before the panel it links.
        info.order = (info.type == ValueType::Event ? 20000 : info.type == ValueType::Reference ? 15000
                                                                                                : 100)
            + index;
        return info;
    }
    int position = 0;
    for (const ControlValue& control : controlValues) {
        ++position;
        if (valueName != QLatin1String(control.name))
            continue;
        // Tag belongs to every component, the others only to controls.
        if (valueName == QLatin1String("Tag") || isControlClass(className)) {
            info.type = control.type;
            info.order = 10000 + position;
        }
        return info;
    }
    info.order = 30000;
    return info;
}

bool knownClass(const QString& className)
{
    return ComponentRegistry::metaObject(className) != nullptr;
}

// False also for an unregistered class, which a page's own class may be; describe therefore takes
// root as a separate ground for bounds.
bool isControlClass(const QString& className)
{
    const QMetaObject* meta = ComponentRegistry::metaObject(className);
    return meta && meta->inherits(&QWidget::staticMetaObject);
}

void canonicalize(PageDocument& document, const QString& fileName)
{
    canonicalizeNode(document.root, true, fileName);
}

// Creates one instance per class name and remembers its size; the position is 0,0. A class that is
// no widget gets an empty rectangle. The static cache has no lock, and making widgets ties the
// call to the GUI thread anyway.
QRect defaultBounds(const QString& className)
{
    static QHash<QString, QRect> known;
    if (const auto it = known.constFind(className); it != known.constEnd())
        return *it;
    // As the loader makes it: inside a parent, not as a window of its own.
    QWidget parent;
    // Declared after parent, so it is destroyed first and leaves the parent's child list; in the
    // reverse order parent would delete it and the pointer would delete it again.
    std::unique_ptr<QObject> object(ComponentRegistry::create(className, &parent, &parent));
    QRect bounds;
    if (auto* widget = qobject_cast<QWidget*>(object.get()))
        bounds = QRect(0, 0, widget->width(), widget->height());
    known.insert(className, bounds);
    return bounds;
}

} // namespace PageTool
