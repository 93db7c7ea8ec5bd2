// Feeds arbitrary bytes to the picture container's format detection and the JPEG graphic, and
// draws whatever comes out. Damaged data must end in EInvalidGraphic or an empty image.

#include "Exceptions.h"
#include "JpegImage.h"
#include "Picture.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    // The JPEG graphic on its own, with its header read and its lazy decode.
    try {
        TJPEGImage jpeg(bytes);
        const QImage& image = jpeg.image();
        if (image.isNull() == jpeg.errorString().isEmpty())
            __builtin_trap(); // a failed decode must say why, a good one must not
        if (!image.isNull() && image.size() != QSize(jpeg.width(), jpeg.height()))
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }

    // The container's path, drawn scaled as the board image draws it.
    try {
        std::unique_ptr<TGraphic> graphic = TPicture::graphicFromData(bytes);
        QImage canvas(24, 16, QImage::Format_RGB32);
        canvas.fill(0);
        QPainter painter(&canvas);
        graphic->draw(painter, canvas.rect());
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
