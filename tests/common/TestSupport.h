#pragma once
// Small fixtures that stand in for the pointer, the screen, message boxes and the error
// report while a test runs; each restores the real one when it goes out of scope.

#include "base/Seams.h"
#include "runtime/Application.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringList>

class QObject;
class QWidget;

class ScopedCursor {
public:
    explicit ScopedCursor(QPoint position = {-10000, -10000});
    ~ScopedCursor();
    void moveTo(QPoint position) { m_position = position; }
    QPoint position() const { return m_position; }

private:
    QPoint m_position;
    Seams::CursorProvider m_previous;
};

// Moves the pointer, and the cursor seam with it, to a point of widget over in another window,
// as the platform reports it: the window hears the pointer enter (the offscreen platform tells
// no window of that), then the move.
void enterWindow(ScopedCursor& cursor, QWidget* over, QPoint local);

class ScopedScreen {
public:
    explicit ScopedScreen(QSize size);
    ~ScopedScreen();

private:
    Seams::ScreenProvider m_previous;
};

// Answers every message box with the queued answers (Ok when the queue is empty) and keeps
// each request for the test to read.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    void answer(Seams::MessageButton button) { m_answers.append(button); }
    QList<Seams::MessageBoxRequest> requests;

private:
    QList<Seams::MessageButton> m_answers;
    Seams::MessageBoxProvider m_previous;
};

// Captures what reaches the standard error report.
class ErrorRecorder {
public:
    ErrorRecorder();
    ~ErrorRecorder();
    QStringList messages;

private:
    ErrorReport::Reporter m_previous;
};

// The offscreen platform warns of every window service it lacks (raise(), size hints): drops
// those warnings, and nothing else.
void quietPlatformWarnings();

// The names of the properties a class declares itself, in declaration order (inherited ones
// left out).
QStringList ownProperties(const QObject& object);
