#include "nutrition/NutList.h"

#include "core/KvError.h"

#include <algorithm>

namespace {

const QString& NutListSource()
{
    static const QString source = QStringLiteral("NutList");
    return source;
}

}  // namespace

void NutList::Add(int32_t id)
{
    if (Exists(id))
        throw KvError(ErrNo::KeyAlreadyExists, NutListSource(),
                      QStringLiteral("Nutrient %1 is already in the list.").arg(id));
    m_ids.push_back(id);
}

void NutList::Remove(int32_t id)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end())
        throw KvError(ErrNo::InvalidCall, NutListSource(),
                      QStringLiteral("Nutrient %1 is not in the list.").arg(id));
    m_ids.erase(it);
}

void NutList::RemoveAll()
{
    m_ids.clear();
}

bool NutList::Exists(int32_t id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

QVariant NutList::nutid(int32_t position) const
{
    if (position < 0 || position >= Count())
        throw KvError(ErrNo::SubscriptOutOfRange, NutListSource(),
                      QStringLiteral("Subscript out of range: position %1 of a list of %2 nutrients.")
                          .arg(position)
                          .arg(Count()));
    return QVariant(static_cast<int>(m_ids[static_cast<size_t>(position)]));
}

void NutList::ANDMerge(const NutList& other)
{
    if (&other == this)
        return;
    std::erase_if(m_ids, [&other](int32_t id) { return !other.Exists(id); });
}

void NutList::ORMerge(const NutList& other)
{
    // Walk by index over a snapshot of the size: merging a set with itself
    // must neither loop nor add anything.
    const size_t n = other.m_ids.size();
    for (size_t i = 0; i < n; ++i) {
        const int32_t id = other.m_ids[i];
        if (!Exists(id))
            m_ids.push_back(id);
    }
}
