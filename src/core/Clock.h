#pragma once
// The clock the program measures time by, and the one way it waits on the
// user-interface thread. A static facade over a replaceable instance: tests
// put a fake clock in its place, so timing and waiting happen without real
// waiting.

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;

    // Seconds on a steady clock: never jumps with the time of day, never
    // runs backwards (the time of day restarts at midnight).
    virtual double Seconds() const = 0;
    // Blocks the calling thread; no events are processed meanwhile.
    virtual void Sleep(int32_t milliseconds) = 0;

    static Clock& Instance();
    // Replaces the clock; nullptr restores the system one.
    static void SetInstance(Clock* clock);

    static double Now() { return Instance().Seconds(); }
    static void Wait(int32_t milliseconds) { Instance().Sleep(milliseconds); }
};
