#pragma once
// The undo and redo stacks of the food-items grid: snapshots of the whole
// grid, each under the caption the Edit menu shows, at most ten undo steps.
// A snapshot holds what the grid itself carries (cell texts, row count,
// current row, column widths, hidden flags, row and column data); the row
// compositions are not in it: the grid recalculates after every undo and redo.

#include "platform/GridModel.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class GridModel;

// One snapshot of the grid.
class GridState
{
public:
    GridState() { Clear(); }

    int32_t rows() const { return ThisRows; }
    void Setrows(int32_t rows) { ThisRows = rows; }
    // The texts of every row from row 0, shared with the grid (and with
    // other snapshots) until a side changes a row.
    const std::vector<GridModel::SharedRowTexts>& TextRows() const { return mTexts; }
    void SetTextRows(std::vector<GridModel::SharedRowTexts> rows) { mTexts = std::move(rows); }
    // No rows, no cell texts.
    void Clear();
    // The bytes the snapshot holds, its texts' characters included (a text
    // shared with the grid is counted as well); a row of texts held by the
    // grid or other snapshots too counts an equal part to each holder.
    size_t MemoryBytes() const;

    int32_t ThisRows = 0;
    QString Caption;
    int32_t Row = 0;
    // Always -1: the current column is not kept.
    int32_t Col = -1;
    std::vector<int32_t> ColWidth;
    std::vector<bool> ColHidden;
    std::vector<int32_t> RowData;
    std::vector<bool> ColData;

private:
    std::vector<GridModel::SharedRowTexts> mTexts;
};

class GridUndoRedo
{
public:
    static constexpr size_t kMaxSteps = 10;

    bool IsUndo() const { return !mUndo.empty(); }
    bool IsRedo() const { return !mRedo.empty(); }
    // "&Undo " and the newest undo caption; "Can't Undo" when there is none.
    QString UndoCaption() const;
    QString RedoCaption() const;
    // Puts the newest snapshot back into the grid; the state it replaces goes
    // on the redo stack under the same caption.
    void Undo(GridModel& grid);
    void Redo(GridModel& grid);
    // Records a snapshot of the grid under caption; row and col name the cell the change
    // concerns (-1 for none) and do not change the snapshot. A recorded snapshot empties
    // the redo stack; one that cannot be taken is reported and changes neither stack.
    void SaveState(GridModel& grid, const QString& caption, int32_t row, int32_t col);
    // Empties the redo stack, then the undo stack; the unchanged form stays.
    void Clear();
    // The rows as last loaded from or stored into their document, in the
    // grid's stored form: a step that brings back this form leaves nothing
    // to save.
    void MarkUnchanged(QStringList storedForm);
    // A change no snapshot holds (the serves or yield boxes, the label's
    // nutrients): no step brings the unchanged rows back until the next mark.
    void ForgetUnchanged() { mHasUnchanged = false; }
    bool IsUnchanged(const QStringList& storedForm) const { return mHasUnchanged && storedForm == mUnchanged; }

    const std::vector<GridState>& UndoStates() const { return mUndo; }
    const std::vector<GridState>& RedoStates() const { return mRedo; }

private:
    static bool CaptureState(GridModel& grid, GridState& state, const QString& caption, int32_t row, int32_t col);
    static void RestoreState(GridModel& grid, const GridState& state);

    std::vector<GridState> mUndo;
    std::vector<GridState> mRedo;
    QStringList mUnchanged;
    bool mHasUnchanged = false;
};
