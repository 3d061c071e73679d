#pragma once
// Where the cursor of the food-items grid goes after an entry, with no
// window: after a day the meal, after a meal the time (the row under the
// heading, wherever the outline put it), after a food its quantity, after a
// quantity the next row's food, so that rows can be typed one after the
// other without the mouse; in an interview the next row's food or the
// answer line of its probe. The rows grow so that the cell has rows below it.

#include "controls/CellEditController.h"

#include <cstdint>
#include <optional>

class FoodItemsModel;
class GridModel;
class InterviewRows;

class FoodItemsMoveOn
{
public:
    // The cell after an entry. moveRow, moveCol: the cursor's row or column
    // is set (to the same one, perhaps); editQuantity: the Quantity cell's
    // edit opens at once with the cell's text.
    struct Cell {
        int32_t row = 0;
        int32_t col = 0;
        bool moveRow = false;
        bool moveCol = false;
        bool editQuantity = false;
    };

    FoodItemsMoveOn(FoodItemsModel& rows, const InterviewRows& interview);

    // After an entry in the cell (row, col); devEnv: the developer switch is on.
    Cell AfterEntry(int32_t row, int32_t col, bool devEnv) const;
    // The row a day or meal typed on row now stands on (col: the Day or Meal
    // column): the outline puts a blank row above a heading that follows
    // foods, and the heading typed on the row is then on the row below it.
    int32_t TypedHeadingRow(int32_t row, int32_t col) const;
    // The next shown column after col, else the last shown one before it.
    int32_t NextVisibleCol(int32_t col) const;
    // The last shown column before col, else the first shown one from it on.
    int32_t PrevVisibleCol(int32_t col) const;
    // A one-cell cursor never rests on the marker column or on a hidden
    // column: the next shown column it moves on to from col; none for a
    // shown column or a selected range.
    std::optional<int32_t> CursorColMovesTo(int32_t col, bool singleCell) const;
    // row, the rows grown first when it is one of the last five.
    int32_t RowToGoTo(int32_t row) const;
    // A day or meal heading keeps only its own cell and its note: an entry
    // in another of its cells goes on a new row below it.
    bool EntryGoesBelowHeading(int32_t row, int32_t col) const;

    // The cursor's move after a key of the edit box committed an entry:
    // the arrows past the text's ends to the next or the cell before, Down
    // a row, Up a row but never onto the headings, the row's neighbours in
    // view. Tab and Shift+Tab are the grid's own keys, passed on to it; any
    // other key (Enter) moves on by the entry's own rules.
    enum class AfterKey { Stay, FocusGrid, PassOn };
    static AfterKey MoveAfterKey(GridModel& grid, CellEditController::Key key);
    // Up or Down pressed on the grid, before the grid moves the cursor:
    // after the row the interview had just added was taken out again
    // (droppedRow), Down first steps back a row so that it lands on the row
    // that followed, and the cursor's neighbours come into view; Down from
    // the marker column goes to the first shown column.
    void BeforeArrow(bool down, bool droppedRow) const;
    // The rows next to row in view in the cursor's column: the one above,
    // row itself and the one below, as far as they are rows of the grid
    // before its last.
    static void ShowNeighbours(GridModel& grid, int32_t row);
    // The cursor on the cell (row, col), where the interview takes its next
    // answer, with the rows next to it in view; the rows grown first to ten
    // past row when it is the grid's last row or beyond it.
    void PutCursor(int32_t row, int32_t col) const;

private:
    FoodItemsModel& mRows;
    const InterviewRows& mInterview;
};
