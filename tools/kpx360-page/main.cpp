// kpx360-page: the page engineer's tool for card pages.
#include "PageConvert.h"
#include "PageDocument.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace {

struct Command {
    const char* name;
    const char* usage;
    int arguments;
    std::function<void(const QStringList&)> run;
};

const Command commands[] = {
    {"to-ui", "to-ui PAGE OUT.ui      the page as a Qt Designer form", 2,
     [](const QStringList& a) { PageTool::convertPageToUi(a[0], a[1]); }},
    {"from-ui", "from-ui IN.ui OUT      a Qt Designer form as a page", 2,
     [](const QStringList& a) { PageTool::convertUiToPage(a[0], a[1]); }},
    {"format", "format PAGE OUT        the page in its canonical form", 2,
     [](const QStringList& a) { PageTool::formatPage(a[0], a[1]); }},
};

int usage()
{
    std::fputs("usage: kpx360-page COMMAND ARGUMENTS\n", stderr);
    for (const Command& command : commands)
        std::fprintf(stderr, "  kpx360-page %s\n", command.usage);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The conversions create components to learn their defaults and need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    for (const Command& command : commands) {
        if (args[0] != QLatin1String(command.name))
            continue;
        if (args.size() != command.arguments + 1)
            return usage();
        PageTool::registerComponents();
        try {
            command.run(args.mid(1));
        } catch (const PageTool::ConvertError& error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.message()));
            return 1;
        }
        return 0;
    }
    return usage();
}
