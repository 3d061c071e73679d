/*
 * Keeps one profile's retention factors and looks them up by nutrient. RetentionFactorProfile
 * turns the nutrient number into text, 208 into "208", and hands it to its RetentionFactorMap,
 * which stores keys and values side by side and finds a key's position through a hash.
 */
#include "nutrition/RetentionFactorProfile.h"

#include "core/KvError.h"

void RetentionFactorMap::Add(const QString& key, float factor)
{
    if (m_positions.contains(key))
        throw KvError(ErrNo::KeyAlreadyExists, QStringLiteral("RetentionFactorProfile"),
                      QStringLiteral("The profile already has a retention factor for nutrient %1.").arg(key));
    // Count() reads the length of m_keys, so the position is taken before the key is appended: the
    // first factor gets 0, the second 1.
    m_positions.insert(key, Count());
    m_keys.append(key);
    m_values.push_back(factor);
}

float RetentionFactorMap::Item(const QString& key) const
{
    const auto it = m_positions.constFind(key);
    if (it == m_positions.constEnd())
        throw KvError(ErrNo::InvalidCall, QStringLiteral("RetentionFactorProfile"),
                      QStringLiteral("No retention factor for nutrient %1.").arg(key));
    return m_values[static_cast<size_t>(it.value())];
}

void RetentionFactorMap::RemoveAll()
{
    m_keys.clear();
    m_values.clear();
    m_positions.clear();
}

RetentionFactorProfile::RetentionFactorProfile(int32_t id, const QString& name, const QString& namePart,
                                               const QString& processPart)
    : m_name(name), m_namePart(namePart), m_processPart(processPart), m_id(id)
{
}

float RetentionFactorProfile::RetentionFactor(int32_t nutrientId) const
{
    const QString key = QString::number(nutrientId);
    // Exists is asked first because Item throws for an absent key.
    return m_factors->Exists(key) ? m_factors->Item(key) : -32.0f;
}

void RetentionFactorProfile::AddRetentionFactor(int32_t nutrientId, float factor)
{
    m_factors->Add(QString::number(nutrientId), factor);
}

void RetentionFactorProfile::ClearRetentionFactors()
{
    m_factors->RemoveAll();
}
