// Reading rich text against laying out the same characters as plain text: a paragraph whose
// formatting changes at every character must stay linear, a small factor over plain text.

#include "RtfReader.h"

#include "RatioCollector.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

namespace {

constexpr int repeats = 20000;

void rtfFormatChanges(benchmark::State& state)
{
    const QByteArray rtf = "{\\rtf1\\ansi " + QByteArray("\\b a\\b0 b").repeated(repeats) + "}";
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(readRtf(rtf, document));
    }
}
BENCHMARK(rtfFormatChanges)->Unit(benchmark::kMillisecond);

void plainText(benchmark::State& state)
{
    const QString text = QStringLiteral("ab").repeated(repeats);
    for (auto _ : state) {
        QTextDocument document;
        document.setPlainText(text);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(plainText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    collector.printRatio("rtf with 40000 format changes / plain text of the same length", "rtfFormatChanges", "plainText");
    return 0;
}
