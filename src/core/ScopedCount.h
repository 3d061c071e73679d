#pragma once
// A counter raised or a flag set for the life of a scope: every way out of
// the scope, an error's too, puts it back, so a count of nested work or a
// "busy" flag never outlives the work it marks.

#include <utility>

template <typename Count>
class ScopedCount
{
public:
    explicit ScopedCount(Count& count) : m_count(count) { ++m_count; }
    ~ScopedCount() { --m_count; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    Count& m_count;
};

class ScopedFlag
{
public:
    // The flag takes value; the scope's end gives it back the value it had.
    explicit ScopedFlag(bool& flag, bool value = true) : m_flag(flag), m_before(std::exchange(flag, value)) {}
    ~ScopedFlag() { m_flag = m_before; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    bool m_before;
};
