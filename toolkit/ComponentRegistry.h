#pragma once
// Creates page components by class name. Each layer registers its classes before a page is
// loaded; registering a name again replaces its factory, so registration may run any number
// of times.

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace ComponentRegistry {

// A widget class takes parentWidget as its Qt parent; any other class takes owner.
using Factory = std::function<QObject*(QWidget* parentWidget, QObject* owner)>;

void add(const QString& className, Factory factory);

// For widget classes constructible from QWidget* parent and other QObject classes
// constructible from QObject* owner.
template <class T>
void add(const QString& className = QString::fromLatin1(T::staticMetaObject.className()))
{
    static_assert(std::is_base_of_v<QObject, T>);
    if constexpr (std::is_base_of_v<QWidget, T>)
        add(className, [](QWidget* parentWidget, QObject*) -> QObject* { return new T(parentWidget); });
    else
        add(className, [](QWidget*, QObject* owner) -> QObject* { return new T(owner); });
}

bool contains(const QString& className);

// A new component of className, or null when no class of that name is registered.
QObject* create(const QString& className, QWidget* parentWidget, QObject* owner);

} // namespace ComponentRegistry

// TLabel, TEdit, TComboBox, TButton, TMemo, TPanel, TMainMenu and TMenuItem.
void registerToolkitComponents();
