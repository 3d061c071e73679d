/*
 * Works out where the cursor goes and, for keys and interview answers, puts it there. AfterEntry
 * only returns a Cell for its caller to apply, though it may grow the rows on the way through
 * RowToGoTo. MoveAfterKey, BeforeArrow and PutCursor select cells in the grid directly and share
 * ShowNeighbours to keep the surroundings in view. The column helpers skip hidden columns and
 * never return column 0 while a later column is shown.
 */
#include "grid/editing/FoodItemsMoveOn.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include <QString>

#include <algorithm>

FoodItemsMoveOn::FoodItemsMoveOn(FoodItemsModel& rows, const InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

FoodItemsMoveOn::Cell FoodItemsMoveOn::AfterEntry(int32_t row, int32_t col, bool devEnv) const
{
    using M = FoodItemsModel;
    const GridModel& cells = mRows.Cells();
    Cell to{row, col};
    // Rows are grown before to.row is set, so the branches below can read the target row's day,
    // meal or probes. They must call goTo before such a read.
    auto goTo = [&](int32_t r) {
        to.row = RowToGoTo(r);
        to.moveRow = true;
    };
    auto moveTo = [&](int32_t c) {
        to.col = c;
        to.moveCol = true;
    };

    // An interview overrides the column rules below; an entry in a column other than food or
    // quantity just goes down one row.
    if (mInterview.InInterview()) {
        goTo(row + 1);
        if (col == M::kFoodCol)
            moveTo(mInterview.HasPendingProbes(to.row) ? M::kDescriptionCol : M::kFoodCol);
        else if (col == M::kQuantityCol)
            moveTo(M::kFoodCol);
    } else if (row == 0) {
        to.row = 1;
        to.moveRow = true;
        if (col == 0 || cells.ColHidden(col))
            moveTo(NextVisibleCol(col));
    } else if (col == M::kDayCol) {
        // The heading may now stand one row lower than it was typed. A day typed on row 7 that
        // moved to row 8 sends the cursor to row 9, not back onto the heading. The cursor stays in
        // the Day column when the day was cleared or row 9 has a day of its own.
        const int32_t heading = TypedHeadingRow(row, M::kDayCol);
        goTo(heading + 1);
        if (mRows.Day(to.row).isEmpty() && !mRows.Day(heading).isEmpty())
            moveTo(NextVisibleCol(M::kDayCol));
    } else if (col == M::kMealCol) {
        const int32_t heading = TypedHeadingRow(row, M::kMealCol);
        goTo(heading + 1);
        // A cleared meal steps back a column instead of on to the next.
        if (mRows.Meal(to.row).isEmpty())
            moveTo(!mRows.Meal(heading).isEmpty() ? NextVisibleCol(M::kMealCol) : PrevVisibleCol(M::kMealCol));
    } else if (col == M::kDescriptionCol) {
        goTo(row + 1);
        // After a quick code the cursor stays in the Description column, one row down.
        if (mRows.QuickCode(row).isEmpty())
            moveTo(!mRows.Day(to.row).isEmpty() ? M::kDayCol : PrevVisibleCol(M::kDescriptionCol));
    } else if (col == M::kFoodCol) {
        // A filled food stays on its row for the quantity; an empty one goes down a row.
        if (!mRows.Food(row).isEmpty()) {
            moveTo(M::kQuantityCol);
            to.editQuantity = true;
        } else {
            goTo(row + 1);
            if (cells.ColHidden(M::kDescriptionCol))
                moveTo(!mRows.Day(to.row).isEmpty() ? M::kDayCol : PrevVisibleCol(M::kFoodCol));
        }
    } else if (col == M::kQuantityCol) {
        if (!cells.ColHidden(M::kFreqCol)) {
            moveTo(NextVisibleCol(M::kQuantityCol));
        } else {
            goTo(row + 1);
            moveTo(devEnv && mInterview.HasPendingProbes(to.row) ? M::kDescriptionCol : M::kFoodCol);
        }
    } else if (col >= M::kFreqCol) {
        // This range test has to follow the equality tests above, which take their own columns
        // first.
        goTo(row + 1);
        moveTo(M::kFoodCol);
    } else {
        moveTo(NextVisibleCol(col));
    }
    return to;
}

int32_t FoodItemsMoveOn::TypedHeadingRow(int32_t row, int32_t col) const
{
    // The row count is checked first because the last condition reads row + 1. A heading counts as
    // moved only when its own row is entirely blank and the row below has text in this column.
    const bool moved = row + 1 < mRows.RowCount() && mRows.HasNoItem(row) && mRows.Day(row).isEmpty() &&
                       mRows.Meal(row).isEmpty() && !mRows.Text(row + 1, col).isEmpty();
    return moved ? row + 1 : row;
}

int32_t FoodItemsMoveOn::RowToGoTo(int32_t row) const
{
    // With 50 rows, row 44 changes nothing, while row 45 grows the grid to 55.
    if (row >= mRows.RowCount() - 5)
        mRows.SetRowCount(row + 10);
    return row;
}

int32_t FoodItemsMoveOn::NextVisibleCol(int32_t col) const
{
    const GridModel& cells = mRows.Cells();
    for (int32_t c = col + 1; c < cells.Cols(); ++c)
        if (!cells.ColHidden(c))
            return c;
    // The search back begins at col itself, so from the last shown column the result is that same
    // column. The min keeps a col past the end within the grid.
    for (int32_t c = std::min(col, cells.Cols() - 1); c >= 1; --c)
        if (!cells.ColHidden(c))
            return c;
    // Reached only when no column from 1 on is shown.
    WER::FatalError(QStringLiteral("FIA9829823"), true);
    return col;
}

int32_t FoodItemsMoveOn::PrevVisibleCol(int32_t col) const
{
    const GridModel& cells = mRows.Cells();
    for (int32_t c = std::min(col - 1, cells.Cols() - 1); c >= 1; --c)
        if (!cells.ColHidden(c))
            return c;
    // Starting at 1 or later keeps column 0 out of the result, even when col is 0.
    for (int32_t c = std::max(col, 1); c < cells.Cols(); ++c)
        if (!cells.ColHidden(c))
            return c;
    WER::FatalError(QStringLiteral("FIA9829823"), true);
    return col;
}

std::optional<int32_t> FoodItemsMoveOn::CursorColMovesTo(int32_t col, bool singleCell) const
{
    if (!singleCell || (col != 0 && !mRows.Cells().ColHidden(col)))
        return std::nullopt;
    return NextVisibleCol(col);
}

bool FoodItemsMoveOn::EntryGoesBelowHeading(int32_t row, int32_t col) const
{
    using M = FoodItemsModel;
    if (row <= 0 || col == M::kNoteCol)
        return false;
    return (!mRows.Day(row).isEmpty() && col != M::kDayCol) || (!mRows.Meal(row).isEmpty() && col != M::kMealCol);
}

FoodItemsMoveOn::AfterKey FoodItemsMoveOn::MoveAfterKey(GridModel& grid, CellEditController::Key key)
{
    using Key = CellEditController::Key;
    switch (key) {
    case Key::NextCell:
        vsFlexArrayFunctions::MoveNextCell(grid);
        return AfterKey::Stay;
    case Key::PreviousCell:
        vsFlexArrayFunctions::MovePrevCell(grid);
        return AfterKey::Stay;
    case Key::Tab:
    case Key::BackTab:
        return AfterKey::PassOn;
    case Key::Down:
        vsFlexArrayFunctions::MoveDown(grid);
        return AfterKey::FocusGrid;
    case Key::Up:
        // On row 1 the cursor stays put, but its neighbours are still brought into view.
        if (grid.Row() > 1)
            grid.Select(grid.Row() - 1, grid.Col(), grid.Row() - 1, grid.Col());
        ShowNeighbours(grid, grid.Row());
        return AfterKey::FocusGrid;
    default:
        return AfterKey::Stay;
    }
}

void FoodItemsMoveOn::BeforeArrow(bool down, bool droppedRow) const
{
    GridModel& grid = mRows.Cells();
    if (droppedRow) {
        // If row 6 was dropped, the old row 7 is now row 6; stepping back to 5 lets the grid's own
        // Down land on it.
        if (down)
            grid.Select(grid.Row() - 1, grid.Col(), grid.Row() - 1, grid.Col());
        ShowNeighbours(grid, grid.Row());
    }
    if (down && grid.Col() == 0) {
        const int32_t col = NextVisibleCol(0);
        grid.Select(grid.Row(), col, grid.Row(), col);
    }
}

void FoodItemsMoveOn::ShowNeighbours(GridModel& grid, int32_t row)
{
    const int32_t rows = grid.Rows();
    const int32_t col = grid.Col();
    if (row > 0 && row < rows)
        grid.ShowCell(row - 1, col);
    if (row >= 0 && row < rows - 1)
        grid.ShowCell(row, col);
    // The grid's last row is left out. With 20 rows, row 18 shows rows 17 and 18, and row 19 shows
    // only row 18.
    if (row > 0 && row + 1 < rows - 1)
        grid.ShowCell(row + 1, col);
}

void FoodItemsMoveOn::PutCursor(int32_t row, int32_t col) const
{
    GridModel& grid = mRows.Cells();
    // The rows must exist before Select: with 30 rows, row 29 first grows the grid to 39.
    if (row >= grid.Rows() - 1)
        mRows.SetRowCount(row + 10);
    grid.Select(row, col, row, col);
    ShowNeighbours(grid, row);
}
