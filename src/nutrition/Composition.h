#pragma once
// The nutrient vector of one food, ingredient, recipe, food record or diet:
// one coded value per stored nutrient id (0 is the weight in grams) as
// absolute amounts for the composition's own weight, a derivation code per
// value saying where it came from, the facts the calculations need about the
// thing described (density, serve weight, days, food id ...), what the
// calculations left on it (derivation records, messages, errors, warnings),
// and the two lists of what went into it: the ingredient list for the label
// (IList) and the item list of the relationships view (XList).
//
// Compositions are shared by reference (CompositionRef): a composition added
// into another stays one object, seen through the other's XList.
//
// Definitions by topic: Composition.cpp (the vector, sums, scaling, lists,
// properties), CompositionYield.cpp (yield and final moisture),
// CompositionDerive.cpp (derivation of missing values),
// CompositionWarnings.cpp (errors, warnings and the warning report),
// CompositionRetention.cpp (retention factors and the remaining members),
// CompositionOverrides.cpp (overrides and calculation methods).

#include "nutrition/CalcFunctions.h"
#include "nutrition/NutrientDeps.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Composition;
class IList;
class XList;
class Nutrients;
class RetentionFactorProfile;
class nutrient;

using CompositionRef = std::shared_ptr<Composition>;
using IListRef = std::shared_ptr<IList>;
using XListRef = std::shared_ptr<XList>;

// Where a stored value came from. Codes from 20 up mark a value derived by a
// rule (IsDerived); ids from 1000 up always read CalculatedId.
namespace Derivation {
constexpr int32_t NotSet = 0;
constexpr int32_t Reference = 1;  // from the source named by sourceName
constexpr int32_t Base = 2;
constexpr int32_t Override = 3;
constexpr int32_t Missing = 4;
constexpr int32_t Sum = 5;
constexpr int32_t Mapped = 6;
constexpr int32_t FirstDerived = 20;
constexpr int32_t CalculatedId = 38;
}  // namespace Derivation

// The lines of GetWarnings: keys "K" and a nutrient id ("K-1" for lines of no
// single nutrient), in the order each key was first added; several lines of
// one key are joined by "|".
class CompositionWarningLines
{
public:
    int32_t Count() const { return static_cast<int32_t>(m_keys.size()); }
    bool Exists(const QString& key) const { return m_keys.contains(key); }
    // The text under the key; empty when there is none.
    QString Item(const QString& key) const;
    const QStringList& Keys() const { return m_keys; }
    const QStringList& Items() const { return m_texts; }
    // Adds a line under "K" and the id; an empty text adds nothing.
    void AddLine(int32_t id, const QString& text);

private:
    QStringList m_keys;
    QStringList m_texts;
};

class Composition
{
public:
    static constexpr int32_t kUpperBound = 300;  // the vector runs 0 to 300
    static constexpr int32_t kStoredCount = 300;  // ids 0 to 299 are stored nutrients
    using ValueArray = std::array<float, kUpperBound + 1>;
    using DerivationArray = std::array<int32_t, kUpperBound + 1>;

    Composition();
    ~Composition();
    // A new composition from the pool that ingredient lists draw on; the
    // same as make_shared, cheaper by the million.
    static CompositionRef New();
    // A composition is shared, never copied by value: Copy is the operation
    // that copies, with its own rules for the lists.
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // ---- Reading values ----------------------------------------------------
    int16_t MaxNutrients() const { return kStoredCount; }
    // The value of id for a quantity (CalcFunctions quantity types). This
    // and every value per a basis below keep a presence value's word: a
    // trace of an allergen is a trace in any amount, never 0.
    float NutrientVal(int32_t id, float amount, int16_t qtyType) const;
    // The value of id as held, times factor (a serve's share of the whole).
    float ScaledNutrient(int32_t id, float factor) const;
    // The value as held, recording in deps the stored ids it rests on. text
    // is not read.
    void GetNutrient(int32_t id, float& result, NutrientDeps& deps, const QString& text) const;
    // Stored ids from the vector, derived ids (1000 up) computed from it.
    float nutrient(int32_t id) const;
    // nutrient(id) for the ids 0 up, one into each place of out: what a
    // step that reads every stored value reads, in one pass.
    void NutrientsInto(std::span<float> out) const;
    // Stores the value for ids 0 to 300; any other id is an internal error
    // (ignored under the development switch).
    void SetNutrient(int32_t id, float value);
    float NutrientPer100G(int32_t id) const;
    // Per 1000 kJ of the energy nutrient energyId (1, 111 or 112).
    float NutrientPer1MJ(int32_t id, int32_t energyId) const;
    float NutrientPer100ML(int32_t id) const;
    float NutrientPerServe(int32_t id) const;

    // ---- Whole-vector operations -------------------------------------------
    void Init();
    // Scales this composition in place to an amount in "G", "%" or anything
    // else (which gives unknown), times the frequency. c is not read.
    void SetNut(const CompositionRef& c, float amount, const QString& measure, const QString& freq);
    // Every stored nutrient becomes the zero of its kind in the current
    // catalogue.
    void SetNutrients2Zero();
    void SetNutrients2Unknown(float weight);
    // This vector becomes c's; c joins the XList and c's ingredient list is
    // copied into this one. Derivation codes and properties stay.
    void Copy(const CompositionRef& c);
    void Copy2(CalcFunctions::ConstValues values);
    // Checks nothing: values from a data source are taken as they come.
    void VerifyValues(CalcFunctions::ConstValues values) const;
    void Div(float x);
    // Scaled as CalcFunctions::ScaleVector scales: by 1, every value as it is.
    void Mult(float x);
    void ScaleToQuantity(float amount, int16_t qtyType, const QString& freqText, int16_t daysPerMonth);

    // ---- Yield and final moisture ------------------------------------------
    void ApplyYield(float yieldWeight);
    void ApplyYieldWeightFactor(float yieldWeight);
    float MoistureCorrection() const { return m_moistureCorrection; }
    void ApplyMoistureFactor(float wp, bool isUpdateIngredient);

    // ---- Sums and lists -----------------------------------------------------
    // The ratio nutrients (glycemic index and its range, nitrogen factor)
    // describe a sum as a whole: a sum works them out from the total when
    // its vector is next read or written, once however many were added.
    void Add(const CompositionRef& c);
    void Add2(CalcFunctions::ConstValues values);
    const ValueArray& Nutrients() const
    {
        SettleRatios();
        return *m_values;
    }
    // The value block itself, shared: this composition copies it before its
    // next write, so the holder keeps the values as they are now.
    std::shared_ptr<const ValueArray> SharedNutrients() const
    {
        SettleRatios();
        return m_values;
    }
    // Takes a block another composition shares: the first write copies it.
    void ShareNutrients(std::shared_ptr<const ValueArray> block)
    {
        DropPendingRatios();
        m_values = std::const_pointer_cast<ValueArray>(std::move(block));
    }
    // Works out what every sum still owes: the merges waiting in ingredient
    // lists and the ratio nutrients of totals not read since their last
    // addition. Called before anything a sum depends on changes: the current
    // catalogue, its enabled nutrients, the default energy and carbohydrate
    // ids.
    static void SettleAllPending();
    // Counts the calls of SettleAllPending: what a calculation made under
    // one count it would make again under the same.
    static uint64_t SumRulesVersion();
    void SetNutrients(CalcFunctions::ConstValues values);
    const IListRef& IList() const { return m_ilist; }
    const XListRef& XList() const { return m_xlist; }
    // The list Init made; ResetXList leaves it. id is not read.
    const XListRef& xlist2(int32_t id) const;
    void ResetXList();

    // ---- Plain properties ---------------------------------------------------
    const QString& foodid() const { return m_foodid; }
    void SetFoodid(const QString& v) { m_foodid = v; }
    const QString& Qty() const { return m_qty; }
    void SetQty(const QString& v) { m_qty = v; }
    int16_t doctype() const { return m_doctype; }
    void SetDoctype(int16_t v) { m_doctype = v; }
    const QString& Label() const { return m_label; }
    void SetLabel(const QString& v) { m_label = v; }
    float RawWt() const { return m_rawWt; }
    void SetRawWt(float v) { m_rawWt = v; }
    float Weight() const { return nutrient(0); }
    void SetWeight(float v) { SetNutrient(0, v); }
    // Nothing uses a composition of other than one day: any other value is
    // an internal error, after which the vector is divided by it.
    void SetNumdays(float v);
    float numdays() const { return m_numdays; }

    // ---- Derivation codes ---------------------------------------------------
    int32_t NutrientDerivation(int32_t id) const;
    void SetNutrientDerivation(int32_t id, int32_t code);
    // For a caller that writes many values and codes of ids 0 to 300 in one
    // go, as SetNutrient and SetNutrientDerivation would: the values (ratio
    // nutrients settled, the block this composition's own) and the codes.
    // They stay valid until a member replaces them whole (a copy, a clear,
    // a sum).
    ValueArray& ValuesToWrite() { return WritableValues(); }
    DerivationArray& DerivationsToWrite();
    // Keeps the value an override of id is about to replace, unless id is
    // overridden already: what the values derived from id are moved from.
    // SetNutrientDerivation keeps it itself; a caller writing the codes in
    // place through DerivationsToWrite calls this first.
    void KeepReplacedValue(int32_t id, float value);
    QString NutrientDerivationAbbrev(int32_t id, bool isShortened) const;
    void SetDerivations(int32_t code);
    void SetSourceName(const QString& v) { m_sourceName = v; }
    const QString& sourceName() const { return m_sourceName; }

    // ---- Derivation of missing values --------------------------------------
    void AttemptToDeriveMissingValues();
    void SetNutrientMessage(int32_t id, const QString& text);
    QString NutrientMessage(int32_t id) const;
    bool IsDerived(int32_t id) const { return NutrientDerivation(id) > 19; }
    // The ids the value of id was derived from; null when none was recorded.
    const NutrientDeps* NutList(int32_t id) const;
    bool IsFoodInCalcList(const QString& foodid) const;
    void SetDensity(float v) { m_density = v; }
    float Density() const { return m_density; }
    void SetServewt(float v) { m_servewt = v; }
    float servewt() const { return m_servewt; }

    // ---- Warnings, retention factors, export --------------------------------
    CompositionWarningLines GetWarnings(const ::Nutrients* Nuts, bool IsLabellingDB) const;
    // Each text is held once, in the order first added.
    void AddError(const QString& text);
    void AddWarning(const QString& text);
    // Null, or a profile without factors, changes nothing.
    void ApplyRetentionFactors(const RetentionFactorProfile* rf);
    // A walk over the ingredient tree for a debugger; changes nothing.
    void DebugIList(int16_t level) const;
    const QString& foodgroup() const { return m_foodgroup; }
    void SetFoodgroup(const QString& v) { m_foodgroup = v; }
    // Unknown values 1 to 299 become plain numbers: -32 gives 0, a lower
    // bound its magnitude.
    void SetAbsoluteValuesForUnknowns();

    // ---- Overrides and calculation methods ---------------------------------
    // Calculation methods and nutrient groups of an override.
    static constexpr int32_t kMethodIngredients = 0;
    static constexpr int32_t kMethodOtherItem = 1;
    static constexpr int32_t kMethodZero = 2;
    static constexpr int32_t kMethodUnknown = 3;
    static constexpr int32_t kGroupAnalyses = 1;
    static constexpr int32_t kGroupGlycemicIndex = 2;
    static constexpr int32_t kGroupAminoAcids = 4;
    static constexpr int32_t kGroupCarotenoids = 8;
    static constexpr int32_t kGroupFlavonoids = 16;
    static constexpr int32_t kGroupFattyAcids = 32;
    // The catalogue entries an override walks, in catalogue order.
    using CatalogueEntries = std::vector<std::shared_ptr<::nutrient>>;
    static CatalogueEntries EntriesOf(const ::Nutrients& Nuts);
    // Replaces group t's values by method p (thisc, the other item for 100 g,
    // is given exactly for method 1 and is scaled in place). IgnoreIfDefined
    // keeps overridden, derived and unset values.
    void ApplyOverride(const ::Nutrients& Nuts, int32_t t, int32_t p, const CompositionRef& thisc,
                       bool IgnoreIfDefined);
    void ApplyOverride(const CatalogueEntries& entries, int32_t t, int32_t p, const CompositionRef& thisc,
                       bool IgnoreIfDefined);

private:
    // The vector is shared between a composition and its copies until one of
    // them writes: copying is what ingredient lists do most, writing to a
    // copy is rare. Every write goes through WritableValues, every read
    // through HeldValues or AllValues: both bring the ratio nutrients up to
    // date first.
    const ValueArray& HeldValues() const
    {
        SettleRatios();
        return *m_values;
    }
    ValueArray& WritableValues();
    // The block made this composition's own, ratio nutrients as they are.
    ValueArray& OwnValues();
    CalcFunctions::ConstValues AllValues() const
    {
        SettleRatios();
        return CalcFunctions::ConstValues(m_values->data(), m_values->size());
    }
    // A sum's ratio nutrients wait while m_ratiosPending; the block is then
    // this composition's own, so bringing them up to date writes no other's.
    void SettleRatios() const
    {
        if (m_ratiosPending)
            UpdateRatioNutrients();
    }
    void UpdateRatioNutrients() const;
    // The block is replaced whole: what was pending no longer applies.
    void DropPendingRatios();
    CalcFunctions::Values WritableSpan(size_t count)
    {
        return CalcFunctions::Values(WritableValues().data(), count);
    }
    void DropCalculationRecords();
    void AddValueArrays(CalcFunctions::ConstValues src);

    // Yield and final moisture.
    void ScaleWaterEntries(float change, bool isLoss);

    // Derivation of missing values.
    bool HasSourceValue(int32_t id) const;
    bool AnyInputKnown(const NutrientDeps& deps) const;
    float GN(int32_t id, NutrientDeps& deps) const;
    void Store(int32_t id, float value, int32_t code, const NutrientDeps* deps);
    void DeriveStandard(int32_t target, int32_t source, int32_t code);
    void DeriveGlutenFlag();
    void DeriveSulphites();
    void DeriveAddedSulphiteFlag();
    void DeriveCerealsFlag();
    void DeriveStarch();
    void DeriveCarbohydrateSE();
    void DeriveAvailableCarbohydrate();
    void DeriveEnergySE();
    void DeriveEnergyDF();
    void DeriveNiacinEquivalents();
    void DeriveGlycemicIndex();
    void DeriveGlycemicIndexLimit(int32_t target, float defaultValue, int32_t fromLoadId);
    void DeriveGlycemicLoadLimit(int32_t target, int32_t sourceId);
    // A rule's value beside the value it would have without the overrides.
    struct FollowedValue {
        float value;
        float withoutOverrides;
    };
    FollowedValue Follow(int32_t target, int32_t source, float formulaValue, const NutrientDeps& deps);
    void Store(int32_t id, const FollowedValue& v, int32_t code, const NutrientDeps* deps);

    // Overrides.
    void SetOverrideValue(int32_t id, float value, int32_t code, bool IgnoreIfDefined, const NutrientDeps* deps);
    void SetCategoryValues(int32_t category, float value, int32_t code, const CatalogueEntries& entries,
                           bool IgnoreIfDefined);
    void CopyCategoryValues(int32_t category, const Composition& source, int32_t code,
                            const CatalogueEntries& entries, bool IgnoreIfDefined);
    void CopyOverrideGroup(const CatalogueEntries& entries, int32_t t, Composition& thisc, bool IgnoreIfDefined);
    void SetOverrideGroup(const CatalogueEntries& entries, int32_t t, int32_t p, bool IgnoreIfDefined);

    // Warnings.
    void CheckDeclaredValue(const ::Nutrients& Nuts, int32_t declaredId, int32_t calcId,
                            CompositionWarningLines& lines) const;
    void CheckEnergy(const ::Nutrients& Nuts, CompositionWarningLines& lines) const;
    static QString FormatAmountWithUnit(float v, const QString& unit);

    std::shared_ptr<ValueArray> m_values;
    mutable bool m_ratiosPending = false;
    // Null while every code is 0, as for most compositions (copies, items).
    std::unique_ptr<DerivationArray> m_derivation;
    std::optional<std::map<int32_t, NutrientDeps>> m_dependencies;
    std::optional<std::map<int32_t, QString>> m_messages;
    // The values the overrides replaced, and those of the values derived
    // from them as they stood before they followed: a derivation run, once
    // or again, moves a value the composition knew by the change the
    // overrides make to its formula. Null until the first override.
    std::optional<std::map<int32_t, float>> m_replaced;
    // During a derivation run over overrides: the values as they would
    // stand without them.
    std::unique_ptr<ValueArray> m_withoutOverrides;
    std::optional<QStringList> m_errors;
    std::optional<QStringList> m_warnings;
    QString m_foodid;
    QString m_label;
    int16_t m_doctype = 0;
    QString m_qty;
    float m_rawWt = 0.0f;
    float m_numdays = 0.0f;
    QString m_sourceName;
    float m_moistureCorrection = 0.0f;
    float m_density = 0.0f;
    float m_servewt = 0.0f;
    QString m_foodgroup;
    IListRef m_ilist;
    XListRef m_xlist;
    XListRef m_xlist2;
};
