#pragma once
// A single-shot timer for deferred work on the user-interface thread whose
// due time is kept on the program's clock (Clock). It fires from the event
// loop like any timer; a test that has put a fake clock in place advances
// that clock and asks the timer to fire when its time has come, so deferred
// work is tested to the millisecond without waiting.

#include <QObject>

class QTimer;

class ClockTimer : public QObject
{
    Q_OBJECT
public:
    explicit ClockTimer(QObject* parent = nullptr);

    int Interval() const { return mInterval; }
    void SetInterval(int milliseconds);
    // Starts the delay afresh: a running timer is restarted.
    void Start();
    void Stop();
    bool IsActive() const { return mActive; }
    // When the timer fires, in the clock's seconds.
    double DueTime() const { return mDue; }
    // Fires now when the timer runs and the clock has reached its due time;
    // true when it fired.
    bool FireIfDue();

Q_SIGNALS:
    void Timeout();

private:
    void Fire();

    QTimer* mTimer;
    int mInterval = 0;
    bool mActive = false;
    double mDue = 0;
};
