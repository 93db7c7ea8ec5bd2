/*
 * Keeps the page's references as names until all components exist, then looks each one up, checks
 * its class and writes the pointer into the property. It also remembers which properties of the
 * form were set, so that a failed load can empty them before their targets are deleted.
 */
#include "page/PageReferences.h"

#include "page/PageError.h"
#include "page/PageValues.h"

#include <QVariant>

namespace PageLoader {

void PageReferences::add(QObject* object, const QMetaProperty& property, const QString& target, const Where& where)
{
    m_references.append({object, property, target, where});
}

void PageReferences::resolve(const PageReader& reader, const QHash<QString, QPointer<QObject>>& names, QObject* form,
                             QStringList* faults)
{
    for (const Reference& ref : std::as_const(m_references)) {
        // The component holding the property may have been destroyed since add().
        if (!ref.object)
            continue;
        // Without a list the first fault propagates and ends the pass; with one, each fault is
        // noted and the remaining references are still tried.
        if (!faults) {
            resolve(reader, names, form, ref);
            continue;
        }
        try {
            resolve(reader, names, form, ref);
        } catch (const EPageError& error) {
            faults->append(error.message());
        }
    }
}

void PageReferences::resolve(const PageReader& reader, const QHash<QString, QPointer<QObject>>& names, QObject* form,
                             const Reference& ref)
{
    // Null for an unknown name and also for a component destroyed meanwhile; both are reported as
    // unknown.
    QObject* target = names.value(ref.target);
    if (!target)
        reader.fail(ref.where, QStringLiteral("unknown reference %1").arg(shown(ref.target)));
    const QMetaObject* wanted = ref.property.metaType().metaObject();
    // A subclass of the property's class is accepted. wanted is null when the type has no meta
    // object, and then the type's own name goes into the message.
    if (!wanted || !target->metaObject()->inherits(wanted))
        reader.fail(ref.where, QStringLiteral("%1 is a %2, not a %3").arg(ref.target, QLatin1String(target->metaObject()->className()), QLatin1String(wanted ? wanted->className() : ref.property.metaType().name())));
    // Recorded before the write, so a setter that throws after storing the pointer is still
    // undone.
    if (ref.object == form)
        m_formReferences.append(ref.property);
    // Q_OBJECT classes start with their QObject, so the pointer needs no adjusting.
    writeValue(reader, ref.object, ref.property, QVariant(ref.property.metaType(), &target), ref.where);
}

void PageReferences::takeBackFrom(QObject* form) const
{
    for (const QMetaProperty& property : m_formReferences) {
        try {
            // A QVariant built from a type and no data holds that type's default, here a null
            // pointer. The property's value from before the load is not restored.
            property.write(form, QVariant(property.metaType(), nullptr));
        } catch (...) {
            // The form is being emptied after an error already on its way out.
        }
    }
}

} // namespace PageLoader
