/*
 * Keeps, for each component, the lines, reference names and bounds a page gave: the loader fills
 * the table through the add and set methods, and the getters read it back by address. The getters
 * add no entry, so a component that was never recorded answers 0, an empty string or an invalid
 * rectangle.
 */
#include "page/PageSource.h"

namespace PageLoader {

int PageSource::line(const QObject* component) const
{
    return m_entries.value(component).line;
}

int PageSource::line(const QObject* component, const QString& property) const
{
    const auto entry = m_entries.constFind(component);
    return entry == m_entries.constEnd() ? 0 : entry->properties.value(property);
}

QString PageSource::reference(const QObject* component, const QString& property) const
{
    const auto entry = m_entries.constFind(component);
    return entry == m_entries.constEnd() ? QString() : entry->references.value(property);
}

QRect PageSource::bounds(const QObject* component) const
{
    return m_entries.value(component).bounds;
}

void PageSource::setBounds(const QObject* component, const QRect& bounds)
{
    m_entries[component].bounds = bounds;
}

void PageSource::addComponent(QObject* component, int line)
{
    // The entry is made on first use, so bounds or properties recorded before this call stay.
    m_entries[component].line = line;
    m_order.append(component);
}

void PageSource::addProperty(const QObject* component, const QString& property, int line, const QString& reference)
{
    Entry& entry = m_entries[component];
    entry.properties.insert(property, line);
    if (!reference.isEmpty())
        entry.references.insert(property, reference);
}

} // namespace PageLoader
