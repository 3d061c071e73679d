// How the food-items grid shows its rows, with no window: a GridModel of the
// test's own with typed rows, a cursor and a selection, and the header
// fonts, column flags, colours and selection the look leaves on it.

#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FoodItemsGridLook.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using M = FoodItemsModel;
using CellProp = GridModel::CellProperty;

// RGB(220, 200, 20) as the grid stores a colour: red + green * 256 + blue * 65536.
constexpr int32_t kLookFoundColour = 220 + 200 * 256 + 20 * 65536;

// The grid has a header and four foods: Apple in row 1, Pear in 2, APPLE in 3 and Tea in 4. The
// used count passed to the look is therefore 5, header included.
class FoodItemsGridLookTest : public ::testing::Test {
protected:
    FoodItemsGridLookTest()
    {
        // The columns must exist before the rows are cleared and typed into them.
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        TypedRows::Fill(items, {M::kDescriptionCol, M::kFoodCol, M::kQuantityCol},
                        {"apple|Apple|1", "pear|Pear|2", "apple|APPLE|3", "tea|Tea|1 cup"});
    }
    bool Bold(int32_t col) const { return cells.Cell(CellProp::FontBold, 0, col).toBool(); }
    int32_t BackColour(int32_t row, int32_t col) const { return cells.Cell(CellProp::BackColor, row, col).toInt(); }

    // Members are built in the order they are declared, and the items and the look are both
    // constructed from this grid, so it has to come first.
    GridModel cells;
    FoodItemsModel items{cells};
    FoodItemsGridLook look{cells};
};

// One call shows all three columns, giving each a width and a caption, and the next hides them
// again and sets their widths to 0.
TEST_F(FoodItemsGridLookTest, TheDiagnosticColumnsShowWithTheirCaptionsAndHideAgain)
{
    const int32_t cols[] = {FoodItemsGridLook::kDiagnosticCol, M::kFoodIdCol, M::kCompoundCol};
    // The columns are hidden first so that the first toggle is the one that shows them.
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

// Marking has to clear the earlier bold header as well as set the new one, so the cursor is moved
// and marked a second time.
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

// MarkFoodRows colours each matching row from column 0 to the note and returns whether it found
// one. The foods Apple and APPLE differ only in case, and both rows are found for apple.
TEST_F(FoodItemsGridLookTest, TheRowsOfAFoodLookedForAreColouredAcrossToTheNote)
{
    // With a used count of 5, rows 1 to 4 are searched; with 4 the search ends at row 3 and does
    // not reach Tea.
    EXPECT_TRUE(look.MarkFoodRows(items, QStringLiteral("apple"), 5));
    for (int32_t row : {1, 3}) {
        EXPECT_EQ(BackColour(row, 0), kLookFoundColour) << row;
        EXPECT_EQ(BackColour(row, M::kNoteCol), kLookFoundColour) << row;
    }
    EXPECT_NE(BackColour(2, M::kFoodCol), kLookFoundColour);
    EXPECT_NE(BackColour(4, M::kFoodCol), kLookFoundColour);
    // The column after the note is checked only if the grid has one; the colour must stop before
    // it.
    if (M::kNoteCol + 1 < cells.Cols())
        EXPECT_NE(BackColour(1, M::kNoteCol + 1), kLookFoundColour);

    EXPECT_FALSE(look.MarkFoodRows(items, QStringLiteral("Bread"), 5));
    // Rows past the used ones are not looked at.
    EXPECT_FALSE(look.MarkFoodRows(items, QStringLiteral("Tea"), 4));
}

// The name becomes part of the test's name, so it may hold only characters GoogleTest accepts
// there, which excludes spaces.
struct SelectionCase {
    const char* name;
    int32_t row, col, rowSel, colSel;
    bool multiCell;
    int32_t highlight;
};

// Deriving from the plain fixture gives the parameterised cases the same typed rows without a
// second setup.
class FoodItemsGridSelectionTest : public FoodItemsGridLookTest,
                                   public ::testing::WithParamInterface<SelectionCase> {};

// More than one cell, across columns or down rows, counts as a multi-cell selection and gets
// highlight 1; a single cell gets 2.
TEST_P(FoodItemsGridSelectionTest, TheSelectionsShapeSetsItsHighlight)
{
    const SelectionCase& c = GetParam();
    cells.Select(c.row, c.col, c.rowSel, c.colSel);
    EXPECT_EQ(look.IsMultiCellSelection(), c.multiCell);
    // Neither expected value is 0, so FitHighlight has to set the highlight itself for the check
    // to pass.
    cells.SetHighLight(0);
    look.FitHighlight();
    EXPECT_EQ(cells.HighLight(), c.highlight);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FoodItemsGridSelectionTest,
                         ::testing::Values(SelectionCase{"OneCell", 2, M::kFoodCol, 2, M::kFoodCol, false, 2},
                                           SelectionCase{"OneRowTwoCells", 2, M::kFoodCol, 2, M::kQuantityCol, true, 1},
                                           SelectionCase{"TwoRowsOneColumn", 1, M::kFoodCol, 3, M::kFoodCol, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The selected rows stay as they were, while the columns widen to run from 0 to the last one.
TEST_F(FoodItemsGridLookTest, WholeRowsSpanEveryColumnOfTheSelectedRows)
{
    cells.Select(2, M::kFoodCol, 3, M::kQuantityCol);
    look.SelectWholeRows();
    EXPECT_EQ(cells.Row(), 2);
    EXPECT_EQ(cells.RowSel(), 3);
    EXPECT_EQ(cells.Col(), 0);
    EXPECT_EQ(cells.ColSel(), cells.Cols() - 1);
}

// The selection collapses to the cell where it began, not to its far end. If that column is
// hidden, the cursor moves right to the first shown one and stays in its row.
TEST_F(FoodItemsGridLookTest, ACancelledSelectionIsTheCursorCellMovedOffHiddenColumns)
{
    cells.Select(2, M::kFoodCol, 4, M::kQuantityCol);
    look.CancelSelection();
    EXPECT_EQ(cells.Row(), 2);
    EXPECT_EQ(cells.RowSel(), 2);
    EXPECT_EQ(cells.Col(), M::kFoodCol);
    EXPECT_EQ(cells.ColSel(), M::kFoodCol);

    // With columns 12 and 13 hidden, a selection beginning at 12 has to end up on 14.
    cells.SetColHidden(M::kFoodCol, true);
    cells.SetColHidden(M::kFoodCol + 1, true);
    cells.Select(1, M::kFoodCol, 3, M::kFoodCol + 3);
    look.CancelSelection();
    EXPECT_EQ(cells.Row(), 1);
    EXPECT_EQ(cells.RowSel(), 1);
    EXPECT_EQ(cells.Col(), M::kFoodCol + 2);
    EXPECT_EQ(cells.ColSel(), M::kFoodCol + 2);
}

// A held row is coloured from the food to the nutrient, and another row with a composition gets
// its even or odd band from the food to the note. A row without a composition keeps its colours.
TEST_F(FoodItemsGridLookTest, TheRowsHoldingAnIngredientAreColouredAndTheOthersBanded)
{
    // RGB(200, 200, 150) as the grid stores it; the bands are the test's own.
    constexpr int32_t kHeld = 200 + 200 * 256 + 150 * 65536;
    // The band colours differ from each other, from the held colour and from the starting colour,
    // so a cell's colour tells which rule reached it.
    constexpr int32_t kEven = 0x111111;
    constexpr int32_t kOdd = 0x222222;
    // Row 4 is left without a composition on purpose, to be the row that must not change.
    for (int32_t row : {1, 2, 3})
        items.CompositionSlot(row) = std::make_shared<Composition>();
    // A known colour is laid over every cell first, so a cell the call did not touch can be
    // recognised afterwards.
    for (int32_t row = 1; row <= 4; ++row)
        cells.SetCell(CellProp::BackColor, row, 0, row, M::kNutrientCol, 0x999999);
    look.MarkIngredientRows(items, {2, 3}, kEven, kOdd);

    const struct {
        const char* what;
        int32_t row, col, colour;
    } cases[] = {
        {"a held row from the food", 2, M::kFoodCol, kHeld},
        {"a held row to the nutrient", 3, M::kNutrientCol, kHeld},
        {"an odd row not held takes its band", 1, M::kFoodCol, kOdd},
        {"a row not held is banded to the note", 1, M::kNoteCol, kOdd},
        {"past the note a row not held is left", 1, M::kNutrientCol, 0x999999},
        {"before the food nothing changes", 2, M::kQuantityCol - 2, 0x999999},
        {"a row with no composition is left", 4, M::kFoodCol, 0x999999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackColour(c.row, c.col), c.colour) << c.what;

    // With an empty set, row 2, held a moment ago, must lose that colour for the even band and row
    // 3 for the odd one; marks of an earlier call may not linger.
    look.MarkIngredientRows(items, {}, kEven, kOdd);
    EXPECT_EQ(BackColour(2, M::kFoodCol), kEven) << "nothing held: every row to its band";
    EXPECT_EQ(BackColour(3, M::kFoodCol), kOdd);
}

// The font goes to the rows below the header in every column, so the first and last data rows are
// checked at both edges of the grid.
TEST_F(FoodItemsGridLookTest, TheDataCellsTakeTheFontAndTheHeaderKeepsItsOwn)
{
    look.SetCellsFont(QStringLiteral("Liberation Serif"), 13.5);
    for (int32_t row : {1, cells.Rows() - 1})
        for (int32_t col : {0, cells.Cols() - 1}) {
            EXPECT_EQ(cells.Cell(CellProp::FontName, row, col).toString(), QStringLiteral("Liberation Serif"));
            EXPECT_DOUBLE_EQ(cells.Cell(CellProp::FontSize, row, col).toDouble(), 13.5);
        }
    EXPECT_NE(cells.Cell(CellProp::FontName, 0, M::kFoodCol).toString(), QStringLiteral("Liberation Serif"));

    // A grid of one row has no data cells. The call must then do nothing, and in particular must
    // not fall back on the header row.
    GridModel headerOnly;
    headerOnly.SetCols(3);
    headerOnly.SetRows(1);
    FoodItemsGridLook(headerOnly).SetCellsFont(QStringLiteral("Liberation Serif"), 13.5);
    EXPECT_NE(headerOnly.Cell(CellProp::FontName, 0, 1).toString(), QStringLiteral("Liberation Serif"));
}

// Leaving any of the meal, the note or the food clears the blanks of the whole row in the columns
// that allow it, not just in the column left. Leaving the day or the nutrient clears nothing.
TEST_F(FoodItemsGridLookTest, BlanksGoWhenTheCursorLeavesAColumnThatKeepsThem)
{
    const struct {
        const char* what;
        int32_t leftCol;
        bool cleared;
    } cases[] = {
        {"leaving the meal", M::kMealCol, true},
        {"leaving the note", M::kNoteCol, true},
        {"leaving the food", M::kFoodCol, true},
        {"leaving the day", M::kDayCol, false},
        {"leaving the nutrient", M::kNutrientCol, false},
    };
    for (const auto& c : cases) {
        // The blanks are typed anew for each case, since the case before may have cleared them.
        for (int32_t col : {M::kMealCol, M::kFreqCol, M::kNoteCol})
            items.SetText(2, col, QStringLiteral(" "));
        // The day gets a blank as well, to show that a row's clean-up passes over this column even
        // when the others are emptied.
        items.SetText(2, M::kDayCol, QStringLiteral(" "));
        FoodItemsGridLook::ClearBlanksLeaving(items, 2, c.leftCol);
        for (int32_t col : {M::kMealCol, M::kFreqCol, M::kNoteCol})
            EXPECT_EQ(items.Text(2, col), c.cleared ? QString() : QStringLiteral(" ")) << c.what << " col " << col;
        EXPECT_EQ(items.Text(2, M::kDayCol), QStringLiteral(" ")) << c.what << ": the day keeps its blank";
        EXPECT_EQ(items.Food(2), QStringLiteral("Pear")) << c.what << ": text is no blank";
        EXPECT_EQ(items.Text(1, M::kMealCol), QString()) << c.what;
    }
}

}  // namespace
