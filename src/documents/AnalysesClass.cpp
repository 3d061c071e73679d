/*
 * Hands back the last grid bound, without owning it.
 */
#include "documents/AnalysesClass.h"

#include "documents/FooditemsArray.h"

// Passing null unbinds.
void AnalysesClass::SetFoodItems(FooditemsArray* grid) { mGrid = grid; }

FooditemsArray* AnalysesClass::FoodItems() const { return mGrid.data(); }
