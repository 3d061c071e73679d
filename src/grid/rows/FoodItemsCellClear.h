#pragma once
// Clearing one cell of the food items, with no window: what hangs on the
// cell goes with it, so that no row keeps a food key without its food, an
// amount without its item or interview flags for an answer that is gone.
// A food's amount still to come keeps its blank, a cleared food takes the
// picture its list left in the cell; a cleared meal opens the times of its
// rows again.

#include <cstdint>

class FoodItemsModel;
class InterviewRows;

class FoodItemsCellClear
{
public:
    FoodItemsCellClear(FoodItemsModel& rows, InterviewRows& interview);

    // Clears the cell (row, col) of a data row and the cells and flags that depend on it.
    void Clear(int32_t row, int32_t col) const;

private:
    FoodItemsModel& mRows;
    InterviewRows& mInterview;
};
