/*
 * Parses the command line in two passes over the same option set. answerEarly runs before the
 * application object exists and acts on help and version alone; rejectRest runs after it and
 * treats whatever it cannot accept as an error. In both, an empty optional means carry on, and a
 * value is the exit code.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace CommandLine {
namespace {

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and ends.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the program's version and ends.")};
};

void describe(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("The setup utility of the KPX-360 digital I/O card: hover the circles on the card's "
                       "photograph to see how to set its jumpers and switches."));
    // "-platform xcb" is one option of the toolkit's, not eight short ones of ours.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(options.help);
    parser.addOption(options.version);
}

QString programName()
{
    // Without a name set, Qt derives this from the executable's file name, which needs the
    // application object, so call it only once one exists.
    return QCoreApplication::applicationName();
}

} // namespace

std::optional<int> answerEarly(int argc, char** argv)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(KPX_VERSION));
    QStringList arguments;
    // Index 0, the program's own name, goes in too, because the parser skips the first entry of
    // the list.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Options options;
    describe(parser, options);
    // Unknown options may still be the toolkit's; they are judged once it has taken its own.
    parser.parse(arguments);
    if (!parser.isSet(options.help) && !parser.isSet(options.version))
        return std::nullopt;

    // The help text names the program from the application object's arguments.
    QCoreApplication app(argc, argv);
    // Help wins when both options are given.
    if (parser.isSet(options.help))
        std::fputs(qPrintable(parser.helpText()), stdout);
    else
        std::printf("%s %s\n", qPrintable(programName()), qPrintable(QCoreApplication::applicationVersion()));
    return 0;
}

std::optional<int> rejectRest(const QStringList& arguments)
{
    QCommandLineParser parser;
    Options options;
    describe(parser, options);
    QString error;
    // A failed parse is reported first; stray words are looked at only when the options were all
    // known. The join supplies the inner quotes, so a and b are reported as 'a' 'b'.
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("takes no arguments: '%1'").arg(parser.positionalArguments().join(QStringLiteral("' '")));
    if (error.isEmpty())
        return std::nullopt;
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(programName()), qPrintable(error),
                 qPrintable(programName()));
    return 2;
}

} // namespace CommandLine
