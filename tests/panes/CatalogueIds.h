#pragma once
// Ids of the nutrients of the program's catalogue that the document tests
// name.

#include <cstdint>

namespace CatalogueIds {

constexpr int32_t kEnergy = 1;  // energy without dietary fibre
constexpr int32_t kProtein = 3;
constexpr int32_t kFat = 4;
constexpr int32_t kWater = 7;
constexpr int32_t kIron = 24;

}  // namespace CatalogueIds
