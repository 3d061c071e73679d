#pragma once

#include "nutrition/nutrient.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// The keyed collection of catalogue entries: text keys compared exactly (the
// catalogue keys entries by their id as decimal text), entries handed back in
// the order of adding, which the catalogue takes as its display order.
class NutrientDictionary
{
public:
    // Adds the entry under the key. A key already present is refused with the
    // duplicate-key error (457) and the dictionary is left as it was.
    void Add(const QString& key, NutrientRef item);

    bool Exists(const QString& key) const;
    // The entry under the key; a key that is not present raises error 5.
    const NutrientRef& Item(const QString& key) const;

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Keys and entries in the order of adding.
    const std::vector<QString>& Keys() const { return m_keys; }
    const std::vector<NutrientRef>& Items() const { return m_items; }

    void RemoveAll();

private:
    std::vector<QString> m_keys;
    std::vector<NutrientRef> m_items;
    QHash<QString, int32_t> m_positions;
};
