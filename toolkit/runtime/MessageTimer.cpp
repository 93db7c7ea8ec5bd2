/*
 * Lets one object run several timers under the caller's own numbers. A tick arrives with Qt's id,
 * is looked up backwards in the table and goes to OnTimer under its number.
 */
#include "runtime/MessageTimer.h"

#include "runtime/Application.h"

#include <QTimerEvent>

namespace {
bool refuseTimers = false;
}

TMessageTimer::TMessageTimer(QObject* parent)
    : QObject(parent) {}

TMessageTimer::~TMessageTimer()
{
    for (int timer : std::as_const(m_timers))
        killTimer(timer);
}

bool TMessageTimer::start(int id, int milliseconds)
{
    // The old timer goes even when the new one is refused: start(3, -1) stops timer 3 and returns
    // false.
    stop(id);
    if (refuseTimers || milliseconds < 0)
        return false;
    const int timer = startTimer(milliseconds);
    if (timer == 0)
        return false;
    m_timers.insert(id, timer);
    return true;
}

void TMessageTimer::stop(int id)
{
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        killTimer(*it);
        m_timers.erase(it);
    }
}

void TMessageTimer::refuseTimersForTesting(bool refuse)
{
    refuseTimers = refuse;
}

void TMessageTimer::timerEvent(QTimerEvent* event)
{
    // 0 means an id that is not in the table, so a timer needs another number to reach OnTimer.
    const int id = m_timers.key(event->timerId(), 0);
    if (id == 0 || !OnTimer)
        return;
    guarded([&] { OnTimer(id); });
}
