// The tip over a cell, with no window: the row's error on the cell its mark
// names (before anything the cell shows elided), the whole text of an elided
// cell from the Description to the nutrient's column, and nothing over the
// header row, the marker column, the columns of fixed information or a cell
// that fits. The test says which cells are elided.

#include "grid/calculation/FoodItemsRowErrors.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FoodItemsStatusLine.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using TipCols = FoodItemsModel;

class FoodItemsCellTipTest : public ::testing::Test
{
protected:
    FoodItemsCellTipTest()
    {
        cells.SetCols(TipCols::kColumnCount);
        TypedRows::Type(items,
                        {TipCols::kDescriptionCol, TipCols::kFoodCol, TipCols::kFoodIdCol, TipCols::kQuantityCol,
                         TipCols::kNoteCol, TipCols::kNutrientCol},
                        {"toast|Bread, wholemeal, toasted|F1||crusts off|312.5", "tea|Tea, black|F2|1 cup||"});
    }

    GridModel cells;
    FoodItemsModel items{cells};
    // Row 1 wants its quantity; its mark stands in the Quantity column.
    FoodItemsRowErrors errors{
        items, [](int32_t row) { return row == 1 ? 3 : 0; },
        [](int32_t row) { return row == 1 ? QString::number(TipCols::kQuantityCol) : QString(); }};
};

TEST_F(FoodItemsCellTipTest, EachCellTipsItsErrorOrItsElidedText)
{
    const struct Case {
        const char* what;
        int32_t row;
        int32_t col;
        bool elided;
        const char* tip;
    } cases[] = {
        {"the marked cell tips the row's error", 1, TipCols::kQuantityCol, false, "Quantity is required"},
        {"the error comes before the elided text", 1, TipCols::kQuantityCol, true, "Quantity is required"},
        {"an elided food shows whole", 1, TipCols::kFoodCol, true, "Bread, wholemeal, toasted"},
        {"a food that fits has no tip", 1, TipCols::kFoodCol, false, ""},
        {"an elided description shows whole", 2, TipCols::kDescriptionCol, true, "tea"},
        {"an elided note shows whole", 1, TipCols::kNoteCol, true, "crusts off"},
        {"an elided nutrient figure shows whole", 1, TipCols::kNutrientCol, true, "312.5"},
        {"a row without an error tips nothing on its quantity", 2, TipCols::kQuantityCol, false, ""},
        {"the food key before the Description has no tip", 1, TipCols::kFoodIdCol, true, ""},
        {"the header row has no tip", 0, TipCols::kFoodCol, true, ""},
        {"the marker column has no tip", 1, 0, true, ""},
        {"a row past the grid's has no tip", items.RowCount(), TipCols::kFoodCol, true, ""},
    };
    for (const Case& c : cases) {
        const auto elided = [&c](int32_t, int32_t) { return c.elided; };
        EXPECT_EQ(FoodItemsCellTip::For(items, errors, c.row, c.col, elided), QString::fromUtf8(c.tip)) << c.what;
    }
}

}  // namespace
