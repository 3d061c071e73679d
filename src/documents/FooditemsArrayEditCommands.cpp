// Inserting and deleting rows and the edit commands' queries.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

#include "core/WER.h"
#include "platform/GridModel.h"

void FooditemsArray::EditCopy()
{}

void FooditemsArray::EditPaste()
{}

void FooditemsArray::EditDelete()
{}

void FooditemsArray::EditDeleteRow()
{}

void FooditemsArray::EditInsert()
{}

void FooditemsArray::Insert(int32_t row)
{
    GridModel& grid = Grid();
    const int32_t before = grid.Rows();
    grid.AddItem(QString(), row);
    if (row >= 0 && static_cast<size_t>(row) <= mRowComps.size())
        mRowComps.insert(mRowComps.begin() + row, nullptr);
    mRowComps.resize(static_cast<size_t>(grid.Rows()));
    SetDirty(true);
    WER::Assert(grid.Rows() == before + 1, QStringLiteral("M878090"));
}

void FooditemsArray::DleteRow(int32_t)
{}

bool FooditemsArray::CanCut() const
{ return {}; }

bool FooditemsArray::CanDelete() const
{ return {}; }

bool FooditemsArray::CanCopy() const
{ return {}; }

bool FooditemsArray::CanPaste() const
{ return {}; }

bool FooditemsArray::CanInsert() const
{ return {}; }

bool FooditemsArray::CanInsertRow() const
{ return {}; }

bool FooditemsArray::CanDeleteRow() const
{ return {}; }

bool FooditemsArray::CanEditSelection() const
{ return {}; }

void FooditemsArray::InsertRowWithUndo(int32_t)
{}

void FooditemsArray::DeleteSelection()
{}
