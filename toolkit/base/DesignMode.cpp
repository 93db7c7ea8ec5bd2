/*
 * Keeps one set of marked objects for the whole process, by address.
 */
#include "DesignMode.h"

#include <QObject>
#include <QSet>

namespace DesignMode {

namespace {

QSet<const QObject*>& designed()
{
    static QSet<const QObject*> objects;
    return objects;
}

} // namespace

void mark(QObject* object)
{
    if (!object || designed().contains(object))
        return;
    designed().insert(object);
    // Without this, a new object at a reused address would count as marked.
    QObject::connect(object, &QObject::destroyed, [object] { designed().remove(object); });
}

bool of(const QObject* object)
{
    return object && designed().contains(object);
}

} // namespace DesignMode
