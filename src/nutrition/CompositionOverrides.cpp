// Overrides and calculation methods: replacing the summed values of a group
// of nutrients by zero, unknown, or the values of another item.

#include "nutrition/Composition.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <array>

namespace {

using namespace CalcFunctions;

using NutrientIds::kProtein;
using NutrientIds::kTotalFat;

constexpr int32_t kAllCategories = -1;
constexpr int32_t kAminoAcidCategory = 6;
constexpr int32_t kFattyAcidCategory = 10;
constexpr std::array<int32_t, 5> kFlavonoidCategories{20, 21, 22, 23, 28};
constexpr std::array<int32_t, 3> kGlycemicIds{70, 163, 164};
constexpr int32_t kFattyAcidSumCode = 38;

// The fatty-acid sums and the derived ids they are recomputed from.
constexpr std::array<std::pair<int32_t, int32_t>, 4> kFattyAcidSums{
    {{8, 1031}, {10, 1033}, {107, 1034}, {9, 1032}}};

bool IsSettable(int32_t code)
{
    return code == Derivation::Reference || code == Derivation::Base || code == Derivation::Missing
        || code == Derivation::Sum || code == Derivation::Mapped;
}

}  // namespace

Composition::CatalogueEntries Composition::EntriesOf(const ::Nutrients& Nuts)
{
    CatalogueEntries entries;
    const int16_t count = Nuts.Count();
    entries.reserve(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i)
        entries.push_back(Nuts.items(i));
    return entries;
}

void Composition::SetOverrideValue(int32_t id, float value, int32_t code, bool IgnoreIfDefined,
                                   const NutrientDeps* deps)
{
    if (IgnoreIfDefined && !IsSettable(NutrientDerivation(id)))
        return;
    SetNutrient(id, value);
    SetNutrientDerivation(id, code);
    if (deps && m_dependencies)
        (*m_dependencies)[id] = *deps;
}

void Composition::SetCategoryValues(int32_t category, float value, int32_t code, const CatalogueEntries& entries,
                                    bool IgnoreIfDefined)
{
    for (const NutrientRef& entry : entries) {
        if ((category == kAllCategories || entry->CategoryID == category) && entry->IsEnabledForEdit)
            SetOverrideValue(entry->ID, value, code, IgnoreIfDefined, nullptr);
    }
}

void Composition::CopyCategoryValues(int32_t category, const Composition& source, int32_t code,
                                     const CatalogueEntries& entries, bool IgnoreIfDefined)
{
    for (const NutrientRef& entry : entries) {
        if ((category == kAllCategories || entry->CategoryID == category) && entry->IsEnabledForEdit)
            SetOverrideValue(entry->ID, source.nutrient(entry->ID), code, IgnoreIfDefined, nullptr);
    }
}

void Composition::ApplyOverride(const ::Nutrients& Nuts, int32_t t, int32_t p, const CompositionRef& thisc,
                                bool IgnoreIfDefined)
{
    ApplyOverride(EntriesOf(Nuts), t, p, thisc, IgnoreIfDefined);
}

void Composition::ApplyOverride(const CatalogueEntries& entries, int32_t t, int32_t p, const CompositionRef& thisc,
                                bool IgnoreIfDefined)
{
    DebugMod::Proc trace(4123001);
    WER::Assert((thisc != nullptr) == (p == kMethodOtherItem), QStringLiteral("FIA9283983"));
    if (p == kMethodIngredients)
        return;
    if (p == kMethodOtherItem)
        CopyOverrideGroup(entries, t, *thisc, IgnoreIfDefined);
    else if (p == kMethodZero || p == kMethodUnknown)
        SetOverrideGroup(entries, t, p, IgnoreIfDefined);
    else
        WER::FatalError(QStringLiteral("CO3849384801"), true);

    if (t == kGroupFattyAcids) {
        for (const auto& [sumId, fromId] : kFattyAcidSums) {
            NutrientDeps deps;
            float v = kUnknown;
            GetNutrient(fromId, v, deps, QString());
            SetOverrideValue(sumId, v, kFattyAcidSumCode, true, &deps);
        }
        AttemptToDeriveMissingValues();
    }
}

void Composition::CopyOverrideGroup(const CatalogueEntries& entries, int32_t t, Composition& thisc,
                                    bool IgnoreIfDefined)
{
    switch (t) {
    case kGroupAnalyses:
        thisc.Mult(DivideValues(Weight(), thisc.Weight()));
        CopyCategoryValues(kAllCategories, thisc, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupGlycemicIndex:
        for (const int32_t id : kGlycemicIds)
            SetOverrideValue(id, thisc.nutrient(id), Derivation::Base, IgnoreIfDefined, nullptr);
        break;
    case kGroupAminoAcids:
        thisc.Mult(DivideValues(nutrient(kProtein), thisc.nutrient(kProtein)));
        CopyCategoryValues(kAminoAcidCategory, thisc, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupFlavonoids:
        thisc.Mult(DivideValues(Weight(), thisc.Weight()));
        for (const int32_t category : kFlavonoidCategories)
            CopyCategoryValues(category, thisc, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupFattyAcids:
        thisc.Mult(DivideValues(nutrient(kTotalFat), thisc.nutrient(kTotalFat)));
        CopyCategoryValues(kFattyAcidCategory, thisc, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupCarotenoids:
        WER::FatalError(QStringLiteral("COM837483274"), true);
        break;
    default:
        WER::FatalError(QStringLiteral("CO3849384801"), true);
        break;
    }
}

void Composition::SetOverrideGroup(const CatalogueEntries& entries, int32_t t, int32_t p, bool IgnoreIfDefined)
{
    const float value = p == kMethodZero ? 0.0f : kUnknown;
    switch (t) {
    case kGroupAnalyses:
        SetCategoryValues(kAllCategories, value, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupGlycemicIndex:
        for (const int32_t id : kGlycemicIds)
            SetOverrideValue(id, value, Derivation::Base, IgnoreIfDefined, nullptr);
        break;
    case kGroupAminoAcids:
        SetCategoryValues(kAminoAcidCategory, value, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupFlavonoids:
        for (const int32_t category : kFlavonoidCategories)
            SetCategoryValues(category, value, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupFattyAcids:
        SetCategoryValues(kFattyAcidCategory, value, Derivation::Base, entries, IgnoreIfDefined);
        break;
    case kGroupCarotenoids:
        WER::FatalError(QStringLiteral("COM837483274"), true);
        break;
    default:
        // Any other group is a caller's fault, whichever of the two methods.
        WER::FatalError(QStringLiteral("CO3849384802"), true);
        break;
    }
}
