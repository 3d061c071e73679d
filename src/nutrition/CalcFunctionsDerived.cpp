// The nutrient reader and the derived nutrients (ids 1000 and up), computed
// from the stored values at every read and never stored.
//
// Notation in the comments: V(n) reads n and records it in the dependency
// record; W(n) reads n without recording (a test); "+", "-", "x", "/" are the
// coded operations; C(x) is ComparableValue. An optional term "[+ V(n)]" is
// added only when n is not exactly unknown, so a missing minor component
// neither spoils the sum nor enters the record.

#include "nutrition/CalcFunctions.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/Win32API.h"
#include "nutrition/NutrientCatalogue.h"

#include <algorithm>
#include <initializer_list>

namespace CalcFunctions {

namespace {

// Single-precision values of the quotients the formulas use.
constexpr float kOneSixth = static_cast<float>(1.0 / 6.0);
constexpr float kOneSixtieth = static_cast<float>(1.0 / 60.0);
constexpr float kSodiumMmolPerMg = static_cast<float>(1.0 / 22.997);
constexpr float kPotassiumMmolPerMg = static_cast<float>(1.0 / 39.096);

// Factor of alpha-linolenic acid in very long chain n-3 equivalents. Read
// from the machine-wide settings on first use; 0 means "not read yet".
float g_lcn3EquivFactor = 0.0f;

float LCN3EquivFactor()
{
    if (g_lcn3EquivFactor == 0.0f) {
        const QString text =
            Win32API::GetMachineSetting(QString(), QStringLiteral("LCN3EquivFactor"), QStringLiteral("0.15"));
        bool ok = false;
        const float factor = text.trimmed().toFloat(&ok);  // settings hold numbers in the C locale
        // A malformed value counts as missing, as for every setting.
        g_lcn3EquivFactor = ok ? factor : 0.15f;
    }
    return g_lcn3EquivFactor;
}

NutrientCatalogue* Catalogue()
{
    return CurrentNutrients().get();
}

constexpr int32_t kDietaryFibre = 26;
constexpr int32_t kTotalDietaryFibreUSDA = 60;

// A stored id counts as enabled when no catalogue is installed.
bool IsEnabled(int32_t id)
{
    const NutrientCatalogue::EnabledFlags* enabled = CurrentEnabledFlags();
    return !enabled || (id >= 0 && id < NutrientCatalogue::kStoredIdCount && (*enabled)[static_cast<size_t>(id)]);
}

// The id of the database's total energy nutrient (1, 111 or 112). Without a
// catalogue there is no such choice, and what rests on it reads unknown.
bool EnergyId(int32_t& id)
{
    const NutrientCatalogue* catalogue = Catalogue();
    if (!catalogue)
        return false;
    const NutrientRef& energy = catalogue->DefaultEnergyForDB();
    if (!energy)
        return false;
    id = energy->ID;
    return true;
}

class Formula
{
public:
    Formula(ConstValues values, NutrientDeps* deps) : m_values(values), m_deps(deps) {}

    float V(int32_t id) const { return GetNutrientValueDeps(m_values, id, m_deps); }
    float W(int32_t id) const { return GetNutrientValueDeps(m_values, id, nullptr); }
    // Dietary fibre as the database holds it: entry 26, or where that holds
    // nothing the total dietary fibre of USDA's releases (entry 60), which
    // every database built from them keeps instead.
    float Fibre() const { return V(FibreId()); }
    float FibreTest() const { return W(FibreId()); }
    int32_t FibreId() const
    {
        return W(kDietaryFibre) != kUnknown || !IsEnabled(kTotalDietaryFibreUSDA) ? kDietaryFibre
                                                                                  : kTotalDietaryFibreUSDA;
    }

    // start + V(a) + V(b) + ...
    float Sum(float start, std::initializer_list<int32_t> ids) const
    {
        float s = start;
        for (int32_t id : ids)
            s = AddValues(s, V(id));
        return s;
    }
    // 0 + V(a) + V(b) + ...
    float SumFromZero(std::initializer_list<int32_t> ids) const { return Sum(0.0f, ids); }
    // V(a) + V(b) + ... (a Trace first term stays Trace)
    float SumFromFirst(int32_t first, int32_t last) const
    {
        float s = V(first);
        for (int32_t id = first + 1; id <= last; ++id)
            s = AddValues(s, V(id));
        return s;
    }
    float AddIfKnown(float s, int32_t id) const { return W(id) == kUnknown ? s : AddValues(s, V(id)); }
    float SubtractIfKnown(float s, int32_t id) const
    {
        return W(id) == kUnknown ? s : SubtractValues(s, V(id));
    }
    float Ratio100(float part, float whole) const { return MultiplyValues(DivideValues(part, whole), 100.0f); }

    ConstValues Values() const { return m_values; }
    NutrientDeps* Deps() const { return m_deps; }

private:
    ConstValues m_values;
    NutrientDeps* m_deps;
};

// ---- Weights, vitamins, minerals, kcal -----------------------------------

float DryWeight(const Formula& f)
{
    return SubtractValues(f.V(0), AddValues(f.V(7), ComparableValue(f.V(6))));
}

// ---- Energy ---------------------------------------------------------------

struct EnergyFactor {
    int32_t id;
    float kJPerGram;
};

// A value as an amount: unknown and word codes count 0, a lower bound its
// magnitude.
float AmountOf(float v) { return std::max(0.0f, ComparableValue(v)); }

// The carbohydrate the body takes up: entry 5 where it is known, else the
// carbohydrate by difference (68) less the dietary fibre in it; unknown when
// neither is known.
float AvailableCarbohydrate(const Formula& f)
{
    if (!IsUnknown(f.W(5)))
        return AmountOf(f.V(5));
    if (IsUnknown(f.W(68)))
        return kUnknown;
    const float byDifference = AmountOf(f.V(68));
    const float fibre = f.FibreTest() == kUnknown ? 0.0f : AmountOf(f.Fibre());
    return std::max(0.0f, byDifference - fibre);
}

// Energy from carbohydrate, kJ: the label's carbohydrate at 17 kJ/g with
// the labelling energy (112); otherwise sugars at 16 and starch at 17. Most
// foods of a database whose carbohydrate is known only by difference (every
// USDA release) give no starch, and a sum of foods then gives it only in
// part: where starch or sugars is not known in full, the available
// carbohydrate stands in, its sugars at 16 and the rest, taken as starch,
// at 17, so that the shares of energy add up. Without an available
// carbohydrate either, the sum stays the lower bound it is.
float CarbohydrateEnergy(const Formula& f, int32_t e)
{
    if (e == 112)
        return MultiplyValues(f.V(110), 17.0f);
    const auto sugarsAndStarch = [&f] {
        return AddValues(MultiplyValues(f.V(27), 16.0f), MultiplyValues(f.V(28), 17.0f));
    };
    if (!IsUnknown(f.W(27)) && !IsUnknown(f.W(28)))
        return sugarsAndStarch();
    const float available = AvailableCarbohydrate(f);
    if (IsUnknown(available))
        return sugarsAndStarch();
    if (f.W(27) == kUnknown)
        return available * 17.0f;
    const float sugars = std::min(AmountOf(f.V(27)), available);
    return sugars * 16.0f + (available - sugars) * 17.0f;
}

float FibreEnergy(const Formula& f, int32_t e)
{
    // Energy without dietary fibre (id 1) counts none for fibre.
    if (e == 1)
        return 0.0f;
    return MultiplyValues(f.Fibre(), 8.0f);
}

// Energy from others: what the total has beyond the enabled components.
float EnergyFromOthers(const Formula& f, int32_t e)
{
    float s = 0.0f;
    if (IsEnabled(3))
        s = f.V(1006);
    if (IsEnabled(4))
        s = AddValues(s, f.V(1007));
    s = AddValues(s, f.V(1008));
    if (IsEnabled(6))
        s = AddValues(s, f.V(1009));
    if (IsEnabled(kDietaryFibre) || IsEnabled(kTotalDietaryFibreUSDA))
        s = AddValues(s, f.V(1125));
    const float t = f.V(e);
    if (IsGreater(s, t))
        return 0.0f;
    return SubtractValues(t, s);
}

float LabellingEnergyCalculated(const Formula& f)
{
    float s = 0.0f;
    s = AddValues(s, MultiplyValues(f.V(3), 17.0f));
    s = AddValues(s, MultiplyValues(f.V(4), 37.0f));
    s = AddValues(s, MultiplyValues(f.V(110), 17.0f));
    s = AddValues(s, MultiplyValues(f.Fibre(), 8.0f));
    // Alcohol and the polyols enter by their comparable value: an unknown
    // one adds nothing, a lower bound its magnitude.
    static constexpr EnergyFactor kTerms[] = {{6, 29}, {122, 1}, {123, 18}, {124, 11}, {125, 11}, {126, 13},
                                              {127, 9}, {128, 14}, {250, 11}, {129, 14}, {150, 13}, {135, 5}};
    for (const EnergyFactor& term : kTerms)
        s = AddValues(s, ComparableValue(MultiplyValues(f.V(term.id), term.kJPerGram)));
    return s;
}

float EnergyWithoutFibreCalculated(const Formula& f)
{
    float s = 0.0f;
    s = AddValues(s, MultiplyValues(f.V(3), 17.0f));
    s = AddValues(s, MultiplyValues(f.V(4), 37.0f));
    s = AddValues(s, MultiplyValues(f.V(27), 16.0f));
    s = AddValues(s, MultiplyValues(f.V(28), 17.0f));
    static constexpr EnergyFactor kTerms[] = {{6, 29},   {152, 17}, {120, 17}, {128, 16}, {127, 16},
                                              {150, 13}, {115, 17}, {122, 1},  {123, 18}, {124, 11},
                                              {125, 11}, {126, 13}, {129, 14}, {135, 17}};
    for (const EnergyFactor& term : kTerms) {
        if (f.W(term.id) != kUnknown)
            s = AddValues(s, MultiplyValues(f.V(term.id), term.kJPerGram));
    }
    return s;
}

// Share of total energy from one component, when the components add up.
float EnergyRatio(const Formula& f, int32_t componentId)
{
    int32_t e = 0;
    if (!EnergyId(e) || !EnergyRatiosValid(f.Values()))
        return kUnknown;
    return f.Ratio100(f.V(componentId), f.V(e));
}

// ---- Statements -------------------------------------------------------------

// Yes when the polyols reach the threshold share of the weight; otherwise
// No, or unknown when the sum is not known well enough to say No.
float PolyolStatement(float s, float threshold)
{
    if (!(ComparableValue(s) < threshold))
        return Code::Yes;
    return IsUnknown(s) ? kUnknown : Code::No;
}

float Statement1079(const Formula& f)
{
    float s = AddValues(0.0f, f.V(1075));
    const float x = f.W(1076);
    if (ComparableValue(x) > 0.0f) {
        s = AddValues(s, f.V(1076));
        return PolyolStatement(s, MultiplyValues(f.W(0), 0.1f));
    }
    return IsUnknown(s) || IsUnknown(x) ? kUnknown : Code::No;
}

// ---- Glycemic index and load ----------------------------------------------

float GlycemicCutOff(const Formula& f, int32_t valueId, bool loadRule)
{
    const float u = f.W(1094);
    const float g = f.V(valueId);
    if (IsUnknown(u) || ComparableValue(u) > 20.0f)
        return kUnknown;
    if (loadRule && ComparableValue(u) > 10.0f)
        return ToLowerBound(g);
    return g;
}

float GlycemicLevel(const Formula& f, float high, float medium)
{
    const float g = f.V(1097);
    if (IsUnknown(g))
        return g;
    const float c = ComparableValue(g);
    if (c > high)
        return Code::GIHigh;
    if (c >= medium)
        return Code::GIMedium;
    return Code::GILow;
}

float UnassignedCarbohydratePercent(const Formula& f)
{
    const float x = f.W(159);
    if (x == 0.0f)
        return 100.0f;
    const int32_t cho = DefaultCHONutrientID();
    return f.Ratio100(SubtractValues(f.V(cho), x), f.V(cho));
}

constexpr int32_t kN6FattyAcids[] = {95, 96, 98, 99, 100, 102};
constexpr int32_t kGlutenCereals[] = {204, 208, 206, 210, 212};
constexpr int32_t kMajorAllergens[] = {204, 208, 206, 210, 212, 214, 216, 218, 220, 226, 228, 222, 224, 230};

float SumOfList(const Formula& f, std::span<const int32_t> ids)
{
    float r = kUnknown;
    SumList(r, f.Values(), ids, f.Deps());
    return r;
}

float Compute(const Formula& f, int32_t id)
{
    int32_t e = 0;
    const int32_t cho = DefaultCHONutrientID();
    switch (id) {
    // Weights, vitamins, minerals, kcal
    case 1000:
        return f.AddIfKnown(AddValues(f.SumFromZero({3, 4, 110, 7}), f.Fibre()), 6);
    case 1001:
        return AddValues(f.SumFromZero({61}), MultiplyValues(f.V(140), 0.5f));
    case 1002:
        return AddValues(f.SumFromZero({11}), MultiplyValues(f.V(12), kOneSixth));
    case 1003:
        return MultiplyValues(f.V(18), kSodiumMmolPerMg);
    case 1004:
        return MultiplyValues(f.V(19), kPotassiumMmolPerMg);
    case 1005:
    case 1054:
    case 1068:
        return DivideValues(f.V(1), kKJPerKcal);
    case 1048:
    case 1067:
        return DivideValues(f.V(112), kKJPerKcal);
    case 1052:
    case 1069:
        return DivideValues(f.V(111), kKJPerKcal);
    case 1020:
        return MultiplyValues(f.V(3), MultiplyValues(1000.0f, 0.01f));
    case 1021:
        return AddValues(MultiplyValues(f.V(176), kOneSixtieth), f.V(16));
    case 1022:
        return MultiplyValues(f.V(1020), kOneSixtieth);
    case 1023:
        return AddValues(f.V(1022), f.V(16));
    case 1045:
        return DryWeight(f);
    case 1046:
        return static_cast<float>(
            Rounding::RoundHalfEven(DivideValues(f.V(DefaultEnergyNutrientID()), 250.0f)));
    case 1065:
        return MultiplyValues(f.V(53), f.V(151));

    // Energy from components (kJ) and energy ratios
    case 1006:
        return MultiplyValues(f.V(3), 17.0f);
    case 1007:
        return MultiplyValues(f.V(4), 37.0f);
    case 1008:
        return EnergyId(e) ? CarbohydrateEnergy(f, e) : kUnknown;
    case 1009:
        return MultiplyValues(f.V(6), 29.0f);
    case 1105:
        return MultiplyValues(f.V(8), 37.0f);
    case 1125:
        return EnergyId(e) ? FibreEnergy(f, e) : kUnknown;
    case 1127:
        return MultiplyValues(f.V(107), 37.0f);
    case 1071:
        return AddValues(AddValues(AddValues(AddValues(f.V(1006), f.V(1007)), f.V(1008)), f.V(1009)),
                         f.V(1125));
    case 1010:
        return EnergyId(e) ? EnergyFromOthers(f, e) : kUnknown;
    case 1011:
        return EnergyRatio(f, 1006);
    case 1012:
        return EnergyRatio(f, 1007);
    case 1013:
        return EnergyRatio(f, 1008);
    case 1014:
        return EnergyRatio(f, 1009);
    case 1015:
        return EnergyRatio(f, 1010);
    case 1106:
        return EnergyRatio(f, 1105);
    case 1126:
        return EnergyRatio(f, 1125);
    case 1128:
        return EnergyRatio(f, 1127);
    case 1047:
        return LabellingEnergyCalculated(f);
    case 1053:
        return EnergyWithoutFibreCalculated(f);
    case 1051:
        return AddValues(f.SumFromZero({1053}), MultiplyValues(f.Fibre(), 8.0f));
    case 1066:
    case 1070:
        return AddValues(f.SumFromZero({1}), MultiplyValues(f.Fibre(), 8.0f));
    case 1072:
        return SubtractValues(f.SumFromZero({111}), MultiplyValues(f.Fibre(), 8.0f));

    // Fats and fatty acids
    case 1024:
        return AddValues(AddValues(f.V(9), f.V(10)), f.V(8));
    case 1016:
        return f.Ratio100(f.V(9), f.V(1024));
    case 1017:
        return f.Ratio100(f.V(10), f.V(1024));
    case 1018:
        return f.Ratio100(f.V(8), f.V(1024));
    case 1019:
        return f.Ratio100(f.V(10), f.V(8));
    case 1031: {
        float r = kUnknown;
        SumRange(r, f.Values(), 71, 83, f.Deps());
        return r;
    }
    case 1032:
        return f.SumFromFirst(85, 93);
    case 1033:
        return f.SumFromFirst(95, 105);
    case 1034:
        return f.SumFromZero({88, 91, 96});
    case 1035:
        return SumOfList(f, kN6FattyAcids);
    case 1036:
        return f.SumFromZero({97, 101, 104, 105});
    case 1037:
        return f.SumFromZero({101, 104, 105});
    case 1038:
        return AddValues(AddValues(0.0f, MultiplyValues(f.V(97), LCN3EquivFactor())), f.V(1037));
    case 1039:
        return DivideValues(f.V(95), f.V(97));
    case 1040:
        return f.Ratio100(f.V(1033), f.V(4));
    case 1041:
        return f.Ratio100(f.V(1032), f.V(4));
    case 1042:
        return f.Ratio100(f.V(1031), f.V(4));
    case 1080:
        return f.SumFromZero({9, 10, 8, 107});

    // Carbohydrates, sugars, fibre and polyols
    case 1049: {
        float s = f.SumFromZero({27, 28});
        for (int32_t optional : {115, 120, 152})
            s = f.AddIfKnown(s, optional);
        return s;
    }
    case 1056:
        return f.SumFromZero({116, 117, 118});
    case 1057: {
        float s = f.SumFromZero({32, 33, 34, 35, 36});
        if (!IsUnknown(f.W(286)))
            s = AddValues(s, f.V(286));
        return s;
    }
    case 1058: {
        float s = f.SumFromZero({27, 28});
        for (int32_t minor : {152, 115, 120, 121})
            s = AddValues(s, ComparableValue(f.V(minor)));
        return s;
    }
    case 1059:
        return f.SumFromZero({122, 124, 128, 123, 125, 126, 127, 129, 250});
    case 1060: {
        float s = AddValues(f.SumFromZero({7, 3, 4}), f.Fibre());
        s = AddValues(s, f.V(54));
        for (int32_t minor : {6, 150, 121, 135, 119})
            s = AddValues(s, ComparableValue(f.V(minor)));
        return SubtractValues(f.V(0), s);
    }
    case 1062:
        return f.SumFromZero({145, 146, 147});
    case 1063:
        return f.SumFromZero({141, 142});
    case 1064:
        return f.SumFromZero({147, 146, 145});
    case 1075:
        return f.SumFromZero({122, 124, 135, 128});
    case 1076:
        return f.SumFromZero({125, 126, 127, 129});
    case 1110: {
        float s = SubtractValues(f.V(110), f.V(27));
        for (int32_t optional : {152, 115, 120})
            s = f.SubtractIfKnown(s, optional);
        return s;
    }
    case 1111: {
        float s = SubtractValues(f.V(5), f.V(27));
        for (int32_t optional : {152, 115, 120, 116, 117, 122, 123, 124, 125, 126, 127, 128, 250, 129})
            s = f.SubtractIfKnown(s, optional);
        return s;
    }

    // Statements
    case 1077:
        return PolyolStatement(f.SumFromZero({1075}), MultiplyValues(f.W(0), 0.25f));
    case 1078:
        return PolyolStatement(f.SumFromZero({1076}), MultiplyValues(f.W(0), 0.1f));
    case 1079:
        return Statement1079(f);
    case 1120:
        return SumOfList(f, kGlutenCereals);
    case 1121:
        return SumOfList(f, kMajorAllergens);

    // Glycemic index and load
    case 1090:
        return f.Ratio100(f.V(160), f.V(159));
    case 1091:
        return DivideValues(MultiplyValues(f.V(70), f.V(159)), 100.0f);
    case 1092:
        return IsUnknown(f.V(70)) ? 0.0f : f.V(cho);
    case 1093:
        return SubtractValues(f.V(cho), f.W(159));
    case 1094:
        return UnassignedCarbohydratePercent(f);
    case 1095:
        return DivideValues(MultiplyValues(f.V(163), f.V(cho)), 100.0f);
    case 1096:
        return DivideValues(MultiplyValues(f.V(164), f.V(cho)), 100.0f);
    case 1097:
        return GlycemicCutOff(f, 70, false);
    case 1098:
        return f.Ratio100(f.V(161), f.V(cho));
    case 1099:
        return f.Ratio100(f.V(162), f.V(cho));
    case 1100:
        return GlycemicCutOff(f, 160, true);
    case 1101:
        return GlycemicLevel(f, 58.2f, 54.91f);  // levels for a diet
    case 1102:
        return GlycemicLevel(f, 70.0f, 55.0f);   // levels for a food

    default:
        return kUnknown;  // offered by no formula
    }
}

}  // namespace

float GetNutrientValue(ConstValues values, int32_t id)
{
    return GetNutrientValueDeps(values, id, nullptr);
}

float GetNutrientValueV(const QVariant& values, int32_t id)
{
    DebugMod::Proc trace(4102001);
    if (values.metaType() != QMetaType::fromType<QList<float>>())
        throw KvError(ErrNo::TypeMismatch, QStringLiteral("CalcFunctions"),
                      QStringLiteral("Type mismatch: a nutrient value vector was expected."));
    const QList<float>& vector = *static_cast<const QList<float>*>(values.constData());
    return GetNutrientValueDeps(ConstValues(vector.constData(), static_cast<size_t>(vector.size())), id, nullptr);
}

float GetNutrientValueDeps(ConstValues values, int32_t id, NutrientDeps* deps)
{
    if (id > 999)
        return DerivedValue(values, id, deps);
    if (id >= 300)
        return kUnknown;
    if (!IsEnabled(id))
        return kUnknown;
    if (deps)
        deps->Add(id);
    if (id < 0 || static_cast<size_t>(id) >= values.size())
        return kUnknown;
    return values[static_cast<size_t>(id)];
}

float DerivedValue(ConstValues values, int32_t id, NutrientDeps* deps)
{
    DebugMod::Proc trace(4102002);
    return Compute(Formula(values, deps), id);
}

void SumRange(float& result, ConstValues values, int32_t firstId, int32_t lastId, NutrientDeps* deps)
{
    DebugMod::Proc trace(4102003);
    result = 0.0f;
    for (int32_t id = firstId; id <= lastId; ++id)
        result = AddValues(result, GetNutrientValueDeps(values, id, deps));
}

void SumList(float& result, ConstValues values, std::span<const int32_t> ids, NutrientDeps* deps)
{
    DebugMod::Proc trace(4102004);
    const NutrientCatalogue* catalogue = Catalogue();
    // The neutral start depends on the kind of the listed nutrients, which
    // only the catalogue knows.
    if (!catalogue || ids.empty()) {
        result = kUnknown;
        return;
    }
    switch (catalogue->Item2(ids[0])->Datatype) {
    case 1:
        result = 0.0f;
        break;
    case 4:
        result = Code::Suitable;
        break;
    default:
        result = Code::No;
        break;
    }
    for (int32_t id : ids) {
        if (!catalogue->isenablednutrient(id)) {
            if (deps)
                deps->RemoveAll();
            result = kUnknown;
            return;
        }
        result = AddValues(result, GetNutrientValueDeps(values, id, deps));
    }
}

bool EnergyRatiosValid(ConstValues values)
{
    DebugMod::Proc trace(4102005);
    int32_t e = 0;
    if (!EnergyId(e))
        return false;
    const float components = GetNutrientValueDeps(values, 1071, nullptr);
    const float total = GetNutrientValueDeps(values, e, nullptr);
    return !IsGreater(components, MultiplyValues(total, 1.1f));
}

bool IsRatioNutrient(int32_t id)
{
    // The catalogue alone says which nutrients are ratios: catalogues mark
    // them differently (the shipped definitions mark 1105, not 1019).
    const NutrientCatalogue* catalogue = Catalogue();
    return catalogue && catalogue->exists2(id) && catalogue->Item2(id)->IsRatio;
}

}  // namespace CalcFunctions
