// What the mouse does on the food-items grid, with no window: a GridModel of
// the test's own with a cursor, a selection and hidden columns, and the menu,
// refusals and editing the mouse's cell gives.

#include "grid/editing/FoodItemsGridKeys.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using Menu = FoodItemsGridMouse::Menu;

// Holds a bare GridModel, which is all the mouse rules are given. Google Test builds a new fixture
// for each test, so a selection made in one test does not reach the next.
class FoodItemsGridMouseTest : public ::testing::Test {
protected:
    FoodItemsGridMouseTest()
    {
        // Valid columns run from 0 to kColumnCount - 1, which makes kColumnCount itself the first
        // column past the end in the menu cases.
        cells.SetCols(M::kColumnCount);
        // Row 0 is the header and rows 1 to 9 hold data, so 9 is the last row and 10 the first one
        // below the grid.
        cells.SetRows(10);
        // Gives the menu test a column that is inside the range but not shown: neither its header
        // nor its data cells may open a menu.
        cells.SetColHidden(M::kFreqCol, true);
    }
    GridModel cells;
};

TEST_F(FoodItemsGridMouseTest, TheRightButtonOpensTheMenuOfWhereItIsReleased)
{
    const struct {
        const char* what;
        int32_t row, col;
        // Changes the answer for the header row alone: a data cell gives Menu::Edit with the flag
        // on or off.
        bool interview;
        Menu menu;
    } cases[] = {
        {"a shown column's header", 0, M::kFoodCol, false, Menu::Columns},
        {"an interview has no header menu", 0, M::kFoodCol, true, Menu::None},
        {"a data cell", 3, M::kFoodCol, false, Menu::Edit},
        {"a data cell in an interview", 3, M::kFoodCol, true, Menu::Edit},
        {"the last row", 9, M::kQuantityCol, false, Menu::Edit},
        {"below the last row", 10, M::kQuantityCol, false, Menu::None},
        {"the row header column", 3, 0, false, Menu::None},
        {"a hidden column", 3, M::kFreqCol, false, Menu::None},
        {"a hidden column's header", 0, M::kFreqCol, false, Menu::None},
        {"the last column", 3, M::kNutrientCol, false, Menu::Edit},
        {"past the last column", 3, M::kColumnCount, false, Menu::None},
        {"outside the cells", -1, -1, false, Menu::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoodItemsGridMouse::RightReleaseMenu(cells, c.row, c.col, c.interview), c.menu) << c.what;
}

// The rule needs no grid, just the cell. Row -1 is let through, so the header has to be matched as
// row 0 and not as any row below 1, and column 0 of that row is let through as well.
TEST_F(FoodItemsGridMouseTest, OnlyAPressOnAColumnHeaderIsRefused)
{
    EXPECT_TRUE(FoodItemsGridMouse::RefusesPress(0, M::kFoodCol));
    EXPECT_FALSE(FoodItemsGridMouse::RefusesPress(0, 0)) << "the corner";
    EXPECT_FALSE(FoodItemsGridMouse::RefusesPress(2, M::kFoodCol));
    EXPECT_FALSE(FoodItemsGridMouse::RefusesPress(-1, M::kFoodCol)) << "outside the cells";
}

TEST_F(FoodItemsGridMouseTest, ADoubleClickEditsTheOneDataCellTheFirstClickWasOn)
{
    const struct {
        const char* what;
        // The cursor, the far corner of the selection, and then the cell the first click landed
        // on. An edit needs all three to be the same cell, and that cell to be outside row 0 and
        // column 0.
        int32_t row, col, rowSel, colSel, clickedRow, clickedCol;
        bool edits;
    } cases[] = {
        {"the cell clicked", 3, M::kFoodCol, 3, M::kFoodCol, 3, M::kFoodCol, true},
        {"another row than the first click", 3, M::kFoodCol, 3, M::kFoodCol, 2, M::kFoodCol, false},
        {"another column than the first click", 3, M::kFoodCol, 3, M::kFoodCol, 3, M::kQuantityCol, false},
        {"a range selected", 3, M::kFoodCol, 4, M::kFoodCol, 3, M::kFoodCol, false},
        {"the header row", 0, M::kFoodCol, 0, M::kFoodCol, 0, M::kFoodCol, false},
        {"the row header column", 3, 0, 3, 0, 3, 0, false},
    };
    for (const auto& c : cases) {
        // DoubleClickEdits is handed just the clicked cell and reads cursor and selection from the
        // grid, so they must be set before the call.
        cells.Select(c.row, c.col, c.rowSel, c.colSel);
        EXPECT_EQ(FoodItemsGridMouse::DoubleClickEdits(cells, c.clickedRow, c.clickedCol), c.edits) << c.what;
    }
}

TEST_F(FoodItemsGridMouseTest, AColumnIsResizedOnlyWithTheSelectionInOneColumn)
{
    // Rows 2 to 5 of one column: a selection several rows high does not block resizing, whereas
    // the two columns selected on a single row further down do.
    cells.Select(2, M::kFoodCol, 5, M::kFoodCol);
    EXPECT_FALSE(FoodItemsGridMouse::RefusesResize(cells, M::kFoodCol));
    EXPECT_FALSE(FoodItemsGridMouse::RefusesResize(cells, M::kNoteCol)) << "any column, the selection in one";
    EXPECT_TRUE(FoodItemsGridMouse::RefusesResize(cells, 0)) << "the row header keeps its width";
    cells.Select(2, M::kFoodCol, 2, M::kQuantityCol);
    EXPECT_TRUE(FoodItemsGridMouse::RefusesResize(cells, M::kFoodCol));
}

}  // namespace
