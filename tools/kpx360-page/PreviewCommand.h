#pragma once
// kpx360-page preview PAGE: shows a page as the program's main window, with the program's
// handlers, so that a changed page can be seen and tried at once.

namespace PreviewCommand {

// Refuses a page with faults, naming them on standard error as check does (status 1);
// otherwise runs the page until its window closes.
int run(int argc, char** argv);

} // namespace PreviewCommand
