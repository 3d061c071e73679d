// Undo and redo of the grid's changes: GridUndoRedo puts the rows back and
// keeps the collapsed day and meal nodes across the step; the window holds
// its editing and its prompt still meanwhile.

#include "grid/window/FooditemsArray.h"

#include "core/GlobalX.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"

#include <QTimer>

namespace {

// Both directions. A step changes the rows as an edit does, so the grid's change is
// raised and the grid is modified, unless the step brought back the rows last
// loaded or stored: then nothing is left to save. An interview keeps its
// state beside the rows, so a step there always leaves the grid modified.
void RunUndoStep(FooditemsArray& grid, bool redo, GridUndoRedo& store)
{
    const bool steps = redo ? store.IsRedo() : store.IsUndo();
    GlobalX::SetBusyState(true, false);
    grid.SetGridEditable(false);
    store.Step(redo, [&grid] { grid.UpdateTree(1, -1); });
    grid.SetGridEditable(true);
    QTimer* prompt = grid.UpdatePromptTimer();
    prompt->stop();
    if (grid.InInterviewMode()) {
        prompt->setInterval(100);
        prompt->start();
    }
    if (steps) {
        grid.SetDirty(grid.InInterviewMode() || !store.IsUnchanged());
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
