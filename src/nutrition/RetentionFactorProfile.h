#pragma once
// One retention factor profile: for one kind of food and one way of
// preparing it, the percentage of each nutrient that remains (100 means
// unchanged). Only the loader sets the id and the names.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The factors of a profile by nutrient id text ("208", "-1"), in the order
// they were added. Holders read it by position.
class RetentionFactorMap
{
public:
    // Appends a factor; a second factor for the same key raises 457.
    void Add(const QString& key, float factor);
    bool Exists(const QString& key) const { return m_positions.contains(key); }
    float Item(const QString& key) const;
    int32_t Count() const { return static_cast<int32_t>(m_keys.size()); }
    const QString& Key(int32_t position) const { return m_keys.at(position); }
    float Value(int32_t position) const { return m_values.at(static_cast<size_t>(position)); }
    void RemoveAll();

private:
    QStringList m_keys;
    std::vector<float> m_values;
    QHash<QString, int32_t> m_positions;
};

class RetentionFactorProfile
{
public:
    RetentionFactorProfile(int32_t id, const QString& name, const QString& namePart, const QString& processPart);

    const QString& name() const { return m_name; }
    const QString& NamePart() const { return m_namePart; }
    const QString& ProcessPart() const { return m_processPart; }
    int32_t ID() const { return m_id; }
    // The factor for the nutrient, or -32 when the profile has none.
    float RetentionFactor(int32_t nutrientId) const;
    // A second factor for the same nutrient raises an error.
    void AddRetentionFactor(int32_t nutrientId, float factor);
    void ClearRetentionFactors();
    // The profile's own map, shared with the caller.
    const std::shared_ptr<RetentionFactorMap>& RetentionFactors() const { return m_factors; }

private:
    QString m_name;
    QString m_namePart;
    QString m_processPart;
    int32_t m_id = 0;
    std::shared_ptr<RetentionFactorMap> m_factors = std::make_shared<RetentionFactorMap>();
};

using RetentionFactorProfileRef = std::shared_ptr<RetentionFactorProfile>;
