#pragma once
// The values of a page's property elements, read for the property's type and written.

#include "page/PageReader.h"

#include <QByteArray>
#include <QDir>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace PageLoader {

// The value of the current property element for the property's type; object gives the
// current value where the element changes only part of it (a font).
QVariant readValue(PageReader& reader, QObject* object, const QMetaProperty& property, const Where& where);

int readInt(PageReader& reader, const Where& where);
bool readBool(PageReader& reader, const Where& where);

// The file a resource attribute names; a relative path is taken from dir.
QString resourcePath(const QDir& dir, const QString& path);
// The bytes of a resource attribute's file; a relative path is taken from dir. A file that
// cannot be read, is empty or is larger than maxResourceSize fails.
QByteArray readResource(const PageReader& reader, const QDir& dir, const QString& path, const Where& where);
// The bytes of a plain file of at most maxResourceSize bytes. Fails with why it cannot be
// read: the size is judged before reading, and the reading stops past the bound.
QByteArray readBoundedFile(const QString& file, QString& error);

// The properties that size a control or a window, which take 0 to maxControlSize pixels.
bool isExtent(const QString& property);
void checkExtent(const PageReader& reader, int value, const Where& where);

// Writes value into the property; a refused value or a writer's exception fails the load.
void writeValue(const PageReader& reader, QObject* object, const QMetaProperty& property, const QVariant& value,
                const Where& where);

} // namespace PageLoader
