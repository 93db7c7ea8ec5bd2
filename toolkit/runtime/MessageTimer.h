#pragma once
// Numbered message timers on a hidden utility object. Starting a timer can fail (the platform
// refuses it); the caller decides what a refusal means.

#include <QHash>
#include <QObject>
#include <functional>

class TMessageTimer : public QObject {
public:
    explicit TMessageTimer(QObject* parent = nullptr);
    ~TMessageTimer() override;

    // Starts timer number id with the given period, replacing one of the same number.
    // Returns false when the platform refuses the timer.
    bool start(int id, int milliseconds);
    void stop(int id);
    bool isActive(int id) const { return m_timers.contains(id); }

    // Runs for each tick, with the timer's number. An error escaping it goes to the standard
    // error report and the timer goes on.
    std::function<void(int id)> OnTimer;

    // Makes every later start fail, as a platform out of timers would.
    static void refuseTimersForTesting(bool refuse);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QHash<int, int> m_timers; // our number -> the platform's timer id
};
