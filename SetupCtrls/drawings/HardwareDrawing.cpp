#include "HardwareDrawing.h"

#include "Orientation.h"
#include "board/RadioPanel.h"
#include "image/Graphic.h"
#include "widgets/Control.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cmath>

THardwareDrawing::THardwareDrawing(QWidget* parent)
    : TGraphicControl(parent) {}

void THardwareDrawing::setOrientation(TOrientationType orientation)
{
    if (orientation == m_orientation)
        return;
    if (Orientation::isSideways(orientation) != Orientation::isSideways(m_orientation))
        m_sizeSwapPending = true;
    m_orientation = orientation;
    update();
    stateChanged();
}

void THardwareDrawing::stateChanged()
{
    // Qt drops the event at once while no assistive technology listens.
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    emit StateTextChanged();
}

namespace {

// Where the control's top-left corner lies in device pixels; only known when the painter
// merely moves and scales by the device's ratio.
QPointF deviceOrigin(QPainter& painter, qreal scale)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || std::abs(t.m11() - scale) > 1e-9 || std::abs(t.m22() - scale) > 1e-9)
        return {};
    return {t.dx(), t.dy()};
}

void fillBox(QImage& image, const QRect& box, QRgb color)
{
    const QRect clipped = box & image.rect();
    if (clipped.isEmpty())
        return;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, color);
    }
}

} // namespace

void THardwareDrawing::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    const QSize size = Orientation::drawingSize(this->size(), m_orientation);
    if (!size.isEmpty()) {
        QPainter painter(this);
        const qreal scale = paintDeviceScale(painter);
        const QPointF origin = deviceOrigin(painter, scale);
        m_grid = DeviceGrid::forControl(origin, scale, size, m_orientation);
        const QSize device = m_grid.deviceSize();
        if (m_workImage.size() != device)
            m_workImage = QImage(device, QImage::Format_RGB32);
        if (!device.isEmpty()) {
            m_workImage.setDevicePixelRatio(scale);
            drawUpright(m_workImage);
            Orientation::turn(m_workImage, m_viewImage, m_orientation);
            m_viewImage.setDevicePixelRatio(scale);
            painter.drawImage(DeviceGrid::viewOffset(m_grid, origin, m_orientation), m_viewImage);
        }
    }

    // Several changes between two paints may cross back to where the last paint stood; then
    // the control already has the proportions of its drawing.
    const bool sideways = Orientation::isSideways(m_orientation);
    bool swap = false;
    if (m_sizeSwapPending) {
        m_sizeSwapPending = false;
        swap = m_paintedOnce && sideways != m_sidewaysAtLastPaint;
    }
    m_sidewaysAtLastPaint = sideways;
    m_paintedOnce = true;
    // After the painter is done with the surface; the new size brings the next paint.
    if (swap)
        resize(height(), width());
}

TColor THardwareDrawing::parentColor() const
{
    if (Control::isExactly<TRadioPanel>(parentWidget()))
        return static_cast<const TRadioPanel*>(parentWidget())->Color();
    return clBtnFace;
}

void THardwareDrawing::fill(QImage& image, const QRect& box, QRgb color)
{
    fillBox(image, box, color);
}

QRect THardwareDrawing::box(int l, int t, int r, int b) const
{
    const int left = m_grid.x.edge(l);
    const int right = m_grid.x.edge(r);
    const int top = m_grid.y.edge(t);
    const int bottom = m_grid.y.edge(b);
    return QRect(left, top, right - left, bottom - top);
}

void THardwareDrawing::rectangle(QImage& image, const QRect& box, QRgb pen, QRgb brush) const
{
    if (box.isEmpty())
        return;
    fill(image, box, pen);
    const int line = m_grid.line();
    if (box.width() > 2 * line && box.height() > 2 * line)
        fill(image, box.adjusted(line, line, -line, -line), brush);
}

namespace {

// How far the row k pixels from the nearer horizontal edge starts inside the box, for corners
// that are quarter ellipses of the given width and height: a pixel belongs to the shape when
// its centre lies inside the ellipse.
int cornerInset(int k, double rx, double ry)
{
    const double dy = ry - (k + 0.5);
    if (dy <= 0)
        return 0;
    const double dx = rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
    return std::max(0, int(std::ceil(rx - dx - 0.5)));
}

// A rounded rectangle with a one-pixel edge, for corners of the given radius.
void thinRoundRectangle(QImage& image, const QRect& box, double radius, QRgb pen, QRgb brush)
{
    // Rasterised here rather than by QPainter, whose aliased rounded rectangle comes out
    // lopsided at these sizes (the right edge jumps a column at the pins' height). Every row
    // is one span; the outline is the span's ends plus whatever the rows above and below do
    // not cover, so the edge stays closed around the corners and the shape stays symmetric.
    const int rows = box.height();
    const auto inset = [&](int y) {
        const int k = std::min(y, rows - 1 - y);
        return std::min(cornerInset(k, radius, radius), (box.width() - 1) / 2);
    };
    for (int y = 0; y < rows; ++y) {
        const int here = inset(y);
        const int l = box.left() + here;
        const int r = box.right() - here;
        const int ly = box.top() + y;
        if (y == 0 || y == rows - 1) {
            fillBox(image, QRect(l, ly, r - l + 1, 1), pen);
            continue;
        }
        // Near a corner the rows above and below start further in; the part of this row they
        // leave uncovered is edge too.
        const int edge = std::max({here + 1, inset(y - 1), inset(y + 1)}) - here;
        fillBox(image, QRect(l, ly, edge, 1), pen);
        fillBox(image, QRect(r - edge + 1, ly, edge, 1), pen);
        if (r - l + 1 > 2 * edge)
            fillBox(image, QRect(l + edge, ly, r - l + 1 - 2 * edge, 1), brush);
    }
}

// A wider edge is the ring between the shape and the same shape shrunk by the edge's width
// on every side, its corners shrunk alike: the edge keeps its width around the corners.
void thickRoundRectangle(QImage& image, const QRect& box, double radius, int line, QRgb pen, QRgb brush)
{
    const int rows = box.height();
    const QRect inner = box.adjusted(line, line, -line, -line);
    const double innerRadius = std::max(0.0, radius - line);
    const auto inset = [](const QRect& b, double r, int y) {
        const int k = std::min(y, b.height() - 1 - y);
        return std::min(cornerInset(k, r, r), (b.width() - 1) / 2);
    };
    for (int y = 0; y < rows; ++y) {
        const int ly = box.top() + y;
        const int here = inset(box, radius, y);
        const int l = box.left() + here;
        const int r = box.right() - here;
        if (inner.isEmpty() || ly < inner.top() || ly > inner.bottom()) {
            fillBox(image, QRect(l, ly, r - l + 1, 1), pen);
            continue;
        }
        const int in = inset(inner, innerRadius, ly - inner.top());
        const int il = std::max(l + 1, inner.left() + in);
        const int ir = std::min(r - 1, inner.right() - in);
        if (ir < il) {
            fillBox(image, QRect(l, ly, r - l + 1, 1), pen);
            continue;
        }
        fillBox(image, QRect(l, ly, il - l, 1), pen);
        fillBox(image, QRect(il, ly, ir - il + 1, 1), brush);
        fillBox(image, QRect(ir + 1, ly, r - ir, 1), pen);
    }
}

} // namespace

void THardwareDrawing::roundRectangle(QImage& image, const QRect& box, int corner, QRgb pen, QRgb brush) const
{
    if (box.isEmpty())
        return;
    const double radius = corner * m_grid.x.scale / 2.0;
    const int line = m_grid.line();
    if (line == 1)
        thinRoundRectangle(image, box, radius, pen, brush);
    else
        thickRoundRectangle(image, box, radius, line, pen, brush);
}

void THardwareDrawing::filledCircle(QImage& image, const QRect& box, QRgb color)
{
    // Every pixel whose centre lies inside the ellipse, row by row: QPainter's aliased
    // ellipse is lopsided at these sizes (a 6 x 6 box fills five rows), and a pin is round.
    if (box.isEmpty())
        return;
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double cx = box.x() + rx;
    const double cy = box.y() + ry;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1.0)
            continue;
        const double half = rx * std::sqrt(1.0 - dy * dy);
        const int left = int(std::ceil(cx - half - 0.5));
        const int right = int(std::floor(cx + half - 0.5));
        if (right >= left)
            fill(image, QRect(left, y, right - left + 1, 1), color);
    }
}
