// Reading rich text against laying out the same characters as plain text: a paragraph whose
// formatting changes at every character must stay linear, a small factor over plain text.

#include "RtfReader.h"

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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == "rtfFormatChanges")
                rtf = run.GetAdjustedRealTime();
            else if (run.benchmark_name() == "plainText")
                plain = run.GetAdjustedRealTime();
        }
    }
    double rtf = 0;
    double plain = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.plain > 0)
        std::printf("ratio rtf with 40000 format changes / plain text of the same length: %.2f\n",
                    reporter.rtf / reporter.plain);
    return 0;
}
