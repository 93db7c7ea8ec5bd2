#pragma once
// The photograph as the progressive JPEG that the card page shows.

#include <QByteArray>
#include <QImage>

namespace CardPhoto {

// rgb in QImage::Format_RGB888, quality from 1 to 100.
QByteArray encodeJpeg(const QImage& rgb, int quality);

struct Encoded {
    QByteArray bytes;
    int quality;
};

// The encoding, at a quality of 50 to 98, whose size comes nearest to target bytes; of equally
// near ones the lowest quality.
Encoded encodeNear(const QImage& rgb, qsizetype target);

} // namespace CardPhoto
