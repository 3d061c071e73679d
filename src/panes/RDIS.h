#pragma once
// The read-only view of the reference values of a document's analysis. A
// new view is unbound; the document window binds it to its food-items grid
// and its person details pane, and every member answers from them at the
// moment it is asked. The percentages take the document's analysed value
// (its totals) whatever basis text is passed. Unbound, every value reads
// unknown (-32) and no nutrient has one; IsDI answers True for every
// nutrient without asking.

#include "docmodel/GoalViews.h"
#include "grid/window/Summaries2Sources.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class FooditemsArray;
class PersonInfo;

class RDIS : public ReferenceValuesView, public ReferenceValuesSource
{
public:
    void SetSources(FooditemsArray* grid, PersonInfo* person);
    FooditemsArray* FoodItems() const;
    PersonInfo* Person() const;

    // The analysed value as a percentage of a reference value: -32 when
    // either is unknown or the reference is 0; a lower bound gives a lower
    // bound.
    float RDIPercent(int32_t nutid, const QString& basis = QString());
    float EARPercent(int32_t nutid, const QString& basis = QString());
    float AIPercent(int32_t nutid, const QString& basis = QString());
    float ULPercent(int32_t nutid, const QString& basis = QString());
    float SDTMinPercent(int32_t nutid, const QString& basis = QString());
    float SDTMaxPercent(int32_t nutid, const QString& basis = QString());

    bool IsSDTMin(int32_t nutid) override;
    float SDTMin(int32_t nutid) override;
    bool IsSDTMax(int32_t nutid) override;
    float SDTMax(int32_t nutid) override;
    bool IsEAR(int32_t nutid) override;
    float EAR(int32_t nutid) override;
    bool IsRDI(int32_t nutid) override;
    float rdi(int32_t nutid) override;
    bool IsAI(int32_t nutid) override;
    float AI(int32_t nutid) override;
    bool IsUL(int32_t nutid) override;
    float ul(int32_t nutid) override;
    bool IsDI(int32_t nutid) const;
    QString PersonDetails() const;
    float EERM() override;
    float DEER() override;
    float EER() override;
    bool IsEERM() override;
    bool HasValuesOfType(int32_t type) override;
    bool HasValuesOfTypeFor(int32_t type, const std::function<bool(int32_t nutrient)>& counts) override;
    bool IsPersonDescribed() override;

private:
    float Analysed(int32_t nutid) const;

    QPointer<FooditemsArray> mGrid;
    QPointer<PersonInfo> mPerson;
};
