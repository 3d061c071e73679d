/*
 * Keeps the two grids of a document behind QPointers, which turn null when a grid is destroyed;
 * MinGoal does not consult them.
 */
#include "documents/mingoals.h"

#include "documents/FooditemsArray.h"
#include "documents/GoalsGrid.h"
#include "nutrition/CalcFunctions.h"

void mingoals::SetSources(FooditemsArray* grid, GoalsGrid* goals)
{
    mGrid = grid;
    mGoals = goals;
}

FooditemsArray* mingoals::FoodItems() const { return mGrid.data(); }

GoalsGrid* mingoals::Goals() const { return mGoals.data(); }

float mingoals::MinGoal(int32_t /*nutid*/)
{
    return CalcFunctions::kUnknown;
}
