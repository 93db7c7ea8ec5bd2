// Decoding the card photograph as the board image decodes it, beside the same coefficients
// rewritten in the library's standard ten-scan progression in the same run. Prints the
// photograph's decode time as a multiple of the ten-scan file's.

#include "RatioCollector.h"
#include "image/JpegImage.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

QByteArray photo()
{
    QFile file(QStringLiteral(":/template/card.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same coefficients in jpeg_simple_progression's scans: no pixel changes, only the scans.
QByteArray inTenScans(const QByteArray& jpeg)
{
    jpeg_decompress_struct in;
    jpeg_error_mgr inErrors;
    in.err = jpeg_std_error(&inErrors); // a failure ends the benchmark, which is what it should do
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&in, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&in);

    jpeg_compress_struct out;
    jpeg_error_mgr outErrors;
    out.err = jpeg_std_error(&outErrors);
    jpeg_create_compress(&out);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &buffer, &size);
    jpeg_copy_critical_parameters(&in, &out);
    jpeg_simple_progression(&out);
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);

    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

void decodeLoop(benchmark::State& state, const QByteArray& jpeg)
{
    if (jpeg.isEmpty()) {
        state.SkipWithError("no photograph");
        return;
    }
    for (auto _ : state) {
        TJPEGImage image(jpeg);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}

void PhotoDecode(benchmark::State& state)
{
    decodeLoop(state, photo());
}

void TenScanDecode(benchmark::State& state)
{
    decodeLoop(state, inTenScans(photo()));
}

} // namespace

BENCHMARK(PhotoDecode);
BENCHMARK(TenScanDecode);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("photograph decode / same coefficients in ten scans", "PhotoDecode", "TenScanDecode");
    benchmark::Shutdown();
    return 0;
}
