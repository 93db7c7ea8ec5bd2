// Program entry: the application object, the main window with the card page loaded into it,
// the message loop.

#include "CardPage.h"
#include "CommandLine.h"
#include "MainForm.h"
#include "Startup.h"
#include "base/Seams.h"
#include "page/PageLoader.h"
#include "runtime/Application.h"
#include "runtime/PlatformChoice.h"

#include <cstdio>
#include <memory>

namespace {

// Looks at the environment only and tries no connection. One non-empty variable is enough, so
// QT_QPA_PLATFORM=offscreen passes with no display at all.
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> done = CommandLine::answerEarly(argc, argv))
        return *done;
    if (!displayAvailable()) {
        std::fputs("kpx360-setup: no display to show the window on (DISPLAY is not set); "
                   "to run it without one: xvfb-run -a -s '-screen 0 1280x1024x24' kpx360-setup\n",
                   stderr);
        return 2;
    }

    PlatformChoice::apply();
    // Held by pointer so that it can be ended right after the application object is built instead
    // of at the end of main.
    auto startGuard = std::make_unique<PlatformChoice::StartGuard>("kpx360-setup");
    TApplication app(argc, argv);
    startGuard.reset();
    // Qt's constructor has removed the options it knows from this list by now, so "-platform xcb"
    // is not rejected as unknown.
    if (const std::optional<int> done = CommandLine::rejectRest(QCoreApplication::arguments()))
        return *done;
    Startup::prepare(app);

    auto* form = new TMainForm;
    try {
        CardPage::load(form);
    } catch (const EPageError& error) {
        // The form goes before the message box opens, so no partly loaded window remains behind
        // it. This path ends with 1, while a bad command line or a missing display ends with 2.
        delete form;
        std::fprintf(stderr, "kpx360-setup: %s\n", error.what());
        Seams::MessageBoxRequest box;
        box.caption = QStringLiteral("Setup");
        box.text = error.message();
        box.icon = Seams::MessageIcon::Error;
        box.buttons = {Seams::MessageButton::Ok};
        Seams::messageBox(box);
        return 1;
    }
    return Startup::run(form);
}
