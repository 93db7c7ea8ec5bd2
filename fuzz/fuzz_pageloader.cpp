// Feeds arbitrary bytes to the page loader: each input must end in a page or in one
// EPageError, with nothing left behind, never a crash, a leak or a hang. The seeds stand at
// and just past the bounds for pages from outside (components, sizes, resources). The host is the
// program's own: a main window with its handlers and every component class registered, so the
// card page itself loads and its mutations reach the real components.

#include "MainForm.h"
#include "Registration.h"
#include "page/ComponentRegistry.h"
#include "page/PageLoader.h"
#include "page/PageSource.h"
#include "widgets/Form.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

namespace {

void startOnce()
{
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's warnings about odd but accepted values are not findings.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "fuzz_pageloader";
        static char* argv[] = {name, nullptr};
        auto* application = new QApplication(argc, argv);
        registerToolkitComponents();
        registerSetupComponents();
        return application;
    }();
    (void)app;
}

} // namespace

// fontconfig keeps caches for the font families a page names and never frees them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    startOnce();
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        // The card page names its photograph as a resource of the program; relative paths
        // are taken from the page's folder, which does not exist.
        TMainForm form;
        try {
            PageLoader::loadFromData(xml, QStringLiteral("/nonexistent/fuzz.page.xml"), &form, &form);
        } catch (const EPageError&) {
            // Again as the page tool reads it: past unknown references and handlers, keeping
            // every line, so that what a half-bound page leaves is fuzzed too.
            TMainForm checked;
            PageLoader::PageSource source;
            source.keepGoing = true;
            try {
                PageLoader::loadFromData(xml, QStringLiteral("/nonexistent/fuzz.page.xml"), &checked, &checked, &source);
            } catch (const EPageError&) {
            }
        }
    }
    // A failed page hands its menu bar to deleteLater; free it before the leak check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
