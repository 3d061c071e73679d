// The interview's questions about the meals and rows of the grid, as the
// grid's users name them; InterviewRows answers them from the rows.

#include "grid/FooditemsArray.h"

#include "grid/InterviewProbes.h"

int32_t FooditemsArray::ParentFoodRow(int32_t row) const { return mInterview->ParentFoodRow(row); }

QStringList FooditemsArray::MealFoodCodes(int32_t mealRow) const { return mInterview->MealFoodCodes(mealRow); }

int32_t FooditemsArray::CountMealFoods(int32_t mealRow) const { return mInterview->CountMealFoods(mealRow); }

QString FooditemsArray::MealFoodList(int32_t mealRow) const { return mInterview->MealFoodList(mealRow); }

QString FooditemsArray::JoinAnd(const QStringList& items) { return InterviewRows::JoinAnd(items); }

QString FooditemsArray::FoodPromptText(const QString& text) { return InterviewProbes::FoodPromptText(text); }

bool FooditemsArray::IsProbeFirstForm(int32_t row) const { return mInterview->IsProbeFirstForm(row); }

int32_t FooditemsArray::ParentFoodProbe(int32_t row) const { return mInterview->ParentFoodProbe(row); }

bool FooditemsArray::FirstUnconfirmedTimeRow(int32_t& row) const { return mInterview->FirstUnconfirmedTimeRow(row); }

bool FooditemsArray::NextRowIsIngredient(int32_t row) const { return mInterview->NextRowIsIngredient(row); }

bool FooditemsArray::MealsInTimeOrder() const { return mInterview->MealsInTimeOrder(); }

bool FooditemsArray::MealNeedsBetweenMealPrompt(int32_t row) const { return mInterview->MealNeedsBetweenMealPrompt(row); }

int32_t FooditemsArray::PreviousPromptedMeal(int32_t row) const { return mInterview->PreviousPromptedMeal(row); }

QString FooditemsArray::MealItem(int32_t mealRow) const { return mInterview->MealItem(mealRow); }

QString FooditemsArray::BuildBetweenMealPrompt(int32_t row) const { return mInterview->BetweenMealPrompt(row); }
