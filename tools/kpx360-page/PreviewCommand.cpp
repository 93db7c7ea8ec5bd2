/*
 * Shows one page in a window: the arguments and the display are checked first, then the
 * application is set up, and only then is the form made and the page loaded into it. Status 2
 * means that nothing was tried, 1 that the page has faults.
 */
#include "PreviewCommand.h"

#include "CheckCommand.h"
#include "MainForm.h"
#include "Startup.h"
#include "runtime/Application.h"
#include "runtime/PlatformChoice.h"

#include <cstdio>

namespace PreviewCommand {

int run(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: kpx360-page preview PAGE\n", stderr);
        return 2;
    }
    // One non-empty variable of the three is enough, so QT_QPA_PLATFORM=offscreen passes without a
    // display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("kpx360-page: no display to show the page on (DISPLAY is not set)\n", stderr);
        return 2;
    }
    // The page file is the tool's argument, not the toolkit's.
    int toolkitArgc = 1;
    PlatformChoice::apply();
    TApplication app(toolkitArgc, argv);
    Startup::prepare(app);

    auto* form = new TMainForm;
    const QStringList faults = CheckCommand::loadAndCheck(form, QString::fromLocal8Bit(argv[2]));
    // A faulty form is deleted here and never reaches Startup::run.
    if (!faults.isEmpty()) {
        delete form;
        for (const QString& fault : faults)
            std::fprintf(stderr, "%s\n", qPrintable(fault));
        std::fputs("kpx360-page: the page is not shown until these faults are mended\n", stderr);
        return 1;
    }
    return Startup::run(form);
}

} // namespace PreviewCommand
