#pragma once
// The undo and redo stacks of the food-items grid: snapshots of the whole
// grid, each under the caption the Edit menu shows, at most ten undo steps.

#include <QString>

#include <cstdint>
#include <vector>

class GridModel;

// One snapshot of the grid.
struct GridState
{
    QString Caption;
};

class GridUndoRedo
{
public:
    bool IsUndo() const { return !mUndo.empty(); }
    bool IsRedo() const { return !mRedo.empty(); }
    // "&Undo " and the newest undo caption; "Can't Undo" when there is none.
    QString UndoCaption() const;
    QString RedoCaption() const;
    void Undo(GridModel& grid);
    void Redo(GridModel& grid);
    // Records a snapshot of the grid under caption; row and col name the cell the change
    // concerns (-1 for none).
    void SaveState(GridModel& grid, const QString& caption, int32_t row, int32_t col);
    // Empties the redo stack, then the undo stack.
    void Clear();

private:
    std::vector<GridState> mUndo;
    std::vector<GridState> mRedo;
};
