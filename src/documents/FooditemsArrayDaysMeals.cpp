// Days and meals: the outline of day and meal rows, the normalisation of
// header rows, meal times and their hour values, the time sort and the
// searches for meals.

#include "documents/FooditemsArray.h"

QString FooditemsArray::dayname(int32_t) const
{ return {}; }

void FooditemsArray::Setdayname(int32_t, const QString&)
{}

QString FooditemsArray::MealName(int32_t) const
{ return {}; }

void FooditemsArray::SetMealName(int32_t, const QString&)
{}

void FooditemsArray::UpdateTreeRow(int32_t&)
{}

void FooditemsArray::UpdateTree(int32_t, int32_t)
{}

void FooditemsArray::NormaliseDayMealRows()
{}

void FooditemsArray::SortRowsIntoTimeOrder()
{}

void FooditemsArray::RemoveEmptyRows()
{}

void FooditemsArray::ShadeNutrientColumn(int32_t)
{}

void FooditemsArray::HideCalendar()
{}

void FooditemsArray::InsertSpokenPhrase(const QString&)
{}

bool FooditemsArray::IsDayName(const QString&)
{ return {}; }

bool FooditemsArray::IsMealName(const QString&)
{ return {}; }

float FooditemsArray::MealTimeValue(const QString&)
{ return {}; }

QString FooditemsArray::NormaliseMealTime(const QString&, const QString&)
{ return {}; }

int32_t FooditemsArray::FindMealStart(const QString&) const
{ return {}; }

int32_t FooditemsArray::FindMealEnd(const QString&) const
{ return {}; }

int32_t FooditemsArray::FindStartNextMeal1(const QString&) const
{ return {}; }

int32_t FooditemsArray::FindFoodInMeal(const QString&, const QString&) const
{ return {}; }

bool FooditemsArray::MealExists(const QString&) const
{ return {}; }

int32_t FooditemsArray::FindNextMealRow(int32_t) const
{ return {}; }

QString FooditemsArray::EffectiveDayName(int32_t) const
{ return {}; }

QString FooditemsArray::EffectiveMealName(int32_t) const
{ return {}; }

QString FooditemsArray::MealStartRow(int32_t) const
{ return {}; }

QString FooditemsArray::NextMealName(int32_t) const
{ return {}; }

int32_t FooditemsArray::NextMealStartRow(int32_t) const
{ return {}; }
