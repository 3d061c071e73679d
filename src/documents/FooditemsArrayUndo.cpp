// Undo and redo of the grid's changes.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

#include "documents/GridUndoRedo.h"

void FooditemsArray::EditUndo()
{}

void FooditemsArray::EditRedo()
{}

void FooditemsArray::UndoAction()
{}

void FooditemsArray::RedoAction()
{}

QString FooditemsArray::UndoCaption() const
{ return {}; }

QString FooditemsArray::RedoCaption() const
{ return {}; }

bool FooditemsArray::CanUndo() const
{ return {}; }

bool FooditemsArray::CanRedo() const
{ return {}; }

GridUndoRedo& FooditemsArray::UndoRedo()
{
    if (!mUndoRedo)
        mUndoRedo = std::make_unique<GridUndoRedo>();
    return *mUndoRedo;
}
