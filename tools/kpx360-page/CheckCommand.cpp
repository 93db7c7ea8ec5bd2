#include "CheckCommand.h"

#include "CardPage.h"
#include "MainForm.h"
#include "PageChecks.h"
#include "page/PageLoader.h"
#include "page/PageSource.h"
#include "runtime/Application.h"

#include <algorithm>
#include <cstdio>

namespace CheckCommand {

namespace {

// The loader's faults and the checks' come apart; the reader wants them in page order.
QStringList inPageOrder(QStringList faults, const QString& file)
{
    const auto lineOf = [&](const QString& fault) {
        return QStringView(fault).mid(file.size() + 1).split(QLatin1Char(':')).first().toInt();
    };
    std::stable_sort(faults.begin(), faults.end(), [&](const QString& a, const QString& b) { return lineOf(a) < lineOf(b); });
    return faults;
}

} // namespace

QStringList loadAndCheck(TMainForm* form, const QString& file)
{
    PageLoader::PageSource source;
    source.keepGoing = true;
    try {
        CardPage::load(form, file, &source);
    } catch (const EPageError& error) {
        // A fault the loader cannot go past ends the reading: what it let pass comes first.
        return inPageOrder(source.faults, source.file) << error.message();
    }
    return inPageOrder(source.faults + PageChecks::check(form, source), source.file);
}

int run(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: kpx360-page check PAGE\n", stderr);
        return 2;
    }
    // Nothing is shown: the page is read off screen, in the fonts the program would use.
    // What the platform notes there (a session without a runtime folder, say) is not the
    // page's: the faults are the tool's whole output.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "kpx360-page: %s\n", qPrintable(message));
    });
    TApplication app(argc, argv);
    TMainForm form;
    const QStringList faults = loadAndCheck(&form, QString::fromLocal8Bit(argv[2]));
    for (const QString& fault : faults)
        std::printf("%s\n", qPrintable(fault));
    return faults.isEmpty() ? 0 : 1;
}

} // namespace CheckCommand
