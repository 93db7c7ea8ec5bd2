#pragma once
// What a picture container holds: an image of some format that knows its size and draws itself
// scaled into a rectangle.

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;

// Device pixels per logical pixel of what the painter finally writes: a widget that QWidget::
// render redirects into an image reports its screen's ratio, the paint engine the image's.
qreal paintDeviceScale(QPainter& painter);

class TGraphic {
public:
    virtual ~TGraphic() = default;
    TGraphic& operator=(const TGraphic&) = delete;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool empty() const = 0;

    // The graphic's own transparency flag; formats without a transparent colour only store it.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool value) { m_transparent = value; }

    // Draws the whole graphic scaled to fill dest; an empty graphic draws nothing.
    virtual void draw(QPainter& painter, const QRect& dest) = 0;
    // Why the graphic cannot be drawn (its data turned out damaged when first drawn); empty
    // while nothing has gone wrong.
    virtual QString errorString() const { return {}; }

    virtual std::unique_ptr<TGraphic> clone() const = 0;

protected:
    TGraphic() = default;
    TGraphic(const TGraphic&) = default;

private:
    bool m_transparent = false;
};

// A graphic that is already decoded: PNG and BMP data, and pictures made in memory.
class TBitmapGraphic : public TGraphic {
public:
    explicit TBitmapGraphic(QImage image);

    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    bool empty() const override { return m_image.isNull(); }
    void draw(QPainter& painter, const QRect& dest) override;
    std::unique_ptr<TGraphic> clone() const override;

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};
