/*
 * Collects one tab stop per widget, then links the widgets of each parent into Qt's focus chain in
 * ascending order.
 */
#include "page/PageTabOrder.h"

#include <QHash>
#include <algorithm>

namespace PageLoader {

void PageTabOrder::set(QWidget* widget, int order)
{
    const auto same = std::find_if(m_stops.begin(), m_stops.end(), [&](const TabStop& stop) { return stop.widget == widget; });
    if (same != m_stops.end())
        same->order = order;
    else
        m_stops.append({widget, order});
}

void PageTabOrder::apply() const
{
    QHash<QWidget*, QList<TabStop>> byParent;
    QList<QWidget*> parents;
    for (const TabStop& stop : m_stops) {
        // The pointer is null once its widget is destroyed; such a stop drops out.
        if (!stop.widget)
            continue;
        QWidget* parent = stop.widget->parentWidget();
        // A QHash has no dependable iteration order, so first appearance is noted here.
        if (!byParent.contains(parent))
            parents.append(parent);
        byParent[parent].append(stop);
    }
    for (QWidget* parent : std::as_const(parents)) {
        QList<TabStop>& stops = byParent[parent];
        std::stable_sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) { return a.order < b.order; });
        // Orders 3, 1, 2 link 1 to 2, then 2 to 3.
        for (qsizetype i = 1; i < stops.size(); ++i)
            QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
    }
}

} // namespace PageLoader
