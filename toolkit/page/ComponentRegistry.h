#pragma once
// Creates page components by class name. Each layer registers its classes before a page is
// loaded; registering a name again replaces its factory, so registration may run any number
// of times.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace ComponentRegistry {

// A widget class takes parentWidget as its Qt parent; any other class takes owner.
using Factory = std::function<QObject*(QWidget* parentWidget, QObject* owner)>;

// metaObject describes what the class publishes, for tools that read pages without creating
// components; it may be null for a factory that makes several classes.
void add(const QString& className, Factory factory, const QMetaObject* metaObject = nullptr);

// For widget classes constructible from QWidget* parent and other QObject classes
// constructible from QObject* owner.
template <class T>
void add(const QString& className = QString::fromLatin1(T::staticMetaObject.className()))
{
    static_assert(std::is_base_of_v<QObject, T>);
    if constexpr (std::is_base_of_v<QWidget, T>)
        add(
            className, [](QWidget* parentWidget, QObject*) -> QObject* { return new T(parentWidget); },
            &T::staticMetaObject);
    else
        add(
            className, [](QWidget*, QObject* owner) -> QObject* { return new T(owner); }, &T::staticMetaObject);
}

bool contains(const QString& className);

// A new component of className, or null when no class of that name is registered.
QObject* create(const QString& className, QWidget* parentWidget, QObject* owner);

QStringList classNames();
const QMetaObject* metaObject(const QString& className);

// A component made for a visual page designer: design mode is on from its creation on and
// stays on. Nothing else turns it on, so neither a page nor the running program can.
QObject* createForDesign(const QString& className, QWidget* parentWidget, QObject* owner);
bool inDesignMode(const QObject* object);

} // namespace ComponentRegistry

// TLabel, TEdit, TComboBox, TButton, TMemo, TPanel, TMainMenu and TMenuItem.
void registerToolkitComponents();
