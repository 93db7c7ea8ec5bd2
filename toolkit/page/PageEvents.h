#pragma once
// Binding a page's events to the handler object's methods by name.

#include "page/PageReader.h"

#include <QMetaProperty>
#include <QMetaType>
#include <QObject>
#include <QVariant>

namespace PageLoader {

struct EventType;

// Whether values of this type are events, bound with <event> rather than written.
bool isEventType(QMetaType type);
// How handlers of this event type look, or null for a type that is no event.
const EventType* findEventType(QMetaType type);

// The value for the event property that calls handlers' method named handler. Fails where the
// property takes no event, or the handler is missing or of another shape.
QVariant bindEvent(const PageReader& reader, const QMetaProperty& property, QObject* handlers, const QString& handler,
                   const Where& where);

} // namespace PageLoader
