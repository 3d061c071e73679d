#pragma once
// What the mouse does on the food-items grid, decided from where it is and
// the grid's cursor and selection alone, with no window: which menu a
// release of the right button opens, which presses and resizes the grid
// refuses, and when a double click opens the cell's editor.

#include <cstdint>

class GridModel;

class FoodItemsGridMouse
{
public:
    enum class Menu { None, Columns, Edit };

    // Over a shown column the right button's release opens the Columns menu
    // on its header (outside an interview, which has no header menu) and the
    // Edit menu on a row; nothing elsewhere.
    static Menu RightReleaseMenu(const GridModel& cells, int32_t row, int32_t col, bool interview);
    // A press on a column header neither selects nor sorts; its menu comes on the release.
    static bool RefusesPress(int32_t row, int32_t col);
    // The second click on the cell the first was on opens its editor, when
    // that one data cell is the selection.
    static bool DoubleClickEdits(const GridModel& cells, int32_t clickedRow, int32_t clickedCol);
    // The row header keeps its width, and a column is resized only with the
    // selection in one column.
    static bool RefusesResize(const GridModel& cells, int32_t col);
};
