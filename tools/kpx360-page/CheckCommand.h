#pragma once
// kpx360-page check PAGE: reads a page as the program would and names each fault.

#include <QString>
#include <QStringList>

class TMainForm;

namespace CheckCommand {

// Loads the page file into form as the program loads its page, going on past faults of
// references and handlers, and returns every fault, one "file:line: item: what" each, in
// page order. A page with faults stays loaded as far as it could be.
QStringList loadAndCheck(TMainForm* form, const QString& file);

// Prints the faults on standard output; 0 for a clean page, 1 for faults, 2 for a wrong call.
int run(int argc, char** argv);

} // namespace CheckCommand
