// The board view's two hot paths beside references measured in the same run: rendering the
// three ring images of one 65 x 65 circle against a plain copy of an image that size, and
// showing an already built popup on a mouse entry against a bare show() of a tool window.
// Prints the ratios and the hover-to-visible time against one frame at 60 Hz; and what the
// ring images and a paint of the board with its circle cost at two device pixels per page
// pixel against one.

#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/HighlightGroup.h"
#include "board/HighlightRing.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "image/Graphic.h"
#include "widgets/Form.h"

#include "RatioCollector.h"
#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

QImage background()
{
    QImage image(65, 65, QImage::Format_RGB32);
    for (int y = 0; y < 65; ++y) {
        for (int x = 0; x < 65; ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 3, 128));
    }
    return image;
}

// What a circle's first paint does once it has its background: three copies, three rings.
void RingImagesAt(benchmark::State& state, int ratio)
{
    const QImage beneath = background().scaled(65 * ratio, 65 * ratio);
    const TColor yellow = rgbColor(255, 255, 0);
    const auto s = float(ratio);
    for (auto _ : state) {
        QImage idle = beneath.copy();
        HighlightRing::RenderRing(idle, 64, 64, false, yellow, 0.5f, s);
        QImage hot = beneath.copy();
        HighlightRing::RenderRing(hot, 64, 64, true, yellow, 1.0f, s);
        QImage lit = beneath.copy();
        HighlightRing::RenderRing(lit, 64, 64, false, yellow, 0.75f, s);
        benchmark::DoNotOptimize(idle.constBits());
        benchmark::DoNotOptimize(hot.constBits());
        benchmark::DoNotOptimize(lit.constBits());
    }
}

void RingImagesRender(benchmark::State& state)
{
    RingImagesAt(state, 1);
}

void RingImagesRender2x(benchmark::State& state)
{
    RingImagesAt(state, 2);
}

void RingImagesCopy(benchmark::State& state)
{
    const QImage beneath = background();
    for (auto _ : state) {
        QImage copy = beneath.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}

// A page with one circle whose popup, with a panel inside, has been built and closed.
struct PopupPage {
    PopupPage()
    {
        form.setClientSize(831, 600);
        board = new TBoardImage(form.client());
        board->Picture().setGraphic(std::make_unique<TBitmapGraphic>(background().scaled(600, 223)));
        auto* panel = new TRadioPanel(form.client());
        panel->setGeometry(500, 10, 194, 100);
        panel->setLines({QStringLiteral("Explanation of the setting.")});
        circle = new TBoardHighlight(board);
        circle->setTitle(QStringLiteral("Base &Address"));
        circle->setRadioPanel(panel);
        form.show();
        QCoreApplication::processEvents();
        circle->MouseEnter(0);
        QCoreApplication::processEvents();
        THighlightGroup(circle).done();
        QCoreApplication::processEvents();
    }
    TForm form;
    TBoardImage* board;
    TBoardHighlight* circle;
};

// One paint of the board with its circle lit, the photograph decoded and the ring images
// made for the ratio beforehand, into a target of that ratio.
void BoardPaintAt(benchmark::State& state, int ratio)
{
    PopupPage page;
    QImage target(page.board->size() * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    page.board->render(&target);
    for (auto _ : state) {
        page.board->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BoardPaint(benchmark::State& state)
{
    BoardPaintAt(state, 1);
}

void BoardPaint2x(benchmark::State& state)
{
    BoardPaintAt(state, 2);
}

// Mouse entry to a visible, painted popup; the closing between entries is not timed.
void PopupShow(benchmark::State& state)
{
    PopupPage page;
    for (auto _ : state) {
        page.circle->MouseEnter(0);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page.circle->Popup()->isVisible());
        state.PauseTiming();
        THighlightGroup(page.circle).done();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!page.circle->Popup())
        state.SkipWithError("no popup was built");
}

void PopupReference(benchmark::State& state)
{
    QWidget tool(nullptr, Qt::Tool);
    tool.resize(198, 213);
    tool.show();
    QCoreApplication::processEvents();
    tool.hide();
    for (auto _ : state) {
        tool.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(tool.isVisible());
        state.PauseTiming();
        tool.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(RingImagesRender);
BENCHMARK(RingImagesCopy);
BENCHMARK(PopupShow);
BENCHMARK(PopupReference);
BENCHMARK(RingImagesRender2x);
BENCHMARK(BoardPaint);
BENCHMARK(BoardPaint2x);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    collector.printRatio("ring images / image copy", "RingImagesRender", "RingImagesCopy");
    collector.printRatio("popup on mouse entry / bare tool window show", "PopupShow", "PopupReference");
    collector.printRatio("ring images 2x / 1x", "RingImagesRender2x", "RingImagesRender");
    collector.printRatio("board paint 2x / 1x", "BoardPaint2x", "BoardPaint");
    if (const auto show = collector.times.find("PopupShow"); show != collector.times.end()) {
        const double ms = show->second / 1e6; // the default unit is nanoseconds
        std::printf("hover to visible: %.3f ms, %.1f %% of a 16.7 ms frame at 60 Hz\n", ms, ms / 16.7 * 100);
    }
    benchmark::Shutdown();
    return 0;
}
