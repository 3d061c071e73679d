#pragma once

#include "core/KvError.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>

// The stored nutrient ids a value was computed from, in the order they were
// first read. Only stored ids (0 to 299) are ever recorded, so the record is
// a fixed block: reading derived values with one never allocates.
class NutrientDeps
{
public:
    static constexpr int32_t kCapacity = 300;

    // Only the ids recorded are made and copied: a derivation makes and
    // keeps a record per derived value, most of a few ids.
    NutrientDeps() {}
    NutrientDeps(const NutrientDeps& other) : m_present(other.m_present), m_count(other.m_count)
    {
        std::copy_n(other.m_order.begin(), m_count, m_order.begin());
    }
    NutrientDeps& operator=(const NutrientDeps& other)
    {
        m_present = other.m_present;
        m_count = other.m_count;
        std::copy_n(other.m_order.begin(), m_count, m_order.begin());
        return *this;
    }

    // Records the id unless it is already there; ids outside 0 to 299 are
    // never stored values and are ignored.
    void Add(int32_t id)
    {
        if (id < 0 || id >= kCapacity || m_present.test(static_cast<size_t>(id)))
            return;
        m_present.set(static_cast<size_t>(id));
        m_order[static_cast<size_t>(m_count++)] = static_cast<int16_t>(id);
    }
    bool Exists(int32_t id) const
    {
        return id >= 0 && id < kCapacity && m_present.test(static_cast<size_t>(id));
    }
    int32_t Count() const { return m_count; }
    // The id recorded at a 0-based position, in the order of first reading.
    int32_t Item(int32_t position) const
    {
        if (position < 0 || position >= m_count)
            throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("NutrientDeps"),
                          QStringLiteral("Subscript out of range"));
        return m_order[static_cast<size_t>(position)];
    }
    void RemoveAll()
    {
        m_present.reset();
        m_count = 0;
    }
    bool operator==(const NutrientDeps& other) const
    {
        return m_count == other.m_count && m_present == other.m_present;
    }

private:
    std::bitset<kCapacity> m_present;
    // Positions from m_count on are never read.
    std::array<int16_t, kCapacity> m_order;
    int32_t m_count = 0;
};
