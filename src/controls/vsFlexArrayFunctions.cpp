/*
 * Moves the cursor of a grid between visible cells and gives grids their shared look. The two
 * column searches carry the movement: the Move functions ask them for a target and treat 0 as the
 * signal to wrap or stop. All column and row arithmetic passes through LongToInteger, so a number
 * that does not fit 16 bits raises an error and never wraps round. The functions keep no state
 * between calls; position, size and style are read from the grid each time.
 */
#include "controls/vsFlexArrayFunctions.h"

#include "controls/DrawFunctions.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "platform/GridModel.h"

#include <iterator>
#include <limits>
#include <optional>

namespace vsFlexArrayFunctions {

namespace {

const QString kModule = QStringLiteral("vsFlexArrayFunctions");

// Editable values.
constexpr int32_t kNoEditing = 0;
constexpr int32_t kEditByKeyAndMouse = 2;

// Adds in 32 bits and narrows afterwards, so 32767 plus 1 arrives as 32768 and is caught by the
// range check.
int16_t Step(int16_t value, int step) { return LongToInteger(int32_t{value} + step); }

// The grid looks: alternate row colour, grid lines, fixed-cell grid lines
// and fixed-cell colour; an empty setting is left as it is.
struct Preset {
    std::optional<int32_t> alternate;
    int32_t gridLines;
    std::optional<int32_t> gridLinesFixed;
    std::optional<int32_t> backColorFixed;
};

constexpr int32_t kFlatLines = 1;
constexpr int32_t kInsetLines = 2;
constexpr int32_t kFlatVerticalLines = 8;
// Must stay above kPresets, which copies it: objects in one file are initialised in the order they
// are defined.
const int32_t kAlternate = GlobalX::RGB(247, 247, 255);

// The index is the preset number. Preset 3, for example, sets the alternate colour and vertical
// lines but leaves both fixed-cell settings as the grid has them.
const Preset kPresets[] = {
    {std::nullopt, kFlatLines, kInsetLines, GlobalX::RGB(240, 240, 250)},
    {kAlternate, kFlatLines, kInsetLines, std::nullopt},
    {std::nullopt, kFlatLines, kInsetLines, std::nullopt},
    {kAlternate, kFlatVerticalLines, std::nullopt, std::nullopt},
};

bool IsVisible(const GridModel& grid, int16_t col) { return grid.ColWidth(col) != 0 && !grid.ColHidden(col); }

}  // namespace

int16_t LongToInteger(int32_t value)
{
    // Tested before the cast, which would otherwise turn 40000 into -25536.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        Err::Raise(ErrNo::Overflow, kModule, QStringLiteral("Overflow"));
    return static_cast<int16_t>(value);
}

void ShowCurrentCell(GridModel& grid) { grid.ShowCell(grid.Row(), grid.Col()); }

int16_t NextVisibleCol(GridModel& grid, int16_t col)
{
    // With 5 columns and column 3 hidden, a search from 2 skips 3 and returns 4; a search from 4
    // reaches 5, ends the loop and returns 0.
    int16_t i = Step(col, 1);
    // Starting from -1 gives 0, the fixed column, which must not be returned because 0 means
    // nothing was found.
    if (i == 0)
        i = 1;
    while (i < grid.Cols()) {
        if (IsVisible(grid, i)) {
            // This scrolls to the cell the cursor is still on, not to column i; the caller moves
            // the cursor afterwards.
            ShowCurrentCell(grid);
            return i;
        }
        i = Step(i, 1);
    }
    return 0;
}

// Hidden columns are skipped here as in the forward search: a hidden column
// that keeps its width would otherwise be reached moving left, and the
// cursor bounced back right from it.
int16_t PrevVisibleCol(GridModel& grid, int16_t col)
{
    int16_t i = Step(col, -1);
    while (i > 0) {
        if (IsVisible(grid, i)) {
            ShowCurrentCell(grid);
            return i;
        }
        i = Step(i, -1);
    }
    return 0;
}

int16_t FirstVisibleCol(GridModel& grid) { return NextVisibleCol(grid, 0); }

void MoveNextCell(GridModel& grid)
{
    if (grid.Row() == 0) {
        if (grid.Rows() > 1)
            grid.SetRow(1);
        return;
    }
    const int16_t next = NextVisibleCol(grid, LongToInteger(grid.Col()));
    if (next != 0) {
        grid.SetCol(next);
        return;
    }
    // Past the last visible column the cursor goes back to the first one, and the row advances
    // only if another follows. With 10 rows, row 9 stays row 9.
    grid.SetCol(FirstVisibleCol(grid));
    if (grid.Row() < grid.Rows() - 1)
        grid.SetRow(Step(LongToInteger(grid.Row()), 1));
}

void MovePrevCell(GridModel& grid)
{
    if (grid.Row() == 0) {
        if (grid.Rows() > 1)
            grid.SetRow(1);
        return;
    }
    const int16_t previous = PrevVisibleCol(grid, LongToInteger(grid.Col()));
    if (previous != 0) {
        grid.SetCol(previous);
        return;
    }
    // Cols is one past the last column, so the backward search starts with the last column itself.
    const int16_t last = PrevVisibleCol(grid, LongToInteger(grid.Cols()));
    // No visible data column exists, so the cursor keeps both its row and its column.
    if (last == 0)
        return;
    grid.SetCol(last);
    // Row 1 is the first data row; stopping there keeps the cursor out of the header.
    if (grid.Row() > 1)
        grid.SetRow(Step(LongToInteger(grid.Row()), -1));
}

void MoveDown(GridModel& grid)
{
    if (grid.Row() < grid.Rows() - 1) {
        grid.SetRow(Step(LongToInteger(grid.Row()), 1));
        ShowCurrentCell(grid);
    }
}

void MoveToCol(GridModel& grid, int16_t col)
{
    // The search begins after its argument, so stepping back one makes col itself a candidate: for
    // 3 it starts from 2 and tests 3 first.
    grid.SetCol(NextVisibleCol(grid, Step(col, -1)));
    ShowCurrentCell(grid);
}

bool IsSingleCellSelected(const GridModel& grid)
{
    return grid.Col() == grid.ColSel() && grid.Row() == grid.RowSel();
}

void SelectRange(GridModel& grid, int16_t row1, int16_t col1, int16_t row2, int16_t col2)
{
    if (grid.Cols() <= 0 || grid.Rows() <= 0)
        return;
    const int32_t rows = grid.Rows();
    const int32_t cols = grid.Cols();
    WER::Assert(row1 >= 0, QStringLiteral("FA8723827231"));
    WER::Assert(row2 >= 0, QStringLiteral("FA8723827232"));
    WER::Assert(col1 >= 0, QStringLiteral("FA8723827233"));
    WER::Assert(col2 >= 0, QStringLiteral("FA8723827234"));
    WER::Assert(row1 < rows, QStringLiteral("FA8723827235"));
    WER::Assert(row2 < rows, QStringLiteral("FA8723827236-%1-%2").arg(row2).arg(rows));
    WER::Assert(col1 < cols, QStringLiteral("FA8723827237"));
    WER::Assert(col2 < cols, QStringLiteral("FA8723827238"));
    // Repeats the asserted bounds, so a range outside the grid does not reach Select even when
    // Assert returns.
    if (row1 < 0 || row2 < 0 || col1 < 0 || col2 < 0 || row1 >= rows || row2 >= rows || col1 >= cols
        || col2 >= cols)
        return;
    grid.Select(row1, col1, row2, col2);
}

void ApplyGridStyle(GridModel& grid, int16_t preset, bool showColumn0)
{
    grid.SetColHidden(0, !showColumn0);
    grid.SetColWidth(0, 255);
    grid.SetAppearance(0);
    grid.SetBorderStyle(0);
    grid.SetBackColorBkg(DrawFunctions::Grey(245));
    // The settings above are already applied when an unknown preset is refused; only the lines and
    // the preset's colours are left out.
    if (preset < 0 || preset >= static_cast<int16_t>(std::size(kPresets))) {
        WER::FatalError(QStringLiteral("FIA989812898"), true);
        return;
    }
    // In the order the settings stand in the preset.
    const Preset& look = kPresets[preset];
    if (look.alternate)
        grid.SetBackColorAlternate(*look.alternate);
    grid.SetGridLines(look.gridLines);
    grid.SetGridLineWidth(1);
    if (look.gridLinesFixed)
        grid.SetGridLinesFixed(*look.gridLinesFixed);
    if (look.backColorFixed)
        grid.SetBackColorFixed(*look.backColorFixed);
}

void SetEditable(GridModel& grid, bool editable)
{
    const int32_t wanted = editable ? kEditByKeyAndMouse : kNoEditing;
    if (grid.Editable() != wanted)
        grid.SetEditable(wanted);
}

bool IsEditable(const GridModel& grid) { return grid.Editable() != kNoEditing; }

QString RowText(const GridModel& grid, int16_t row) { return grid.RangeText(row, 0, row, grid.Cols() - 1); }

}  // namespace vsFlexArrayFunctions
