#pragma once
// A JPEG graphic: the compressed bytes, read as far as the header at once and decoded with
// libjpeg on first use, once, then kept decoded.

#include "image/Graphic.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QString>

// What a JPEG stream's header says, as far as libjpeg reads it before the first scan.
struct JpegInfo {
    struct Sampling {
        int h = 0;
        int v = 0;
        bool operator==(const Sampling&) const = default;
    };

    int width = 0;
    int height = 0;
    bool jfif = false;
    int jfifMajor = 0;
    int jfifMinor = 0;
    int densityUnit = 0; // 0: aspect ratio only, 1: dots per inch, 2: dots per centimetre
    int xDensity = 0;
    int yDensity = 0;
    bool progressive = false;
    int components = 0;
    QList<Sampling> sampling; // one entry per component, in stream order
    int bitsPerSample = 0;
};

// Throws EInvalidGraphic when the header cannot be read.
JpegInfo readJpegInfo(const QByteArray& data);

// The start-of-scan markers of a stream, counted without decoding it.
int countJpegScans(const QByteArray& data);

class TJPEGImage : public TGraphic {
    Q_DECLARE_TR_FUNCTIONS(TJPEGImage)
public:
    // Beyond these a stream is refused rather than decoded: the pixel bound keeps a forged
    // header from asking for gigabytes, the scan bound keeps a progressive stream made of
    // endless tiny scans from taking unbounded time. Real encoders write about ten scans.
    static constexpr qint64 maxPixels = qint64(8192) * 8192;
    static constexpr int maxScans = 500;
    // Each scan of a progressive stream passes over every block of the picture: pixels ×
    // scans is the work of a decode. This much decodes in about a second at worst.
    static constexpr qint64 maxProgressiveWork = qint64(200) * 1000 * 1000;

    // Throws EInvalidGraphic when the header cannot be read, or when a progressive stream
    // holds more scans than maxProgressiveWork allows for its size.
    explicit TJPEGImage(QByteArray data);

    int width() const override { return m_info.width; }
    int height() const override { return m_info.height; }
    // A TJPEGImage always holds a readable header; a stream that fails to decode is not empty
    // but draws nothing and tells why in errorString().
    bool empty() const override { return m_info.width <= 0 || m_info.height <= 0; }
    void draw(QPainter& painter, const QRect& dest) override;
    std::unique_ptr<TGraphic> clone() const override;

    // The decoded pixels (RGB32); a null image when decoding failed. Decodes on the first call.
    const QImage& image() const;
    // Why decoding failed; empty while it has not failed.
    QString errorString() const override { return m_error; }

    const JpegInfo& info() const { return m_info; }
    const QByteArray& data() const { return m_data; }
    // How often this object ran the decoder: 0 before first use, 1 ever after. A clone takes
    // over what its source had decoded and does not decode it again.
    int decodeRuns() const { return m_decodeRuns; }

private:
    TJPEGImage(const TJPEGImage&) = default;
    void decode() const;

    QByteArray m_data;
    JpegInfo m_info;
    mutable QImage m_image;
    mutable QString m_error;
    mutable bool m_decoded = false;
    mutable int m_decodeRuns = 0;
};
