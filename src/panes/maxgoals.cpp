/*
 * Reads goals from one grid and the document's totals from another. MaxGoal is the common lookup
 * behind IsMaxGoal and MaxGoalPercent.
 */
#include "panes/maxgoals.h"

#include "core/KvError.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "panes/GoalsGrid.h"

void maxgoals::SetSources(FooditemsArray* grid, GoalsGrid* goals)
{
    mGrid = grid;
    mGoals = goals;
}

FooditemsArray* maxgoals::FoodItems() const { return mGrid.data(); }

GoalsGrid* maxgoals::Goals() const { return mGoals.data(); }

int16_t maxgoals::Count() const { return mGoals ? mGoals->MaxGoalCount() : 0; }

// The unknown value is negative, so a missing goal fails this test while a goal of 0 passes.
bool maxgoals::IsMaxGoal(int32_t nutid) { return MaxGoal(nutid) >= 0.0f; }

float maxgoals::MaxGoalPercent(int32_t nutid, const QString& /*basis*/)
{
    // Only the food-items grid is required; without a goals grid the goal is simply unknown.
    if (mGrid.isNull())
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("maxgoals"), QStringLiteral("Object variable not set"));
    const auto value = static_cast<float>(mGrid->NutrientValue(nutid, QString()));
    const float goal = MaxGoal(nutid);
    // A total of 30 against a goal of 40 gives 0.75, then 75.
    return CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(value, goal), 100.0f);
}

float maxgoals::MaxGoal(int32_t nutid)
{
    return mGoals ? mGoals->MaxGoal(nutid) : CalcFunctions::kUnknown;
}
