#pragma once
// The codes the profiling score, its rating and the traffic lights share, as
// the products' fields store them and the phone apps read them.

#include <cstdint>

namespace ProfileCodes {

// Traffic-light colours and rating levels alike.
constexpr int32_t kGreen = 1;     // low
constexpr int32_t kAmber = 2;     // medium
constexpr int32_t kRed = 4;       // high
constexpr int32_t kNoColour = 8;  // unknown value, no rating

// A profiling score that cannot be computed.
constexpr float kNoScore = -999.0f;

// Nutrient ids of the catalogue the products carry, per 100 g.
constexpr int32_t kEnergy = 112;  // kJ
constexpr int32_t kProtein = 3;
constexpr int32_t kFat = 4;
constexpr int32_t kSaturatedFat = 8;
constexpr int32_t kCarbohydrate = 110;
constexpr int32_t kSugars = 27;
constexpr int32_t kFibre = 26;
constexpr int32_t kSodium = 18;   // mg
constexpr int32_t kCalcium = 22;  // mg

}  // namespace ProfileCodes
