#include "docmodel/GoalViews.h"

#include "core/WER.h"

namespace {

std::shared_ptr<GoalViewsFactory>& Registered()
{
    static std::shared_ptr<GoalViewsFactory> factory;
    return factory;
}

}  // namespace

namespace GoalViews {

void SetFactory(std::shared_ptr<GoalViewsFactory> factory)
{
    Registered() = std::move(factory);
}

GoalViewsFactory& Factory()
{
    WER::Assert(Registered() != nullptr, QStringLiteral("DOC93874833"));
    return *Registered();
}

}  // namespace GoalViews
