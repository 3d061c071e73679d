// Moving the cursor on after an entry: after a day the meal, after a meal
// the time (the row under the heading, wherever the outline put it), after
// a food its quantity, after a quantity the next row's food, so that rows
// can be typed one after the other without the mouse.

#include "grid/FooditemsArray.h"

#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "platform/GridModel.h"

#include <algorithm>

// The row and column are read once, before any move, so the branches choose by the cell just left,
// while grid.Row() after a move means the new row. Outside an interview, the last branch takes
// columns no other branch names and steps right in the same row.
void FooditemsArray::AdvanceAfterEntry()
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    auto down = [&] { GoToRow(grid.Row() + 1); };
    auto moveTo = [&](int32_t c) {
        {
            // While the count is raised, FoodItemsGrid_RowColChange returns early, so a
            // half-finished move of row and then column does not end an edit or update the status
            // line.
            const ScopedCount suppress(mSuppressCount);
            grid.SetCol(c);
        }
    };

    if (InInterviewMode()) {
        down();
        if (col == kFoodCol)
            moveTo(mInterview->HasPendingProbes(grid.Row()) ? kDescriptionCol : kFoodCol);
        else if (col == kQuantityCol)
            moveTo(kFoodCol);
    } else if (row == 0) {
        {
            const ScopedCount suppress(mSuppressCount);
            grid.SetRow(1);
        }
        if (col == 0 || grid.ColHidden(col))
            moveTo(NextVisibleCol(col));
    } else if (col == kDayCol) {
        // If the outline pushed the heading from row 7 to row 8, the cursor goes to row 9. Without
        // this step it would land on the heading itself.
        const int32_t heading = TypedHeadingRow(row, kDayCol);
        GoToRow(heading + 1);
        if (dayname(grid.Row()).isEmpty() && !dayname(heading).isEmpty())
            moveTo(NextVisibleCol(kDayCol));
    } else if (col == kMealCol) {
        const int32_t heading = TypedHeadingRow(row, kMealCol);
        GoToRow(heading + 1);
        // With the row below free, a typed meal leads right and an emptied one back left. If that
        // row already has a meal, the cursor stays in the meal column.
        if (MealName(grid.Row()).isEmpty())
            moveTo(!MealName(heading).isEmpty() ? NextVisibleCol(kMealCol) : PrevVisibleCol(kMealCol));
    } else if (col == kDescriptionCol) {
        down();
        if (FoodDescription(row).isEmpty())
            moveTo(!dayname(grid.Row()).isEmpty() ? kDayCol : PrevVisibleCol(kDescriptionCol));
    } else if (col == kFoodCol) {
        // A named food keeps the cursor on its row and opens the quantity with its present text.
        // Only a blank food cell moves down.
        if (!FoodName(row).isEmpty()) {
            moveTo(kQuantityCol);
            QString text = grid.TextMatrix(row, kQuantityCol);
            bool fromInterview = false;
            BeginCellEdit(text, fromInterview);
        } else {
            down();
            if (grid.ColHidden(kDescriptionCol))
                moveTo(!dayname(grid.Row()).isEmpty() ? kDayCol : PrevVisibleCol(kFoodCol));
        }
    } else if (col == kQuantityCol) {
        if (!grid.ColHidden(kFreqCol)) {
            moveTo(NextVisibleCol(kQuantityCol));
        } else {
            down();
            moveTo(DevEnvSwitch() && mInterview->HasPendingProbes(grid.Row()) ? kDescriptionCol : kFoodCol);
        }
    } else if (col >= kFreqCol) {
        down();
        moveTo(kFoodCol);
    } else {
        moveTo(NextVisibleCol(col));
    }

    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FIA982938"));
    WER::Assert(grid.Col() < grid.Cols(), QStringLiteral("FIA982938"));
    ShowRowNeighbours(grid.Row());
}

// The move is recognised by a row with no item, day or meal and text in the same column one row
// below. On the grid's last row the bounds test fails first and the row itself is returned.
int32_t FooditemsArray::TypedHeadingRow(int32_t row, int32_t col) const
{
    // The outline puts a blank row above a heading that follows foods: the
    // heading typed on the row is then on the row below it.
    const GridModel& grid = Grid();
    const bool moved = row + 1 < grid.Rows() && mItems->HasNoItem(row) && dayname(row).isEmpty() &&
                       MealName(row).isEmpty() && !grid.TextMatrix(row + 1, col).isEmpty();
    return moved ? row + 1 : row;
}

void FooditemsArray::GoToRow(int32_t row)
{
    GridModel& grid = Grid();
    // The grid grows before the cursor moves, so the target row exists. With 50 rows, row 44
    // changes nothing, while row 45 asks for 55.
    if (row >= grid.Rows() - 5)
        SetRows(row + 10);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.SetRow(row);
    }
}

void FooditemsArray::ShowRowNeighbours(int32_t row)
{
    GridModel& grid = Grid();
    const int32_t rows = grid.Rows();
    const int32_t col = grid.Col();
    if (row > 0 && row < rows)
        grid.ShowCell(row - 1, col);
    if (row >= 0 && row < rows - 1)
        grid.ShowCell(row, col);
    if (row > 0 && row + 1 < rows - 1)
        grid.ShowCell(row + 1, col);
}

// Searches right first, then left from the column itself, so the result can equal col or lie
// before it. The marker column 0 is not a candidate in the leftward search.
int32_t FooditemsArray::NextVisibleCol(int32_t col) const
{
    const GridModel& grid = Grid();
    for (int32_t c = col + 1; c < grid.Cols(); ++c)
        if (!grid.ColHidden(c))
            return c;
    for (int32_t c = std::min(col, grid.Cols() - 1); c >= 1; --c)
        if (!grid.ColHidden(c))
            return c;
    WER::FatalError(QStringLiteral("FIA9829823"), true);
    return col;
}

int32_t FooditemsArray::PrevVisibleCol(int32_t col) const
{
    const GridModel& grid = Grid();
    // The starting column is capped at the last one, so a col past the grid's end is not looked
    // up.
    for (int32_t c = std::min(col - 1, grid.Cols() - 1); c >= 1; --c)
        if (!grid.ColHidden(c))
            return c;
    for (int32_t c = std::max(col, 1); c < grid.Cols(); ++c)
        if (!grid.ColHidden(c))
            return c;
    WER::FatalError(QStringLiteral("FIA9829823"), true);
    return col;
}
