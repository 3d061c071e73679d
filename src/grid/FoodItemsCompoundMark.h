#pragma once
// A row's food set as a compound ingredient of the food label: the row's
// Compound cell holds "TRUE" or "FALSE" (the document stores the cell) and
// the Food cell shows bold while the mark is set. The Edit menu's "Set as
// Compound Ingredient" turns it over on the cursor row.

#include <cstdint>

class FoodItemsModel;

class FoodItemsCompoundMark
{
public:
    explicit FoodItemsCompoundMark(FoodItemsModel& rows) : mRows(rows) {}

    // A data row of the grid, the only kind that takes the mark.
    bool Takes(int32_t row) const;
    // The row's Compound cell and its food's bold.
    void Set(int32_t row, bool compound) const;

private:
    FoodItemsModel& mRows;
};
