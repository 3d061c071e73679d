// The grid's selections with no window: what a selection covers, copies and
// takes pasted, and the blocks of a day and a meal in rows of the test's own.

#include "grid/rows/FoodItemsSelection.h"

#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using S = FoodItemsSelection;
using Paste = FoodItemsSelection::Paste;

TEST(FoodItemsSelection, TheCoveredCellsAreInOrderWhicheverCornerTheCursorIsAt)
{
    const S::Range expected{2, 5, M::kFoodCol, M::kQuantityCol};
    EXPECT_EQ(S(2, M::kFoodCol, 5, M::kQuantityCol).Covered(), expected);
    EXPECT_EQ(S(5, M::kQuantityCol, 2, M::kFoodCol).Covered(), expected);
    EXPECT_EQ(S(5, M::kFoodCol, 2, M::kQuantityCol).Covered(), expected);
    EXPECT_EQ(expected.RowCount(), 4);
    EXPECT_TRUE(S(3, M::kFoodCol, 3, M::kFoodCol).IsSingleCell());
    EXPECT_FALSE(S(3, M::kFoodCol, 3, M::kQuantityCol).IsSingleCell());
    EXPECT_TRUE(S(3, M::kFoodCol, 3, M::kQuantityCol).IsSingleRow());
}

TEST(FoodItemsSelection, WhatASelectionCopiesAndWherePastedTextGoes)
{
    constexpr int32_t kCols = M::kColumnCount;
    const struct {
        const char* what;
        int32_t col, colSel, rowSel;
        bool rows, wholeRows, food, information;
        Paste plain, withHeader;
    } cases[] = {
        {"one food cell", M::kFoodCol, M::kFoodCol, 3, false, false, true, false, Paste::AtCell, Paste::AtCell},
        {"a quantity cell", M::kQuantityCol, M::kQuantityCol, 3, false, false, false, false, Paste::AtCell,
         Paste::AtCell},
        {"food to note, down rows", M::kFoodCol, M::kNoteCol, 5, false, false, true, false, Paste::OverSelection,
         Paste::RefusedHeaderOverCells},
        {"day to frequency", M::kDayCol, M::kFreqCol, 5, false, false, true, false, Paste::OverSelection,
         Paste::RefusedHeaderOverCells},
        {"day to note", M::kDayCol, M::kNoteCol, 5, true, false, true, false, Paste::RefusedOverRows,
         Paste::RefusedOverRows},
        {"day to the last column", M::kDayCol, kCols - 1, 5, true, true, true, false, Paste::RefusedOverRows,
         Paste::RefusedOverRows},
        {"meal to the last column", M::kMealCol, kCols - 1, 5, false, false, true, false, Paste::OverSelection,
         Paste::RefusedHeaderOverCells},
        {"the whole rows, as a row click selects", 0, kCols - 1, 5, true, true, true, true, Paste::RefusedOverRows,
         Paste::RefusedOverRows},
        {"the weight to the note", M::kWeightCol, M::kNoteCol, 3, true, false, true, true, Paste::RefusedOverRows,
         Paste::RefusedOverRows},
        {"the weight to the last column", M::kWeightCol, kCols - 1, 3, true, true, true, true,
         Paste::RefusedOverRows, Paste::RefusedOverRows},
        {"description to quantity", M::kDescriptionCol, M::kQuantityCol, 3, false, false, true, false,
         Paste::OverSelection, Paste::RefusedHeaderOverCells},
        {"the note and the nutrient", M::kNoteCol, kCols - 1, 3, false, false, false, false, Paste::OverSelection,
         Paste::RefusedHeaderOverCells},
    };
    for (const auto& c : cases) {
        const S selection(3, c.col, c.rowSel, c.colSel);
        EXPECT_EQ(selection.IsRowSelection(), c.rows) << c.what;
        EXPECT_EQ(selection.CopiesWholeRows(kCols), c.wholeRows) << c.what;
        EXPECT_EQ(selection.CoversFoodColumn(), c.food) << c.what;
        EXPECT_EQ(selection.CoversInformationColumns(), c.information) << c.what;
        EXPECT_EQ(selection.PasteTarget(false), c.plain) << c.what;
        EXPECT_EQ(selection.PasteTarget(true), c.withHeader) << c.what;
    }
}

TEST(FoodItemsSelection, ARefusedPasteSaysWhyAndAPasteThatGoesInSaysNothing)
{
    EXPECT_EQ(S::Refusal(Paste::RefusedOverRows), QStringLiteral("Cannot paste over the current selection."));
    EXPECT_EQ(S::Refusal(Paste::RefusedHeaderOverCells),
              QStringLiteral("Cannot paste data with a header into a free selection."));
    EXPECT_TRUE(S::Refusal(Paste::AtCell).isEmpty());
    EXPECT_TRUE(S::Refusal(Paste::OverSelection).isEmpty());
}

TEST(FoodItemsSelection, ACopyTakesTheCoveredRowsAmongTheUsedOnes)
{
    const struct {
        const char* what;
        int32_t row, rowSel, used;
        int32_t first, last;
    } cases[] = {
        {"rows among the used", 2, 4, 8, 2, 4},
        {"selected upwards", 4, 2, 8, 2, 4},
        {"past the last used row", 3, 11, 6, 3, 5},
        {"wholly below the used rows", 9, 11, 6, 5, 5},
    };
    for (const auto& c : cases) {
        const S::Range range = S(c.row, M::kFoodCol, c.rowSel, M::kQuantityCol).CopyRange(c.used);
        EXPECT_EQ(range.firstRow, c.first) << c.what;
        EXPECT_EQ(range.lastRow, c.last) << c.what;
        EXPECT_EQ(range.firstCol, M::kFoodCol) << c.what;
        EXPECT_EQ(range.lastCol, M::kQuantityCol) << c.what;
    }
    EXPECT_EQ(S::kMaxCopyRows, 5000);
}

TEST(FoodItemsSelection, ADayOrAMealBlockRunsFromItsHeadingToTheNextOne)
{
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    FoodItemsModel items(cells);
    TypedRows::Clear(items);
    // Rows 1 to 8 as "day|meal|food".
    TypedRows::Fill(items, {M::kDayCol, M::kMealCol, M::kFoodCol},
                    {"Monday||", "|Breakfast|", "||Toast", "||Tea", "| Lunch |", "||Soup", "Tuesday||",
                     "|Breakfast|", "||Porridge"});
    const struct {
        const char* what;
        int32_t row;
        bool meal;
        int32_t first, last;
    } cases[] = {
        {"a food's meal", 3, true, 2, 4},
        {"a meal heading's own meal", 2, true, 2, 4},
        {"a meal heading written with spaces", 6, true, 5, 6},
        {"a meal ends at the next day", 6, true, 5, 6},
        {"a food's day", 4, false, 1, 6},
        {"the day heading's own day", 1, false, 1, 6},
        {"the last meal runs to the last used row", 9, true, 8, 9},
        {"the last day runs to the last used row", 8, false, 7, 9},
        {"a day with no meal above it", 1, true, 0, 1},
    };
    for (const auto& c : cases) {
        const S::Range block = S::DayOrMealBlock(items, c.row, c.meal, M::kColumnCount);
        EXPECT_EQ(block.firstRow, c.first) << c.what;
        EXPECT_EQ(block.lastRow, c.last) << c.what;
        EXPECT_EQ(block.firstCol, 0) << c.what;
        EXPECT_EQ(block.lastCol, M::kColumnCount - 1) << c.what;
    }
}

TEST(FoodItemsSelection, TheSelectCommandsSelectTheUsedRowsOrTheCursorsBlockAcrossEveryColumn)
{
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    FoodItemsModel items(cells);
    TypedRows::Clear(items);
    // Rows 1 to 7 as "day|meal|food"; the rows after them are empty.
    TypedRows::Fill(items, {M::kDayCol, M::kMealCol, M::kFoodCol},
                    {"Monday||", "|Breakfast|", "||Toast", "|Lunch|", "||Soup", "Tuesday||", "||Tea"});
    ASSERT_GT(cells.Rows(), 10);
    const struct {
        const char* what;
        int32_t cursorRow;
        const char* command;
        int32_t firstRow, lastRow;
    } cases[] = {
        {"all takes the used rows only", 5, "all", 1, 7},
        {"all from the header row", 0, "all", 1, 7},
        {"a food's meal", 3, "meal", 2, 3},
        {"the last meal of a day ends before the next day", 5, "meal", 4, 5},
        {"a food's day", 5, "day", 1, 5},
        {"the last day runs to the last used row", 7, "day", 6, 7},
    };
    for (const auto& c : cases) {
        cells.Select(c.cursorRow, M::kFoodCol, c.cursorRow, M::kFoodCol);
        if (QByteArray(c.command) == "all")
            S::SelectAll(cells, items);
        else
            S::SelectDayOrMeal(cells, items, QByteArray(c.command) == "meal");
        const S::Range covered = S::Of(cells).Covered();
        EXPECT_EQ(covered, (S::Range{c.firstRow, c.lastRow, 0, M::kColumnCount - 1})) << c.what;
    }
}

TEST(FoodItemsSelection, APastesUndoStepKeepsOneRowOnlyForOneLineOnOneRow)
{
    const struct {
        const char* what;
        int32_t row, rowSel, lines;
        bool header;
        int32_t undoRow;
    } cases[] = {
        {"one line onto one row", 3, 3, 1, false, 3},
        {"one line over rows", 3, 5, 1, false, -1},
        {"lines onto one row", 3, 3, 2, false, -1},
        {"whole rows with their header", 3, 3, 1, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(c.row, M::kFoodCol, c.rowSel, M::kFoodCol).PasteUndoRow(c.lines, c.header), c.undoRow) << c.what;
}

TEST(FoodItemsSelection, ACutsUndoStepKeepsOneCellOneRowOrTheWholeGrid)
{
    using Cell = FoodItemsSelection::UndoCell;
    const struct {
        const char* what;
        int32_t row, col, rowSel, colSel;
        Cell kept;
    } cases[] = {
        {"one cell", 3, M::kFoodCol, 3, M::kFoodCol, {3, M::kFoodCol}},
        {"cells of one row", 3, M::kFoodCol, 3, M::kNoteCol, {3, -1}},
        {"cells of one row, backwards", 3, M::kNoteCol, 3, M::kFoodCol, {3, -1}},
        {"one column over rows", 3, M::kFoodCol, 5, M::kFoodCol, {}},
        {"a block", 5, M::kNoteCol, 2, M::kFoodCol, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(c.row, c.col, c.rowSel, c.colSel).CutUndoCell(), c.kept) << c.what;
}

}  // namespace
