// Feeds arbitrary bytes to the JPEG graphic's header reading and to the picture container's
// format detection, and draws whatever comes out, as the board image draws it. Damaged data
// must end in EInvalidGraphic or an image that draws nothing and says why.

#include "base/Exceptions.h"
#include "image/JpegImage.h"
#include "image/Picture.h"

#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

// A picture this large takes the same path as a small one, only slower; the decoder's own
// refusal beyond its bound stays in reach.
constexpr qint64 largestDecoded = qint64(1024) * 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt's image readers warn of the damage they find; that is their answer, not a finding.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    // The header on its own, whatever the leading bytes.
    try {
        TJPEGImage header(bytes);
    } catch (const EInvalidGraphic&) {
    }

    std::unique_ptr<TGraphic> graphic;
    try {
        graphic = TPicture::graphicFromData(bytes);
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(graphic.get())) {
        const qint64 pixels = qint64(jpeg->width()) * jpeg->height();
        if (pixels > largestDecoded && pixels <= TJPEGImage::maxPixels)
            return 0;
        const QImage& image = jpeg->image();
        if (image.isNull() == jpeg->errorString().isEmpty())
            __builtin_trap(); // a failed decode must say why, a good one must not
        if (!image.isNull() && image.size() != QSize(jpeg->width(), jpeg->height()))
            __builtin_trap();
    }
    QImage canvas(24, 16, QImage::Format_RGB32);
    canvas.fill(0);
    QPainter painter(&canvas);
    graphic->draw(painter, canvas.rect());
    return 0;
}
