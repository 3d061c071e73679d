#pragma once
// The household measures one food database offers (cup, tablespoon, gram,
// litre ...): each with its names, its size (ml for a volume measure, g for a
// weight measure) and whether the database has it enabled.
//
// The measures come from the nutrient definitions database's Measures table;
// which of them a food database enables is stored in its EnabledMeasures
// table. Databases of the oldest format (generation 3) keep their own
// Measures table instead and cannot save changes.
//
// Positions run from 1 to Count; a position outside 0 to Count raises
// error 9.

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class FoodDatabase;
class MyDatabase;
class MyRecordset;

class Measures
{
public:
    void Init(FoodDatabase& db);
    int32_t Count() const { return static_cast<int32_t>(m_records.size()) - 1; }
    bool isenabled(int16_t index) const;
    void SetIsenabled(int16_t index, bool enabled);
    bool isvolume(int16_t index) const;
    bool IsWeight(int16_t index) const;
    float convfactor(int16_t index) const;
    // The display name: the alternative name when it is unique, else the
    // measure's own name.
    QString name(int16_t index) const;
    QString FullName(int16_t index) const;
    // The measure's own name.
    QString basename(int16_t index) const;
    int32_t MeasureId(int16_t index) const;
    // The position whose display name equals name (case ignored), or -1.
    int16_t Find(const QString& name) const;
    // The position of the measure a unit names however it is spelled: its
    // display name, else a name it is typed by ("kgs", "Litres",
    // "tablespoon"); -1 when none.
    int16_t FindSpelled(const QString& name) const;
    // Rewrites the database's EnabledMeasures with one row per measure.
    void SaveChanges(FoodDatabase& db);

private:
    struct Record {
        int32_t measureId = 0;
        QString displayName;
        QString ownName;
        float convFactor = 0.0f;
        bool isVolume = false;
        bool isWeight = false;
        bool enabled = false;
        QString fullName;
        QString altName;
    };

    void LoadFromDefinitions(FoodDatabase& db);
    void LoadOwnTable(FoodDatabase& db);
    QSet<int32_t> EnabledSet(FoodDatabase& db) const;
    QSet<int32_t> LegacyEnabledSet(FoodDatabase& db) const;
    bool TakesRow(FoodDatabase& db, MyRecordset& rs, int32_t measureId, bool hasFmbName) const;
    void ApplyAlternativeNames();
    void AddToIndex(const QString& displayName, int16_t position);
    const Record& At(int16_t index) const;

    // Index 0 holds an empty record that is never used.
    std::vector<Record> m_records = std::vector<Record>(1);
    std::optional<QHash<QString, int16_t>> m_nameIndex;
};
