// Yield and final moisture: a composition of absolute amounts made to
// describe the cooked food. Cooking changes the weight through water (and
// alcohol) only, so every other amount stays and its value per 100 g follows
// the weight.

#include "nutrition/Composition.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientIds.h"

#include <cfloat>
#include <vector>

namespace {

using namespace CalcFunctions;

using NutrientIds::kWeight;
using NutrientIds::kEnergyNoDF;
using NutrientIds::kAlcohol;
using NutrientIds::kWater;
using NutrientIds::kEnergyDF;
using NutrientIds::kEnergySE;

constexpr int32_t kWeightOfProximates = 1000;

constexpr float kAlcoholKJPerGram = 29.0f;
// A loss up to this many times the water is taken as all the water gone:
// the water value is an analysis, not an exact weight.
constexpr float kWaterLossTolerance = 1.1f;

const QString& UnknownWaterWarning()
{
    static const QString text = QStringLiteral("Unknown water value");
    return text;
}

const QString& BelowDryWeightWarning()
{
    static const QString text = QStringLiteral("Yield factor is less than dry weight");
    return text;
}

const QString& BelowDryWeightByWaterWarning()
{
    static const QString text = QStringLiteral("Yield factor is less than dry weight (based on water content)");
    return text;
}

const QString& BelowCalculatedDryWeightError()
{
    static const QString text = QStringLiteral("Yield factor is less than calculated dry weight");
    return text;
}

// A word code (Trace, Yes ...) says nothing about grams: weights, water and
// alcohol holding one take part as unknown. Values are read as held (not
// through a quantity of 100 %), which for amounts is the same and keeps the
// words visible.
bool IsWordCode(float v)
{
    return v < 0.0f && v > kUnknown;
}

float GramsOrUnknown(float v)
{
    return IsWordCode(v) ? kUnknown : v;
}

const QString& WaterIngredientName()
{
    static const QString name = QStringLiteral("water");
    return name;
}

}  // namespace

void Composition::ApplyYield(float yieldWeight)
{
    DebugMod::Proc trace(4112001);
    ApplyYieldWeightFactor(yieldWeight);
}

// A loss is taken from the alcohol first, then from the water; a gain is
// water taken up. The energies lose the energy of the alcohol that went.
void Composition::ApplyYieldWeightFactor(float yieldWeight)
{
    DebugMod::Proc trace(4112002);
    const float y = GramsOrUnknown(yieldWeight);
    float W = GramsOrUnknown(nutrient(kWeight));
    float H = GramsOrUnknown(nutrient(kWater));
    const float alcoholHeld = nutrient(kAlcohol);
    const bool alcoholIsWord = IsWordCode(alcoholHeld);
    const float A = GramsOrUnknown(alcoholHeld);
    float alcoholLeft = IsUnknown(A) ? 0.0f : A;

    bool isLoss = true;
    float change = kUnknown;  // the loss L or the gain D
    if (IsUnknown(y) || IsUnknown(W)) {
        // A yield of a weight not wholly known: the final weight is the
        // yield itself (a lower bound when it is a share of a lower bound),
        // what went or came is not known. A yield not known leaves none.
        W = IsUnknown(W) && y != kUnknown ? y : kUnknown;
        H = kUnknown;
        alcoholLeft = kUnknown;
    } else {
        WER::Assert(!IsUnknown(y), QStringLiteral("C7676"));
        WER::Assert(!IsUnknown(W), QStringLiteral("C7676"));
        WER::Assert(!IsUnknown(alcoholLeft), QStringLiteral("C7676"));
        if (y == W)
            return;
        if (W < y) {
            isLoss = false;
            change = SubtractValues(y, W);
            W = y;
            H = AddValues(H, change);
        } else {
            float L = SubtractValues(W, y);
            W = y;
            WER::Assert(!IsUnknown(L), QStringLiteral("C7676"));
            WER::Assert(!IsUnknown(W), QStringLiteral("C7671"));
            WER::Assert(!IsUnknown(alcoholLeft), QStringLiteral("C7671"));
            if (!(L > alcoholLeft)) {
                alcoholLeft = SubtractValues(alcoholLeft, L);
                WER::Assert(!IsUnknown(L), QStringLiteral("C767623"));
                WER::Assert(!IsUnknown(alcoholLeft), QStringLiteral("C767366"));
            } else {
                L = SubtractValues(L, alcoholLeft);
                alcoholLeft = 0.0f;
                WER::Assert(!IsUnknown(L), QStringLiteral("C7673"));
                if (IsUnknown(H)) {
                    AddWarning(UnknownWaterWarning());
                } else if (!(L > H)) {
                    H = SubtractValues(H, L);
                    WER::Assert(!IsUnknown(H), QStringLiteral("C76736"));
                } else if (IsLess(L, MultiplyValues(H, kWaterLossTolerance))) {
                    H = 0.0f;
                    AddWarning(BelowDryWeightWarning());
                } else if (IsGreater(y, ComparableValue(nutrient(kWeightOfProximates)))) {
                    H = 0.0f;
                    AddWarning(BelowDryWeightByWaterWarning());
                } else {
                    W = kUnknown;
                    H = 0.0f;
                    AddError(BelowCalculatedDryWeightError());
                }
            }
            change = L;
        }
    }

    SetNutrient(kWeight, W);
    SetNutrient(kWater, H);

    float alcoholLost = 0.0f;
    if (alcoholIsWord) {
        // Left as it was: a word is no amount that could evaporate.
    } else if (IsUnknown(A)) {
        SetNutrient(kAlcohol, kUnknown);
    } else {
        SetNutrient(kAlcohol, alcoholLeft);
        alcoholLost = SubtractValues(A, alcoholLeft);
    }

    const float energyLost = MultiplyValues(alcoholLost, kAlcoholKJPerGram);
    if (energyLost != 0.0f) {
        for (int32_t id : {kEnergyNoDF, kEnergySE, kEnergyDF})
            SetNutrient(id, SubtractValues(nutrient(id), energyLost));
    }

    ScaleWaterEntries(change, isLoss);
}

// The final moisture by water balance: the dry matter stays, and the weight
// becomes what holds wp per cent of water.
void Composition::ApplyMoistureFactor(float wp, bool isUpdateIngredient)
{
    DebugMod::Proc trace(4112003);
    m_moistureCorrection = wp;
    const float W = nutrient(kWeight);
    const float H = nutrient(kWater);

    // Every impossible case (unknown or worded inputs, more water than
    // weight, 100 % moisture or more) gives an unknown weight and water.
    float newWeight = kUnknown;
    float newWater = kUnknown;
    if (wp >= 0.0f && W >= 0.0f && H >= 0.0f && W - H >= 0.0f) {
        const double dryFraction = 1.0 - static_cast<double>(wp) / 100.0;
        if (dryFraction != 0.0) {
            const double w = (static_cast<double>(W) - static_cast<double>(H)) / dryFraction;
            if (w >= 0.0 && w <= FLT_MAX) {
                newWeight = static_cast<float>(w);
                newWater = static_cast<float>(static_cast<double>(wp) / 100.0 * static_cast<double>(newWeight));
            }
        }
    }

    const float waterHeld = nutrient(kWater);
    const bool isLoss = ComparableValue(newWater) < ComparableValue(waterHeld);
    const float change = isLoss ? SubtractValues(waterHeld, newWater) : SubtractValues(newWater, waterHeld);

    SetNutrient(kWeight, newWeight);
    SetNutrient(kWater, newWater);
    if (isUpdateIngredient)
        ScaleWaterEntries(change, isLoss);
}

// The water gained or lost is shared among the ingredient list's water
// entries in proportion to their weights, so that the statement shows the
// cooked recipe and the water entries together change by exactly the
// change. When the change is not known the entries are left as they were:
// an unknown yield says nothing about the water.
void Composition::ScaleWaterEntries(float change, bool isLoss)
{
    DebugMod::Proc trace(4112004);
    if (change < 0.0f)
        return;
    std::vector<Composition*> waterEntries;
    float waterTotal = 0.0f;
    for (int32_t i = 0; i < m_ilist->Count(); ++i) {
        if (m_ilist->iname(i).toLower() != WaterIngredientName())
            continue;
        Composition* entry = m_ilist->ItemComposition(i).get();
        // An entry of no known weight cannot be given a share.
        if (entry->Weight() < 0.0f)
            continue;
        waterEntries.push_back(entry);
        waterTotal = AddValues(waterTotal, entry->Weight());
    }
    if (waterEntries.empty())
        return;
    const float remaining = isLoss ? SubtractValues(waterTotal, change) : AddValues(waterTotal, change);
    float factor = DivideValues(remaining, waterTotal);
    // Unknown here means the loss took more water than the entries hold.
    if (IsUnknown(factor))
        factor = 0.0f;
    for (Composition* entry : waterEntries)
        entry->Mult(factor);
}
