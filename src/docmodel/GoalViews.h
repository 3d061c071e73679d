#pragma once
// The read-only views of a document's reference values and goals. The
// document makes one of each on first read and keeps it; the classes live
// with the windows, above the document (they answer from the goals grid
// and the food-items grid that the document window binds them to), and
// reach the document through the factory registered at start-up.

#include <cstdint>
#include <memory>

// The reference-value view.
class ReferenceValuesView
{
public:
    virtual ~ReferenceValuesView() = default;
};

class MinGoalsView
{
public:
    virtual ~MinGoalsView() = default;
    // The minimum goal the bound goals grid holds for the nutrient.
    virtual float MinGoal(int32_t nutid) = 0;
};

class MaxGoalsView
{
public:
    virtual ~MaxGoalsView() = default;
    virtual float MaxGoal(int32_t nutid) = 0;
};

class GoalViewsFactory
{
public:
    virtual ~GoalViewsFactory() = default;
    virtual std::shared_ptr<ReferenceValuesView> NewRDIS() = 0;
    virtual std::shared_ptr<MinGoalsView> NewMinGoals() = 0;
    virtual std::shared_ptr<MaxGoalsView> NewMaxGoals() = 0;
};

namespace GoalViews {

// Start-up registers the factory; a document that reads a view before
// that is a fault of the program ("DOC93874833").
void SetFactory(std::shared_ptr<GoalViewsFactory> factory);
GoalViewsFactory& Factory();

}  // namespace GoalViews
