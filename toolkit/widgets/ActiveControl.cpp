/*
 * Keeps a record on each window of its active control and tells the panels around it of a change.
 * Qt's focus signal and focusControl() both lead to changeActive(), which does nothing if the
 * control is already the recorded one. A panel is told only if it contains one of the two controls
 * and not the other.
 */
#include "widgets/ActiveControl.h"

#include "base/HelperChild.h"
#include "runtime/Application.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

class ActiveRecord : public QObject {
public:
    explicit ActiveRecord(QWidget* window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("tkActiveRecord"));
    }
    // Becomes null when the control is destroyed, and of() then returns null.
    QPointer<QWidget> control;
};

ActiveRecord* recordOf(const QWidget* window, bool create)
{
    auto* record = helperChild<ActiveRecord>(window);
    if (!record && create)
        record = new ActiveRecord(const_cast<QWidget*>(window));
    return record;
}

// The areas that contain control, innermost first, up to its window.
QList<QPointer<QWidget>> areasAround(QWidget* control)
{
    QList<QPointer<QWidget>> areas;
    // Starts at the control itself, which may be an area too, and stops before the window.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (dynamic_cast<TFocusArea*>(w))
            areas.append(w);
    }
    return areas;
}

// An area that a handler run before may have destroyed is not told.
template <class Call>
void tell(const QPointer<QWidget>& area, Call call)
{
    if (auto* focusArea = dynamic_cast<TFocusArea*>(area.data()))
        guarded([&] { call(focusArea); });
}

void changeActive(QWidget* window, QWidget* now)
{
    ActiveRecord* record = recordOf(window, true);
    QWidget* previous = record->control;
    if (previous == now)
        return;
    // Stored before any panel is told: a handler that moves the focus again comes back into this
    // function and must find the new state.
    record->control = now;
    // Both lists are complete before the first handler runs, since a handler may move or destroy
    // widgets.
    const QList<QPointer<QWidget>> left = areasAround(previous);
    const QList<QPointer<QWidget>> entered = areasAround(now);
    // Going from a control in A > B to one in A > C, B is left and C entered, while A hears
    // nothing. Panels are left from the inside out and entered from the outside in.
    for (const QPointer<QWidget>& area : left) {
        if (area && !entered.contains(area))
            tell(area, [](TFocusArea* a) { a->activeLeft(); });
    }
    for (auto it = entered.crbegin(); it != entered.crend(); ++it) {
        if (*it && !left.contains(*it))
            tell(*it, [](TFocusArea* a) { a->activeEntered(); });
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
    // When the focus goes to no widget, now is null and the window keeps its active control.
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
    // Done before setFocus(), because a window that is not active sends no focus change yet. When
    // the signal does come, the control is already recorded and no event fires twice.
    changeActive(control->window(), control);
    control->setFocus(Qt::OtherFocusReason);
}

QWidget* of(const QWidget* window)
{
    const ActiveRecord* record = window ? recordOf(window, false) : nullptr;
    return record ? record->control.data() : nullptr;
}

} // namespace ActiveControl
