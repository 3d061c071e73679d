// The grid's keys, clicks, scrolling and selection.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::FoodItemsGrid_Click()
{}

void FooditemsArray::FoodItemsGrid_GotFocus()
{}

void FooditemsArray::FoodItemsGrid_KeyDown(KeyArgs&)
{}

void FooditemsArray::FoodItemsGrid_KeyPress(int16_t&)
{}

void FooditemsArray::FoodItemsGrid_Scroll()
{}

void FooditemsArray::FoodItemsGrid_AfterUserResize(int32_t, int32_t)
{}

void FooditemsArray::FoodItemsGrid_RowColChange()
{}

void FooditemsArray::FoodItemsGrid_SelChange()
{}

void FooditemsArray::AssertGridCursor(const QString&) const
{}
