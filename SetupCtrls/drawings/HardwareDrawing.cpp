#include "HardwareDrawing.h"

#include "Control.h"
#include "Orientation.h"
#include "board/RadioPanel.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cmath>

THardwareDrawing::THardwareDrawing(QWidget* parent) : TGraphicControl(parent) {}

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

void THardwareDrawing::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    const QSize size = Orientation::drawingSize(this->size(), m_orientation);
    if (!size.isEmpty()) {
        if (m_workImage.size() != size)
            m_workImage = QImage(size, QImage::Format_RGB32);
        drawUpright(m_workImage);
        Orientation::turn(m_workImage, m_viewImage, m_orientation);
        QPainter painter(this);
        painter.drawImage(0, 0, m_viewImage);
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
    const QRect clipped = box & image.rect();
    if (clipped.isEmpty())
        return;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, color);
    }
}

void THardwareDrawing::rectangle(QImage& image, const QRect& box, QRgb pen, QRgb brush)
{
    if (box.isEmpty())
        return;
    fill(image, box, pen);
    if (box.width() > 2 && box.height() > 2)
        fill(image, box.adjusted(1, 1, -1, -1), brush);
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

} // namespace

void THardwareDrawing::roundRectangle(QImage& image, const QRect& box, int corner, QRgb pen, QRgb brush)
{
    // Rasterised here rather than by QPainter, whose aliased rounded rectangle comes out
    // lopsided at these sizes (the right edge jumps a column at the pins' height). Every row
    // is one span; the outline is the span's ends plus whatever the rows above and below do
    // not cover, so the edge stays closed around the corners and the shape stays symmetric.
    if (box.isEmpty())
        return;
    const double radius = corner / 2.0;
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
            fill(image, QRect(l, ly, r - l + 1, 1), pen);
            continue;
        }
        // Near a corner the rows above and below start further in; the part of this row they
        // leave uncovered is edge too.
        const int edge = std::max({here + 1, inset(y - 1), inset(y + 1)}) - here;
        fill(image, QRect(l, ly, edge, 1), pen);
        fill(image, QRect(r - edge + 1, ly, edge, 1), pen);
        if (r - l + 1 > 2 * edge)
            fill(image, QRect(l + edge, ly, r - l + 1 - 2 * edge, 1), brush);
    }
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
