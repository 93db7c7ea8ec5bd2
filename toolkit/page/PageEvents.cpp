/*
 * Binds a page's event properties to handler methods by name. A table keyed by meta type id tells
 * the signature each event type demands; bindEvent looks the property's type up there, findHandler
 * searches the handler object's methods for a match, and the entry's bind wraps the method index
 * in a value. An event type must be added before a property of that type can be bound.
 */
#include "page/PageEvents.h"

#include "page/PageEventTypes.h"

#include <QHash>
#include <QMetaMethod>

namespace PageLoader {

namespace {

QHash<int, EventType>& eventTypes()
{
    // The two built-in types are entered on first use, before any addEventType can insert.
    static QHash<int, EventType> table{
        {QMetaType::fromType<TNotifyEvent>().id(), detail::eventTypeOf<TNotifyEvent>()},
        {QMetaType::fromType<TKeyPressEvent>().id(), detail::eventTypeOf<TKeyPressEvent>()},
    };
    return table;
}

int findHandler(const PageReader& reader, QObject* handlers, const QString& handler, const EventType& type,
                const Where& where)
{
    if (!handlers)
        reader.fail(where, QStringLiteral("unknown handler %1").arg(shown(handler)));
    const QByteArray name = handler.toUtf8();
    // Normalised as moc does it, so the comparison is plain byte equality, for example
    // "name(QObject*,QChar&)".
    const QByteArray wanted = QMetaObject::normalizedSignature(name + '(' + type.parameters + ')');
    const QMetaObject* meta = handlers->metaObject();
    bool named = false;
    // Starts at 0 to include inherited methods; the index is the absolute one that metacall
    // expects.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            continue;
        if (method.name() != name)
            continue;
        // Remembers a method with the right name but the wrong signature, so the search can go on
        // to overloads and the final message can tell the two failures apart.
        named = true;
        if (method.methodSignature() == wanted && method.returnMetaType().id() == type.returnType.id())
            return i;
    }
    if (!named)
        reader.fail(where, QStringLiteral("unknown handler %1").arg(shown(handler)));
    reader.fail(where, QStringLiteral("handler %1 must be %2 %3").arg(shown(handler), QLatin1String(type.returnType.name()), QString::fromUtf8(wanted)));
}

} // namespace

void addEventType(QMetaType eventType, EventType type)
{
    eventTypes().insert(eventType.id(), std::move(type));
}

bool isEventType(QMetaType type)
{
    return eventTypes().contains(type.id());
}

const EventType* findEventType(QMetaType type)
{
    const auto found = eventTypes().constFind(type.id());
    // Points into the table itself, so a later addEventType may invalidate it.
    return found == eventTypes().constEnd() ? nullptr : &*found;
}

QVariant bindEvent(const PageReader& reader, const QMetaProperty& property, QObject* handlers, const QString& handler,
                   const Where& where)
{
    const auto type = eventTypes().constFind(property.metaType().id());
    if (type == eventTypes().constEnd() || !property.isWritable())
        reader.fail(where, QStringLiteral("not an event"));
    const int method = findHandler(reader, handlers, handler, *type, where);
    return type->bind(handlers, method);
}

} // namespace PageLoader
