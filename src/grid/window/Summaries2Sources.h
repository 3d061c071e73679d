#pragma once
// What the analysis pane reads from the objects its host binds it to. The
// document window hands it its food-items grid, its reference values and its
// goals pane; the query pane its food list and, at most, the reference values
// and goals its own host gives it. Each is reached through one of these
// interfaces, so the pane never asks an object for a member by name.

#include "nutrition/Composition.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class NutList;

// The object whose analysed values the pane shows.
class AnalysesSource
{
public:
    virtual ~AnalysesSource() = default;
    // The value of a nutrient on a basis ("PerDay", "PerServe", "Per100g",
    // "Per100ml", "Total", "1MJ"); -32 when unknown.
    virtual double NutrientValue(int32_t nutid, const QString& perunit) = 0;
    // 1 for a document that lists the foods eaten and is analysed per day, 0
    // for a recipe; a source without styles (a food list) answers 0.
    virtual int32_t Style() const { return 0; }
    virtual bool IsRecalculating() const = 0;
    virtual bool IsLiquid() const = 0;
    virtual bool IsServes() = 0;
    // The analysis covers only the selected rows; a source that cannot
    // analyse a selection answers false.
    virtual bool IsSelectedAnalysis() const { return false; }
    // The ingredient list of the analysed composition; null when none.
    virtual IListRef IList() = 0;
    // The document's label nutrients; null when there is no document.
    virtual std::shared_ptr<NutList> NutLabelDefs() const = 0;
};

// The person's reference values, each -32 when the person has none for the
// nutrient (or none at all).
class ReferenceValuesSource
{
public:
    virtual ~ReferenceValuesSource() = default;
    virtual float EAR(int32_t nutid) = 0;
    virtual float rdi(int32_t nutid) = 0;
    virtual float AI(int32_t nutid) = 0;
    virtual float ul(int32_t nutid) = 0;
    virtual float SDTMin(int32_t nutid) = 0;
    virtual float SDTMax(int32_t nutid) = 0;
    virtual bool IsEAR(int32_t nutid) = 0;
    virtual bool IsRDI(int32_t nutid) = 0;
    virtual bool IsAI(int32_t nutid) = 0;
    virtual bool IsUL(int32_t nutid) = 0;
    virtual bool IsSDTMin(int32_t nutid) = 0;
    virtual bool IsSDTMax(int32_t nutid) = 0;
    // Energy requirements in kJ: from the measured weight, from the weight
    // for a healthy BMI, and the one that applies (IsEERM: the first).
    virtual float EERM() = 0;
    virtual float DEER() = 0;
    virtual float EER() = 0;
    virtual bool IsEERM() = 0;
    // Whether the reference values in use hold any value of the type (the
    // reference file's type numbers: 1 EAR to 6 maximum SDT) for anybody: a
    // view of a type there is none of offers nothing. A source that cannot
    // tell answers true.
    virtual bool HasValuesOfType(int32_t type)
    {
        (void)type;
        return true;
    }
    // The same, of the nutrients that counts accepts only.
    virtual bool HasValuesOfTypeFor(int32_t type, const std::function<bool(int32_t nutrient)>& counts)
    {
        (void)counts;
        return HasValuesOfType(type);
    }
    // Whether the person is described well enough for reference values
    // (an age and a sex): a person who is, and still has no value of a
    // kind, has none in the reference values in use.
    virtual bool IsPersonDescribed() { return false; }
};

// The document's nutrient goals, each -32 when the nutrient has none.
class GoalsSource
{
public:
    virtual ~GoalsSource() = default;
    virtual float MinGoal(int32_t nutid) = 0;
    virtual float MaxGoal(int32_t nutid) = 0;
};
