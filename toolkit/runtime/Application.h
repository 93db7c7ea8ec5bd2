#pragma once
// The application object and the standard error report: an error that escapes a handler is
// shown to the user and the message loop goes on.

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

namespace ErrorReport {

using Reporter = std::function<void(const QString& message)>;

// Shows an error the way the running program reports every error: a message box through the
// message-box seam. Tests replace the reporter to capture the text.
void show(const QString& message);
void showException(const std::exception& error);
// True while a report is on screen (its box is open).
bool showing();
// Shows the error once the message loop runs again: for failures found inside a paint, where
// a modal box must not open.
void post(const QString& message);

// Replaces the reporter; returns the previous one. An empty reporter restores the default.
Reporter setReporter(Reporter reporter);

} // namespace ErrorReport

// Runs f; an error escaping it goes to the standard error report instead of further up.
template <class F>
void guarded(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const std::exception& error) {
        ErrorReport::showException(error);
    } catch (...) {
        ErrorReport::show(QStringLiteral("Unknown error"));
    }
}
