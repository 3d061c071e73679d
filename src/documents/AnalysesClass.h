#pragma once
// The read-only view of a document's analysed values that reports and the
// Word publisher read through the document window. The window makes one and
// binds it to its food-items grid, whose totals it answers from.

#include <QPointer>

class FooditemsArray;

class AnalysesClass
{
public:
    void SetFoodItems(FooditemsArray* grid);
    // The bound grid; null until bound or once the grid is gone.
    FooditemsArray* FoodItems() const;

private:
    QPointer<FooditemsArray> mGrid;
};
