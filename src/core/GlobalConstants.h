#pragma once
// Constants and predicates shared by the food-items grid and its callers.

#include <cstdint>

namespace GlobalConstants {

// The fixed information columns of the food-items grid: kinds 1 to 6, 10 and 14.
bool IsFixedInfoColumn(int32_t columnKind);

}  // namespace GlobalConstants
