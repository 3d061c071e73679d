#pragma once
// The read-only view of a document's minimum goals, as its goals grid holds
// them. A new view is unbound: until the document window binds it to its
// goals grid it knows no goal and answers unknown (-32).

#include "docmodel/GoalViews.h"

class mingoals : public MinGoalsView
{
public:
    float MinGoal(int32_t nutid) override;
};
