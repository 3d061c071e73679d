/*
 * Keeps a food row's stored compound mark and the bold of its Food cell in step by setting both
 * together.
 */
#include "grid/FoodItemsCompoundMark.h"

#include "grid/FoodItemsModel.h"
#include "platform/GridModel.h"

using M = FoodItemsModel;

bool FoodItemsCompoundMark::Takes(int32_t row) const { return row >= 1 && row <= mRows.RowCount() - 1; }

// Doesn't test the row itself; Takes does.
void FoodItemsCompoundMark::Set(int32_t row, bool compound) const
{
    mRows.SetText(row, M::kCompoundCol, compound ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    mRows.Cells().SetCell(GridModel::CellProperty::FontBold, row, M::kFoodCol, row, M::kFoodCol, compound);
}
