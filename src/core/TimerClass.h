#pragma once
// The program's stopwatch: routines that bound or report their own running
// time create one and read the seconds that have passed. It runs from its
// creation. Time comes from the replaceable Clock, so tests drive it.

#include <QString>
#include <cstdint>

class TimerClass {
public:
    TimerClass();

    // Seconds since the last Reset.
    float ElapsedTime() const;
    // The lap: the seconds since the previous lap (or Reset); starts a new one.
    float ElapsedTimeDelta();
    // ElapsedTime as text with five decimals in the user's locale ("0.00000").
    QString ElapsedSeconds() const;
    void Reset();
    // Takes a lap and discards it; writes nothing.
    void Log(int16_t indent = 0);

private:
    double m_start = 0.0;
    double m_lapMark = 0.0;
};
