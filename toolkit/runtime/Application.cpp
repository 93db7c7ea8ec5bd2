/*
 * Turns an error that escapes an event handler into a report, and the program goes on. notify()
 * catches it and passes it to show(), which uses the reporter if one is set and a message box
 * otherwise. Reports are counted while they run, which is how showing() knows of an open one.
 */
#include "runtime/Application.h"

#include "base/Exceptions.h"
#include "base/Seams.h"
#include "runtime/FontSubstitutes.h"
#include "x11/FrameExtents.h"

namespace {

ErrorReport::Reporter& reporter()
{
    static ErrorReport::Reporter instance;
    return instance;
}

// Any application of the toolkit, a test's included, resolves the pages' fonts alike, from its
// first font on.
void installFontSubstitutes()
{
    // A bare core application (--help, --version) has no fonts to resolve.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        FontSubstitutes::install();
}
Q_COREAPP_STARTUP_FUNCTION(installFontSubstitutes)

int openReports = 0;

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

TApplication::~TApplication()
{
    FrameExtents::dropPending();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorReport::showException(error);
    } catch (...) {
        ErrorReport::show(QStringLiteral("Unknown error"));
    }
    // The event counts as not handled when its handler threw.
    return false;
}

namespace ErrorReport {

void show(const QString& message)
{
    // A count and not a flag, because an error can be reported while another report is open: the
    // count goes 1, 2, 1, and showing() stays true until the outer one ends. Close lowers it on
    // the early return and on an exception too.
    ++openReports;
    struct Close {
        ~Close() { --openReports; }
    } close;
    if (reporter()) {
        reporter()(message);
        return;
    }
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    Seams::MessageBoxRequest box;
    box.caption = QApplication::applicationName();
    box.text = text;
    box.icon = Seams::MessageIcon::Error;
    box.buttons = {Seams::MessageButton::Ok};
    box.defaultButton = Seams::MessageButton::Ok;
    Seams::messageBox(box);
}

void showException(const std::exception& error)
{
    if (auto* own = dynamic_cast<const Exception*>(&error))
        show(own->message());
    else
        show(QString::fromUtf8(error.what()));
}

bool showing()
{
    return openReports > 0;
}

void post(const QString& message)
{
    // With no application object there is no loop to queue the call on, and the message is
    // dropped. The queued call keeps its own copy of the text.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [message] { show(message); }, Qt::QueuedConnection);
}

Reporter setReporter(Reporter replacement)
{
    return std::exchange(reporter(), std::move(replacement));
}

} // namespace ErrorReport
