#pragma once
// Reads a page description (XML) into a form: creates the components by class name from the
// component registry, applies their values in the order given, resolves references between
// components once all exist and binds events to the handler object's methods by name.
//
// The page is all or nothing: any fault stops the load with one EPageError naming the file,
// the line and the item, and every component created so far is deleted again.

#include "page/PageError.h"
#include "page/PageEventTypes.h"

#include <QObject>
#include <QString>

class TForm;

namespace PageLoader {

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

// The file a component's resource value was read from, as the loader found it; empty when
// the property was not given by a page. Lets a component name the file in its messages.
QString resourceFile(const QObject* component, const char* property);

} // namespace PageLoader
