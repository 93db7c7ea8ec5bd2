#include "Startup.h"

#include "MainForm.h"
#include "WindowIcon.h"
#include "runtime/Application.h"
#include "x11/FrameExtents.h"

namespace Startup {

void prepare(TApplication& app)
{
    // The main window needs its frame while its page is read: the window manager answers
    // the question meanwhile.
    FrameExtents::prefetch(Qt::Window);
    app.setWindowIcon(windowIcon());
    app.setQuitOnLastWindowClosed(false);
}

int run(TMainForm* form)
{
    MainForm = form;
    form->fitRestoredBounds();
    form->showInState();
    const int result = QCoreApplication::exec();
    delete form;
    return result;
}

} // namespace Startup
