// The cost of a page by its size: generated pages of 10, 100 and 1,000 options, each a circle
// with its own radio panel holding a three-pin jumper, in the card page's format, measured at
// reading, at the first complete frame (every circle painted, every menu entry made), at a
// mouse entry into one circle up to its painted popup, at the open Settings Summary's refresh
// after one option changed, and at the summary told afresh.
// Prints, for each, the processor time per option at 1,000 against that at 100 (for the mouse
// entry, which concerns one option, the time itself), and the memory per option.

#include "Registration.h"
#include "board/BoardHighlight.h"
#include "board/HighlightGroup.h"
#include "board/PopupForm.h"
#include "drawings/ThreeJumper.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"
#include "support/SettingsSummary.h"
#include "support/SummaryForm.h"
#include "widgets/Form.h"
#include "widgets/StdCtrls.h"

#include "RatioCollector.h"
#include <QApplication>
#include <QByteArray>
#include <QCursor>
#include <QScreen>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int columns = 40;
constexpr int cell = 15;

QByteArray property(const char* name, const QByteArray& value)
{
    return "      <property name=\"" + QByteArray(name) + "\">" + value + "</property>\n";
}

QByteArray number(int n)
{
    return QByteArray::number(n);
}

// A page of n options: the board with n circles in rows, n panels beside it, and a menu bar
// of "&File" and "&Help".
QByteArray pageOf(int n)
{
    const int rows = (n + columns - 1) / columns;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<page class=\"TForm\" name=\"ScaleForm\">\n"
                     "  <property name=\"Caption\">Setup</property>\n"
                     "  <property name=\"ClientWidth\">831</property>\n"
                     "  <property name=\"ClientHeight\">600</property>\n"
                     "  <property name=\"Font\"><font name=\"MS Sans Serif\" height=\"-11\"/></property>\n"
                     "  <property name=\"Menu\" ref=\"MainMenu1\"/>\n"
                     "  <component class=\"TBoardImage\" name=\"BoardImage1\">\n"
                     "    <property name=\"Left\">10</property>\n"
                     "    <property name=\"Top\">10</property>\n"
                     "    <property name=\"Width\">600</property>\n";
    xml += "    <property name=\"Height\">" + number(rows * cell) + "</property>\n";
    xml += "    <property name=\"AutoSize\">false</property>\n"
           "    <property name=\"First\" ref=\"Circle1\"/>\n"
           "    <property name=\"Menu\" ref=\"MainMenu1\"/>\n";
    for (int i = 1; i <= n; ++i) {
        xml += "    <component class=\"TBoardHighlight\" name=\"Circle" + number(i) + "\">\n";
        xml += property("Left", number((i - 1) % columns * cell));
        xml += property("Top", number((i - 1) / columns * cell));
        xml += property("Width", "13");
        xml += property("Height", "13");
        xml += property("Title", "Option &amp;" + number(i));
        xml += "      <property name=\"RadioPanel\" ref=\"Panel" + number(i) + "\"/>\n";
        xml += "    </component>\n";
    }
    xml += "  </component>\n";
    for (int i = 1; i <= n; ++i) {
        xml += "  <component class=\"TRadioPanel\" name=\"Panel" + number(i) + "\">\n";
        xml += property("Left", "620");
        xml += property("Top", "40");
        xml += property("Width", "204");
        xml += property("Height", "68");
        xml += "      <property name=\"Lines\"><line>Set the jumper of option " + number(i)
            + ".</line></property>\n";
        xml += property("BevelOuter", "bvNone");
        xml += "    <component class=\"TThreeJumper\" name=\"Jumper" + number(i) + "\">\n";
        xml += property("Left", "139");
        xml += property("Top", "23");
        xml += property("Width", "43");
        xml += property("Height", "18");
        xml += property("JumperState", "jsLeft");
        xml += "    </component>\n";
        xml += "  </component>\n";
    }
    xml += "  <component class=\"TMainMenu\" name=\"MainMenu1\">\n"
           "    <component class=\"TMenuItem\" name=\"File1\">\n"
           "      <property name=\"Caption\">&amp;File</property>\n"
           "    </component>\n"
           "    <component class=\"TMenuItem\" name=\"Help1\">\n"
           "      <property name=\"Caption\">&amp;Help</property>\n"
           "    </component>\n"
           "  </component>\n"
           "</page>\n";
    return xml;
}

const QByteArray& page(int n)
{
    static std::map<int, QByteArray> pages;
    QByteArray& xml = pages[n];
    if (xml.isEmpty())
        xml = pageOf(n);
    return xml;
}

std::unique_ptr<TForm> loaded(int n)
{
    auto form = std::make_unique<TForm>();
    PageLoader::loadFromData(page(n), QStringLiteral("scale.page.xml"), form.get(), form.get());
    return form;
}

TBoardHighlight* circle(TForm* form, int i)
{
    return PageLoader::component<TBoardHighlight>(form, QStringLiteral("Circle%1").arg(i));
}

// Shown and painted until the last circle has made its ring images and menu entry.
void firstFrame(TForm* form, int n)
{
    form->show();
    TBoardHighlight* last = circle(form, n);
    while (!last->Prepared())
        QCoreApplication::processEvents();
}

void Load(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<TForm> form = loaded(n);
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

void FirstFrame(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<TForm> form = loaded(n);
        firstFrame(form.get(), n);
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The middle option's circle, entered and left again; the leaving is not timed.
void Hover(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<TForm> form = loaded(n);
    firstFrame(form.get(), n);
    TBoardHighlight* target = circle(form.get(), (n + 1) / 2);
    for (auto _ : state) {
        target->MouseEnter(0);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(target->Popup() && target->Popup()->isVisible());
        state.PauseTiming();
        THighlightGroup(target).done();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!target->Popup())
        state.SkipWithError("no popup was built");
}

// The open Settings Summary after one option's jumper moved: the change and the refresh it
// brings.
void SummaryRefresh(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<TForm> form = loaded(n);
    firstFrame(form.get(), n);
    TSummaryForm summary(
        form.get(), [] { return QStringLiteral("Settings"); }, QStringLiteral("s.txt"));
    summary.show();
    QCoreApplication::processEvents();
    auto* jumper = PageLoader::component<TThreeJumper>(form.get(), QStringLiteral("Jumper%1").arg((n + 1) / 2));
    bool left = true;
    for (auto _ : state) {
        left = !left;
        jumper->setJumperState(left ? jsLeft : jsRight);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(summary.SummaryMemo->document()->blockCount());
    }
}

// Every group told afresh, as the summary's opening, Copy and Save do.
void SummaryText(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<TForm> form = loaded(n);
    firstFrame(form.get(), n);
    for (auto _ : state) {
        const QString text = SettingsSummary::text(QStringLiteral("Settings"), SettingsSummary::groups(form.get()));
        benchmark::DoNotOptimize(text.size());
    }
}

// Resident memory of the process, in kilobytes.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
    }
    return 0;
}

struct PerOption {
    double residentKb;
    double heapKb;
};

// What a second shown page of n options adds, beside a first one that warmed the caches of
// fonts and styles: resident memory, and the heap in use, which the allocator's reuse of
// freed pages does not blur.
PerOption perOption(int n)
{
    std::unique_ptr<TForm> warm = loaded(n);
    firstFrame(warm.get(), n);
    const long resident = residentKb();
    const size_t heap = mallinfo2().uordblks;
    std::unique_ptr<TForm> form = loaded(n);
    firstFrame(form.get(), n);
    return {double(residentKb() - resident) / n, double(mallinfo2().uordblks - heap) / 1024.0 / n};
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load)->Apply(sizes);
BENCHMARK(FirstFrame)->Apply(sizes);
BENCHMARK(Hover)->Apply(sizes);
BENCHMARK(SummaryRefresh)->Apply(sizes);
BENCHMARK(SummaryText)->Apply(sizes);

void printPerOption(const RatioCollector& collector, const char* label, const std::string& name, bool perOption)
{
    const auto small = collector.cpuTimes.find(name + "/100");
    const auto large = collector.cpuTimes.find(name + "/1000");
    if (small == collector.cpuTimes.end() || large == collector.cpuTimes.end() || small->second <= 0)
        return;
    const double ratio = perOption ? (large->second / 1000) / (small->second / 100) : large->second / small->second;
    std::printf("ratio %s, 1000 / 100 options: %.2f\n", label, ratio);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerToolkitComponents();
    registerSetupComponents();
    // The pointer stays off the board, so that only the timed entries open popups.
    QCursor::setPos(-1000, -1000);
    // Repeated, with the sizes' runs shuffled among each other, so that a busy spell of the
    // machine does not fall on one size alone; each size counts its fastest repetition.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    const bool chosen = std::any_of(args.begin() + 1, args.end(), [](const char* a) {
        return std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    });
    if (!chosen) {
        args.push_back(repetitions.data());
        args.push_back(interleaving.data());
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printPerOption(collector, "load per option", "Load", true);
    printPerOption(collector, "first complete frame per option", "FirstFrame", true);
    printPerOption(collector, "hover to painted popup", "Hover", false);
    printPerOption(collector, "summary refresh per option", "SummaryRefresh", true);
    printPerOption(collector, "summary told afresh per option", "SummaryText", true);
    const PerOption small = perOption(100);
    const PerOption large = perOption(1000);
    std::printf("memory per option: resident %.1f KB at 100, %.1f KB at 1000 options; heap %.1f KB at 100, "
                "%.1f KB at 1000 options\n",
                small.residentKb, large.residentKb, small.heapKb, large.heapKb);
    benchmark::Shutdown();
    return 0;
}
