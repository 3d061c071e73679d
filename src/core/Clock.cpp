#include "core/Clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

class SystemClock : public Clock {
public:
    SystemClock() { m_timer.start(); }

    double Seconds() const override { return static_cast<double>(m_timer.nsecsElapsed()) / 1e9; }

    void Sleep(int32_t milliseconds) override
    {
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }

private:
    QElapsedTimer m_timer;
};

SystemClock& System()
{
    static SystemClock clock;
    return clock;
}

Clock* g_currentClock = nullptr;

}  // namespace

Clock& Clock::Instance() { return g_currentClock ? *g_currentClock : System(); }

void Clock::SetInstance(Clock* clock) { g_currentClock = clock; }
