/*
 * Moves the grid between saved states kept on two stacks. An undo or redo first captures the
 * present state onto the opposite stack, then restores the newest saved one, and only then pops
 * it. Rows are taken from and put back into the document store, while widths, hidden flags and row
 * and column data are read from and written to the grid. Step wraps such a move for the screen:
 * the user's collapsed nodes are noted before it and collapsed again after the outline is drawn.
 */
#include "grid/rows/GridUndoRedo.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsOutline.h"
#include "grid/rows/FoodItemsStoredValues.h"
#include "grid/rows/GridPauses.h"
#include "platform/GridModel.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Every row's food picture from row first down goes, in one change of the cells.
void ClearFoodPictures(GridModel& grid, int32_t first)
{
    constexpr int32_t kFoodCol = FoodItemsModel::kFoodCol;
    // With no row at or below first, the range would run backwards: first 1 in a grid of one row
    // would ask for rows 1 to 0.
    if (grid.Rows() > first && grid.Cols() > kFoodCol)
        grid.SetCell(GridModel::CellProperty::Picture, first, kFoodCol, grid.Rows() - 1, kFoodCol, QVariant());
}

}  // namespace

void GridState::Clear()
{
    mRows = OpenDocument::Snapshot();
}

size_t GridState::MemoryBytes(bool withRowBlock) const
{
    size_t bytes = sizeof(*this);
    const OpenDocument::RowList& rows = mRows.rows;
    if (withRowBlock)
        bytes += static_cast<size_t>(rows.capacity()) * sizeof(FoodItemRow);
    // Counts the capacity of each text and not its length, since that is the memory it occupies.
    const auto textBytes = [](const FoodItemRow& row) {
        size_t chars = 0;
        constexpr int32_t kLast = OpenDocument::kFirstGridColumn + OpenDocument::kColumnCount - 1;
        for (int32_t col = OpenDocument::kFirstGridColumn; col <= kLast; ++col)
            chars += static_cast<size_t>(OpenDocument::FieldOf(row, col)->capacity());
        return chars * sizeof(QChar);
    };
    bytes += textBytes(mRows.header);
    for (const FoodItemRow& row : rows)
        bytes += textBytes(row);
    bytes += ColWidth.capacity() * sizeof(int32_t) + RowData.capacity() * sizeof(int32_t);
    bytes += (ColHidden.capacity() + ColData.capacity()) / 8;
    return bytes;
}

QString GridUndoRedo::UndoCaption() const
{
    return mUndo.empty() ? NoUndoCaption() : QStringLiteral("&Undo ") + mUndo.back().Caption;
}

QString GridUndoRedo::RedoCaption() const
{
    return mRedo.empty() ? NoRedoCaption() : QStringLiteral("&Redo ") + mRedo.back().Caption;
}

bool GridUndoRedo::CaptureState(GridModel& grid, GridState& state, const QString& caption, int32_t, int32_t) const
{
    bool ok = true;
    DebugMod::MarkLineText(1, QStringLiteral("R=") + QString::number(grid.Rows()));
    state.Row = grid.Row();
    state.Col = -1;
    // A failure to take the rows only clears ok; the other fields are still filled, and the
    // callers discard the whole state on false.
    try {
        state.SetRows(mRows.Store().Take());
    } catch (const std::exception&) {
        ok = false;
    }
    state.Caption = caption;
    const int32_t rows = grid.Rows();
    state.RowData.resize(static_cast<size_t>(rows));
    // Row data that is no number is kept as 0, and comes back as 0 and not as the empty variant it
    // was.
    for (int32_t row = 0; row < rows; ++row)
        state.RowData[static_cast<size_t>(row)] = grid.RowData(row).toInt();
    const int32_t cols = grid.Cols();
    state.ColWidth.resize(static_cast<size_t>(cols));
    state.ColHidden.resize(static_cast<size_t>(cols));
    state.ColData.resize(static_cast<size_t>(cols));
    for (int32_t col = 0; col < cols; ++col) {
        state.ColWidth[static_cast<size_t>(col)] = grid.ColWidth(col);
        state.ColHidden[static_cast<size_t>(col)] = grid.ColHidden(col);
        state.ColData[static_cast<size_t>(col)] = grid.ColData(col).toBool();
    }
    return ok;
}

void GridUndoRedo::RestoreState(GridModel& grid, const GridState& state)
{
    // The rows back into the document: the grid's cells follow, afresh.
    mRows.Store().RestoreRows(state.Rows());
    mRows.MatchCompositionsToRows();
    // Counted only now, because putting the rows back can change how many rows the grid has.
    const int32_t rows = grid.Rows();
    ClearFoodPictures(grid, 1);
    // The grid may have more or fewer columns than when the state was taken; extra ones keep their
    // settings.
    const int32_t cols = std::min<int32_t>(grid.Cols(), static_cast<int32_t>(state.ColWidth.size()));
    for (int32_t col = 0; col < cols; ++col) {
        grid.SetColWidth(col, state.ColWidth[static_cast<size_t>(col)]);
        grid.SetColHidden(col, state.ColHidden[static_cast<size_t>(col)]);
        grid.SetColData(col, state.ColData[static_cast<size_t>(col)]);
    }
    for (int32_t row = 0; row < rows; ++row) {
        // Hidden rows are not part of a state, so each row is shown here and Step has the outline
        // drawn afterwards.
        grid.SetRowHidden(row, false);
        if (static_cast<size_t>(row) < state.RowData.size())
            grid.SetRowData(row, state.RowData[static_cast<size_t>(row)]);
    }
    if (state.Row >= 0 && state.Row < rows)
        grid.SetRow(state.Row);
}

void GridUndoRedo::Undo(GridModel& grid)
{
    if (mUndo.empty())
        return;
    GridState current;
    if (!CaptureState(grid, current, mUndo.back().Caption, -1, -1)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to undo operation"), QString(),
                                     QStringLiteral("There was an error saving the current state."));
        return;
    }
    mRedo.push_back(std::move(current));
    // The saved state is read in place from the back of the stack, so the pop comes last. Undoing
    // "Paste" leaves "Paste" as the redo caption.
    RestoreState(grid, mUndo.back());
    mUndo.pop_back();
}

void GridUndoRedo::Redo(GridModel& grid)
{
    if (mRedo.empty())
        return;
    GridState current;
    if (!CaptureState(grid, current, mRedo.back().Caption, -1, -1)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to redo operation"), QString(),
                                     QStringLiteral("There was an error saving the current state."));
        return;
    }
    // Needs no trim: undo and redo move one step across, so both stacks together hold at most the
    // kMaxSteps that SaveState allows.
    mUndo.push_back(std::move(current));
    RestoreState(grid, mRedo.back());
    mRedo.pop_back();
}

void GridUndoRedo::SaveState(GridModel& grid, const QString& caption, int32_t row, int32_t col)
{
    GridState state;
    if (!CaptureState(grid, state, caption, row, col)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to save the current state."), QString(),
                                     QStringLiteral("You will not be able to undo this operation"));
        return;
    }
    mUndo.push_back(std::move(state));
    // The eleventh step pushes out the oldest, which lies at the front.
    if (mUndo.size() > kMaxSteps)
        mUndo.erase(mUndo.begin());
    mRedo.clear();
}

size_t GridUndoRedo::MemoryBytes() const
{
    // Starts with the document's own row list, so that a state still sharing it adds only its
    // texts and settings. Of three states sharing another block, the first adds the block and the
    // other two do not.
    std::vector<const OpenDocument::RowList*> counted{&mRows.Store().Rows()};
    size_t bytes = 0;
    for (const std::vector<GridState>* states : {&mUndo, &mRedo})
        for (const GridState& state : *states) {
            const OpenDocument::RowList& rows = state.Rows().rows;
            const auto shares = [&rows](const OpenDocument::RowList* other) { return rows.isSharedWith(*other); };
            const bool held = std::any_of(counted.begin(), counted.end(), shares);
            bytes += state.MemoryBytes(!held);
            counted.push_back(&rows);
        }
    return bytes;
}

void GridUndoRedo::Clear()
{
    mRedo.clear();
    mUndo.clear();
}

void GridUndoRedo::Step(bool redo, const std::function<void()>& outline)
{
    GridModel& cells = mRows.Cells();
    const QSet<QString> collapsed = FoodItemsCollapsedNodes::Save(mRows);
    // Ends with the function, after the outline, the collapsed nodes and the pictures are done, so
    // the widget is told of the finished grid alone.
    const GridRedrawPause paused(cells);
    if (redo)
        Redo(cells);
    else
        Undo(cells);
    outline();
    // A node that would hide the current row stays open.
    FoodItemsCollapsedNodes::Restore(mRows, collapsed);
    ClearFoodPictures(cells, 0);
}

void GridUndoRedo::MarkUnchanged()
{
    mUnchanged = FoodItemsStoredValues::RowsForm(mRows);
    mHasUnchanged = true;
}

bool GridUndoRedo::IsUnchanged() const
{
    // False until the first mark, and then without building the rows' form, which is otherwise
    // made anew at each call.
    return mHasUnchanged && FoodItemsStoredValues::RowsForm(mRows) == mUnchanged;
}
