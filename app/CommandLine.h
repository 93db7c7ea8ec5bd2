#pragma once
// The program's command line: --help and --version, as desktop programs answer them. The
// program itself takes no arguments; the toolkit's own options (-platform, -display, ...)
// are the application object's.

#include <QStringList>
#include <optional>

namespace CommandLine {

// Answers --help and --version before any window system is reached, so both work without a
// display. Returns the exit code when the program is to stop here.
std::optional<int> answerEarly(int argc, char** argv);

// Checks what the application object left of the arguments: anything left is an error,
// reported on standard error. Returns the exit code when the program is to stop here.
std::optional<int> rejectRest(const QStringList& arguments);

} // namespace CommandLine
