#pragma once
// The read-only view of a document's maximum goals, as its goals grid holds
// them, and of the analysed value as a percentage of each. A new view is
// unbound: until the document window binds it to its food-items grid and
// goals grid it knows no goal, answers unknown (-32) and counts none.

#include "docmodel/GoalViews.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class FooditemsArray;
class GoalsGrid;

class maxgoals : public MaxGoalsView
{
public:
    void SetSources(FooditemsArray* grid, GoalsGrid* goals);
    FooditemsArray* FoodItems() const;
    GoalsGrid* Goals() const;

    // The number of nutrients with a maximum goal.
    int16_t Count() const;
    // The goal is 0 or more.
    bool IsMaxGoal(int32_t nutid);
    // The document's totals as a percentage of the goal: -32 when either is
    // unknown or the goal is 0. The basis text is not read.
    float MaxGoalPercent(int32_t nutid, const QString& basis = QString());
    float MaxGoal(int32_t nutid) override;

private:
    QPointer<FooditemsArray> mGrid;
    QPointer<GoalsGrid> mGoals;
};
