/*
 * Holds a graphic and, beside it, an optional twin at twice the size, and picks between them at
 * paint time. setGraphic forgets everything tied to the previous graphic, so a double size or its
 * loader must be set after the graphic it belongs to. draw runs the loader at the first paint that
 * wants it and falls back to the plain graphic.
 */
#include "image/Picture.h"

#include "base/Exceptions.h"
#include "image/JpegImage.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <utility>

void TPicture::setGraphic(std::unique_ptr<TGraphic> graphic)
{
    m_graphic = std::move(graphic);
    m_double.reset();
    m_doubleLoader = nullptr;
    m_doubleRefused = nullptr;
    if (OnChange)
        OnChange();
}

void TPicture::assign(const TPicture& other)
{
    // Clone first: other may be this picture.
    std::unique_ptr<TGraphic> twice = other.m_double ? other.m_double->clone() : nullptr;
    // setGraphic drops the double size, so the clone can only go in afterwards.
    setGraphic(other.m_graphic ? other.m_graphic->clone() : nullptr);
    m_double = std::move(twice);
}

bool TPicture::setDoubleSize(std::unique_ptr<TGraphic> graphic)
{
    // A 100 x 50 graphic accepts only 200 x 100; null passes and removes the double size.
    if (graphic && (!m_graphic || graphic->width() != 2 * m_graphic->width() || graphic->height() != 2 * m_graphic->height()))
        return false;
    m_double = std::move(graphic);
    return true;
}

void TPicture::setDoubleSizeLoader(std::function<std::unique_ptr<TGraphic>()> loader, std::function<void()> refused)
{
    m_doubleLoader = std::move(loader);
    m_doubleRefused = std::move(refused);
}

void TPicture::draw(QPainter& painter, const QRect& dest)
{
    if (!m_graphic)
        return;
    const QTransform t = painter.deviceTransform();
    // The lengths of the transformed unit vectors, so rotation does not count: scale 1.5 turned by
    // 90 degrees has m11 = 0 and m12 = 1.5, still giving 1.5.
    const qreal ratio = std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    if (ratio > 1 && m_doubleLoader) {
        // Both members are emptied before the call, so the loader is not asked again even if it
        // returns null or throws.
        const auto loader = std::exchange(m_doubleLoader, nullptr);
        const auto refused = std::exchange(m_doubleRefused, nullptr);
        if (std::unique_ptr<TGraphic> twice = loader(); twice && !setDoubleSize(std::move(twice)) && refused)
            refused();
    }
    if (m_double && ratio > 1 && m_double->errorString().isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 2);
        m_double->draw(painter, dest);
        painter.restore();
        // A JPEG decodes on first use, so its error may show only after this draw.
        if (m_double->errorString().isEmpty())
            return;
    }
    m_graphic->draw(painter, dest);
}

std::unique_ptr<TGraphic> TPicture::graphicFromData(const QByteArray& data)
{
    if (data.startsWith("\xFF\xD8"))
        return std::make_unique<TJPEGImage>(data);

    // Name the format rather than let Qt probe every reader it has.
    const char* format = nullptr;
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        format = "PNG";
    else if (data.startsWith("BM"))
        format = "BMP";
    if (!format)
        throw EInvalidGraphic(QCoreApplication::translate(
            "TPicture", "The picture data is neither JPEG, PNG nor BMP"));

    QImage image = QImage::fromData(data, format);
    if (image.isNull())
        throw EInvalidGraphic(
            QCoreApplication::translate("TPicture", "Cannot read the %1 picture").arg(format));
    return std::make_unique<TBitmapGraphic>(std::move(image));
}
