#pragma once
// The clock the program measures time by, the one way it waits on the
// user-interface thread, and the calendar date names and files are dated
// with. A static facade over a replaceable instance: tests put a fake clock
// in its place, so timing and waiting happen without real waiting and a
// dated name does not depend on the day the test runs.

#include <QDate>
#include <QDateTime>

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;

    // Seconds on a steady clock: never jumps with the time of day, never
    // runs backwards (the time of day restarts at midnight).
    virtual double Seconds() const = 0;
    // Blocks the calling thread; no events are processed meanwhile.
    virtual void Sleep(int32_t milliseconds) = 0;
    // Today's date on the local calendar.
    virtual QDate Date() const { return QDate::currentDate(); }
    // The local date and time of day, which stamped file names carry.
    virtual QDateTime DateTime() const { return QDateTime::currentDateTime(); }

    static Clock& Instance();
    // Replaces the clock; nullptr restores the system one.
    static void SetInstance(Clock* clock);

    static double Now() { return Instance().Seconds(); }
    static void Wait(int32_t milliseconds) { Instance().Sleep(milliseconds); }
    static QDate Today() { return Instance().Date(); }
    static QDateTime Current() { return Instance().DateTime(); }
};
