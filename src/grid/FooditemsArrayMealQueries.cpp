// The interview's questions about the meals and rows of the grid, as the
// grid's users name them; InterviewRows answers them from the rows.

#include "grid/FooditemsArray.h"

#include "grid/InterviewProbes.h"

QStringList FooditemsArray::MealFoodCodes(int32_t mealRow) const { return mInterview->MealFoodCodes(mealRow); }

QString FooditemsArray::MealFoodList(int32_t mealRow) const { return mInterview->MealFoodList(mealRow); }

QString FooditemsArray::JoinAnd(const QStringList& items) { return InterviewRows::JoinAnd(items); }

QString FooditemsArray::FoodPromptText(const QString& text) { return InterviewProbes::FoodPromptText(text); }

QString FooditemsArray::MealItem(int32_t mealRow) const { return mInterview->MealItem(mealRow); }

QString FooditemsArray::BuildBetweenMealPrompt(int32_t row) const { return mInterview->BetweenMealPrompt(row); }
