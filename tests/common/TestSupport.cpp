/*
 * Each fixture puts its own provider into a seam when it is made, keeps the one it replaced and
 * puts that back when it is destroyed. Nested fixtures of one kind therefore have to end in the
 * reverse order of their making, as scopes do. Beside them stand helpers for pointer events,
 * platform warnings and declared properties.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMetaProperty>
#include <QObject>
#include <QTest>
#include <QWidget>

ScopedCursor::ScopedCursor(QPoint position)
    : m_position(position), m_previous(Seams::setCursorProvider([this] { return m_position; }))
{
}

ScopedCursor::~ScopedCursor()
{
    Seams::setCursorProvider(m_previous);
}

void quietPlatformWarnings()
{
    static QtMessageHandler previous = nullptr;
    // Qt takes a plain function pointer here, so the lambda can capture nothing and reaches the
    // replaced handler through the static.
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (previous)
            previous(type, context, text);
    });
}

void enterWindow(ScopedCursor& cursor, QWidget* over, QPoint local)
{
    QWidget* window = over->window();
    const QPoint inWindow = over->mapTo(window, local);
    const QPoint global = over->mapToGlobal(local);
    // The seam moves first, so code that asks for the cursor while it handles the enter event
    // already gets the new place.
    cursor.moveTo(global);
    QEnterEvent enter(inWindow, inWindow, global);
    QCoreApplication::sendEvent(window, &enter);
    QTest::mouseMove(window, inWindow);
}

ScopedScreen::ScopedScreen(QSize size)
    : m_previous(Seams::setScreenProvider([size] { return size; }))
{
}

ScopedScreen::~ScopedScreen()
{
    Seams::setScreenProvider(m_previous);
}

MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(Seams::setMessageBoxProvider([this](const Seams::MessageBoxRequest& request) {
          requests.append(request);
          return m_answers.isEmpty() ? Seams::MessageButton::Ok : m_answers.takeFirst();
      }))
{
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Seams::setMessageBoxProvider(m_previous);
}

ErrorRecorder::ErrorRecorder()
    : m_previous(ErrorReport::setReporter([this](const QString& message) { messages.append(message); }))
{
}

ErrorRecorder::~ErrorRecorder()
{
    ErrorReport::setReporter(m_previous);
}

QStringList ownProperties(const QObject& object)
{
    QStringList names;
    const QMetaObject* meta = object.metaObject();
    // Indexes below propertyOffset() belong to the base classes.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    return names;
}
