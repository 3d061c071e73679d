#pragma once
// What the rows' state shows as cell formats on the food-items grid: the
// nutrient figure bold on a total's row, a compound ingredient's food bold,
// the review's warnings and follow-up marks, and the quick code's colour of
// an addition or an ingredient. Only formats are written; no row's text
// changes. A resolved row's colours are the resolver's (FoodItemsResolver::MarkRow).

#include <cstdint>

class FoodItemsModel;
class GridModel;

class FoodItemsCellMarks
{
public:
    explicit FoodItemsCellMarks(GridModel& grid) : mGrid(grid) {}

    // The nutrient figure is bold on a row of the tree's outline (a day's or
    // a meal's total).
    void NutrientFigure(int32_t row);
    // The Food cell is bold on a row set as a compound ingredient.
    void CompoundFood(int32_t row, bool compound);
    void CellWarning(int32_t row, int32_t col, bool hasWarning, bool resolved);
    // The row's header cell turns yellow while the row waits for follow-up.
    void RowFollowUp(int32_t row, bool followUp);
    // Every row's quick code: green for an addition, dark red for an
    // ingredient, black otherwise.
    void AdditionAndIngredientColours(const FoodItemsModel& items, int32_t rowCount);
    // The picture the food cell showed while its list was open.
    void ClearFoodPicture(int32_t row);

private:
    void SetFore(int32_t row, int32_t col, int32_t colour);

    GridModel& mGrid;
};
