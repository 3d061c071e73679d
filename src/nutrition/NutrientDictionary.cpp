/*
 * Keeps keys and entries in two parallel vectors in the order of adding, with a hash from key to
 * position beside them, so a lookup by key need not search the vectors.
 */
#include "nutrition/NutrientDictionary.h"

#include "core/KvError.h"

#include <utility>

namespace {

const QString& DictionarySource()
{
    static const QString source = QStringLiteral("NutrientDictionary");
    return source;
}

}  // namespace

void NutrientDictionary::Add(const QString& key, NutrientRef item)
{
    if (m_positions.contains(key))
        throw KvError(ErrNo::KeyAlreadyExists, DictionarySource(),
                      QStringLiteral("The key \"%1\" is already in the nutrient dictionary.").arg(key));
    // Count() is still the size before the push, which is the new entry's 0-based position.
    m_positions.insert(key, Count());
    m_keys.push_back(key);
    m_items.push_back(std::move(item));
}

bool NutrientDictionary::Exists(const QString& key) const
{
    return m_positions.contains(key);
}

// The reference points into the vector, so a later Add or RemoveAll can leave it dangling.
const NutrientRef& NutrientDictionary::Item(const QString& key) const
{
    const auto it = m_positions.constFind(key);
    if (it == m_positions.constEnd())
        throw KvError(ErrNo::InvalidCall, DictionarySource(),
                      QStringLiteral("The nutrient dictionary has no key \"%1\".").arg(key));
    return m_items[static_cast<size_t>(it.value())];
}

void NutrientDictionary::RemoveAll()
{
    m_keys.clear();
    m_items.clear();
    m_positions.clear();
}
