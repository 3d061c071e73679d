/*
 * Keeps a guarded pointer to a grid it does not own.
 */
#include "documents/fi.h"

#include "documents/FooditemsArray.h"

void fi::SetFoodItems(FooditemsArray* grid) { mGrid = grid; }

FooditemsArray* fi::FoodItems() const { return mGrid.data(); }
