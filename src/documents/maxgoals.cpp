/*
 * Holds guarded pointers to the food-items and goals grids, bound together by SetSources, while
 * MaxGoal answers unknown for whatever nutrient is asked.
 */
#include "documents/maxgoals.h"

#include "documents/FooditemsArray.h"
#include "documents/GoalsGrid.h"
#include "nutrition/CalcFunctions.h"

void maxgoals::SetSources(FooditemsArray* grid, GoalsGrid* goals)
{
    mGrid = grid;
    mGoals = goals;
}

FooditemsArray* maxgoals::FoodItems() const { return mGrid.data(); }

GoalsGrid* maxgoals::Goals() const { return mGoals.data(); }

float maxgoals::MaxGoal(int32_t /*nutid*/)
{
    return CalcFunctions::kUnknown;
}
