#include "image/JpegImage.h"

#include "base/Exceptions.h"

#include <QPainter>
#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports fatal errors by calling error_exit, which by default ends the process. Here it
// longjmps back to the function that started the work. Everything between setjmp and the
// libjpeg calls is plain C data, so the jump skips no destructor; Qt objects are made before
// and after, outside that span.

namespace {

struct ErrorTrap {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to the trap
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

ErrorTrap* trapOf(j_common_ptr cinfo)
{
    return reinterpret_cast<ErrorTrap*>(cinfo->err);
}

[[noreturn]] void failWith(j_common_ptr cinfo, const char* text)
{
    ErrorTrap* trap = trapOf(cinfo);
    std::snprintf(trap->message, sizeof trap->message, "%s", text);
    std::longjmp(trap->jump, 1);
}

[[noreturn]] void trapError(j_common_ptr cinfo)
{
    ErrorTrap* trap = trapOf(cinfo);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// Damaged entropy data makes libjpeg warn and go on with made-up pixels; a picture that was
// damaged is refused as a whole instead. Only the warnings about metadata we do not use are let
// through: an unknown JFIF revision and an unknown Adobe colour transform code.
void trapWarning(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace output
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM)
        return;
    trapError(cinfo);
}

void discardOutput(j_common_ptr) {}

void limitScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > TJPEGImage::maxScans)
        failWith(cinfo, "Progressive JPEG image has too many scans");
    // The scans were counted before; this holds should a stream hide one from the count.
    if (qint64(d->image_width) * d->image_height * d->input_scan_number > TJPEGImage::maxProgressiveWork)
        failWith(cinfo, "Progressive JPEG image has too many scans for its size");
}

// The libjpeg state of one header read or one decode; value-initialised, so cleanup after a
// jump out of jpeg_create_decompress still finds a null memory manager.
struct Job {
    ErrorTrap trap;
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    const unsigned char* data;
    unsigned long size;
};

struct RawInfo {
    int width, height;
    bool jfif;
    int jfifMajor, jfifMinor;
    int densityUnit, xDensity, yDensity;
    bool progressive;
    int components;
    int h[MAX_COMPONENTS];
    int v[MAX_COMPONENTS];
    int bitsPerSample;
};

void prepare(Job& job)
{
    job.cinfo.err = jpeg_std_error(&job.trap.pub);
    job.trap.pub.error_exit = trapError;
    job.trap.pub.emit_message = trapWarning;
    job.trap.pub.output_message = discardOutput;
}

// Returns false with job.trap.message set when the header cannot be read.
bool readHeader(Job& job, RawInfo& out)
{
    prepare(job);
    if (setjmp(job.trap.jump)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    jpeg_create_decompress(&job.cinfo);
    jpeg_mem_src(&job.cinfo, job.data, job.size);
    jpeg_read_header(&job.cinfo, TRUE);

    const jpeg_decompress_struct& c = job.cinfo;
    out.width = int(c.image_width);
    out.height = int(c.image_height);
    out.jfif = c.saw_JFIF_marker;
    out.jfifMajor = c.JFIF_major_version;
    out.jfifMinor = c.JFIF_minor_version;
    out.densityUnit = c.density_unit;
    out.xDensity = c.X_density;
    out.yDensity = c.Y_density;
    out.progressive = c.progressive_mode;
    out.components = c.num_components;
    for (int i = 0; i < c.num_components && i < MAX_COMPONENTS; ++i) {
        out.h[i] = c.comp_info[i].h_samp_factor;
        out.v[i] = c.comp_info[i].v_samp_factor;
    }
    out.bitsPerSample = c.data_precision;
    jpeg_destroy_decompress(&job.cinfo);
    return true;
}

// Colour from CMYK samples as libjpeg returns them; Adobe's writers store the inks inverted.
QRgb rgbFromCmyk(const unsigned char* p, bool inverted)
{
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// Decodes into pixels, a width × height RGB32 buffer with the given row stride. Returns false
// with job.trap.message set when the stream is damaged or cannot be shown.
bool decodeInto(Job& job, unsigned char* pixels, qsizetype stride, int width, int height)
{
    prepare(job);
    job.progress.progress_monitor = limitScans;
    if (setjmp(job.trap.jump)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    jpeg_create_decompress(&job.cinfo);
    job.cinfo.progress = &job.progress;
    jpeg_mem_src(&job.cinfo, job.data, job.size);
    jpeg_read_header(&job.cinfo, TRUE);
    if (int(job.cinfo.image_width) != width || int(job.cinfo.image_height) != height)
        failWith(reinterpret_cast<j_common_ptr>(&job.cinfo), "JPEG header changed between reads");

    bool cmyk = false;
    switch (job.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        // libjpeg-turbo writes the pixels straight in QImage's RGB32 byte order.
        job.cinfo.out_color_space =
            QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        job.cinfo.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        failWith(reinterpret_cast<j_common_ptr>(&job.cinfo), "Unsupported JPEG colour space");
    }

    jpeg_start_decompress(&job.cinfo);
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = pixels + stride * job.cinfo.output_scanline;
        jpeg_read_scanlines(&job.cinfo, &row, 1);
        if (cmyk) {
            // Four bytes in, four bytes out: convert the row where it lies.
            QRgb* out = reinterpret_cast<QRgb*>(row);
            for (int x = 0; x < width; ++x)
                out[x] = rgbFromCmyk(row + 4 * x, job.cinfo.saw_Adobe_marker);
        }
    }
    jpeg_finish_decompress(&job.cinfo);
    jpeg_destroy_decompress(&job.cinfo);
    return true;
}

} // namespace

JpegInfo readJpegInfo(const QByteArray& data)
{
    Job job{};
    job.data = reinterpret_cast<const unsigned char*>(data.constData());
    job.size = static_cast<unsigned long>(data.size());
    RawInfo raw{};
    if (!readHeader(job, raw))
        throw EInvalidGraphic(TJPEGImage::tr("Cannot read the JPEG image: %1")
                                  .arg(QString::fromLocal8Bit(job.trap.message)));

    JpegInfo info;
    info.width = raw.width;
    info.height = raw.height;
    info.jfif = raw.jfif;
    info.jfifMajor = raw.jfifMajor;
    info.jfifMinor = raw.jfifMinor;
    info.densityUnit = raw.densityUnit;
    info.xDensity = raw.xDensity;
    info.yDensity = raw.yDensity;
    info.progressive = raw.progressive;
    info.components = raw.components;
    for (int i = 0; i < raw.components && i < MAX_COMPONENTS; ++i)
        info.sampling.append({raw.h[i], raw.v[i]});
    info.bitsPerSample = raw.bitsPerSample;
    return info;
}

int countJpegScans(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype size = data.size();
    int scans = 0;
    qsizetype at = 2; // past the start of image
    while (at + 1 < size) {
        if (bytes[at] != 0xFF)
            break; // not a marker: libjpeg judges the damage
        const uchar marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD9)
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 3 >= size)
            break;
        at += 2 + ((bytes[at + 2] << 8) | bytes[at + 3]);
        if (marker != 0xDA)
            continue;
        ++scans;
        // The entropy-coded data ends at the first marker that is neither a stuffed zero
        // nor a restart.
        while (at + 1 < size) {
            const void* ff = std::memchr(bytes + at, 0xFF, size_t(size - at));
            if (!ff)
                return scans;
            at = static_cast<const uchar*>(ff) - bytes;
            if (at + 1 >= size)
                return scans;
            const uchar next = bytes[at + 1];
            if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
                break;
            at += 2;
        }
    }
    return scans;
}

TJPEGImage::TJPEGImage(QByteArray data)
    : m_data(std::move(data)), m_info(readJpegInfo(m_data))
{
    // One too large to decode at all tells so when it is drawn, as ever.
    const qint64 pixels = qint64(m_info.width) * m_info.height;
    if (!m_info.progressive || pixels > maxPixels)
        return;
    // Refused before any pixel is decoded: a decode that would freeze the window for
    // seconds is no picture to show.
    const int scans = countJpegScans(m_data);
    if (pixels * scans > maxProgressiveWork)
        throw EInvalidGraphic(tr("The progressive JPEG image takes too long to decode: %1 scans of %2 × %3 pixels, "
                                 "more than %4 million pixels in all scans together")
                                  .arg(scans)
                                  .arg(m_info.width)
                                  .arg(m_info.height)
                                  .arg(maxProgressiveWork / 1000000));
}

void TJPEGImage::draw(QPainter& painter, const QRect& dest)
{
    const QImage& pixels = image();
    if (!pixels.isNull())
        painter.drawImage(dest, pixels);
}

std::unique_ptr<TGraphic> TJPEGImage::clone() const
{
    std::unique_ptr<TJPEGImage> copy(new TJPEGImage(*this));
    copy->m_decodeRuns = 0;
    return copy;
}

const QImage& TJPEGImage::image() const
{
    if (!m_decoded)
        decode();
    return m_image;
}

void TJPEGImage::decode() const
{
    m_decoded = true;
    ++m_decodeRuns;

    const int w = m_info.width;
    const int h = m_info.height;
    if (qint64(w) * h > maxPixels) {
        m_error = tr("The JPEG image is too large to decode: %1 × %2 pixels").arg(w).arg(h);
        return;
    }
    QImage pixels(w, h, QImage::Format_RGB32);
    if (pixels.isNull()) {
        m_error = tr("Not enough memory to decode the JPEG image of %1 × %2 pixels").arg(w).arg(h);
        return;
    }

    Job job{};
    job.data = reinterpret_cast<const unsigned char*>(m_data.constData());
    job.size = static_cast<unsigned long>(m_data.size());
    if (!decodeInto(job, pixels.bits(), pixels.bytesPerLine(), w, h)) {
        m_error = tr("Cannot decode the JPEG image: %1").arg(QString::fromLocal8Bit(job.trap.message));
        return;
    }
    m_image = std::move(pixels);
}
