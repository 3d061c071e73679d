#pragma once
// The read-only view of a document's minimum goals, as its goals grid holds
// them. A new view is unbound: until the document window binds it to its
// food-items grid and goals grid it knows no goal and answers unknown (-32).

#include "docmodel/GoalViews.h"

#include <QPointer>

class FooditemsArray;
class GoalsGrid;

class mingoals : public MinGoalsView
{
public:
    void SetSources(FooditemsArray* grid, GoalsGrid* goals);
    FooditemsArray* FoodItems() const;
    GoalsGrid* Goals() const;

    // The goals grid holds no goals yet, so every nutrient answers unknown.
    float MinGoal(int32_t nutid) override;

private:
    QPointer<FooditemsArray> mGrid;
    QPointer<GoalsGrid> mGoals;
};
