/*
 * Runs one of three page conversions from the command line; toUi(), fromUi() and format() differ
 * only in the function they hand to convert(), which checks the arguments, starts Qt and turns a
 * ConvertError into exit code 1.
 */
#include "ConvertCommands.h"

#include "PageConvert.h"
#include "PageDocument.h"

#include <QApplication>
#include <QString>
#include <cstdio>

namespace ConvertCommands {

namespace {

using Conversion = void (*)(const QString& in, const QString& out);

int convert(int argc, char** argv, Conversion conversion)
{
    // Program, command name, IN and OUT make four.
    if (argc != 4) {
        std::fprintf(stderr, "usage: kpx360-page %s IN OUT\n", argv[1]);
        return 2;
    }
    // The conversions create components to learn their defaults and need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform here, so the variable has to be set before this line, and no widget
    // can be created until the application exists.
    QApplication app(argc, argv);
    PageTool::registerComponents();
    try {
        conversion(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const PageTool::ConvertError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

} // namespace

int toUi(int argc, char** argv)
{
    return convert(argc, argv, PageTool::convertPageToUi);
}

int fromUi(int argc, char** argv)
{
    return convert(argc, argv, PageTool::convertUiToPage);
}

int format(int argc, char** argv)
{
    return convert(argc, argv, PageTool::formatPage);
}

} // namespace ConvertCommands
