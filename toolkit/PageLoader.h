#pragma once
// Reads a page description (XML) into a form: creates the components by class name from the
// component registry, applies their values in the order given, resolves references between
// components once all exist and binds events to the handler object's methods by name.
//
// The page is all or nothing: any fault stops the load with one EPageError naming the file,
// the line and the item, and every component created so far is deleted again.

#include "Exceptions.h"
#include "Types.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>

class TForm;

// A page description that cannot be loaded.
class EPageError : public Exception {
public:
    using Exception::Exception;
};

namespace PageLoader {

// The longest single text a page may hold (a value, a line, an attribute), in characters. No
// page needs more, and a huge caption breaks the window system's requests.
inline constexpr qsizetype maxTextLength = 64 * 1024;

// Bounds for pages from outside: beyond them a page only hurts. Qt paints siblings
// recursively, and 100,000 of them overflow the stack; a control's pixels are allocated
// whole, whatever part of it shows; a resource is read into memory at once.
inline constexpr int maxComponents = 10000;
inline constexpr int maxControlSize = 16384;
inline constexpr qint64 maxResourceSize = qint64(64) * 1024 * 1024;

class PageSource;

// source, when given, keeps where the page gave each component and value (PageSource.h).
void load(const QString& fileName, TForm* form, QObject* handlers, PageSource* source = nullptr);
// fileName names the page in messages; relative resource paths are taken from its folder.
void loadFromData(const QByteArray& xml, const QString& fileName, TForm* form, QObject* handlers,
                  PageSource* source = nullptr);

// A component of a loaded page by its name, or null.
QObject* component(const QObject* form, const QString& name);
template <class T>
T* component(const QObject* form, const QString& name)
{
    return qobject_cast<T*>(component(form, name));
}

// How an event property of one type is bound to a handler method. parameters lists the
// handler's parameter types as moc normalises them ("QObject*,QChar&"); bind makes the value
// written into the property, which calls method methodIndex of handlers.
struct EventType {
    QByteArray parameters;
    QMetaType returnType;
    std::function<QVariant(QObject* handlers, int methodIndex)> bind;
};

void addEventType(QMetaType eventType, EventType type);

// The file a component's resource value was read from, as the loader found it; empty when
// the property was not given by a page. Lets a component name the file in its messages.
QString resourceFile(const QObject* component, const char* property);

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
