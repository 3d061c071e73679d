// Undo and redo of the grid's changes. Restoring a snapshot shows every row,
// so the collapsed day and meal nodes are carried across it by their keys
// (FoodItemsCollapsedNodes).

#include "grid/FooditemsArray.h"

#include "core/GlobalX.h"
#include "grid/FoodItemsCollapsedNodes.h"
#include "grid/GridRedrawPause.h"
#include "grid/GridUndoRedo.h"
#include "platform/GridModel.h"

#include <QSet>
#include <QTimer>

namespace {

// Both directions: the snapshot is restored between the outline's save and
// restore. A step changes the rows as an edit does, so the grid's change is
// raised and the grid is modified, unless the step brought back the rows last
// loaded or stored: then nothing is left to save. An interview keeps its
// state beside the rows, so a step there always leaves the grid modified.
void RunUndoStep(FooditemsArray& grid, bool redo, GridUndoRedo& store)
{
    const bool steps = redo ? store.IsRedo() : store.IsUndo();
    GlobalX::SetBusyState(true, false);
    const QSet<QString> collapsed = FoodItemsCollapsedNodes::Save(grid.Items());
    grid.SetGridEditable(false);
    GridModel& cells = grid.Grid();
    {
        // The widget hears of the whole change once, at the end.
        GridRedrawPause paused(cells);
        if (redo)
            store.Redo(cells);
        else
            store.Undo(cells);
        grid.UpdateTree(1, -1);
        // The collapsed nodes again; a node that would hide the current row stays open.
        FoodItemsCollapsedNodes::Restore(grid.Items(), collapsed);
        for (int32_t row = 0; row < cells.Rows(); ++row)
            FoodItemsCellMarks(cells).ClearFoodPicture(row);
    }
    grid.SetGridEditable(true);
    QTimer* prompt = grid.UpdatePromptTimer();
    prompt->stop();
    if (grid.InInterviewMode()) {
        prompt->setInterval(100);
        prompt->start();
    }
    if (steps) {
        grid.SetDirty(grid.InInterviewMode() || !store.IsUnchanged(grid.StoredRowsForm()));
        Q_EMIT grid.GridChanged();
    }
    grid.Refresh2(true, false);
    GlobalX::SetBusyState(false, false);
}

}  // namespace

void FooditemsArray::EditUndo()
{
    // Undo takes back the entry committed here, as one step.
    if (!EndCellEditLeaving())
        return;
    UndoAction();
}

void FooditemsArray::EditRedo()
{
    if (!EndCellEditLeaving())
        return;
    RedoAction();
}

void FooditemsArray::UndoAction()
{
    RunUndoStep(*this, false, UndoRedo());
}

void FooditemsArray::RedoAction()
{
    RunUndoStep(*this, true, UndoRedo());
}

QString FooditemsArray::UndoCaption() const
{
    return mUndoRedo ? mUndoRedo->UndoCaption() : GridUndoRedo::NoUndoCaption();
}

QString FooditemsArray::RedoCaption() const
{
    return mUndoRedo ? mUndoRedo->RedoCaption() : GridUndoRedo::NoRedoCaption();
}

bool FooditemsArray::CanUndo() const { return mUndoRedo && mUndoRedo->IsUndo(); }

bool FooditemsArray::CanRedo() const { return mUndoRedo && mUndoRedo->IsRedo(); }

GridUndoRedo& FooditemsArray::UndoRedo()
{
    if (!mUndoRedo)
        mUndoRedo = std::make_unique<GridUndoRedo>(*mItems);
    return *mUndoRedo;
}
