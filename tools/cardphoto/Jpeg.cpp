#include "Jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include <jpeglib.h>

namespace CardPhoto {

QByteArray encodeJpeg(const QImage& rgb, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr); // a failure here ends the tool, which is what it should do
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1;
    cinfo.X_density = 150;
    cinfo.Y_density = 150;
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // Progressive in four scans: the DC of all three components, then each one's AC whole. The
    // library's own script takes ten, refining bits the decoder then has to merge; these four
    // carry the same coefficients and decode in less time.
    static const jpeg_scan_info scans[] = {
        {3, {0, 1, 2, 0}, 0, 0, 0, 0},
        {1, {0, 0, 0, 0}, 1, 63, 0, 0},
        {1, {1, 0, 0, 0}, 1, 63, 0, 0},
        {1, {2, 0, 0, 0}, 1, 63, 0, 0},
    };
    cinfo.scan_info = scans;
    cinfo.num_scans = int(std::size(scans));

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

Encoded encodeNear(const QImage& rgb, qsizetype target)
{
    Encoded best{{}, 0};
    for (int quality = 50; quality <= 98; ++quality) {
        QByteArray bytes = encodeJpeg(rgb, quality);
        if (best.bytes.isEmpty() || std::abs(bytes.size() - target) < std::abs(best.bytes.size() - target))
            best = {bytes, quality};
    }
    return best;
}

} // namespace CardPhoto
