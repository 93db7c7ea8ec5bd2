// Start-up of the card page against a bare Qt main window with the same menus: the time until
// the window is mapped, the time until its first complete frame, and peak memory at that
// frame. A frame counts as complete when the window's own pixels, read back from the window
// system, show the menu bar and, for the card page, the header text and the photograph at its
// centred place. Each run is a fresh process of this program, so both kinds pay the same
// process and platform start; the kinds alternate, so both share the machine's state. The
// times count from main() and from the moment the process was launched, which adds the
// loading of the program and its libraries.
//
// The platform is the environment's: `make bench` runs it offscreen, and under Xvfb and
// openbox through bench/startup-x11.sh.

#include "CardPage.h"
#include "MainForm.h"
#include "Startup.h"
#include "board/BoardImage.h"
#include "runtime/Application.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {

QElapsedTimer processClock;

// The monotonic clock that the parent reads as it launches a run and the run reads in main().
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

qint64 mainStarted = 0;

// The window's pixels in rect (window coordinates), as the window system holds them.
QImage windowPixels(QWidget* window, QRect rect)
{
    QScreen* screen = window->screen();
    if (!screen)
        return {};
    return screen->grabWindow(window->winId(), rect.x(), rect.y(), rect.width(), rect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// True when rect shows something besides its background: a caption or a label's text. Rows
// are read whole: the probe runs after every painted frame, and its own time counts in the
// frames that follow, so it must stay small beside what it measures.
bool showsText(QWidget* window, QRect rect)
{
    const QImage pixels = windowPixels(window, rect);
    if (pixels.isNull() || pixels.size() != rect.size())
        return false;
    const QRgb background = pixels.pixel(0, 0) & RGB_MASK;
    int others = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        others += int(std::count_if(row, row + pixels.width(), [&](QRgb p) { return (p & RGB_MASK) != background; }));
    }
    return others >= 20;
}

bool menuBarShown(QMainWindow* window)
{
    QWidget* bar = window->menuWidget();
    return bar && bar->isVisible() && showsText(window, QRect(bar->mapTo(window, QPoint()), bar->size()));
}

bool headerShown(TMainForm* form)
{
    auto* header = form->client()->findChild<QLabel*>(QStringLiteral("HeaderLabel"));
    return header && header->isVisible() && showsText(form, QRect(header->mapTo(form, QPoint()), header->size()));
}

// The photograph as the card page shows it, rows top to top + rows of it: the picture at its
// own size at the board's corner, over the board's colour.
QImage expectedPhotograph(TBoardImage* board, int top, int rows)
{
    QImage image(board->width(), rows, QImage::Format_RGB32);
    image.fill(toQColor(board->Color()));
    if (TGraphic* graphic = board->Picture().graphic()) {
        QPainter painter(&image);
        painter.translate(0, -top);
        graphic->draw(painter, QRect(0, 0, graphic->width(), graphic->height()));
    }
    return image;
}

// The photograph where the centring puts it: every pixel that no circle covers is the one the
// page shows there. Read and compared in bands, so the probe holds no copy of the whole
// photograph beside the page's own: memory is measured at the frame before the probe runs,
// but a probe after an earlier, incomplete frame would count in the peak that follows.
bool photographCentred(TMainForm* form)
{
    TBoardImage* board = form->BoardImage1;
    if (!board)
        return false;
    const QSize outer = form->frameGeometry().size();
    const QPoint centred((outer.width() - board->width()) / 2, (outer.height() - board->height()) / 2);
    const QPoint origin = form->client()->mapTo(form, centred);
    QList<QRect> circles;
    for (QObject* child : board->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            circles << widget->geometry();
    }
    constexpr int band = 32;
    for (int top = 0; top < board->height(); top += band) {
        const int rows = std::min(band, board->height() - top);
        const QImage shown = windowPixels(form, QRect(origin.x(), origin.y() + top, board->width(), rows));
        const QImage expected = expectedPhotograph(board, top, rows);
        if (shown.isNull() || shown.size() != expected.size())
            return false;
        const qsizetype rowBytes = qsizetype(shown.width()) * qsizetype(sizeof(QRgb));
        for (int y = 0; y < rows; ++y) {
            const auto* got = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            if (std::memcmp(got, want, size_t(rowBytes)) == 0)
                continue;
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint at(x, top + y);
                if ((got[x] & RGB_MASK) != (want[x] & RGB_MASK)
                    && std::none_of(circles.begin(), circles.end(), [&](const QRect& r) { return r.contains(at); }))
                    return false;
            }
        }
    }
    return true;
}

// Watches the window's events: its first expose is the window mapped; after each event in
// which something of the window painted, the window's pixels tell whether the frame is
// complete. Times and memory are taken before any pixels are read: the probe's own copies of
// the window's pixels are no part of the page's start.
class StartupProbe : public TApplication {
public:
    using TApplication::TApplication;

    QMainWindow* window = nullptr;
    std::function<bool()> complete;
    qint64 mapped = -1;
    qint64 frame = -1;
    long peakKiB = 0;
    qint64 cpuMicros = 0;
    int frames = 0;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (window && mapped < 0 && event->type() == QEvent::Expose && receiver == window->windowHandle())
            mapped = processClock.nsecsElapsed();
        if (window && frame < 0 && event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->window() == window)
                m_painted = true;
        }
        ++m_depth;
        const bool result = TApplication::notify(receiver, event);
        --m_depth;
        if (m_depth == 0 && m_painted && frame < 0) {
            m_painted = false;
            const qint64 now = processClock.nsecsElapsed();
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            ++frames;
            if (complete()) {
                frame = now;
                peakKiB = usage.ru_maxrss;
                cpuMicros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
                    + usage.ru_stime.tv_usec;
                QTimer::singleShot(0, this, &QCoreApplication::quit);
            }
        }
        return result;
    }

private:
    int m_depth = 0;
    bool m_painted = false;
};

QMainWindow* bareWindow()
{
    auto* bare = new QMainWindow;
    auto* file = bare->menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Exit"));
    auto* help = bare->menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("H&ow to use this program"));
    help->addAction(QStringLiteral("&Technical Support"));
    bare->setCentralWidget(new QWidget);
    return bare;
}

int child(const QString& kind, int argc, char** argv)
{
    StartupProbe app(argc, argv);
    QMainWindow* window = nullptr;
    if (kind == QLatin1String("page")) {
        // As the program starts (Startup::run, but for the loop that measures).
        Startup::prepare(app);
        auto* form = new TMainForm;
        CardPage::load(form);
        MainForm = form;
        app.complete = [form] { return menuBarShown(form) && headerShown(form) && photographCentred(form); };
        window = form;
        app.window = window;
        form->fitRestoredBounds();
        form->showInState();
    } else {
        window = bareWindow();
        app.complete = [window] { return menuBarShown(window); };
        app.window = window;
        window->showMaximized();
    }
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    const int status = app.exec();
    delete window;
    if (status != 0 || app.frame < 0) {
        std::fprintf(stderr, "no complete frame of the %s after %d frames\n", qPrintable(kind), app.frames);
        return 1;
    }
    std::printf("%lld %lld %ld %d %lld %lld\n", static_cast<long long>(app.mapped), static_cast<long long>(app.frame),
                app.peakKiB, app.frames, static_cast<long long>(app.cpuMicros), static_cast<long long>(mainStarted));
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<double> pairRatios(const std::vector<double>& measured, const std::vector<double>& reference)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < measured.size() && i < reference.size(); ++i)
        ratios.push_back(measured[i] / reference[i]);
    return ratios;
}

double pairedRatio(const std::vector<double>& measured, const std::vector<double>& reference)
{
    return median(pairRatios(measured, reference));
}

// The middle half of the pairs' ratios: how far one pair tells the ratio on this machine.
QByteArray middleHalf(const std::vector<double>& measured, const std::vector<double>& reference)
{
    std::vector<double> ratios = pairRatios(measured, reference);
    std::sort(ratios.begin(), ratios.end());
    return QByteArray::number(ratios[ratios.size() / 4], 'f', 2) + '-'
        + QByteArray::number(ratios[ratios.size() * 3 / 4], 'f', 2);
}

struct Runs {
    std::vector<double> mapped, frame, memory, frames, cpu;
    // The same moments counted from the launch of the process instead of from main().
    std::vector<double> mappedFromLaunch, frameFromLaunch;
};

} // namespace

int main(int argc, char** argv)
{
    processClock.start();
    mainStarted = monotonicNs();
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLatin1(argv[2]), argc, argv);

    const int pairs = argc >= 2 ? std::max(1, QByteArray(argv[1]).toInt()) : 61;
    Runs page, bare;
    for (int i = 0; i < pairs; ++i) {
        // Alternating which goes first keeps a warm-up effect from favouring one kind.
        const bool pageFirst = i % 2 == 0;
        const std::array<const char*, 2> order{pageFirst ? "page" : "bare", pageFirst ? "bare" : "page"};
        for (const char* kind : order) {
            QProcess process;
            const qint64 launched = monotonicNs();
            process.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child"), QString::fromLatin1(kind)});
            if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
                || process.exitCode() != 0) {
                std::fprintf(stderr, "bench_startup: the %s run failed:\n%s", kind,
                             process.readAllStandardError().constData());
                return 1;
            }
            const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
            if (fields.size() != 6) {
                std::fprintf(stderr, "bench_startup: the %s run printed no measurement\n", kind);
                return 1;
            }
            Runs& runs = QByteArray(kind) == "page" ? page : bare;
            runs.mapped.push_back(fields[0].toDouble() / 1e6);
            runs.frame.push_back(fields[1].toDouble() / 1e6);
            runs.memory.push_back(fields[2].toDouble() / 1024.0);
            runs.frames.push_back(fields[3].toDouble());
            runs.cpu.push_back(fields[4].toDouble() / 1e3);
            const double beforeMain = (fields[5].toDouble() - double(launched)) / 1e6;
            runs.mappedFromLaunch.push_back(beforeMain + runs.mapped.back());
            runs.frameFromLaunch.push_back(beforeMain + runs.frame.back());
        }
    }
    const QByteArray platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "default";
    std::printf("platform %s, %d pairs on %d cores, medians (card page / bare main window):\n", platform.constData(),
                pairs, QThread::idealThreadCount());
    std::printf("  mapped          %7.1f ms / %7.1f ms from main(), %7.1f ms / %7.1f ms from launch\n",
                median(page.mapped), median(bare.mapped), median(page.mappedFromLaunch), median(bare.mappedFromLaunch));
    std::printf("  complete frame  %7.1f ms / %7.1f ms from main(), %7.1f ms / %7.1f ms from launch (painted frame "
                "%g / %g)\n",
                median(page.frame), median(bare.frame), median(page.frameFromLaunch), median(bare.frameFromLaunch),
                median(page.frames), median(bare.frames));
    std::printf("  peak memory     %7.1f MiB / %7.1f MiB\n", median(page.memory), median(bare.memory));
    // The process's own processor time to the complete frame: what other work on a shared
    // machine changes least. It leaves out the window system's share, so it has no goal.
    std::printf("  processor time  %7.1f ms / %7.1f ms, ratio %.3f\n", median(page.cpu), median(bare.cpu),
                pairedRatio(page.cpu, bare.cpu));
    // Each pair ran side by side, so the median of the pairs' ratios leaves out most of what
    // other work on the machine does to both.
    std::printf("  middle half of the pairs' ratios from main(): mapped %s, complete frame %s\n",
                middleHalf(page.mapped, bare.mapped).constData(), middleHalf(page.frame, bare.frame).constData());
    std::printf("ratio mapped: %.3f from main(), %.3f from launch (goal <= 1.15)\n", pairedRatio(page.mapped, bare.mapped),
                pairedRatio(page.mappedFromLaunch, bare.mappedFromLaunch));
    std::printf("ratio complete frame: %.3f from main(), %.3f from launch (goal <= 1.18)\n",
                pairedRatio(page.frame, bare.frame), pairedRatio(page.frameFromLaunch, bare.frameFromLaunch));
    std::printf("ratio peak memory: %.3f (goal <= 1.12)\n", pairedRatio(page.memory, bare.memory));
    return 0;
}
