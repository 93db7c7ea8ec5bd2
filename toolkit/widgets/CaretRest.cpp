/*
 * Stops the caret's blinking by setting the application's cursor flash time to 0 when a
 * single-shot timer runs out. An event filter on the application restarts that timer at each key
 * press, mouse press or focus change and restores the flash time read at the start.
 */
#include "widgets/CaretRest.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>
#include <QTimer>

namespace CaretRest {
namespace {

class Watch : public QObject {
public:
    explicit Watch(QObject* parent)
        : QObject(parent), m_flashTime(QGuiApplication::styleHints()->cursorFlashTime())
    {
        setObjectName(QStringLiteral("tkCaretRest"));
        m_rest.setSingleShot(true);
        m_rest.setInterval(BlinkMs);
        connect(&m_rest, &QTimer::timeout, this, [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
        // Started at once, so the caret comes to rest even if no input ever arrives.
        m_rest.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            wake();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void wake()
    {
        QStyleHints* hints = QGuiApplication::styleHints();
        // Only the first input after a rest has to restore the time; later ones just restart the
        // countdown.
        if (hints->cursorFlashTime() != m_flashTime)
            hints->setCursorFlashTime(m_flashTime);
        m_rest.start();
    }

    int m_flashTime;
    QTimer m_rest;
};

} // namespace

void install()
{
    // Watch has no Q_OBJECT, so its type alone would match other children; the object name tells
    // it apart.
    if (!qApp || qApp->findChild<Watch*>(QStringLiteral("tkCaretRest"), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new Watch(qApp));
}

} // namespace CaretRest
