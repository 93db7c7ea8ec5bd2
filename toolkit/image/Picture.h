#pragma once
// The picture container: owns at most one graphic and tells its owner whenever the graphic
// changes. Beside it may stand the same picture at twice the size, drawn where the device has
// more than one pixel per page pixel.

#include "image/Graphic.h"

#include <QByteArray>
#include <functional>
#include <memory>

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* graphic() const { return m_graphic.get(); }
    void setGraphic(std::unique_ptr<TGraphic> graphic);
    // Makes this picture hold a copy of other's graphic, or none.
    void assign(const TPicture& other);
    void clear() { setGraphic(nullptr); }

    // The same picture at twice the width and height; refused (false, nothing kept) when it
    // is not. A new graphic drops it.
    bool setDoubleSize(std::unique_ptr<TGraphic> graphic);
    TGraphic* doubleSize() const { return m_double.get(); }
    // Where the double size comes from, asked once, at the first draw that wants it: a screen
    // at one pixel per page pixel never reads it. An answer of the wrong size is dropped and
    // reported through refused.
    void setDoubleSizeLoader(std::function<std::unique_ptr<TGraphic>()> loader,
                             std::function<void()> refused);

    // Draws the graphic scaled into dest from the source that best fits the painter's pixels
    // per page pixel: the double size above one, smoothly scaled where the ratio is not two.
    // A double size that cannot be decoded leaves the drawing to the graphic itself.
    void draw(QPainter& painter, const QRect& dest);

    int width() const { return m_graphic ? m_graphic->width() : 0; }
    int height() const { return m_graphic ? m_graphic->height() : 0; }

    // Picks the graphic class by the data's leading bytes: JPEG, PNG or BMP. Throws
    // EInvalidGraphic for anything else or for data of those kinds that cannot be read.
    static std::unique_ptr<TGraphic> graphicFromData(const QByteArray& data);

    // Called after every change of the held graphic, also when it is set to what it was.
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> m_graphic;
    std::unique_ptr<TGraphic> m_double;
    std::function<std::unique_ptr<TGraphic>()> m_doubleLoader;
    std::function<void()> m_doubleRefused;
};
