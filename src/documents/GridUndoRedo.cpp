/*
 * Builds the Undo and Redo captions from the newest snapshot, the back of each vector; the empty
 * test comes first because back() on an empty vector is undefined.
 */
#include "documents/GridUndoRedo.h"

QString GridUndoRedo::UndoCaption() const
{
    return mUndo.empty() ? QStringLiteral("Can't Undo") : QStringLiteral("&Undo ") + mUndo.back().Caption;
}

QString GridUndoRedo::RedoCaption() const
{
    return mRedo.empty() ? QStringLiteral("Can't Redo") : QStringLiteral("&Redo ") + mRedo.back().Caption;
}

void GridUndoRedo::Undo(GridModel&) {}

void GridUndoRedo::Redo(GridModel&) {}

void GridUndoRedo::SaveState(GridModel&, const QString&, int32_t, int32_t) {}

void GridUndoRedo::Clear()
{
    mRedo.clear();
    mUndo.clear();
}
