/*
 * Answers the mouse questions from the row and column under the pointer and the grid's cursor,
 * selection and hidden columns, changing nothing in the grid.
 */
#include "grid/editing/FoodItemsGridMouse.h"

#include "controls/vsFlexArrayFunctions.h"
#include "platform/GridModel.h"

FoodItemsGridMouse::Menu FoodItemsGridMouse::RightReleaseMenu(const GridModel& cells, int32_t row, int32_t col,
                                                             bool interview)
{
    // The range is checked before ColHidden, so a position outside the columns is never looked up.
    const bool overShownColumn = col >= 1 && col <= cells.Cols() - 1 && !cells.ColHidden(col);
    if (!overShownColumn)
        return Menu::None;
    if (row == 0)
        return interview ? Menu::None : Menu::Columns;
    return row >= 1 && row <= cells.Rows() - 1 ? Menu::Edit : Menu::None;
}

bool FoodItemsGridMouse::RefusesPress(int32_t row, int32_t col) { return row == 0 && col > 0; }

bool FoodItemsGridMouse::DoubleClickEdits(const GridModel& cells, int32_t clickedRow, int32_t clickedCol)
{
    // The cursor must still stand on the clicked cell; row 0 and column 0 never open an editor.
    return cells.Row() == clickedRow && cells.Col() == clickedCol &&
           vsFlexArrayFunctions::IsSingleCellSelected(cells) && cells.Row() != 0 && cells.Col() != 0;
}

bool FoodItemsGridMouse::RefusesResize(const GridModel& cells, int32_t col)
{
    // Col and ColSel differ as soon as the selection spans several columns.
    return col == 0 || cells.Col() != cells.ColSel();
}
