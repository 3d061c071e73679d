// How the food-items grid shows its rows, with no window: a GridModel of the
// test's own with typed rows, a cursor and a selection, and the header
// fonts, column flags, colours and selection the look leaves on it.

#include "grid/FoodItemsGridLook.h"
#include "grid/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using CellProp = GridModel::CellProperty;

// RGB(220, 200, 20) as the grid stores a colour: red + green * 256 + blue * 65536.
constexpr int32_t kLookFoundColour = 220 + 200 * 256 + 20 * 65536;

class FoodItemsGridLookTest : public ::testing::Test {
protected:
    FoodItemsGridLookTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        TypedRows::Fill(items, {M::kDescriptionCol, M::kFoodCol, M::kQuantityCol},
                        {"apple|Apple|1", "pear|Pear|2", "apple|APPLE|3", "tea|Tea|1 cup"});
    }
    bool Bold(int32_t col) const { return cells.Cell(CellProp::FontBold, 0, col).toBool(); }
    int32_t BackColour(int32_t row, int32_t col) const { return cells.Cell(CellProp::BackColor, row, col).toInt(); }

    GridModel cells;
    FoodItemsModel items{cells};
    FoodItemsGridLook look{cells};
};

TEST_F(FoodItemsGridLookTest, TheDiagnosticColumnsShowWithTheirCaptionsAndHideAgain)
{
    const int32_t cols[] = {FoodItemsGridLook::kDiagnosticCol, M::kFoodIdCol, M::kCompoundCol};
    for (int32_t col : cols)
        cells.SetColHidden(col, true);
    look.ToggleDiagnosticColumns();
    EXPECT_EQ(cells.ColWidth(FoodItemsGridLook::kDiagnosticCol), 250);
    EXPECT_EQ(cells.ColWidth(M::kFoodIdCol), 750);
    EXPECT_EQ(cells.ColWidth(M::kCompoundCol), 750);
    EXPECT_EQ(cells.TextMatrix(0, FoodItemsGridLook::kDiagnosticCol), QStringLiteral("(S)"));
    EXPECT_EQ(cells.TextMatrix(0, M::kFoodIdCol), QStringLiteral("(ID)"));
    EXPECT_EQ(cells.TextMatrix(0, M::kCompoundCol), QStringLiteral("(X)"));
    for (int32_t col : cols)
        EXPECT_FALSE(cells.ColHidden(col)) << col;

    look.ToggleDiagnosticColumns();
    for (int32_t col : cols) {
        EXPECT_TRUE(cells.ColHidden(col)) << col;
        EXPECT_EQ(cells.ColWidth(col), 0) << col;
    }
}

TEST_F(FoodItemsGridLookTest, OnlyTheCursorColumnsHeaderIsBold)
{
    cells.Select(2, M::kFoodCol, 2, M::kFoodCol);
    look.MarkCursorColumnHeader();
    for (int32_t col = 0; col < cells.Cols(); ++col)
        EXPECT_EQ(Bold(col), col == M::kFoodCol) << col;
    cells.Select(2, M::kQuantityCol, 2, M::kQuantityCol);
    look.MarkCursorColumnHeader();
    EXPECT_FALSE(Bold(M::kFoodCol));
    EXPECT_TRUE(Bold(M::kQuantityCol));
}

TEST_F(FoodItemsGridLookTest, TheRowsOfAFoodLookedForAreColouredAcrossToTheNote)
{
    EXPECT_TRUE(look.MarkFoodRows(items, QStringLiteral("apple"), 5));
    for (int32_t row : {1, 3}) {
        EXPECT_EQ(BackColour(row, 0), kLookFoundColour) << row;
        EXPECT_EQ(BackColour(row, M::kNoteCol), kLookFoundColour) << row;
    }
    EXPECT_NE(BackColour(2, M::kFoodCol), kLookFoundColour);
    EXPECT_NE(BackColour(4, M::kFoodCol), kLookFoundColour);
    if (M::kNoteCol + 1 < cells.Cols())
        EXPECT_NE(BackColour(1, M::kNoteCol + 1), kLookFoundColour);

    EXPECT_FALSE(look.MarkFoodRows(items, QStringLiteral("Bread"), 5));
    // Rows past the used ones are not looked at.
    EXPECT_FALSE(look.MarkFoodRows(items, QStringLiteral("Tea"), 4));
}

struct SelectionCase {
    const char* name;
    int32_t row, col, rowSel, colSel;
    bool multiCell;
    int32_t highlight;
};

class FoodItemsGridSelectionTest : public FoodItemsGridLookTest,
                                   public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(FoodItemsGridSelectionTest, TheSelectionsShapeSetsItsHighlight)
{
    const SelectionCase& c = GetParam();
    cells.Select(c.row, c.col, c.rowSel, c.colSel);
    EXPECT_EQ(look.IsMultiCellSelection(), c.multiCell);
    cells.SetHighLight(0);
    look.FitHighlight();
    EXPECT_EQ(cells.HighLight(), c.highlight);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FoodItemsGridSelectionTest,
                         ::testing::Values(SelectionCase{"OneCell", 2, M::kFoodCol, 2, M::kFoodCol, false, 2},
                                           SelectionCase{"OneRowTwoCells", 2, M::kFoodCol, 2, M::kQuantityCol, true, 1},
                                           SelectionCase{"TwoRowsOneColumn", 1, M::kFoodCol, 3, M::kFoodCol, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodItemsGridLookTest, WholeRowsSpanEveryColumnOfTheSelectedRows)
{
    cells.Select(2, M::kFoodCol, 3, M::kQuantityCol);
    look.SelectWholeRows();
    EXPECT_EQ(cells.Row(), 2);
    EXPECT_EQ(cells.RowSel(), 3);
    EXPECT_EQ(cells.Col(), 0);
    EXPECT_EQ(cells.ColSel(), cells.Cols() - 1);
}

TEST_F(FoodItemsGridLookTest, ACancelledSelectionIsTheCursorCellMovedOffHiddenColumns)
{
    cells.Select(2, M::kFoodCol, 4, M::kQuantityCol);
    look.CancelSelection();
    EXPECT_EQ(cells.Row(), 2);
    EXPECT_EQ(cells.RowSel(), 2);
    EXPECT_EQ(cells.Col(), M::kFoodCol);
    EXPECT_EQ(cells.ColSel(), M::kFoodCol);

    cells.SetColHidden(M::kFoodCol, true);
    cells.SetColHidden(M::kFoodCol + 1, true);
    cells.Select(1, M::kFoodCol, 3, M::kFoodCol + 3);
    look.CancelSelection();
    EXPECT_EQ(cells.Row(), 1);
    EXPECT_EQ(cells.RowSel(), 1);
    EXPECT_EQ(cells.Col(), M::kFoodCol + 2);
    EXPECT_EQ(cells.ColSel(), M::kFoodCol + 2);
}

}  // namespace
