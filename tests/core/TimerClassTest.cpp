/*
 * Checks the stopwatch against a fake clock, so elapsed times are exact and no test really waits.
 * The clock is set up before the timer, which takes its starting point when it is created. Total
 * time runs from that start or the last Reset, lap time from the last lap mark.
 */
#include "core/TimerClass.h"

#include "support/DefaultLocale.h"
#include "support/FakeClock.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(TimerClassTest, RunsFromItsCreation)
{
    TestSupport::FakeClock clock;
    TimerClass timer;
    EXPECT_EQ(timer.ElapsedSeconds(), QStringLiteral("0.00000"));
    clock.Advance(1.25);
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 1.25f);
    EXPECT_EQ(timer.ElapsedSeconds(), QStringLiteral("1.25000"));
}

TEST(TimerClassTest, LapsMeasureFromThePreviousLap)
{
    TestSupport::FakeClock clock;
    TimerClass timer;
    clock.Advance(1.0);
    EXPECT_FLOAT_EQ(timer.ElapsedTimeDelta(), 1.0f);
    clock.Advance(1.0);
    EXPECT_FLOAT_EQ(timer.ElapsedTimeDelta(), 1.0f) << "since the previous read, not since Reset";
    clock.Advance(0.5);
    timer.Log(2);
    clock.Advance(0.25);
    // Without the mark set by Log, this lap would be 0.75. The total ignores laps: 1 + 1 + 0.5 +
    // 0.25 = 2.75.
    EXPECT_FLOAT_EQ(timer.ElapsedTimeDelta(), 0.25f) << "Log moved the lap mark";
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 2.75f);
}

TEST(TimerClassTest, ResetStartsAgain)
{
    TestSupport::FakeClock clock;
    TimerClass timer;
    clock.Advance(3.0);
    timer.Reset();
    clock.Advance(0.5);
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.5f);
    // Reset moves the lap mark too, or this would read 3.5.
    EXPECT_FLOAT_EQ(timer.ElapsedTimeDelta(), 0.5f);
}

TEST(TimerClassTest, SecondsUseTheLocalesDecimalSeparator)
{
    TestSupport::FakeClock clock;
    const TestSupport::DefaultLocale german{QLocale(QLocale::German, QLocale::Germany)};
    TimerClass timer;
    clock.Advance(2.5);
    EXPECT_EQ(timer.ElapsedSeconds(), QStringLiteral("2,50000"));
    // Callers read the text back as a number: no digit groups.
    clock.Advance(1000.0);
    // With digit groups, German would give "1.002,50000".
    EXPECT_EQ(timer.ElapsedSeconds(), QStringLiteral("1002,50000"));
}

TEST(TimerClassTest, SleepingOnTheClockAdvancesIt)
{
    TestSupport::FakeClock clock;
    TimerClass timer;
    // The wait is in milliseconds: 200 become 0.2 seconds.
    Clock::Wait(200);
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.2f);
}

}  // namespace
