#pragma once
// The nutrient catalogue of one food database or one data source: the
// `nutrient` entries of every id the program can show, loaded from the
// nutrient definitions database, with lookups by id, by key text and by
// position in display order.
//
// Init loads the master catalogue. InitFor does that for an open food
// database, brings the database's own Nutrients table into line with the
// master and lays the database's per-nutrient settings over the entries.
// The derived sets, the default energy and carbohydrate entries and the
// enabled flags answer from the loaded entries; Commit writes the enable
// choices back.
//
// Definitions by topic: Nutrients.cpp (loading and lookups),
// NutrientsOverlay.cpp (InitFor and the table sync), NutrientsSets.cpp (the
// sets, the flags and Commit).

#include "nutrition/NutList.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientDictionary.h"
#include "nutrition/nutrient.h"

#include <QSet>
#include <QString>

#include <array>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class FoodDatabase;
class MyRecordset;
class QTextStream;

class Nutrients : public NutrientCatalogue
{
public:
    static constexpr int32_t kMaxId = 5000;
    // The label's own energy, carbohydrate and the sugars beneath it.
    static constexpr int32_t kLabelEnergyId = 112;
    static constexpr int32_t kLabelCarbohydrateId = 110;
    static constexpr int32_t kSugarsId = 27;
    // The source of the catalogue's errors.
    static const QString kErrorSource;

    // ---- Loading and lookups ----------------------------------------------
    // Loads the catalogue from the definitions database at nutpath and
    // rebuilds every member. quickload comes back False.
    void Init(const QString& nutpath, bool& quickload);
    // The entry whose id is the number in key; it must exist.
    const NutrientRef& Item(const QString& key) const;
    bool Exists(const QString& key) const;
    // The entry at a 0-based position in display order.
    const NutrientRef& items(int16_t index) const;
    const NutrientRef& Item2(int32_t id) const override;
    bool exists2(int32_t id) const override
    {
        return id >= 0 && id <= kMaxId && m_nutById[static_cast<size_t>(id)] != nullptr;
    }
    // Energy: the first enabled of 112, 111, 1, else 111. Carbohydrate: 110
    // when enabled, else 5.
    void SetDefaultEnergyAndCHOForDB();

    // ---- The open food database's own settings -----------------------------
    void InitFor(FoodDatabase& db);

    // ---- Sets, defaults and write-back ---------------------------------------
    // Writes the enable choices into the database's Nutrients table as one
    // transaction, then reloads the catalogue from the table, so that the
    // enabled flags, the default and label entries and the energy and
    // carbohydrate names follow the new choice. Rows of ids the catalogue
    // does not know keep their flags. False when the database refused the
    // write: then the table, the catalogue and every entry's IsModified
    // mark are as they were, and the user has been told; inside the
    // caller's transaction the refusal reaches the caller instead, whose
    // rollback comes before the message.
    bool Commit(FoodDatabase& db);
    // Lays the database's table over the catalogue again (InitFor), keeping
    // the summary, publishing and Commit marks of the running program: for
    // a change of the table, or a rollback of one, made behind the
    // catalogue's back. The program's default energy and carbohydrate
    // follow when this is the current catalogue.
    void Reload(FoodDatabase& db);
    int16_t Count() const;
    const NutrientRef& DefaultEnergyForDB() const override { return m_defaultEnergy; }
    const NutrientRef& DefaultCHOForDB() const { return m_defaultCHO; }
    // The entry a label shows as its energy: 112, or the one standing in for
    // it; null when the database enables no energy.
    const NutrientRef& LabelEnergy() const { return m_labelEnergy; }
    // The entry a label shows as its carbohydrate: 110, or the one standing
    // in for it; null when the database enables no carbohydrate.
    const NutrientRef& LabelCarbohydrate() const { return m_labelCarbohydrate; }
    // Whether any entry has that category (case ignored).
    bool IsNutrientGroupEnabled(const QString& g) const;
    // Null when no entry carries the number / id.
    NutrientRef NutrienFromUSDANutrientNumber(int16_t USDANumber) const;
    NutrientRef NutrienFromNuttabID(const QString& NuttabID) const;
    // New sets on every call, owned by the caller.
    NutList MandatoryNutrients() const;
    NutList Allergens() const;
    NutList SugarAlcohols() const;
    NutList RecommendedForLabelling() const;
    // Development comparison of two catalogues; changes neither.
    void AssertIsSame(const Nutrients& testnuts8, const QString& msgchange, const QString& msgnew) const;
    // Whether the category (exact case) holds an entry enabled for the
    // database and for editing; cached until the next overlay.
    bool IsEnabledForGroup(const QString& g) const;

    // ---- Writing the catalogue out as the built-in rows ----------------------
    // (NutrientsGenerate.cpp) Writes groups.tsv, one NN-<category>.tsv per
    // category and label-nutrients.tsv, the files of resources/nutrients,
    // into the program folder's "LoadNutrients" folder or the folder given,
    // each file created anew. Errors reach the caller.
    void GenerateCode() const;
    void GenerateCode(const QString& folder) const;
    // The row of the entry at 0-based load position i.
    void GenerateCodeForNutrient(int16_t i, const nutrient& n, QTextStream& ts) const;
    // The whole label list file: its header lines and one row per id.
    void GenerateCodeForLabelNuts(QTextStream& ts) const;
    // The catalogue's own label list: a caller that changes it changes the
    // catalogue's.
    const std::shared_ptr<NutList>& LabelNuts() const { return m_labelNuts; }
    int32_t MaxEnabledNutrientId() const override { return m_maxEnabledNutrientId; }
    // False for a negative id; an id above 299 raises error 9.
    bool isenablednutrient(int32_t id) const override;
    const EnabledFlags& EnabledNutrients() const override { return m_enabledFlags; }
    bool IsEnergyRatios() const;
    bool IsPMSRatios() const;

private:
    void LoadFromDatabase(const QString& nutpath);
    // The database's settings laid over the loaded entries, and what the
    // catalogue derives from them (InitFor's steps after the table sync).
    void LayOverDatabase(FoodDatabase& db);
    void BuildEnabledFlags();
    // Overlay steps.
    void SyncDatabaseNutrients(MyRecordset& rs);
    bool RowDiffers(MyRecordset& rs, const nutrient& n) const;
    void WriteNutrientRow(MyRecordset& rs, const nutrient& n, bool isNew) const;
    void RenameNutrient(int32_t id, const QString& newName);
    void OverlayDatabaseFlags(FoodDatabase& db);
    // The writes of Commit, inside its transaction.
    void WriteEnableFlags(FoodDatabase& db);
    void RenameSingleKind(const std::array<int32_t, 3>& kind1, const std::array<int32_t, 3>& kind2,
                          const std::array<int32_t, 3>& kind4, const std::vector<int32_t>& renameOrder,
                          const QString& newName);
    void ApplyLabelEnergyAndCarbohydrate();
    void StandInOnLabel(nutrient& entry, int32_t labelId, const QString& labelName);
    void ApplyMenuvaleLabelRules();
    // The first of the entries that the database enables and shows; null when none is.
    NutrientRef FirstShownOf(std::initializer_list<int32_t> ids) const;
    // Every entry for which pick is true, in display order.
    template <typename Pick>
    NutList Collect(Pick pick) const;
    NutrientRef EntryOrNull(int32_t id) const { return exists2(id) ? Item2(id) : nullptr; }

    NutrientDictionary m_nutDict;
    std::vector<NutrientRef> m_nutById = std::vector<NutrientRef>(kMaxId + 1);
    std::vector<NutrientRef> m_nutsInOrder;
    NutrientDictionary m_byUSDANumber;
    NutrientDictionary m_byNuttabID;
    std::shared_ptr<NutList> m_labelNuts = std::make_shared<NutList>();
    mutable std::optional<QSet<QString>> m_enabledGroups;
    EnabledFlags m_enabledFlags{};
    int32_t m_maxEnabledNutrientId = 0;
    NutrientRef m_defaultEnergy;
    // The energy and carbohydrate the label shows; null when the database enables none.
    NutrientRef m_labelEnergy;
    NutrientRef m_labelCarbohydrate;
    NutrientRef m_defaultCHO;
};
