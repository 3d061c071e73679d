#pragma once
// The read-only view of a document's food items that reports and the Word
// publisher read through the document window. The window makes one and binds
// it to its food-items grid; the view answers from that grid.

#include <QPointer>

class FooditemsArray;

class fi
{
public:
    void SetFoodItems(FooditemsArray* grid);
    // The bound grid; null until bound or once the grid is gone.
    FooditemsArray* FoodItems() const;

private:
    QPointer<FooditemsArray> mGrid;
};
