/*
 * Measures the food items' nutrient values against minimum goals, reading both from the two grids
 * given to SetSources. Without a goals grid Count gives 0 and MinGoal gives kUnknown, while
 * MinGoalPercent raises an error when the food items grid is absent.
 */
#include "panes/mingoals.h"

#include "core/KvError.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "panes/GoalsGrid.h"

void mingoals::SetSources(FooditemsArray* grid, GoalsGrid* goals)
{
    mGrid = grid;
    mGoals = goals;
}

FooditemsArray* mingoals::FoodItems() const { return mGrid.data(); }

GoalsGrid* mingoals::Goals() const { return mGoals.data(); }

int16_t mingoals::Count() const { return mGoals ? mGoals->MinGoalCount() : 0; }

bool mingoals::IsMinGoal(int32_t nutid) { return MinGoal(nutid) >= 0.0f; }

float mingoals::MinGoalPercent(int32_t nutid, const QString& /*basis*/)
{
    if (mGrid.isNull())
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("mingoals"), QStringLiteral("Object variable not set"));
    const auto value = static_cast<float>(mGrid->NutrientValue(nutid, QString()));
    const float goal = MinGoal(nutid);
    // Value over goal, then times 100: 30 against a goal of 60 gives 50.
    return CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(value, goal), 100.0f);
}

float mingoals::MinGoal(int32_t nutid)
{
    return mGoals ? mGoals->MinGoal(nutid) : CalcFunctions::kUnknown;
}
