/*
 * Keeps a table from class name to factory and meta-object, and creates components by looking
 * names up in it. The add template in the header ends up in the plain add here, which
 * registerToolkitComponents uses to enter the toolkit's own classes; until it has run, create
 * knows none of them.
 */
#include "page/ComponentRegistry.h"

#include "base/DesignMode.h"
#include "widgets/Menu.h"
#include "widgets/Panel.h"
#include "widgets/StdCtrls.h"

#include <QHash>

namespace ComponentRegistry {

namespace {

struct Entry {
    Factory factory;
    const QMetaObject* metaObject = nullptr;
};

// Built on the first call, so registration does not depend on the order in which static objects
// are initialised.
QHash<QString, Entry>& factories()
{
    static QHash<QString, Entry> table;
    return table;
}

} // namespace

void add(const QString& className, Factory factory, const QMetaObject* metaObject)
{
    factories().insert(className, Entry{std::move(factory), metaObject});
}

bool contains(const QString& className)
{
    return factories().contains(className);
}

QObject* create(const QString& className, QWidget* parentWidget, QObject* owner)
{
    const auto it = factories().constFind(className);
    // A name registered with an empty factory counts as contained but still creates nothing.
    if (it == factories().constEnd() || !it->factory)
        return nullptr;
    return it->factory(parentWidget, owner);
}

QStringList classNames()
{
    QStringList names = factories().keys();
    // QHash returns its keys in no particular order; sorting keeps the list stable between runs.
    names.sort();
    return names;
}

const QMetaObject* metaObject(const QString& className)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : it->metaObject;
}

QObject* createForDesign(const QString& className, QWidget* parentWidget, QObject* owner)
{
    QObject* object = create(className, parentWidget, owner);
    DesignMode::mark(object);
    return object;
}

bool inDesignMode(const QObject* object)
{
    return DesignMode::of(object);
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
