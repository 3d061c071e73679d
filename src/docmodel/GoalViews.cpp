/*
 * Keeps the process's single goal-view factory in a function-local static: SetFactory fills or
 * replaces it, and Factory asserts that it is there before handing out a reference.
 */
#include "docmodel/GoalViews.h"

#include "core/WER.h"

namespace {

std::shared_ptr<GoalViewsFactory>& RegisteredGoalViews()
{
    static std::shared_ptr<GoalViewsFactory> factory;
    return factory;
}

}  // namespace

namespace GoalViews {

void SetFactory(std::shared_ptr<GoalViewsFactory> factory)
{
    RegisteredGoalViews() = std::move(factory);
}

GoalViewsFactory& Factory()
{
    WER::Assert(RegisteredGoalViews() != nullptr, QStringLiteral("DOC93874833"));
    return *RegisteredGoalViews();
}

}  // namespace GoalViews
