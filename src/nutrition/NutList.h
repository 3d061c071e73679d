#pragma once

#include <QVariant>

#include <cstdint>
#include <vector>

// An ordered set of nutrient ids: the list type passed wherever "these
// nutrients, in this order" is meant (label panels, allergen sets, picker
// results). Position is insertion order; removal closes the gap.
class NutList
{
public:
    // Appends the id. An id already present is refused with the
    // duplicate-key error (457) and the set is left as it was.
    void Add(int32_t id);
    // Removes the id; an absent id raises error 5 and changes nothing.
    void Remove(int32_t id);
    void RemoveAll();

    int32_t Count() const { return static_cast<int32_t>(m_ids.size()); }
    bool Exists(int32_t id) const;
    // The id at a 0-based position, as a variant holding a 32-bit integer;
    // a position out of range raises error 9.
    QVariant nutid(int32_t position) const;

    // Keeps only the ids the other set also holds, in their present order.
    void ANDMerge(const NutList& other);
    // Appends, in the other set's order, the ids this set lacks.
    void ORMerge(const NutList& other);

    // The ids in order, for callers that only iterate.
    const std::vector<int32_t>& Ids() const { return m_ids; }

private:
    // A few hundred ids at most: a linear scan beats hashing here.
    std::vector<int32_t> m_ids;
};
