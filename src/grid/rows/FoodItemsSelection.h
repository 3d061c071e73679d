#pragma once
// What a selection of the food-items grid covers, with no window: the rows
// and columns between the cursor and the selection's other corner, the rows
// a copy takes, whether a paste goes in at a cell, over the selection or is
// refused, and the block of rows of a day or a meal. The window reads the
// corners from its grid and does what this answers.

#include <QString>

#include <cstdint>

class FoodItemsModel;
class GridModel;

class FoodItemsSelection
{
public:
    // The rows and columns covered, each pair in order.
    struct Range {
        int32_t firstRow = 0;
        int32_t lastRow = 0;
        int32_t firstCol = 0;
        int32_t lastCol = 0;
        int32_t RowCount() const { return lastRow - firstRow + 1; }
        bool operator==(const Range&) const = default;
    };

    // Where pasted text goes.
    enum class Paste {
        AtCell,
        OverSelection,
        // Whole rows are selected: the rows would be pasted over.
        RefusedOverRows,
        // Text with the rows' header makes rows; a free selection takes cells.
        RefusedHeaderOverCells,
    };

    // The most rows one copy takes.
    static constexpr int32_t kMaxCopyRows = 5000;

    FoodItemsSelection(int32_t row, int32_t col, int32_t rowSel, int32_t colSel);
    // The cursor and the selection of the grid's cells.
    static FoodItemsSelection Of(const GridModel& cells);

    Range Covered() const;
    bool IsSingleCell() const;
    bool IsSingleRow() const { return mRow == mRowSel; }
    // From the day's column or one before it to the note's or after: rows, not cells.
    bool IsRowSelection() const;
    // The columns reach to the grid's last (of cols) from the day's or one
    // before it: a copy of whole rows, with the rows' header.
    bool CopiesWholeRows(int32_t cols) const;
    // The rows a copy takes: those covered among the used rows.
    Range CopyRange(int32_t usedRows) const;
    // The Food column is among those covered: a pasted food name is matched to a food.
    bool CoversFoodColumn() const;
    // A column before the day's is covered: a paste first clears the selection.
    bool CoversInformationColumns() const;

    // Where text is pasted; hasHeader when it holds the rows' header.
    Paste PasteTarget(bool hasHeader) const;
    // The row a paste's undo step keeps, for rows pasted lines (hasHeader
    // when they come with the rows' header); -1, the whole grid, unless one
    // line goes onto one row.
    int32_t PasteUndoRow(int32_t lines, bool hasHeader) const;
    // The cell a cut's undo step keeps: the cursor's cell for one cell, its
    // row (col -1) for cells of one row, else -1 and -1, the whole grid.
    struct UndoCell {
        int32_t row = -1;
        int32_t col = -1;
        bool operator==(const UndoCell&) const = default;
    };
    UndoCell CutUndoCell() const;
    // What a refused paste says; empty for a paste that goes in.
    static QString Refusal(Paste target);

    // The rows of the day (or with meal, the meal) the row lies in: from the
    // heading at or above it to the row before the next heading of a day (or
    // for a meal, of a day or a meal), or to the last used row. firstRow is 0
    // when no heading lies above the row.
    static Range DayOrMealBlock(const FoodItemsModel& rows, int32_t row, bool meal, int32_t cols);
    // The Select menu's commands on the cells: every used row, or the day's
    // (with meal, the meal's) block at the cursor, across all columns. The
    // rows must hold a data row, and the block a heading.
    static void SelectAll(GridModel& cells, const FoodItemsModel& rows);
    static void SelectDayOrMeal(GridModel& cells, const FoodItemsModel& rows, bool meal);

private:
    int32_t mRow;
    int32_t mCol;
    int32_t mRowSel;
    int32_t mColSel;
};
