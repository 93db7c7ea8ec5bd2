// Reading rich text whose formatting changes at every character. Each change makes a text
// fragment of its own, so plain text of the same length is far cheaper; the ratio to watch is
// how the time grows with the length: four times the text must take about four times as long.

#include "rtf/RtfReader.h"

#include "RatioCollector.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

namespace {

QByteArray formatChanges(int repeats)
{
    return "{\\rtf1\\ansi " + QByteArray("\\b a\\b0 b").repeated(repeats) + "}";
}

void rtfFormatChanges(benchmark::State& state)
{
    const QByteArray rtf = formatChanges(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(readRtf(rtf, document));
    }
}
BENCHMARK(rtfFormatChanges)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void plainText(benchmark::State& state)
{
    const QString text = QStringLiteral("ab").repeated(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        document.setPlainText(text);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(plainText)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    collector.printRatio("rtf, 40000 format changes / 10000 (linear is 4)", "rtfFormatChanges/20000",
                         "rtfFormatChanges/5000");
    collector.printRatio("rtf with 40000 format changes / plain text of the same length",
                         "rtfFormatChanges/20000", "plainText/20000");
    return 0;
}
