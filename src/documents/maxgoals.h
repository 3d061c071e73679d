#pragma once
// The read-only view of a document's maximum goals, as its goals grid holds
// them. A new view is unbound: until the document window binds it to its
// goals grid it knows no goal and answers unknown (-32).

#include "docmodel/GoalViews.h"

class maxgoals : public MaxGoalsView
{
public:
    float MaxGoal(int32_t nutid) override;
};
