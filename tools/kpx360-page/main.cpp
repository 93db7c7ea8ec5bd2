// kpx360-page: the page engineer's tool for the program's page descriptions. Each command
// lives in its own files; this is their table.

#include "CheckCommand.h"
#include "ConvertCommands.h"
#include "PreviewCommand.h"

#include <cstdio>
#include <cstring>

namespace {

// One row of the table that both the usage text and the dispatch in main read, so a new command
// needs only a new row.
struct Command {
    const char* name;
    const char* usage;
    // Receives main's arguments unshifted: for "preview PAGE" argc is 3 and the page is argv[2].
    // What it returns becomes the exit status.
    int (*run)(int argc, char** argv); // argv[1] is the command's name
};

constexpr Command commands[] = {
    {"to-ui", "to-ui PAGE OUT.ui   writes the page as a Qt Designer form", ConvertCommands::toUi},
    {"from-ui", "from-ui IN.ui OUT   writes a Qt Designer form as a page", ConvertCommands::fromUi},
    {"format", "format PAGE OUT     writes the page in its canonical form", ConvertCommands::format},
    {"check", "check PAGE          names each fault of the page, one \"file:line: item: what\" a line", CheckCommand::run},
    {"preview", "preview PAGE        shows the page as the program does, with its handlers", PreviewCommand::run},
};

// Hands the status back so that main can print and return in one statement.
int usage(std::FILE* to, int status)
{
    std::fputs("usage: kpx360-page COMMAND ARGUMENTS\n", to);
    for (const Command& command : commands)
        std::fprintf(to, "  kpx360-page %s\n", command.usage);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // Help that was asked for goes to standard output with status 0.
    if (argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")))
        return usage(stdout, 0);
    for (const Command& command : commands) {
        if (argc >= 2 && !std::strcmp(argv[1], command.name))
            return command.run(argc, argv);
    }
    // Without any command there is no name to report, and the usage alone is printed, with status
    // 2.
    if (argc >= 2)
        std::fprintf(stderr, "kpx360-page: unknown command '%s'\n", argv[1]);
    return usage(stderr, 2);
}
