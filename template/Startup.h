#pragma once
// The program's start around its page, shared with the page tool's preview, which shows a
// page exactly as the program does.

class TApplication;
class TMainForm;

namespace Startup {

// What the application object is given before the main window exists.
void prepare(TApplication& app);

// Makes form the program's main window, shows it and runs the message loop until it closes;
// frees the form. Returns the loop's exit code.
int run(TMainForm* form);

} // namespace Startup
