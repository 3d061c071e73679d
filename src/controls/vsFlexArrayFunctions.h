#pragma once
// Cursor movement and the common look of the program's editable grids, over
// the grid they are given. Data rows are 1 to Rows - 1 and data columns 1 to
// Cols - 1 (row 0 and column 0 are fixed); a column search answering 0 found
// no column. A column is visible when its width is not 0 and it is not
// hidden, in both directions. Row and column numbers are 16-bit: one past
// that range raises the overflow error.

#include <QString>

#include <cstdint>

class GridModel;

namespace vsFlexArrayFunctions {

// The first visible column after col (from -1 as from 0); 0 when none.
int16_t NextVisibleCol(GridModel& grid, int16_t col);
// The last visible column before col; 0 when none.
int16_t PrevVisibleCol(GridModel& grid, int16_t col);
int16_t FirstVisibleCol(GridModel& grid);
// The cursor to the next visible cell, wrapping to the next row (on the last
// row: to its first visible column). From the header row: to row 1.
void MoveNextCell(GridModel& grid);
// The cursor to the previous visible cell, wrapping to the row above (on row
// 1: to its last visible column). From the header row: to row 1.
void MovePrevCell(GridModel& grid);
void MoveDown(GridModel& grid);
// The cursor to the first visible column at or after col (0 when none).
void MoveToCol(GridModel& grid, int16_t col);
void ShowCurrentCell(GridModel& grid);
bool IsSingleCellSelected(const GridModel& grid);
// Selects the range; a bound outside the grid is a failed assertion
// (FA8723827231 to FA8723827238). A grid without rows or columns is left
// alone.
void SelectRange(GridModel& grid, int16_t row1, int16_t col1, int16_t row2, int16_t col2);
// The common look with preset 0 to 3; another preset is fatal (FIA989812898).
void ApplyGridStyle(GridModel& grid, int16_t preset, bool showColumn0);
// Editing by keyboard and mouse (2) or none (0), written only when it changes.
void SetEditable(GridModel& grid, bool editable);
// True for any editing (1 or 2).
bool IsEditable(const GridModel& grid);
QString RowText(const GridModel& grid, int16_t row);
int16_t LongToInteger(int32_t value);

}  // namespace vsFlexArrayFunctions
