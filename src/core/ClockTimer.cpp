#include "core/ClockTimer.h"

#include "core/Clock.h"

#include <QTimer>

ClockTimer::ClockTimer(QObject* parent)
    : QObject(parent)
    , mTimer(new QTimer(this))
{
    mTimer->setSingleShot(true);
    mTimer->setTimerType(Qt::PreciseTimer);
    // The inner timer carries the name the timer is given, so a window's
    // timers are found by name whatever kind they are.
    connect(this, &QObject::objectNameChanged, mTimer, [this](const QString& name) { mTimer->setObjectName(name); });
    connect(mTimer, &QTimer::timeout, this, [this] {
        if (mActive)
            Fire();
    });
}

void ClockTimer::SetInterval(int milliseconds)
{
    mInterval = std::max(0, milliseconds);
    mTimer->setInterval(mInterval);
}

void ClockTimer::Start()
{
    mActive = true;
    mDue = Clock::Now() + mInterval / 1000.0;
    mTimer->start();
}

void ClockTimer::Stop()
{
    mActive = false;
    mTimer->stop();
}

bool ClockTimer::FireIfDue()
{
    // A thousandth of a millisecond absorbs the rounding of the sums of
    // seconds; it can never make a timer fire a whole millisecond early.
    if (!mActive || Clock::Now() + 1e-6 < mDue)
        return false;
    Fire();
    return true;
}

void ClockTimer::Fire()
{
    Stop();
    Q_EMIT Timeout();
}
