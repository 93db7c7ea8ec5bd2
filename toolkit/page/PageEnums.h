#pragma once
// Enumeration and set values of a page, by their keys.

#include "page/PageReader.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>

namespace PageLoader {

// The enumeration behind an enum or flags property; invalid for any other property.
QMetaEnum enumeratorOf(const QMetaProperty& property);

// An enum or flags value of the property's own type, whatever the size of its storage.
QVariant enumVariant(QMetaType type, qint64 value);

qint64 parseEnum(const PageReader& reader, const QMetaEnum& meta, const QString& text, const Where& where);
// Keys joined by '|' or ','; nothing at all is the empty set.
qint64 parseFlags(const PageReader& reader, const QMetaEnum& meta, const QString& text, const Where& where);

} // namespace PageLoader
