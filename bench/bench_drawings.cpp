// One paint of each hardware drawing at the card page's sizes, beside a plain copy of an image
// of the same size measured in the same run. Prints each paint's cost as a multiple of the copy.

#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"

#include <QApplication>
#include <QImage>
#include "RatioCollector.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Paints the control into a target made once, as its parent's surface would receive it.
void paintLoop(benchmark::State& state, QWidget& control)
{
    QImage target(control.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        control.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void copyLoop(benchmark::State& state, QSize size)
{
    QImage source(size, QImage::Format_RGB32);
    source.fill(Qt::gray);
    for (auto _ : state) {
        QImage copy = source.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}

void BaseAddressPaint(benchmark::State& state)
{
    TBaseAddress bank;
    bank.setOrientation(otLeft);
    bank.setNumSwitches(5);
    bank.resize(65, 97);
    bank.setBaseAddressStr(QStringLiteral("2A0"));
    paintLoop(state, bank);
}

void BaseAddressCopy(benchmark::State& state)
{
    copyLoop(state, QSize(65, 97));
}

void TwoJumperPaint(benchmark::State& state)
{
    TTwoJumper jumper;
    jumper.setOrientation(otRight);
    jumper.resize(18, 43);
    paintLoop(state, jumper);
}

void TwoJumperCopy(benchmark::State& state)
{
    copyLoop(state, QSize(18, 43));
}

void ThreeJumperPaint(benchmark::State& state)
{
    TThreeJumper jumper;
    jumper.setJumperState(jsLeft);
    paintLoop(state, jumper);
}

void ThreeJumperCopy(benchmark::State& state)
{
    copyLoop(state, QSize(43, 18));
}

// What QWidget::render costs by itself, for reading the ratios: a widget that paints nothing.
void EmptyWidgetPaint(benchmark::State& state)
{
    QWidget empty;
    empty.resize(43, 18);
    paintLoop(state, empty);
}

void EmptyWidgetCopy(benchmark::State& state)
{
    copyLoop(state, QSize(43, 18));
}

BENCHMARK(BaseAddressPaint);
BENCHMARK(BaseAddressCopy);
BENCHMARK(TwoJumperPaint);
BENCHMARK(TwoJumperCopy);
BENCHMARK(ThreeJumperPaint);
BENCHMARK(ThreeJumperCopy);
BENCHMARK(EmptyWidgetPaint);
BENCHMARK(EmptyWidgetCopy);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const char* name : {"BaseAddress", "TwoJumper", "ThreeJumper", "EmptyWidget"})
        collector.printRatio(name, std::string(name) + "Paint", std::string(name) + "Copy");
    benchmark::Shutdown();
    return 0;
}
