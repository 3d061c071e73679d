// The label transforms of the ingredient list: reconstitution with the
// list's water, declaration groups, additive classes and the single compound
// ingredient; and the fields each ingredient type declares.

#include "nutrition/IList.h"

#include "core/DebugMod.h"
#include "core/TextDictionary.h"
#include "core/WER.h"
#include "nutrition/NutrientIds.h"

namespace {

using NutrientIds::kWeight;
using NutrientIds::kWater;

bool IsReconstitutionRatio(float ratio)
{
    return ratio > 0.0f && !CalcFunctions::IsUnknown(ratio);
}

}  // namespace

// An entry without entries of its own named "water" in any case.
bool IList::IsWaterEntry(const Entry& e)
{
    return !HasEntries(e) && FieldsOf(e).declarationName.compare(QLatin1String("water"), Qt::CaseInsensitive) == 0;
}

void IList::RemoveAt(int32_t position)
{
    SettlePending();
    m_entries.erase(m_entries.begin() + position);
    Reindex();
}

// Only the entries that join are read; merges into the others may go on
// waiting to be summed until the first one does.
void IList::GroupEntries(const QString& name, int32_t type, const std::function<bool(const Fields&)>& joins)
{
    auto group = Composition::New();
    group->SetNutrients2Zero();
    int32_t position = 0;
    while (position < Count()) {
        if (joins(FieldsOf(m_entries[static_cast<size_t>(position)]))) {
            group->Add(ItemComposition(position));
            RemoveAt(position);
        } else {
            ++position;
        }
    }
    if (group->IList()->Count() == 0)
        return;
    group->IList()->SetDeclarationName(name);
    group->IList()->SetIngredientType(type);
    AddIngredient(group);
}

void IList::ApplyGroupingTransform(const TextDictionary& groups)
{
    DebugMod::Proc trace(22103001);
    for (const QVariant& group : groups.Items())
        ApplyGroupingTransformFor(group.toString());
}

void IList::ApplyGroupingTransformFor(const QString& group)
{
    DebugMod::Proc trace(22103002);
    // An entry named as its own group is the group itself and stays as it is.
    GroupEntries(group, kDeclarationGroupEntry, [&group](const Fields& e) {
        return e.declarationGroup.compare(group, Qt::CaseInsensitive) == 0 &&
               e.declarationName.compare(e.declarationGroup, Qt::CaseInsensitive) != 0;
    });
}

void IList::ApplyAdditiveGroupingTransform()
{
    DebugMod::Proc trace(22103003);
    if (Count() == 0 || IngredientType() == kAdditiveClassEntry)
        return;
    const TextDictionary classes = AdditiveClassNames();
    for (const QVariant& additiveClass : classes.Items())
        ApplyAdditiveGroupingTransformFor(additiveClass.toString());
    // Only entries with entries of their own have anything to regroup.
    for (const Entry& e : m_entries) {
        if (HasEntries(e) && FieldsOf(e).ingredientType != kAdditiveClassEntry)
            e.composition->IList()->ApplyAdditiveGroupingTransform();
    }
}

void IList::ApplyAdditiveGroupingTransformFor(const QString& additiveClass)
{
    DebugMod::Proc trace(22103004);
    GroupEntries(additiveClass, kAdditiveClassEntry, [&additiveClass](const Fields& e) {
        return e.ingredientType == kAdditive && e.additiveClass.compare(additiveClass, Qt::CaseInsensitive) == 0;
    });
}

void IList::ApplySingleCompoundIngredientTransform()
{
    DebugMod::Proc trace(22103005);
    for (const Entry& e : m_entries) {
        if (HasEntries(e))
            e.composition->IList()->ApplySingleCompoundIngredientTransform();
    }
    const int32_t type = IngredientType();
    if (Count() != 1 || (type != kSubRecipe && type != kCompoundFromIngredients && type != kCompoundFromOverrides))
        return;
    // Held here: copying the entry's list replaces the entry.
    const CompositionRef single = ItemComposition(0);
    const ::IList& only = *single->IList();
    if (only.IngredientType() == kCompoundFromOverrides) {
        SetIngredientType(kCompoundFromOverrides);
        SetCompoundIngredientListGE5(only.CompoundIngredientListGE5());
        SetCompoundIngredientListLT5(only.CompoundIngredientListLT5());
        // The text stands for the sub-ingredients.
        if (!CompoundIngredientListGE5().isEmpty())
            ClearIngredients();
    } else if (only.IngredientType() == kCompoundFromIngredients) {
        SetIngredientType(kCompoundFromIngredients);
        Copy(only);
    }
}

float IList::AvailableWater() const
{
    DebugMod::Proc trace(22103006);
    float water = 0.0f;
    for (int32_t i = 0; i < Count(); ++i) {
        if (IsWaterEntry(m_entries[static_cast<size_t>(i)]))
            water = CalcFunctions::AddValues(water, ItemComposition(i)->Weight());
    }
    return water;
}

void IList::ApplyReconstitutedIngredientTransform()
{
    DebugMod::Proc trace(22103007);
    float waterLeft = AvailableWater();
    float waterUsed = 0.0f;
    ApplyReconstitutedIngredientTransform0(waterLeft, waterUsed);
}

// waterLeft is all the water this list's ingredients may still take: its own
// water entries' and what the lists above left. Each need is given what is
// still left, at most; two ingredients never both take the same water.
void IList::ApplyReconstitutedIngredientTransform0(float& waterLeft, float& waterUsed)
{
    DebugMod::Proc trace(22103008);
    for (int32_t i = 0; i < Count(); ++i) {
        const Entry& entry = m_entries[static_cast<size_t>(i)];
        if (HasEntries(entry)) {
            // The entry's own water is there for its ingredients first; what
            // it could not give comes back in used and is taken from here.
            ::IList& sub = *entry.composition->IList();
            float left = CalcFunctions::AddValues(waterLeft, sub.AvailableWater());
            float used = 0.0f;
            sub.ApplyReconstitutedIngredientTransform0(left, used);
            waterLeft = CalcFunctions::SubtractValues(waterLeft, used);
            waterUsed = CalcFunctions::AddValues(waterUsed, used);
        }
        if (!IsReconstitutionRatio(FieldsOf(entry).reconstitutionRatio))
            continue;
        const CompositionRef& e = ItemComposition(i);
        const float ratio = e->IList()->ReconstitutionRatio();
        const float weight = e->Weight();
        float newWeight = CalcFunctions::MultiplyByFactors(weight, ratio, 1, 1, 1);
        float needed = CalcFunctions::SubtractValues(newWeight, weight);
        if (CalcFunctions::IsGreater(needed, waterLeft)) {
            needed = waterLeft;
            newWeight = CalcFunctions::AddValues(weight, waterLeft);
        }
        e->SetNutrient(kWeight, newWeight);
        e->SetNutrient(kWater, CalcFunctions::AddValues(e->nutrient(kWater), needed));
        waterLeft = CalcFunctions::SubtractValues(waterLeft, needed);
        waterUsed = CalcFunctions::AddValues(waterUsed, needed);
    }
    RemoveWater(waterUsed);
}

void IList::RemoveWater(float& amount)
{
    DebugMod::Proc trace(22103009);
    if (amount == 0.0f)
        return;
    float remainder = amount;
    for (int32_t i = 0; i < Count(); ++i) {
        const Entry& entry = m_entries[static_cast<size_t>(i)];
        if (IsWaterEntry(entry)) {
            const CompositionRef& e = ItemComposition(i);
            const float weight = e->Weight();
            if (CalcFunctions::IsLess(remainder, weight)) {
                e->ScaleToQuantity(CalcFunctions::SubtractValues(weight, remainder), CalcFunctions::kQtyGrams,
                                   QString(), CalcFunctions::kDaysPerMonth);
                remainder = 0.0f;
            } else {
                remainder = CalcFunctions::SubtractValues(remainder, weight);
                // Emptied, not removed: the label leaves out what weighs nothing.
                e->Mult(0.0f);
            }
        } else if (HasEntries(entry)) {
            entry.composition->IList()->RemoveWater(remainder);
        }
    }
    amount = remainder;
}

bool IList::IsReconstituted() const
{
    return IsReconstitutionRatio(m_fields.reconstitutionRatio);
}

void IList::FixPropertiesBasedOnIngredientType()
{
    DebugMod::Proc trace(22103010);
    const int32_t type = m_fields.ingredientType;
    if (type == kNotSet)
        return;
    if (type < kAdditive || type > kAdditiveClassEntry) {
        WER::FatalError(QStringLiteral("IL874873487"), true);
        return;
    }
    // A recipe shows a name in its editor, yet declares none of its own.
    const bool keepsName = type != kAdditive && type != kProcessingAid && type != kInedibleComponent &&
                           type != kSubRecipe;
    const bool keepsGroup = type == kSimpleIngredient || type == kCompoundFromIngredients ||
                            type == kCompoundFromOverrides || type == kReconstituted;
    const bool keepsAdditive = type == kAdditive;
    const bool keepsCompound = type == kCompoundFromOverrides || type == kReconstituted;
    if (!keepsName)
        m_fields.declarationName.clear();
    if (!keepsGroup)
        m_fields.declarationGroup.clear();
    if (!keepsAdditive) {
        m_fields.additiveCode.clear();
        m_fields.additiveClass.clear();
    }
    if (!keepsCompound) {
        m_fields.compoundGE5.clear();
        m_fields.compoundLT5.clear();
    }
    if (type != kReconstituted)
        m_fields.reconstitutionRatio = CalcFunctions::kUnknown;
}
