// One paint of each hardware drawing at the card page's sizes, beside a plain copy of an image
// of the same size measured in the same run. Prints each paint's cost as a multiple of the copy,
// and what a paint at two device pixels per page pixel costs against one at one.

#include "drawings/BaseAddress.h"
#include "drawings/ThreeJumper.h"
#include "drawings/TwoJumper.h"

#include "RatioCollector.h"
#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Paints the control into a target made once, as its parent's surface would receive it, at
// the target's device pixel ratio.
void paintLoop(benchmark::State& state, QWidget& control, int ratio = 1)
{
    QImage target(control.size() * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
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

void BaseAddressAt(benchmark::State& state, int ratio)
{
    TBaseAddress bank;
    bank.setOrientation(otLeft);
    bank.setNumSwitches(5);
    bank.resize(65, 97);
    bank.setBaseAddressStr(QStringLiteral("2A0"));
    paintLoop(state, bank, ratio);
}

void BaseAddressPaint(benchmark::State& state)
{
    BaseAddressAt(state, 1);
}

void BaseAddressPaint2x(benchmark::State& state)
{
    BaseAddressAt(state, 2);
}

void BaseAddressCopy(benchmark::State& state)
{
    copyLoop(state, QSize(65, 97));
}

void TwoJumperAt(benchmark::State& state, int ratio)
{
    TTwoJumper jumper;
    jumper.setOrientation(otRight);
    jumper.resize(18, 43);
    paintLoop(state, jumper, ratio);
}

void TwoJumperPaint(benchmark::State& state)
{
    TwoJumperAt(state, 1);
}

void TwoJumperPaint2x(benchmark::State& state)
{
    TwoJumperAt(state, 2);
}

void TwoJumperCopy(benchmark::State& state)
{
    copyLoop(state, QSize(18, 43));
}

void ThreeJumperAt(benchmark::State& state, int ratio)
{
    TThreeJumper jumper;
    jumper.setJumperState(jsLeft);
    paintLoop(state, jumper, ratio);
}

void ThreeJumperPaint(benchmark::State& state)
{
    ThreeJumperAt(state, 1);
}

void ThreeJumperPaint2x(benchmark::State& state)
{
    ThreeJumperAt(state, 2);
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
BENCHMARK(BaseAddressPaint2x);
BENCHMARK(TwoJumperPaint2x);
BENCHMARK(ThreeJumperPaint2x);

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
    for (const char* name : {"BaseAddress", "TwoJumper", "ThreeJumper"})
        collector.printRatio((std::string(name) + " 2x / 1x").c_str(), std::string(name) + "Paint2x",
                             std::string(name) + "Paint");
    benchmark::Shutdown();
    return 0;
}
