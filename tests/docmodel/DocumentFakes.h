#pragma once
// Stand-ins for what sits above the document: the database control it is
// bound through, and the goal views the windows make.

#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/GoalViews.h"

#include <memory>

namespace DocModelTest {

class FakeDatabaseControl : public DocumentDatabaseControl
{
public:
    // The leading :: is needed because this method hides the class of the same name.
    std::shared_ptr<::DBClass> DBClass() const override { return db; }
    int32_t templatesfolderid() const override { return templatesFolder; }

    std::shared_ptr<::DBClass> db;
    int32_t templatesFolder = -1;
};

class FakeMinGoals : public MinGoalsView
{
public:
    float MinGoal(int32_t nutid) override { return static_cast<float>(nutid); }
};

class FakeMaxGoals : public MaxGoalsView
{
public:
    float MaxGoal(int32_t nutid) override { return static_cast<float>(nutid) * 2; }
};

class CountingGoalViews : public GoalViewsFactory
{
public:
    std::shared_ptr<ReferenceValuesView> NewRDIS() override
    {
        ++made;
        return std::make_shared<ReferenceValuesView>();
    }
    std::shared_ptr<MinGoalsView> NewMinGoals() override
    {
        ++made;
        return std::make_shared<FakeMinGoals>();
    }
    std::shared_ptr<MaxGoalsView> NewMaxGoals() override
    {
        ++made;
        return std::make_shared<FakeMaxGoals>();
    }
    int made = 0;
};

}  // namespace DocModelTest
