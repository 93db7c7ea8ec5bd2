/*
 * Keeps the active control of each window and fires the OnExit and OnEnter of panels as it moves.
 * Qt's focus changes and focusControl both end in changeActive, which compares the panels around
 * the old and the new control and leaves out those they share. The control is held in a record
 * that is a child of the window and dies with it. A focus change to nothing is ignored, so a
 * window that loses the focus keeps its active control.
 */
#include "ActiveControl.h"

#include "Application.h"
#include "Panel.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

class ActiveRecord : public QObject {
public:
    explicit ActiveRecord(QWidget* window) : QObject(window)
    {
        setObjectName(QStringLiteral("tkActiveRecord"));
    }
    QPointer<QWidget> control;
};

ActiveRecord* recordOf(const QWidget* window, bool create)
{
    auto* record = window->findChild<ActiveRecord*>(QStringLiteral("tkActiveRecord"), Qt::FindDirectChildrenOnly);
    if (!record && create)
        record = new ActiveRecord(const_cast<QWidget*>(window));
    return record;
}

// Panels that contain control, innermost first, up to its window.
QList<QPointer<TPanel>> panelsAround(QWidget* control)
{
    QList<QPointer<TPanel>> panels;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* panel = qobject_cast<TPanel*>(w))
            panels.append(panel);
    }
    return panels;
}

void changeActive(QWidget* window, QWidget* now)
{
    ActiveRecord* record = recordOf(window, true);
    QWidget* previous = record->control;
    if (previous == now)
        return;
    // Stored before any event fires, so a handler that asks for the active control gets the new
    // one. Panels are then left innermost first and entered outermost first; the QPointers skip a
    // panel that an earlier handler deleted.
    record->control = now;
    const QList<QPointer<TPanel>> left = panelsAround(previous);
    const QList<QPointer<TPanel>> entered = panelsAround(now);
    for (const QPointer<TPanel>& panel : left) {
        if (panel && !entered.contains(panel))
            guarded([&] { fire(panel->OnExit, panel); });
    }
    for (auto it = entered.crbegin(); it != entered.crend(); ++it) {
        const QPointer<TPanel>& panel = *it;
        if (panel && !left.contains(panel))
            guarded([&] { fire(panel->OnEnter, panel); });
    }
}

} // namespace

namespace ActiveControl {

void install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (now)
            changeActive(now->window(), now);
    });
}

void focusControl(QWidget* control)
{
    if (!control)
        return;
    install();
    // Recording first fires the panel events even if the window cannot take the focus yet; the
    // focusChanged that may follow finds the control unchanged and returns.
    changeActive(control->window(), control);
    control->setFocus(Qt::OtherFocusReason);
}

QWidget* of(const QWidget* window)
{
    const ActiveRecord* record = window ? recordOf(window, false) : nullptr;
    return record ? record->control.data() : nullptr;
}

} // namespace ActiveControl
