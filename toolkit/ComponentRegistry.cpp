/*
 * Maps class names to factories in one table for the whole program, which the page classes enter
 * by add and create looks up.
 */
#include "ComponentRegistry.h"

#include "Menu.h"
#include "Panel.h"
#include "StdCtrls.h"

#include <QHash>

namespace ComponentRegistry {

namespace {

// Built on first use, so a registration during static initialisation finds the table ready.
QHash<QString, Factory>& factories()
{
    static QHash<QString, Factory> table;
    return table;
}

} // namespace

void add(const QString& className, Factory factory)
{
    factories().insert(className, std::move(factory));
}

bool contains(const QString& className)
{
    return factories().contains(className);
}

QObject* create(const QString& className, QWidget* parentWidget, QObject* owner)
{
    const auto it = factories().constFind(className);
    // An empty factory is treated like an unknown name, since calling an empty std::function
    // throws.
    if (it == factories().constEnd() || !*it)
        return nullptr;
    return (*it)(parentWidget, owner);
}

} // namespace ComponentRegistry

void registerToolkitComponents()
{
    ComponentRegistry::add<TLabel>();
    ComponentRegistry::add<TEdit>();
    ComponentRegistry::add<TComboBox>();
    ComponentRegistry::add<TButton>();
    ComponentRegistry::add<TMemo>();
    ComponentRegistry::add<TPanel>();
    ComponentRegistry::add<TMainMenu>();
    ComponentRegistry::add<TMenuItem>();
}
