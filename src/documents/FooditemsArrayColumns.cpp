// The column header menu and the selected nutrient's column.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::Setiname(const QString&)
{}

void FooditemsArray::PrepareColumnsMenu()
{}

void FooditemsArray::FillNutrientColumn()
{}

void FooditemsArray::RefreshNutrientColumn()
{}

void FooditemsArray::HighlightIngredient(const QString&)
{}

void FooditemsArray::FoodItemsHeaderMenu_Click()
{}

void FooditemsArray::FoodItemsHeaderRenameCmd_Click()
{}

void FooditemsArray::FoodItemsHeaderShowCmd_Click(int32_t)
{}
