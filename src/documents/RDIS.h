#pragma once
// The read-only view of the reference values of a document's analysis. A
// new view is unbound; it answers once the document window has given it its
// food-items grid and goals grid.

#include "docmodel/GoalViews.h"

class RDIS : public ReferenceValuesView
{
};
