#pragma once
// The kinds of event a page can bind to handlers by name, and how each is called.

#include "base/Types.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>

namespace PageLoader {

// How an event property of one type is bound to a handler method. parameters lists the
// handler's parameter types as moc normalises them ("QObject*,QChar&"); bind makes the value
// written into the property, which calls method methodIndex of handlers.
struct EventType {
    QByteArray parameters;
    QMetaType returnType;
    std::function<QVariant(QObject* handlers, int methodIndex)> bind;
};

void addEventType(QMetaType eventType, EventType type);

namespace detail {

template <class Arg>
QByteArray parameterName()
{
    using Bare = std::remove_cvref_t<Arg>;
    QByteArray name = QMetaType::fromType<Bare>().name();
    // A const reference normalises to the plain type; a writable one keeps its '&'.
    if constexpr (std::is_lvalue_reference_v<Arg> && !std::is_const_v<std::remove_reference_t<Arg>>)
        name += '&';
    return name;
}

template <class Arg>
void* argumentAddress(Arg& arg)
{
    return const_cast<void*>(static_cast<const void*>(std::addressof(arg)));
}

template <class Event>
struct EventTraits;

template <class R, class... Args>
struct EventTraits<TEvent<R(Args...)>> {
    using Result = R;

    static QByteArray parameters()
    {
        QByteArrayList names{parameterName<Args>()...};
        return names.join(',');
    }

    // Calls through the meta-object with an argument array, so a reference parameter reaches
    // the handler as the caller's own variable. A handler object that is gone is not called.
    static QVariant bind(QObject* handlers, int methodIndex)
    {
        QPointer<QObject> target(handlers);
        TEvent<R(Args...)> event = [target, methodIndex](Args... args) -> R {
            if constexpr (std::is_void_v<R>) {
                void* argv[] = {nullptr, argumentAddress(args)...};
                if (target)
                    QMetaObject::metacall(target, QMetaObject::InvokeMetaMethod, methodIndex, argv);
            } else {
                R result{};
                void* argv[] = {&result, argumentAddress(args)...};
                if (target)
                    QMetaObject::metacall(target, QMetaObject::InvokeMetaMethod, methodIndex, argv);
                return result;
            }
        };
        return QVariant::fromValue(event);
    }
};

template <class Event>
EventType eventTypeOf()
{
    using Traits = EventTraits<Event>;
    return EventType{Traits::parameters(), QMetaType::fromType<typename Traits::Result>(), &Traits::bind};
}

} // namespace detail

// Makes an event type (a TEvent declared with Q_DECLARE_METATYPE) bindable from pages.
// TNotifyEvent and TKeyPressEvent are known from the start.
template <class Event>
void addEventType()
{
    addEventType(QMetaType::fromType<Event>(), detail::eventTypeOf<Event>());
}

} // namespace PageLoader
