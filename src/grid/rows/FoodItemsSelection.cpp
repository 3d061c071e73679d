// The food-items grid's selections: what they cover, copy and take pasted.

#include "grid/rows/FoodItemsSelection.h"

#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include <algorithm>

FoodItemsSelection::FoodItemsSelection(int32_t row, int32_t col, int32_t rowSel, int32_t colSel)
    : mRow(row), mCol(col), mRowSel(rowSel), mColSel(colSel)
{
}

FoodItemsSelection FoodItemsSelection::Of(const GridModel& cells)
{
    return FoodItemsSelection(cells.Row(), cells.Col(), cells.RowSel(), cells.ColSel());
}

// The cursor may stand at any corner of the selection, so each axis is sorted: from row 7 up to
// row 3 covers 3 to 7.
FoodItemsSelection::Range FoodItemsSelection::Covered() const
{
    return {std::min(mRow, mRowSel), std::max(mRow, mRowSel), std::min(mCol, mColSel), std::max(mCol, mColSel)};
}

bool FoodItemsSelection::IsSingleCell() const { return mRow == mRowSel && mCol == mColSel; }

bool FoodItemsSelection::IsRowSelection() const
{
    const Range range = Covered();
    return range.firstCol <= FoodItemsModel::kDayCol && range.lastCol >= FoodItemsModel::kNoteCol;
}

bool FoodItemsSelection::CopiesWholeRows(int32_t cols) const
{
    // Stricter than IsRowSelection: the grid's last column must itself be covered, so ending at
    // the note with columns after it is not enough.
    const Range range = Covered();
    return range.lastCol == cols - 1 && range.firstCol <= FoodItemsModel::kDayCol;
}

FoodItemsSelection::Range FoodItemsSelection::CopyRange(int32_t usedRows) const
{
    // Both ends are capped, so a selection wholly below the used rows gives the last used row, not
    // an empty range: with 10 used rows, rows 15 to 20 become 9 to 9.
    Range range = Covered();
    range.firstRow = std::min(range.firstRow, usedRows - 1);
    range.lastRow = std::min(range.lastRow, usedRows - 1);
    return range;
}

bool FoodItemsSelection::CoversFoodColumn() const
{
    const Range range = Covered();
    return range.firstCol <= FoodItemsModel::kFoodCol && range.lastCol >= FoodItemsModel::kFoodCol;
}

bool FoodItemsSelection::CoversInformationColumns() const { return Covered().firstCol < FoodItemsModel::kDayCol; }

FoodItemsSelection::Paste FoodItemsSelection::PasteTarget(bool hasHeader) const
{
    if (IsSingleCell())
        return Paste::AtCell;
    // Tested before the header, so whole rows are refused with or without one, even when just one
    // row is selected.
    if (IsRowSelection())
        return Paste::RefusedOverRows;
    return hasHeader ? Paste::RefusedHeaderOverCells : Paste::OverSelection;
}

int32_t FoodItemsSelection::PasteUndoRow(int32_t lines, bool hasHeader) const
{
    return IsSingleRow() && lines <= 1 && !hasHeader ? mRow : -1;
}

FoodItemsSelection::UndoCell FoodItemsSelection::CutUndoCell() const
{
    if (IsSingleCell())
        return {mRow, mCol};
    return IsSingleRow() ? UndoCell{mRow, -1} : UndoCell{};
}

QString FoodItemsSelection::Refusal(Paste target)
{
    switch (target) {
    case Paste::RefusedOverRows:
        return QStringLiteral("Cannot paste over the current selection.");
    case Paste::RefusedHeaderOverCells:
        return QStringLiteral("Cannot paste data with a header into a free selection.");
    case Paste::AtCell:
    case Paste::OverSelection:
        break;
    }
    return QString();
}

FoodItemsSelection::Range FoodItemsSelection::DayOrMealBlock(const FoodItemsModel& rows, int32_t row, bool meal,
                                                             int32_t cols)
{
    auto heading = [&rows, meal](int32_t r) { return !(meal ? rows.Meal(r) : rows.Day(r)).isEmpty(); };
    int32_t start = row;
    // Stays put when the row is itself a heading, and runs up to row 0, the captions' row, when no
    // heading is found.
    while (start > 0 && !heading(start))
        --start;
    const int32_t used = rows.UsedRowCount();
    int32_t next = row + 1;
    // A new day ends a meal's block too, but a new meal does not end a day's. With days at rows 1
    // and 8 and meals at 2 and 5, row 6 gives 5 to 7 for its meal and 1 to 7 for its day.
    while (next < used && rows.Day(next).isEmpty() && !(meal && !rows.Meal(next).isEmpty()))
        ++next;
    return {start, next - 1, 0, cols - 1};
}

void FoodItemsSelection::SelectAll(GridModel& cells, const FoodItemsModel& rows)
{
    WER::Assert(cells.Rows() > 1, QStringLiteral("FIA9829832"));
    cells.Select(1, 0, rows.UsedRowCount() - 1, cells.Cols() - 1);
}

void FoodItemsSelection::SelectDayOrMeal(GridModel& cells, const FoodItemsModel& rows, bool meal)
{
    const Range block = DayOrMealBlock(rows, cells.Row(), meal, cells.Cols());
    // Row 0 means that no heading was found; selecting from there would take in the captions.
    WER::Assert(block.firstRow > 0, QStringLiteral("FIA9819182"));
    cells.Select(block.firstRow, block.firstCol, block.lastRow, block.lastCol);
}
