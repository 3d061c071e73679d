#include "core/TimerClass.h"

#include "core/Clock.h"
#include "core/GlobalX.h"

#include <QLocale>

// The stopwatch reads a steady clock rather than the time of day: across
// midnight a time-of-day stopwatch turns negative, and a wait bounded by it
// (the database retry policy) would never end.

TimerClass::TimerClass() { Reset(); }

float TimerClass::ElapsedTime() const { return static_cast<float>(Clock::Now() - m_start); }

float TimerClass::ElapsedTimeDelta()
{
    const float lap = ElapsedTime() - static_cast<float>(m_lapMark);
    m_lapMark = ElapsedTime();
    return lap;
}

QString TimerClass::ElapsedSeconds() const { return GlobalX::NumberLocale().toString(ElapsedTime(), 'f', 5); }

void TimerClass::Reset()
{
    m_start = Clock::Now();
    m_lapMark = ElapsedTime();
}

void TimerClass::Log(int16_t) { ElapsedTimeDelta(); }
