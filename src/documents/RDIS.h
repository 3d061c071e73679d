#pragma once
// The read-only view of the reference values of a document's analysis. A
// new view is unbound; the document window binds it to its food-items grid
// and its person details pane, from which the reference values follow.

#include "docmodel/GoalViews.h"

#include <QPointer>

class FooditemsArray;
class PersonInfo;

class RDIS : public ReferenceValuesView
{
public:
    void SetSources(FooditemsArray* grid, PersonInfo* person);
    FooditemsArray* FoodItems() const;
    PersonInfo* Person() const;

private:
    QPointer<FooditemsArray> mGrid;
    QPointer<PersonInfo> mPerson;
};
