#pragma once
// The undo and redo stacks of the food-items grid, each step under the
// caption the Edit menu shows, at most ten undo steps. A step holds a
// snapshot of the open document's rows (shared with the document until one
// side changes them, so a step of a large document copies no row) and what
// the grid itself carries (current row, column widths, hidden flags, row and
// column data). Putting a step back puts the rows back into the document,
// and the grid's cells follow; the row compositions and the cells the grid
// shows of its own (columns 0 and 1, the nutrient column's look) are not in
// it: the grid recalculates after every undo and redo.

#include "docmodel/OpenDocument.h"
#include "platform/GridModel.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class FoodItemsModel;
class GridModel;

// One snapshot of the grid.
class GridState
{
public:
    GridState() { Clear(); }

    // The open document's rows and header row.
    const OpenDocument::Snapshot& Rows() const { return mRows; }
    void SetRows(const OpenDocument::Snapshot& rows) { mRows = rows; }
    // No rows.
    void Clear();
    // The bytes the snapshot holds, its texts' characters included (a text
    // shared with the document is counted as well); the block of rows only
    // with withRowBlock (a block the document or another snapshot holds as
    // well is counted by its first holder).
    size_t MemoryBytes(bool withRowBlock = true) const;

    QString Caption;
    int32_t Row = 0;
    // Always -1: the current column is not kept.
    int32_t Col = -1;
    std::vector<int32_t> ColWidth;
    std::vector<bool> ColHidden;
    std::vector<int32_t> RowData;
    std::vector<bool> ColData;

private:
    OpenDocument::Snapshot mRows;
};

class GridUndoRedo
{
public:
    static constexpr size_t kMaxSteps = 10;

    // The steps of the rows of that model, in its store.
    explicit GridUndoRedo(FoodItemsModel& rows) : mRows(rows) {}
    // The captions with no step.
    static QString NoUndoCaption() { return QStringLiteral("Can't Undo"); }
    static QString NoRedoCaption() { return QStringLiteral("Can't Redo"); }

    bool IsUndo() const { return !mUndo.empty(); }
    bool IsRedo() const { return !mRedo.empty(); }
    // "&Undo " and the newest undo caption; "Can't Undo" when there is none.
    QString UndoCaption() const;
    QString RedoCaption() const;
    // Puts the newest snapshot back into the grid; the state it replaces goes
    // on the redo stack under the same caption.
    void Undo(GridModel& grid);
    void Redo(GridModel& grid);
    // One step back (redo: forward) of the rows' cells, the widget hearing of
    // it once at the end. Putting the rows back shows every row, so outline
    // draws the rows' outline again and the day and meal nodes the user had
    // collapsed are collapsed again, by their keys; every row's food picture
    // goes with the food it showed.
    void Step(bool redo, const std::function<void()>& outline);
    // Records a snapshot of the grid under caption; row and col name the cell the change
    // concerns (-1 for none) and do not change the snapshot. A recorded snapshot empties
    // the redo stack; one that cannot be taken is reported and changes neither stack.
    void SaveState(GridModel& grid, const QString& caption, int32_t row, int32_t col);
    // Empties the redo stack, then the undo stack; the unchanged form stays.
    void Clear();
    // The rows as they stand are those last loaded from or stored into their
    // document (kept in their stored form, FoodItemsStoredValues::RowsForm):
    // a step that brings back this form leaves nothing to save.
    void MarkUnchanged();
    // A change no snapshot holds (the serves or yield boxes, the label's
    // nutrients): no step brings the unchanged rows back until the next mark.
    void ForgetUnchanged() { mHasUnchanged = false; }
    // The rows as they stand store what was last marked unchanged.
    bool IsUnchanged() const;

    const std::vector<GridState>& UndoStates() const { return mUndo; }
    // The bytes every step holds, a block of rows shared between steps or
    // with the document counted once (with the document's, not here).
    size_t MemoryBytes() const;

private:
    bool CaptureState(GridModel& grid, GridState& state, const QString& caption, int32_t row, int32_t col) const;
    void RestoreState(GridModel& grid, const GridState& state);

    FoodItemsModel& mRows;
    std::vector<GridState> mUndo;
    std::vector<GridState> mRedo;
    QStringList mUnchanged;
    bool mHasUnchanged = false;
};
