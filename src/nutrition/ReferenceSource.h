#pragma once
// The reference values of one reference-values database: a person's nutrient
// reference values by type (estimated average requirement, recommended
// intake, adequate intake, upper level, suggested dietary targets), the
// daily-intake value of each nutrient, and the energy side: basal metabolic
// rate, energy expenditure, physical activity factors and the activities
// behind them. Energies are kJ per day.
//
// Init reads every table but the activity lists into memory once; lookups
// work on that copy and answer -32 (unknown) for anything they cannot
// compute. A file that fails the format check leaves the object not loaded
// for good, and every lookup then gives its unknown result.
//
// Definitions: ReferenceSource.cpp (loading, reference values, daily
// intakes), ReferenceSourceEnergy.cpp (energy and activities).

#include "nutrition/NutList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class MyDatabase;

// Values under text keys, in the order they were added; a key added twice is
// refused (457).
class KeyedValues
{
public:
    void Add(const QString& key, const QVariant& item);
    bool Exists(const QString& key) const { return m_positions.contains(key); }
    // The item under the key; a missing key raises error 5.
    QVariant Item(const QString& key) const;
    int32_t Count() const { return static_cast<int32_t>(m_keys.size()); }
    const QStringList& Keys() const { return m_keys; }
    void RemoveAll();

private:
    QStringList m_keys;
    QVariantList m_items;
    QHash<QString, int32_t> m_positions;
};

// Reference value types, as the file and its callers number them.
namespace NRVType {
constexpr int32_t EAR = 1;
constexpr int32_t RDI = 2;
constexpr int32_t AI = 3;
constexpr int32_t UL = 4;
constexpr int32_t SDTMin = 5;
constexpr int32_t SDTMax = 6;
}  // namespace NRVType

class ReferenceSource
{
public:
    // The ages, in years, the reference values are computed for; an age
    // outside them is invalid.
    static constexpr double kLowestAge = 0.0;
    static constexpr double kHighestAge = 200.0;

    struct ActivityFactorRow {
        QString Name;
        float MaleFactor = 0.0f;
        float FemaleFactor = 0.0f;
    };
    struct EnergyRequirementRow {
        QString Gender;
        float FromAge = 0.0f;
        float ToAge = 0.0f;
        float A = 0.0f;
        float B = 0.0f;
        float C = 0.0f;
        bool IsBMR = false;
    };
    struct NutrientReferenceRow {
        QString Category;
        int32_t NRVType = 0;
        int32_t Nutrient = 0;
        float FromAge = 0.0f;
        float ToAge = 0.0f;
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
    };
    struct DailyIntakeRow {
        int32_t Nutrient = 0;
        float value = 0.0f;
    };

    // The file's name without folder or extension.
    QString name() const;
    // value x 4.186; Null, or a value that cannot be multiplied, gives Null.
    QVariant KJFromKCals(const QVariant& value) const;
    // value / 4.186; anything that cannot be divided gives 0.
    float KCalsFromKJ(const QVariant& value) const;
    float BMR(const QVariant& age, const QVariant& gender, const QVariant& weight) const;
    float ee(float age, const QString& gender, float weight, int16_t trimester, bool lactating,
             const QString& EENAme) const;
    // "" when the person's details allow energy values, else why not.
    QString EnergyMsg(const QVariant& age, const QVariant& gender, const QVariant& weight) const;
    void EnergyValues(float age, const QString& gender, float weight, int16_t trimester, bool lactating,
                      const QString& EEFactorName, float& bmrval, float& eeval, float& eefactorval,
                      QString& emsg) const;
    // A Single; -32 when the file has none; -32 as an integer when not loaded.
    QVariant DIValue(int32_t nutrientId) const;
    void Init(const QString& path);
    // Index 0 empty, then the factor names in Id order.
    void EEFactorsList(QStringList& nlist) const;
    float EEFactor(const QString& factorName, const QString& gender) const;
    // The person's values of one type, keyed by nutrient id text. A null
    // dictionary is replaced by a new one, a given one emptied first.
    void GetNRVs(int32_t type, std::shared_ptr<KeyedValues>& dict, float age, const QString& gender, float weight,
                 int16_t trimester, bool lactating, const QString& EEFactorName) const;
    // The daily-intake values; the person arguments are not used.
    void GetDIs(std::shared_ptr<KeyedValues>& dict, const QVariant& age, const QVariant& gender,
                const QVariant& weight, const QVariant& trimester, const QVariant& lactating,
                const QVariant& EEFactorName) const;
    // The ids that have daily-intake rows, as text, each once.
    void DINutrients(QStringList& collection) const;
    std::shared_ptr<KeyedValues> DINutrients2() const;
    // Reads the tables again from the stored path.
    void Refresh();
    // Columns 0 name, 1 time spent, 2 description, then rows in activity
    // order; nothing (not an empty list) when the level has no activities.
    std::optional<QList<QVariantList>> ActivitiesFor(const QString& ap, const QString& gender) const;
    void NRVNutrients(int32_t type, std::shared_ptr<NutList>& list) const;
    float NRVValue(int32_t type, int32_t nutrientId, float age, const QString& gender, float weight,
                   int16_t trimester, bool lactating, float energyExpenditure) const;
    QString RDIMsg(const QVariant& age, const QVariant& gender, const QVariant& weight) const;
    // Whether GetNRVs keeps the values of nutrient 43 (total folate).
    void SetUseTotalFolateAsNRV(bool value) { m_useTotalFolate = value; }

    bool IsLoaded() const { return m_loaded; }
    // Whether the file holds any reference value of the type, for anybody:
    // a view of a type it has none of has nothing to show.
    bool HasValuesOfType(int32_t type) const;
    // The same, of the nutrients that counts accepts only.
    bool HasValuesOfType(int32_t type, const std::function<bool(int32_t nutrient)>& counts) const;
    // Whether any activity level lists the activities of its day.
    bool HasActivityLists() const { return m_hasActivityLists; }

private:
    void LoadFromFile(const QString& path);
    void LoadTables(MyDatabase& db);
    void Reload();
    // 0 when no row matches; positions count from 1.
    int32_t FindNRVRow(int32_t type, int32_t nutrientId, const QString& category, float age) const;
    float FindDIValue(int32_t nutrientId) const;
    static bool IsValidAgeGender(float age, const QString& gender);
    static bool IsValidPerson(const QVariant& age, const QVariant& gender, const QVariant& weight);
    const EnergyRequirementRow* FindEnergyRequirement(const QString& gender, float age) const;
    float EnergyAddition(int16_t trimester, bool lactating) const;

    QString m_path;
    bool m_loaded = false;
    bool m_useTotalFolate = false;
    bool m_hasActivityLists = false;
    std::vector<EnergyRequirementRow> m_energyRows;
    std::vector<ActivityFactorRow> m_activityRows;
    std::vector<DailyIntakeRow> m_diRows;
    std::vector<NutrientReferenceRow> m_nrvRows;
    QHash<int32_t, int32_t> m_nutrientIndex;  // nutrient id to its first row, from 0
    float m_trimester[3] = {-32.0f, -32.0f, -32.0f};
    float m_lactating = -32.0f;
};
