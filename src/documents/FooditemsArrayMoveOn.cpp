// Moving the cursor on after an entry.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::AdvanceAfterEntry()
{}

void FooditemsArray::GoToRow(int32_t)
{}

void FooditemsArray::ShowRowNeighbours(int32_t)
{}

int32_t FooditemsArray::NextVisibleCol(int32_t) const
{ return {}; }

int32_t FooditemsArray::PrevVisibleCol(int32_t) const
{ return {}; }
