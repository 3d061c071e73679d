#pragma once
// The ids of the nutrients that the calculation's own rules name: yields,
// derived values, warnings and the sums of ratio nutrients. The catalogue
// numbers every nutrient; these are fixed by it, and a rule refers to them
// by name only.

#include <cstdint>

namespace NutrientIds {

constexpr int32_t kWeight = 0;
constexpr int32_t kEnergyNoDF = 1;      // energy without dietary fibre
constexpr int32_t kProtein = 3;
constexpr int32_t kTotalFat = 4;
constexpr int32_t kAlcohol = 6;
constexpr int32_t kWater = 7;
constexpr int32_t kNiacinEquivalents = 17;
constexpr int32_t kGlycemicIndex = 70;
constexpr int32_t kCarbohydrateSE = 110;
constexpr int32_t kEnergyDF = 111;      // energy with dietary fibre
constexpr int32_t kEnergySE = 112;
constexpr int32_t kGlycemicIndexMin = 163;
constexpr int32_t kGlycemicIndexMax = 164;
constexpr int32_t kSulphitesAbove10 = 230;  // added sulphites above 10 mg/kg (a flag)

}  // namespace NutrientIds
