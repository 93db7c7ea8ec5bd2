#pragma once
// The labels a page puts beside a drawing, found by where they stand: a drawing names its
// switches and pins after them when it tells its state in words.

#include "SetupTypes.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace SideLabels {

struct Label {
    QString caption; // without its accelerator marks
    QRect rect;      // in the parent's coordinates
};

// How far from a drawing a label may stand and still be its label.
constexpr double reach = 20.0;

// Where the point p of the upright W x H drawing lies in the control turned to orientation.
QPointF toControl(QPointF p, QSize drawing, TOrientationType orientation);

// Distance from p to the rectangle r (0 inside it).
double distance(QPointF p, const QRectF& r);
double distance(const QRectF& a, const QRectF& b);

// The labels among the widget's siblings, with a caption, in child order.
QList<Label> siblingLabels(const QWidget* widget);

// The caption of the label nearest to end, within reach, that stands nearer to end than to
// other; empty when there is none.
QString labelAtEnd(const QList<Label>& labels, QPointF end, QPointF other);

} // namespace SideLabels
