#pragma once
// The part the three hardware drawings share: the picture is drawn upright into WorkImage,
// turned into ViewImage for the orientation and copied to the control. A change between the
// upright and the sideways orientations exchanges the control's width and height at the next
// paint, but only once the control has been painted, so the size a page gives it stays.
// The picture is laid out in page pixels and drawn at the paint device's pixel ratio: WorkImage
// holds device pixels, and the canvas operations map page boxes onto them.

#include "DeviceGrid.h"
#include "SetupTypes.h"
#include "base/Types.h"
#include "widgets/GraphicControl.h"

#include <QImage>

class THardwareDrawing : public TGraphicControl {
    Q_OBJECT

public:
    TOrientationType Orientation() const { return m_orientation; }
    void setOrientation(TOrientationType orientation);

    bool SizeSwapPending() const { return m_sizeSwapPending; }
    bool PaintedOnce() const { return m_paintedOnce; }
    const QImage& WorkImage() const { return m_workImage; }
    const QImage& ViewImage() const { return m_viewImage; }

    // How often the control painted; lets tests see that a writer asked for no repaint.
    int paintCount() const { return m_paintCount; }

    // What a person reads off the drawing, in words that name the labels beside it; a
    // summary of the settings and a screen reader both say it.
    virtual QString StateText() const = 0;
    // What the drawing is ("Jumper"), for a screen reader.
    virtual QString KindName() const = 0;

signals:
    // The words of StateText may have changed.
    void StateTextChanged();

protected:
    explicit THardwareDrawing(QWidget* parent);

    // Draws the whole picture anew into work: pageSize() page pixels, already
    // grid().deviceSize() device pixels.
    virtual void drawUpright(QImage& work) = 0;

    // The upright drawing's W x H in page pixels, and how the present paint maps them.
    QSize pageSize() const { return {m_grid.x.length, m_grid.y.length}; }
    const DeviceGrid::Grid& grid() const { return m_grid; }
    qreal deviceScale() const { return m_grid.x.scale; }

    void paintEvent(QPaintEvent* event) override;

    // Tells the summary and an assistive technology that the words changed.
    void stateChanged();
    // The jumpers' background: a radio panel's own colour (exact class), else button face.
    TColor parentColor() const;

    // Canvas operations on the work image with Windows' box rule: the page box
    // (l, t)-(r, b) covers columns l .. r - 1 and rows t .. b - 1; box() gives the device
    // pixels it covers. A drawn rectangle is a one-page-pixel outline in pen around a brush
    // fill; a rounded one has corners that are quarter ellipses corner x corner page pixels.
    // They write the pixels themselves, clipped to the image: exact, and far cheaper than a
    // QPainter call per span.
    QRect box(int l, int t, int r, int b) const;
    static void fill(QImage& image, const QRect& box, QRgb color);
    void rectangle(QImage& image, const QRect& box, QRgb pen, QRgb brush) const;
    void roundRectangle(QImage& image, const QRect& box, int corner, QRgb pen, QRgb brush) const;
    static void filledCircle(QImage& image, const QRect& box, QRgb color);

private:
    TOrientationType m_orientation = otUp;
    bool m_sizeSwapPending = false;
    bool m_paintedOnce = false;
    bool m_sidewaysAtLastPaint = false;
    int m_paintCount = 0;
    DeviceGrid::Grid m_grid;
    QImage m_workImage;
    QImage m_viewImage;
};
