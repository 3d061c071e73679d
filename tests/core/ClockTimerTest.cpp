// The single-shot timer on the program's clock: it fires once its due time
// has come on the clock, a restart moves the due time, and a stopped timer
// never fires.

#include "core/ClockTimer.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace ClockTimerTests {

TEST(ClockTimer, FiresOnceWhenTheClockReachesItsDueTime)
{
    TestSupport::FakeClock clock;
    ClockTimer timer;
    int fired = 0;
    QObject::connect(&timer, &ClockTimer::Timeout, [&fired] { ++fired; });
    timer.SetInterval(400);
    timer.Start();
    EXPECT_TRUE(timer.IsActive());
    clock.Advance(0.399);
    EXPECT_FALSE(timer.FireIfDue());
    clock.Advance(0.001);
    EXPECT_TRUE(timer.FireIfDue());
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsActive());
    clock.Advance(1);
    EXPECT_FALSE(timer.FireIfDue());
    EXPECT_EQ(fired, 1);
}

TEST(ClockTimer, ARestartMovesTheDueTimeAndAStopCancels)
{
    TestSupport::FakeClock clock;
    ClockTimer timer;
    int fired = 0;
    QObject::connect(&timer, &ClockTimer::Timeout, [&fired] { ++fired; });
    timer.SetInterval(400);
    timer.Start();
    clock.Advance(0.3);
    timer.Start();
    clock.Advance(0.3);
    EXPECT_FALSE(timer.FireIfDue());
    clock.Advance(0.1);
    timer.Stop();
    EXPECT_FALSE(timer.FireIfDue());
    EXPECT_EQ(fired, 0);
}

}  // namespace ClockTimerTests
