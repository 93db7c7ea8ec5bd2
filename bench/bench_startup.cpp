// Start-up to the first paint of the main window, and peak memory, for the card page against a
// bare Qt main window with a menu bar. Each run is a fresh process of this program, so both
// pay the same process and platform start; the two kinds alternate to share the machine's
// state.

#include "CardPage.h"
#include "MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& clock) : m_clock(clock) {}
    qint64 elapsed = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && elapsed < 0) {
            elapsed = m_clock.nsecsElapsed();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QElapsedTimer& m_clock;
};

int child(const QString& kind, int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    FirstPaint probe(clock);
    QWidget* window = nullptr;
    if (kind == QLatin1String("page")) {
        auto* form = new TMainForm;
        CardPage::load(form);
        form->client()->installEventFilter(&probe);
        form->showInState();
        window = form;
    } else {
        auto* bare = new QMainWindow;
        auto* file = bare->menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Exit"));
        auto* help = bare->menuBar()->addMenu(QStringLiteral("&Help"));
        help->addAction(QStringLiteral("H&ow to use this program"));
        help->addAction(QStringLiteral("&Technical Support"));
        auto* client = new QWidget;
        bare->setCentralWidget(client);
        client->installEventFilter(&probe);
        bare->showMaximized();
        window = bare;
    }
    app.exec();
    delete window;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld\n", static_cast<long long>(probe.elapsed), usage.ru_maxrss);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLatin1(argv[2]), argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = 15;
    std::vector<double> pageTime, bareTime, pageMemory, bareMemory;
    for (int i = 0; i < runs; ++i) {
        for (const char* kind : {"page", "bare"}) {
            QProcess process;
            process.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child"), QString::fromLatin1(kind)});
            if (!process.waitForFinished(60000) || process.exitCode() != 0) {
                std::fprintf(stderr, "bench_startup: the %s run failed\n", kind);
                return 1;
            }
            const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
            if (fields.size() != 2)
                return 1;
            const bool page = QByteArray(kind) == "page";
            (page ? pageTime : bareTime).push_back(fields[0].toDouble() / 1e6);
            (page ? pageMemory : bareMemory).push_back(fields[1].toDouble() / 1024.0);
        }
    }
    const double tPage = median(pageTime), tBare = median(bareTime);
    const double mPage = median(pageMemory), mBare = median(bareMemory);
    std::printf("start-up to first paint: card page %.1f ms, bare main window %.1f ms\n", tPage, tBare);
    std::printf("peak memory: card page %.1f MiB, bare main window %.1f MiB\n", mPage, mBare);
    std::printf("ratio startup: %.3f (goal <= 1.15)\n", tPage / tBare);
    std::printf("ratio memory: %.3f (goal <= 1.25)\n", mPage / mBare);
    return 0;
}
