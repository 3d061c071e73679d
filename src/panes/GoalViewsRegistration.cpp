/*
 * Installs a factory that answers each request for a goal or reference view with a newly made pane
 * object, so that the code asking for one deals only with the view interfaces.
 */
#include "panes/GoalViewsRegistration.h"

#include "panes/RDIS.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"

namespace {

class WindowGoalViews : public GoalViewsFactory
{
public:
    std::shared_ptr<ReferenceValuesView> NewRDIS() override { return std::make_shared<RDIS>(); }
    std::shared_ptr<MinGoalsView> NewMinGoals() override { return std::make_shared<mingoals>(); }
    std::shared_ptr<MaxGoalsView> NewMaxGoals() override { return std::make_shared<maxgoals>(); }
};

}  // namespace

namespace GoalViewsRegistration {

void Register()
{
    GoalViews::SetFactory(std::make_shared<WindowGoalViews>());
}

}  // namespace GoalViewsRegistration
