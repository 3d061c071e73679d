#pragma once
// The keyed lists of the database import: documents and folders in the
// order they were listed, each source id with the id it gets in the target.
// Membership is a hash lookup; the order is the order of listing, which is
// the order documents are examined, renumbered and copied.

#include <QHash>

#include <cstdint>
#include <utility>
#include <vector>

class ImportIdList
{
public:
    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    bool Has(int32_t key) const { return m_index.contains(key); }
    // Adds the entry; a key already present keeps its entry.
    void Add(int32_t key, int32_t item)
    {
        if (m_index.contains(key))
            return;
        m_index.insert(key, Count());
        m_entries.emplace_back(key, item);
    }
    int32_t Item(int32_t key) const { return m_entries[static_cast<size_t>(m_index.value(key))].second; }
    int32_t KeyAt(int32_t position) const { return m_entries[static_cast<size_t>(position)].first; }
    int32_t ItemAt(int32_t position) const { return m_entries[static_cast<size_t>(position)].second; }
    void SetItemAt(int32_t position, int32_t item) { m_entries[static_cast<size_t>(position)].second = item; }
    void Clear()
    {
        m_entries.clear();
        m_index.clear();
    }

private:
    std::vector<std::pair<int32_t, int32_t>> m_entries;
    QHash<int32_t, int32_t> m_index;
};
