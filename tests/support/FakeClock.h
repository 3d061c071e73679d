#pragma once
// A clock for tests: time stands still until a test advances it, and a
// sleep advances it by the time slept instead of waiting. Installed for
// the life of the object. Each sleep is recorded, so a test can see the
// waits a routine made. Its date is whatever the test sets in today, its
// time of day what it sets in timeOfDay.

#include "core/Clock.h"

#include <functional>
#include <vector>

namespace TestSupport {

class FakeClock : public Clock {
public:
    FakeClock() : m_previous(&Clock::Instance()) { Clock::SetInstance(this); }
    ~FakeClock() override { Clock::SetInstance(m_previous == this ? nullptr : m_previous); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    double Seconds() const override { return m_now; }
    void Sleep(int32_t milliseconds) override
    {
        sleeps.push_back(milliseconds);
        m_now += milliseconds / 1000.0;
        if (onSleep)
            onSleep();
    }

    QDate Date() const override { return today; }
    QDateTime DateTime() const override { return QDateTime(today, timeOfDay); }

    void Advance(double seconds) { m_now += seconds; }
    double Now() const { return m_now; }

    std::vector<int32_t> sleeps;
    QDate today = QDate(2025, 1, 1);
    QTime timeOfDay = QTime(9, 30);
    // Called after each sleep: a test changes the world while "waiting".
    std::function<void()> onSleep;

private:
    double m_now = 1000.0;
    Clock* m_previous;
};

}  // namespace TestSupport
