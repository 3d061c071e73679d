#pragma once
// A map from document ids to values, for the rows a calculation over a
// whole database keeps by id and looks up several times for every
// document it meets (and the runs of rows a record cache holds by id): the ids sit in one array probed in place (open
// addressing, linear probing, at most half full), so that an id not held
// costs one look at a few neighbouring slots rather than a walk through
// the nodes of a hash table's bucket. Values live beside them in a second
// array. Pointers to values stay valid until the next insertion or
// clear (a growth moves them).

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename Value>
class IdMap
{
public:
    IdMap() = default;
    IdMap(const IdMap&) = default;
    IdMap& operator=(const IdMap&) = default;
    // A map moved from is left empty.
    IdMap(IdMap&& other) noexcept { *this = std::move(other); }
    IdMap& operator=(IdMap&& other) noexcept
    {
        if (this != &other) {
            m_slots = std::move(other.m_slots);
            m_values = std::move(other.m_values);
            m_size = std::exchange(other.m_size, 0);
            m_mask = std::exchange(other.m_mask, 0);
            other.m_slots.clear();
            other.m_values.clear();
        }
        return *this;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    void clear()
    {
        m_slots.clear();
        m_values.clear();
        m_size = 0;
        m_mask = 0;
    }

    // The value of that id; null when none is held.
    Value* find(int32_t id)
    {
        if (m_size == 0)
            return nullptr;
        for (size_t at = Home(id);; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (!slot.used)
                return nullptr;
            if (slot.id == id)
                return &m_values[at];
        }
    }
    const Value* find(int32_t id) const { return const_cast<IdMap*>(this)->find(id); }
    bool contains(int32_t id) const { return find(id) != nullptr; }

    // Adds the value under that id unless the id is held already; the value
    // held, and whether it was added.
    template <typename V>
    std::pair<Value*, bool> emplace(int32_t id, V&& value)
    {
        if (Value* held = find(id))
            return {held, false};
        if ((m_size + 1) * 2 > m_slots.size())
            Grow();
        size_t at = Home(id);
        while (m_slots[at].used)
            at = (at + 1) & m_mask;
        m_slots[at] = {id, true};
        m_values[at] = std::forward<V>(value);
        ++m_size;
        return {&m_values[at], true};
    }

    // The value of that id, a default one added when none is held.
    Value& operator[](int32_t id) { return *emplace(id, Value()).first; }

private:
    struct Slot {
        int32_t id = 0;
        bool used = false;
    };

    // Fibonacci hashing: ids given in runs (a folder's documents, a copy's
    // ids a step apart) spread over the whole array.
    size_t Home(int32_t id) const
    {
        const uint64_t spread = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(spread >> 32) & m_mask;
    }

    void Grow()
    {
        std::vector<Slot> slots = std::move(m_slots);
        std::vector<Value> values = std::move(m_values);
        const size_t capacity = slots.empty() ? 16 : slots.size() * 2;
        m_slots.assign(capacity, Slot{});
        m_values.clear();
        m_values.resize(capacity);
        m_mask = capacity - 1;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].used)
                continue;
            size_t at = Home(slots[i].id);
            while (m_slots[at].used)
                at = (at + 1) & m_mask;
            m_slots[at] = slots[i];
            m_values[at] = std::move(values[i]);
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Value> m_values;
    size_t m_size = 0;
    size_t m_mask = 0;
};
