// Draws the photograph of the KPX-360's component side and writes it as the progressive JPEG
// that the card page shows. The parts under the page's highlight circles sit exactly in the
// circles' boxes; everything else only has to look like a real card.
//
// It draws in the photograph's own pixels on a canvas of one or two device pixels each: the
// same card at 600 x 223 and, beside it as NAME@2x.jpg, at 1200 x 446.
//
// Usage: make-card-photo PAGE.xml OUTPUT.jpg   (the circles' boxes come from the page)

#include "PageBoxes.h"
#include "cardphoto/CardBoxes.h"
#include "cardphoto/Jpeg.h"
#include "cardphoto/Photograph.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <tuple>

namespace {

bool writeFile(const QString& name, const QByteArray& bytes)
{
    FILE* out = std::fopen(QFile::encodeName(name).constData(), "wb");
    const bool written = out && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
    return (out && std::fclose(out) == 0) && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PAGE.xml OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    // Text needs a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString error;
    const QList<PageBoxes::Circle> circles = PageBoxes::read(QString::fromLocal8Bit(argv[1]), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(error));
        return 1;
    }
    const CardPhoto::CardBoxes boxes = CardPhoto::CardBoxes::of(circles);
    if (!boxes.complete()) {
        std::fprintf(stderr, "%s: %s lacks one of the circles Base, Buffer, IRQA, IRQB, IEnableA to F\n", argv[0],
                     argv[1]);
        return 1;
    }
    const QImage photo = CardPhoto::Photograph(1, boxes).render();

    // The size that the page expects, about 50 KB, decides the quality; the double size is
    // encoded alike.
    const CardPhoto::Encoded single = CardPhoto::encodeNear(photo, 51704);
    const QImage twice = CardPhoto::Photograph(2, boxes).render();
    const QByteArray twiceBytes = CardPhoto::encodeJpeg(twice, single.quality);

    const QFileInfo output(QString::fromLocal8Bit(argv[2]));
    const QString twiceName = output.path() + QLatin1Char('/') + output.completeBaseName() + QStringLiteral("@2x.")
        + output.suffix();
    for (const auto& [name, bytes, image] :
         {std::tuple(output.filePath(), single.bytes, photo), std::tuple(twiceName, twiceBytes, twice)}) {
        if (!writeFile(name, bytes)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(name));
            return 1;
        }
        std::printf("%s: %d x %d, quality %d, %lld bytes\n", qPrintable(name), image.width(), image.height(),
                    single.quality, static_cast<long long>(bytes.size()));
    }
    return 0;
}
