/*
 * Carries progress from a working thread to a bar that lives on another one. The work's calls only
 * store into atomics or, for the action, under a mutex; ShowOn, run on the bar's thread, compares
 * the counters with those it last showed and replays what is new. Several reports between two
 * calls merge into the latest state.
 */
#include "core/ProgressBeside.h"

#include <algorithm>

ProgressBeside::ProgressBeside(const ProgressReporter& shown)
    : m_max(std::max(shown.Max(), 1)), m_value(shown.value()), m_action(shown.ActionName())
{
}

void ProgressBeside::SetMax(int32_t maximum)
{
    m_max = std::max(maximum, 1);
    m_value = 0;
    ++m_maxSets;
}

void ProgressBeside::SetValue(int32_t value) { m_value = std::min(value, m_max.load()); }

void ProgressBeside::Increment() { SetValue(m_value + 1); }

void ProgressBeside::Start() { ++m_starts; }

void ProgressBeside::BeginPart(int32_t end)
{
    // Stored before the count goes up, so a ShowOn that sees the new count finds this start and
    // end.
    m_partFrom = m_value.load();
    m_partEnd = end;
    ++m_partBegins;
}

QString ProgressBeside::ActionName() const
{
    const std::lock_guard<std::mutex> lock(m_actionLock);
    return m_action;
}

void ProgressBeside::SetActionName(const QString& name)
{
    const std::lock_guard<std::mutex> lock(m_actionLock);
    m_action = name;
    m_actionChanged = true;
}

void ProgressBeside::ShowOn(ProgressReporter& shown)
{
    // The maximum goes first, because setting it puts the bar's value back to 0.
    const int32_t maxSets = m_maxSets;
    if (maxSets != m_maxSetsShown) {
        m_maxSetsShown = maxSets;
        shown.SetMax(m_max);
    }
    const int32_t starts = m_starts;
    if (starts != m_startsShown) {
        m_startsShown = starts;
        shown.Start();
    }
    {
        const std::lock_guard<std::mutex> lock(m_actionLock);
        if (m_actionChanged)
            shown.SetActionName(m_action);
        m_actionChanged = false;
    }
    // A part begun since the last tick begins where the work began it, not
    // where the work has come to since.
    const int32_t partBegins = m_partBegins;
    // With a part begun at 40 and the work now at 55, the bar goes to 40, begins the part, then
    // moves to 55.
    if (partBegins != m_partBeginsShown) {
        m_partBeginsShown = partBegins;
        if (m_partFrom != shown.value())
            shown.SetValue(m_partFrom);
        shown.BeginPart(m_partEnd);
    }
    const int32_t value = m_value;
    if (value != shown.value())
        shown.SetValue(value);
}
