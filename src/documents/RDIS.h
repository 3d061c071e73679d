#pragma once
// The read-only view of the reference values of a document's analysis. A
// new view is unbound; the document window binds it to its food-items grid
// and its person details pane, from which the reference values follow.
//
// Until the person details pane answers reference values, every value reads
// unknown (-32) and no nutrient has one.

#include "docmodel/GoalViews.h"
#include "documents/Summaries2Sources.h"

#include <QPointer>

class FooditemsArray;
class PersonInfo;

class RDIS : public ReferenceValuesView, public ReferenceValuesSource
{
public:
    void SetSources(FooditemsArray* grid, PersonInfo* person);
    FooditemsArray* FoodItems() const;
    PersonInfo* Person() const;

    float EAR(int32_t nutid) override;
    float rdi(int32_t nutid) override;
    float AI(int32_t nutid) override;
    float ul(int32_t nutid) override;
    float SDTMin(int32_t nutid) override;
    float SDTMax(int32_t nutid) override;
    bool IsEAR(int32_t nutid) override;
    bool IsRDI(int32_t nutid) override;
    bool IsAI(int32_t nutid) override;
    bool IsUL(int32_t nutid) override;
    bool IsSDTMin(int32_t nutid) override;
    bool IsSDTMax(int32_t nutid) override;
    float EERM() override;
    float DEER() override;
    float EER() override;
    bool IsEERM() override;

private:
    QPointer<FooditemsArray> mGrid;
    QPointer<PersonInfo> mPerson;
};
