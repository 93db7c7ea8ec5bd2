/*
 * Matches captions to places on a drawing by plain geometry. siblingLabels collects the
 * candidates, toControl moves a point of the upright drawing to where it appears after turning,
 * and labelAtEnd picks a caption by distance. Rectangles and end points must share the parent's
 * coordinates, so callers add the control's position to what toControl returns.
 */
#include "SideLabels.h"

#include <QLabel>
#include <QWidget>
#include <cmath>
#include <limits>

namespace SideLabels {

QPointF toControl(QPointF p, QSize drawing, TOrientationType orientation)
{
    const qreal w = drawing.width();
    const qreal h = drawing.height();
    switch (orientation) {
    case otUp: return p;
    case otDown: return {w - p.x(), h - p.y()};
    case otLeft: return {p.y(), w - p.x()};
    case otRight: return {h - p.y(), p.x()};
    }
    return p;
}

double distance(QPointF p, const QRectF& r)
{
    // On each axis at most one difference is positive; a point 3 left of and 4 above the rectangle
    // gives 5.
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

double distance(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({b.left() - a.right(), 0.0, a.left() - b.right()});
    const double dy = std::max({b.top() - a.bottom(), 0.0, a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

QList<Label> siblingLabels(const QWidget* widget)
{
    QList<Label> labels;
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return labels;
    for (QObject* child : parent->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        // isHidden, unlike !isVisible, keeps labels whose page is merely not on show.
        if (!label || label->isHidden())
            continue;
        QString caption = label->text();
        caption.remove(QLatin1Char('&'));
        caption = caption.trimmed();
        if (!caption.isEmpty())
            labels.append({caption, label->geometry()});
    }
    return labels;
}

QString labelAtEnd(const QList<Label>& labels, QPointF end, QPointF other)
{
    QString found;
    double best = std::numeric_limits<double>::max();
    for (const Label& label : labels) {
        const double d = distance(end, QRectF(label.rect));
        // A label equally far from both ends names neither, and of two equally near the first
        // stays.
        if (d <= reach && d < distance(other, QRectF(label.rect)) && d < best) {
            best = d;
            found = label.caption;
        }
    }
    return found;
}

} // namespace SideLabels
