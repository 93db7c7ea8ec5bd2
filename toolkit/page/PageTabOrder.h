#pragma once
// The tab order a page gives its controls, applied once all of them exist.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace PageLoader {

class PageTabOrder {
public:
    // A later order for the same control replaces the earlier one.
    void set(QWidget* widget, int order);
    // Chains the controls of each parent by their order; equal orders keep page order.
    void apply() const;

private:
    struct TabStop {
        QPointer<QWidget> widget;
        int order;
    };
    QList<TabStop> m_stops;
};

} // namespace PageLoader
