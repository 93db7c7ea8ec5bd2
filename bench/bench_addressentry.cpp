// The address entry on a very long pasted text against a plain scan of the same text: the
// entry must stay one pass, a small constant times the scan.

#include "AddressEntry.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>

namespace {

QString longPaste()
{
    QString paste(1 << 20, QLatin1Char('x'));
    for (int i = 0; i < paste.size(); i += 4096)
        paste[i] = QLatin1Char('0' + (i / 4096) % 10);
    return paste;
}

void addressEntry(benchmark::State& state)
{
    const QString paste = longPaste();
    for (auto _ : state)
        benchmark::DoNotOptimize(AddressEntry::normalize(paste));
}
BENCHMARK(addressEntry)->Unit(benchmark::kMicrosecond);

void plainScan(benchmark::State& state)
{
    const QString paste = longPaste();
    for (auto _ : state) {
        int digits = 0;
        for (QChar c : paste)
            digits += c.isDigit();
        benchmark::DoNotOptimize(digits);
    }
}
BENCHMARK(plainScan)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == "addressEntry")
                entry = run.GetAdjustedRealTime();
            else if (run.benchmark_name() == "plainScan")
                scan = run.GetAdjustedRealTime();
        }
    }
    double entry = 0;
    double scan = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.scan > 0)
        std::printf("ratio address entry / plain scan (1 MiB paste): %.2f\n", reporter.entry / reporter.scan);
    return 0;
}
