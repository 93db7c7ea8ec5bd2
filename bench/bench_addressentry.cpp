// The address entry on a very long pasted text against a plain scan of the same text: the
// entry must stay one pass, a small constant times the scan.

#include "AddressEntry.h"

#include "RatioCollector.h"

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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    collector.printRatio("address entry / plain scan (1 MiB paste)", "addressEntry", "plainScan");
    return 0;
}
