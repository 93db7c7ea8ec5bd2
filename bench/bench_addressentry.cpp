// The address entry on a very long pasted text against a plain scan of the same text: the
// entry must stay one pass, a small constant times the scan. And the field showing such a
// text: a repaint of it (what every cursor blink asks for) against the same field showing a
// short address, and the memory a 100 MiB text in the field takes against the text's own size.

#include "AddressEntry.h"
#include "widgets/StdCtrls.h"

#include "RatioCollector.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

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

std::unique_ptr<TEdit> shownField(const QString& text)
{
    auto field = std::make_unique<TEdit>();
    field->resize(150, 21);
    field->show();
    field->activateWindow();
    field->setFocus();
    field->setText(text);
    field->setCursorPosition(int(text.size()) / 2);
    QCoreApplication::processEvents();
    return field;
}

void repaintField(benchmark::State& state, const QString& text)
{
    const auto field = shownField(text);
    for (auto _ : state)
        field->repaint();
}

void fieldRepaintLong(benchmark::State& state)
{
    repaintField(state, QString(10 << 20, QLatin1Char('7')));
}
BENCHMARK(fieldRepaintLong)->Unit(benchmark::kMicrosecond);

void fieldRepaintShort(benchmark::State& state)
{
    repaintField(state, QStringLiteral("2A0"));
}
BENCHMARK(fieldRepaintShort)->Unit(benchmark::kMicrosecond);

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Peak memory a field showing a 100 MiB text adds, against the text's own UTF-16 size.
double hundredMebibyteCost()
{
    constexpr qsizetype length = qsizetype(100) << 20;
    QString text(length, QLatin1Char('7'));
    const long before = peakKilobytes();
    {
        const auto field = shownField(text);
        field->repaint();
    }
    const double added = double(peakKilobytes() - before) * 1024;
    return added / double(length * 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    collector.printRatio("address entry / plain scan (1 MiB paste)", "addressEntry", "plainScan");
    collector.printRatio("field repaint, 10 MiB text / short address", "fieldRepaintLong", "fieldRepaintShort");
    std::printf("ratio peak memory added by a 100 MiB text in the field / the text's size: %.2f\n",
                hundredMebibyteCost());
    return 0;
}
