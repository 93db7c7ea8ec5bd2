/*
 * Replaces, copies and decodes the graphic a picture holds. Copying and clearing both go through
 * setGraphic, so OnChange is called from one place; decoding only returns a new graphic and
 * changes no picture.
 */
#include "Picture.h"

#include "Exceptions.h"
#include "JpegImage.h"

#include <QCoreApplication>
#include <QImage>

void TPicture::setGraphic(std::unique_ptr<TGraphic> graphic)
{
    // The old graphic is destroyed here, before OnChange runs, so a pointer taken earlier from
    // graphic() must not be used in the callback.
    m_graphic = std::move(graphic);
    if (OnChange)
        OnChange();
}

void TPicture::assign(const TPicture& other)
{
    // Clone first: other may be this picture.
    setGraphic(other.m_graphic ? other.m_graphic->clone() : nullptr);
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
    // Empty data matches no signature and ends here too.
    if (!format)
        throw EInvalidGraphic(QCoreApplication::translate(
            "TPicture", "The picture data is neither JPEG, PNG nor BMP"));

    QImage image = QImage::fromData(data, format);
    if (image.isNull())
        throw EInvalidGraphic(
            QCoreApplication::translate("TPicture", "Cannot read the %1 picture").arg(format));
    return std::make_unique<TBitmapGraphic>(std::move(image));
}
