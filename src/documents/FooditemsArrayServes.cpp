// Serves and yield of the document, in the band under the grid.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

bool FooditemsArray::IsServes()
{ return {}; }

float FooditemsArray::NumServes()
{ return {}; }

float FooditemsArray::YieldWeight()
{ return {}; }

float FooditemsArray::YieldPercent()
{ return {}; }

float FooditemsArray::ServeWeight()
{ return {}; }

float FooditemsArray::ServeVolume()
{ return {}; }

float FooditemsArray::ServesPerPack() const
{ return {}; }

void FooditemsArray::UpdateServesCaption()
{}

void FooditemsArray::UpdateYieldCaption()
{}

void FooditemsArray::Serves_Change()
{}

void FooditemsArray::ServesPerPackBox_Change()
{}

void FooditemsArray::Yield_Change()
{}

void FooditemsArray::Serves_KeyPress(int16_t&)
{}

void FooditemsArray::ServesPerPackBox_KeyPress(int16_t&)
{}

void FooditemsArray::Yield_KeyPress(int16_t&)
{}

void FooditemsArray::ServesButton_Click()
{}

void FooditemsArray::YieldButton_Click()
{}

void FooditemsArray::YieldWizard_Click()
{}
