// Derivation of missing values: gaps among the stored nutrients filled by
// fixed rules from the values that determine them, each filled value
// recording its rule (the derivation code) and the ids it rests on.
//
// Rules run once each, in order, reading the current values, so a value
// filled by an earlier rule feeds the later ones. A value that came from a
// source (reference, base, override) is never replaced, except where a rule
// says otherwise; a derived value is not a source, so each run derives it
// again.

#include "nutrition/Composition.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/XList.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

using namespace CalcFunctions;

// Derivation codes the rules write (see the rule list in
// AttemptToDeriveMissingValues).
namespace Rule {
constexpr int32_t AssignedCarbohydrate = 0;
constexpr int32_t NiacinFromTryptophan = 20;
constexpr int32_t NiacinFromProtein = 21;
constexpr int32_t AvailableCarbohydrate = 30;
constexpr int32_t CarbohydrateByDifference = 31;
constexpr int32_t EnergySEFormula = 33;
constexpr int32_t SumOfParts = 34;
constexpr int32_t EnergyPlusFibre = 35;
constexpr int32_t OmegaFattyAcids = 36;
constexpr int32_t EnergyDFFormula = 37;
constexpr int32_t Copied = 38;
constexpr int32_t GlycemicFormula = 40;
constexpr int32_t GlycemicFromLoad = 41;
constexpr int32_t GlycemicFromOverride = 43;
constexpr int32_t DefaultOrFlag = 45;
constexpr int32_t CarbohydrateSEFormula = 46;
}  // namespace Rule

using NutrientIds::kProtein;
using NutrientIds::kNiacinEquivalents;
using NutrientIds::kGlycemicIndex;
using NutrientIds::kCarbohydrateSE;
using NutrientIds::kEnergyDF;
using NutrientIds::kEnergySE;
using NutrientIds::kEnergyNoDF;
using NutrientIds::kGlycemicIndexMin;
using NutrientIds::kGlycemicIndexMax;
using NutrientIds::kSulphitesAbove10;

constexpr int32_t kAvailableCarbohydrate = 5;
constexpr int32_t kStarch = 28;
constexpr int32_t kAssignedCarbohydrate = 159;
constexpr int32_t kGlycemicLoad = 160;
constexpr int32_t kGlycemicLoadMin = 161;
constexpr int32_t kGlycemicLoadMax = 162;
constexpr int32_t kTryptophan = 176;
constexpr int32_t kGlutenMg = 193;
constexpr int32_t kCerealsFlag = 194;
constexpr int32_t kGlutenFlag = 251;
constexpr int32_t kTotalSulphites = 252;
constexpr int32_t kAddedSulphitesMg = 267;
constexpr int32_t kSulphitesPresent = 268;

// The glycemic index range a food is given when nothing says better.
constexpr float kDefaultGlycemicIndexMin = 30.0f;
constexpr float kDefaultGlycemicIndexMax = 80.0f;

NutrientDeps DepsOf(int32_t id)
{
    NutrientDeps deps;
    deps.Add(id);
    return deps;
}

}  // namespace

// ---- Bookkeeping members ------------------------------------------------------

const NutrientDeps* Composition::NutList(int32_t id) const
{
    if (!m_dependencies)
        return nullptr;
    const auto it = m_dependencies->find(id);
    return it == m_dependencies->end() ? nullptr : &it->second;
}

QString Composition::NutrientMessage(int32_t id) const
{
    if (!m_messages)
        return QString();
    const auto it = m_messages->find(id);
    return it == m_messages->end() ? QString() : it->second;
}

void Composition::SetNutrientMessage(int32_t id, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        if (m_messages)
            m_messages->erase(id);
        return;
    }
    if (!m_messages)
        m_messages.emplace();
    (*m_messages)[id] = text;
}

// A value counts as coming from a source when it is a reference value that
// is known, a base value or an override, and only while the nutrient is
// enabled: a disabled nutrient's value is never a source.
bool Composition::HasSourceValue(int32_t id) const
{
    const int32_t code = NutrientDerivation(id);
    const bool counted = (code == Derivation::Reference && HeldValues()[static_cast<size_t>(id)] != kUnknown) ||
                         code == Derivation::Base || code == Derivation::Override;
    if (!counted)
        return false;
    const NutrientCatalogue* catalogue = CurrentNutrients().get();
    if (!catalogue)
        throw KvError(ErrNo::ObjectNotSet, QStringLiteral("composition20"),
                      QStringLiteral("No nutrient catalogue is installed: the derivation needs an open database."));
    return catalogue->isenablednutrient(id);
}

// Whether a dependency set rests on anything: a known reference value, or
// (the weight apart) a derived, base or overridden value. Sums, mapped and
// missing values alone are not enough to derive from.
bool Composition::AnyInputKnown(const NutrientDeps& deps) const
{
    for (int32_t i = 0; i < deps.Count(); ++i) {
        const int32_t id = deps.Item(i);
        const int32_t code = NutrientDerivation(id);
        if (code == Derivation::Reference && HeldValues()[static_cast<size_t>(id)] != kUnknown)
            return true;
        if (id != 0 && (IsDerived(id) || code == Derivation::Base || code == Derivation::Override))
            return true;
    }
    return false;
}

float Composition::GN(int32_t id, NutrientDeps& deps) const
{
    deps.RemoveAll();
    float v = kUnknown;
    GetNutrient(id, v, deps, QString());
    return v;
}

void Composition::Store(int32_t id, float value, int32_t code, const NutrientDeps* deps)
{
    SetNutrient(id, value);
    SetNutrientDerivation(id, code);
    if (m_withoutOverrides)
        (*m_withoutOverrides)[static_cast<size_t>(id)] = value;
    // A step that keeps no relationships (XList::Paused) reads values and
    // ingredient lists only: it keeps no record of what each derived value
    // was derived from either.
    if (!deps || XList::Paused())
        return;
    if (!m_dependencies->emplace(id, *deps).second)
        throw KvError(ErrNo::KeyAlreadyExists, QStringLiteral("composition20"),
                      QStringLiteral("The derivation recorded nutrient %1 twice.").arg(id));
}

void Composition::Store(int32_t id, const FollowedValue& v, int32_t code, const NutrientDeps* deps)
{
    Store(id, v.value, code, deps);
    if (m_withoutOverrides)
        (*m_withoutOverrides)[static_cast<size_t>(id)] = v.withoutOverrides;
}

// An override moves what is derived from it by its share of the rule's
// formula: a value the composition knew (a sum of the ingredients, a mapped
// value) takes the change the overrides make to the formula, so that
// protein set to 7 g carries 17 kJ for each gram it adds to the energy the
// ingredients gave. The formula alone would rebuild the value from inputs
// that are sums, often known less well than the value itself (a starch that
// only some ingredients give), and lose what the ingredients told. A value
// not known before, an unknown override and a formula no override feeds
// take the formula's value.
Composition::FollowedValue Composition::Follow(int32_t target, int32_t source, float formulaValue,
                                               const NutrientDeps& deps)
{
    if (!m_withoutOverrides)
        return {formulaValue, formulaValue};
    const ValueArray& with = HeldValues();
    const ValueArray& without = *m_withoutOverrides;
    bool fed = false;
    bool unknownInput = false;
    bool boundInput = false;
    for (int32_t i = 0; i < deps.Count(); ++i) {
        const auto id = static_cast<size_t>(deps.Item(i));
        if (with[id] == without[id])
            continue;
        fed = true;
        unknownInput = unknownInput || with[id] == kUnknown;
        boundInput = boundInput || with[id] < kUnknown;
    }
    const float before = GetNutrientValueDeps(ConstValues(without.data(), without.size()), source, nullptr);
    if (!fed)
        return {formulaValue, before};
    const auto kept = m_replaced->find(target);
    const float held = kept != m_replaced->end() ? kept->second : with[static_cast<size_t>(target)];
    const bool heldIsBound = held < kUnknown;
    if (held == kUnknown || unknownInput || (held < 0.0f && !heldIsBound))
        return {formulaValue, before};
    // A lower bound moves as an amount does and stays a lower bound: the
    // sum of what was known, changed by what the overrides change, is
    // never given up for the formula's sum of less.
    const double change = static_cast<double>(ComparableValue(formulaValue)) - ComparableValue(before);
    const auto moved = static_cast<float>(std::max(0.0, ComparableValue(held) + change));
    m_replaced->emplace(target, held);
    // Inputs the overrides left as they were move nothing, whatever they are.
    return {heldIsBound || boundInput ? ToLowerBound(moved) : moved, held};
}

void Composition::DeriveStandard(int32_t target, int32_t source, int32_t code)
{
    if (HasSourceValue(target))
        return;
    NutrientDeps deps;
    const float v = GN(source, deps);
    if (AnyInputKnown(deps))
        Store(target, Follow(target, source, v, deps), code, &deps);
}

// ---- The run ----------------------------------------------------------------------

void Composition::AttemptToDeriveMissingValues()
{
    DebugMod::Proc trace(4121001);
    m_dependencies.emplace();
    m_errors.emplace();
    m_warnings.emplace();
    if (m_replaced && !m_replaced->empty()) {
        m_withoutOverrides = std::make_unique<ValueArray>(HeldValues());
        for (const auto& [id, v] : *m_replaced)
            (*m_withoutOverrides)[static_cast<size_t>(id)] = v;
    }
    const auto runEnds = qScopeGuard([this] { m_withoutOverrides.reset(); });

    DeriveStandard(kProtein, 1065, Rule::Copied);                 // 1: nitrogen x factor
    DeriveGlutenFlag();                                           // 2
    DeriveSulphites();                                            // 3, 4
    DeriveAddedSulphiteFlag();                                    // 5
    DeriveCerealsFlag();                                          // 6
    DeriveStandard(115, 1056, Rule::DefaultOrFlag);               // 7: oligosaccharides
    DeriveStandard(26, 1064, Rule::SumOfParts);                   // 8: dietary fibre
    DeriveStandard(27, 1057, Rule::SumOfParts);                   // 9: sugars
    DeriveStandard(121, 1059, Rule::DefaultOrFlag);               // 10: sugar alcohols
    DeriveStarch();                                               // 11
    DeriveCarbohydrateSE();                                       // 12
    DeriveAvailableCarbohydrate();                                // 13
    DeriveEnergySE();                                             // 14
    DeriveEnergyDF();                                             // 15
    DeriveStandard(kEnergyNoDF, 1053, Rule::EnergyDFFormula);     // 16
    DeriveNiacinEquivalents();                                    // 17
    DeriveStandard(140, 1063, Rule::SumOfParts);                  // 18: provitamin A carotenoids
    DeriveStandard(12, 1001, Rule::SumOfParts);                   // 19: beta-carotene equivalents
    DeriveStandard(13, 1002, Rule::SumOfParts);                   // 20: vitamin A equivalents
    DeriveStandard(264, 1036, Rule::OmegaFattyAcids);             // 21: omega 3
    DeriveStandard(265, 1035, Rule::OmegaFattyAcids);             // 22: omega 6
    DeriveGlycemicIndex();                                        // 23
    DeriveGlycemicIndexLimit(kGlycemicIndexMin, kDefaultGlycemicIndexMin, 1098);  // 24
    DeriveGlycemicIndexLimit(kGlycemicIndexMax, kDefaultGlycemicIndexMax, 1099);  // 25
    DeriveGlycemicLoadLimit(kGlycemicLoadMin, 1095);              // 26
    DeriveGlycemicLoadLimit(kGlycemicLoadMax, 1096);              // 27
}

// Any gluten at all makes the food contain gluten, whatever the flag said.
void Composition::DeriveGlutenFlag()
{
    NutrientDeps deps;
    if (GN(kGlutenMg, deps) > 0.0f)
        Store(kGlutenFlag, Code::Yes, Rule::Copied, &deps);
}

void Composition::DeriveSulphites()
{
    if (!HasSourceValue(kTotalSulphites) && HasSourceValue(kAddedSulphitesMg)) {
        // Added sulphites are a lower bound of the total.
        NutrientDeps deps;
        const float v = GN(kAddedSulphitesMg, deps);
        Store(kTotalSulphites, AddValues(v, kUnknown), Rule::Copied, &deps);
    }
    if (!HasSourceValue(kSulphitesPresent)) {
        NutrientDeps deps;
        if (ComparableValue(GN(kTotalSulphites, deps)) > 0.0f)
            Store(kSulphitesPresent, Code::Yes, Rule::Copied, &deps);
    }
}

// The label flag for added sulphites above 10 mg per kilogram.
void Composition::DeriveAddedSulphiteFlag()
{
    if (HasSourceValue(kSulphitesAbove10))
        return;
    NutrientDeps deps;
    const float v = GN(kAddedSulphitesMg, deps);
    const float perKilogram = MultiplyValues(DivideValues(v, Weight()), 1000.0f);
    if (IsGreater(perKilogram, 10.0f)) {
        Store(kSulphitesAbove10, Code::Yes, Rule::DefaultOrFlag, &deps);
    } else if (!IsUnknown(perKilogram)) {
        Store(kSulphitesAbove10, Code::No, Rule::DefaultOrFlag, &deps);
    } else {
        NutrientDeps presentDeps;
        if (GN(kSulphitesPresent, presentDeps) == Code::Yes)
            Store(kSulphitesAbove10, kUnknown, Rule::DefaultOrFlag, &presentDeps);
    }
}

void Composition::DeriveCerealsFlag()
{
    if (HasSourceValue(kCerealsFlag))
        return;
    NutrientDeps deps;
    const float v = GN(1120, deps);
    if (AnyInputKnown(deps) && v != nutrient(kCerealsFlag))
        Store(kCerealsFlag, v, Rule::DefaultOrFlag, &deps);
}

void Composition::DeriveStarch()
{
    if (HasSourceValue(kStarch))
        return;
    int32_t source = 0;
    if (HasSourceValue(kCarbohydrateSE))
        source = 1110;  // from CarbohydrateSE
    else if (HasSourceValue(kAvailableCarbohydrate))
        source = 1111;  // from available carbohydrate
    else
        return;
    NutrientDeps deps;
    const FollowedValue v = Follow(kStarch, source, GN(source, deps), deps);
    if (AnyInputKnown(deps) && !IsUnknown(v.value))
        Store(kStarch, v, Rule::DefaultOrFlag, &deps);
}

void Composition::DeriveCarbohydrateSE()
{
    if (HasSourceValue(kCarbohydrateSE))
        return;
    int32_t code = -1;
    NutrientDeps deps;
    FollowedValue v = Follow(kCarbohydrateSE, 1049, GN(1049, deps), deps);
    if (AnyInputKnown(deps))
        code = Rule::CarbohydrateSEFormula;  // stored even when unknown
    if (HasSourceValue(kAvailableCarbohydrate) && code < 0) {
        v = Follow(kCarbohydrateSE, kAvailableCarbohydrate, GN(kAvailableCarbohydrate, deps), deps);
        if (AnyInputKnown(deps) && !IsUnknown(v.value))
            code = Rule::AvailableCarbohydrate;
    }
    if (IsUnknown(v.value) && IsUnknown(nutrient(kStarch))) {
        NutrientDeps differenceDeps;
        const FollowedValue w = Follow(kCarbohydrateSE, 1060, GN(1060, differenceDeps), differenceDeps);
        if (AnyInputKnown(differenceDeps) && !IsUnknown(w.value)) {
            v = w;
            deps = differenceDeps;
            code = Rule::CarbohydrateByDifference;
        }
    }
    if (code >= 0)
        Store(kCarbohydrateSE, v, code, &deps);
}

void Composition::DeriveAvailableCarbohydrate()
{
    if (HasSourceValue(kAvailableCarbohydrate))
        return;
    int32_t code = -1;
    NutrientDeps deps;
    FollowedValue v = Follow(kAvailableCarbohydrate, 1058, GN(1058, deps), deps);
    if (AnyInputKnown(deps))
        code = Rule::AvailableCarbohydrate;
    if (code < 0 && HasSourceValue(kCarbohydrateSE)) {
        v = Follow(kAvailableCarbohydrate, kCarbohydrateSE, GN(kCarbohydrateSE, deps), deps);
        code = Rule::Copied;
    }
    if (code >= 0)
        Store(kAvailableCarbohydrate, v, code, &deps);
}

void Composition::DeriveEnergySE()
{
    if (HasSourceValue(kEnergySE))
        return;
    int32_t code = -1;
    NutrientDeps deps;
    FollowedValue v = Follow(kEnergySE, 1047, GN(1047, deps), deps);
    if (AnyInputKnown(deps)) {
        code = Rule::EnergySEFormula;
    } else {
        v = Follow(kEnergySE, 1066, GN(1066, deps), deps);  // EnergyNoDF plus 8 kJ per g of fibre
        if (AnyInputKnown(deps) && !IsUnknown(v.value))
            code = Rule::EnergyPlusFibre;
    }
    if (code >= 0)
        Store(kEnergySE, v, code, &deps);
}

void Composition::DeriveEnergyDF()
{
    if (HasSourceValue(kEnergyDF))
        return;
    int32_t code = -1;
    NutrientDeps deps;
    FollowedValue v{kUnknown, kUnknown};
    if (HasSourceValue(kEnergyNoDF)) {
        v = Follow(kEnergyDF, 1070, GN(1070, deps), deps);  // EnergyNoDF plus 8 kJ per g of fibre
        code = Rule::EnergyPlusFibre;
    } else {
        v = Follow(kEnergyDF, 1051, GN(1051, deps), deps);
        if (AnyInputKnown(deps)) {
            code = Rule::EnergyDFFormula;
        } else {
            v = Follow(kEnergyDF, 1070, GN(1070, deps), deps);
            if (AnyInputKnown(deps) && !IsUnknown(v.value))
                code = Rule::EnergyPlusFibre;
        }
        if (code < 0 && HasSourceValue(kEnergySE) && !IsUnknown(nutrient(kEnergySE))) {
            deps = DepsOf(kEnergySE);
            v = Follow(kEnergyDF, kEnergySE, nutrient(kEnergySE), deps);
            code = Rule::EnergySEFormula;
        }
    }
    if (code >= 0)
        Store(kEnergyDF, v, code, &deps);
}

// Niacin equivalents from tryptophan when tryptophan was given; from protein
// when protein was overridden or tryptophan is missing.
void Composition::DeriveNiacinEquivalents()
{
    if (HasSourceValue(kNiacinEquivalents))
        return;
    const int32_t tryptophanCode = NutrientDerivation(kTryptophan);
    int32_t source = 1021;
    int32_t code = Rule::NiacinFromTryptophan;
    if (tryptophanCode != Derivation::Base && tryptophanCode != Derivation::Override &&
        (NutrientDerivation(kProtein) == Derivation::Override ||
         (IsUnknown(nutrient(kTryptophan)) && !IsUnknown(nutrient(kProtein))))) {
        source = 1023;
        code = Rule::NiacinFromProtein;
    }
    NutrientDeps deps;
    const FollowedValue v = Follow(kNiacinEquivalents, source, GN(source, deps), deps);
    if (AnyInputKnown(deps))
        Store(kNiacinEquivalents, v, code, &deps);
}

// The glycemic index of the assigned carbohydrate, with the assigned
// carbohydrate and the glycemic load that go with it.
void Composition::DeriveGlycemicIndex()
{
    NutrientDeps deps;
    if (HasSourceValue(kGlycemicIndex)) {
        Store(kAssignedCarbohydrate, GN(1092, deps), Rule::AssignedCarbohydrate, nullptr);
        Store(kGlycemicLoad, GN(1091, deps), Rule::AssignedCarbohydrate, nullptr);
        return;
    }
    const int32_t cho = DefaultCHONutrientID();
    if (IsDerived(cho)) {
        // A derived carbohydrate cannot carry an index of its own.
        const NutrientDeps choDeps = DepsOf(cho);
        Store(kGlycemicIndex, kUnknown, Rule::Copied, &choDeps);
        float v = GN(1092, deps);
        Store(kAssignedCarbohydrate, v, Rule::AssignedCarbohydrate, &deps);
        v = GN(1091, deps);
        Store(kGlycemicLoad, v, Rule::AssignedCarbohydrate, &deps);
        return;
    }
    const float gi = GN(1090, deps);
    Store(kGlycemicIndex, gi, Rule::GlycemicFormula, &deps);
    if (IsUnknown(gi)) {
        Store(kAssignedCarbohydrate, GN(1092, deps), Rule::AssignedCarbohydrate, nullptr);
        Store(kGlycemicLoad, GN(1091, deps), Rule::AssignedCarbohydrate, nullptr);
    }
}

// The index range: an overridden index is its own range; without a known
// glycemic load minimum the food gets the default range. The unknown test is
// on the minimum load for both limits.
void Composition::DeriveGlycemicIndexLimit(int32_t target, float defaultValue, int32_t fromLoadId)
{
    if (HasSourceValue(target))
        return;
    NutrientDeps deps;
    float v = kUnknown;
    int32_t code = Rule::GlycemicFromLoad;
    if (NutrientDerivation(kGlycemicIndex) == Derivation::Override) {
        v = nutrient(kGlycemicIndex);
        deps = DepsOf(kGlycemicIndex);
        code = Rule::GlycemicFromOverride;
    } else if (IsUnknown(nutrient(kGlycemicLoadMin))) {
        v = defaultValue;
        code = Rule::DefaultOrFlag;
    } else {
        v = GN(fromLoadId, deps);
    }
    Store(target, v, code, deps.Count() > 0 ? &deps : nullptr);
}

void Composition::DeriveGlycemicLoadLimit(int32_t target, int32_t sourceId)
{
    NutrientDeps deps;
    const float v = GN(sourceId, deps);
    if (AnyInputKnown(deps))
        Store(target, v, Rule::GlycemicFormula, nullptr);
}
