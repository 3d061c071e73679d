#pragma once
// The row of food items lives with the open document, below the grid.
#include "docmodel/FoodItemRow.h"
