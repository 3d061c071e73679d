/*
 * Restyles the food-items grid through the GridModel it holds by reference and keeps no state of
 * its own, so each call reads back from the grid what is hidden, bold, selected or highlighted. A
 * selection runs from the cursor cell (Row, Col) to its other end (RowSel, ColSel), and the
 * methods that reshape it set both ends at once.
 */
#include "grid/FoodItemsGridLook.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "grid/FoodItemsModel.h"
#include "platform/GridModel.h"

namespace {

// The back colour of the rows of a food looked for.
const int32_t kFoundFoodColour = GlobalX::RGB(220, 200, 20);

}  // namespace

void FoodItemsGridLook::ToggleDiagnosticColumns()
{
    // The first diagnostic column's flag decides for all three, so columns that had got out of
    // step end up alike.
    const bool hidden = !mGrid.ColHidden(kDiagnosticCol);
    for (int32_t col : {kDiagnosticCol, FoodItemsModel::kFoodIdCol, FoodItemsModel::kCompoundCol})
        mGrid.SetColHidden(col, hidden);
    mGrid.SetColWidth(kDiagnosticCol, hidden ? 0 : kDiagnosticWidth);
    mGrid.SetColWidth(FoodItemsModel::kFoodIdCol, hidden ? 0 : kInfoColumnWidth);
    mGrid.SetColWidth(FoodItemsModel::kCompoundCol, hidden ? 0 : kInfoColumnWidth);
    mGrid.SetTextMatrix(0, kDiagnosticCol, QStringLiteral("(S)"));
    mGrid.SetTextMatrix(0, FoodItemsModel::kFoodIdCol, QStringLiteral("(ID)"));
    mGrid.SetTextMatrix(0, FoodItemsModel::kCompoundCol, QStringLiteral("(X)"));
}

void FoodItemsGridLook::MarkCursorColumnHeader()
{
    using P = GridModel::CellProperty;
    for (int32_t col = 0; col < mGrid.Cols(); ++col) {
        const bool bold = col == mGrid.Col();
        // Only a header cell whose weight is wrong is written; the rest are left alone.
        if (mGrid.Cell(P::FontBold, 0, col).toBool() != bold)
            mGrid.SetCell(P::FontBold, 0, col, 0, col, bold);
    }
}

bool FoodItemsGridLook::MarkFoodRows(const FoodItemsModel& rows, const QString& name, int32_t usedRows)
{
    bool found = false;
    for (int32_t row = 0; row < usedRows; ++row) {
        if (rows.Food(row).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        mGrid.SetCell(GridModel::CellProperty::BackColor, row, 0, row, FoodItemsModel::kNoteCol, kFoundFoodColour);
        if (!found) {
            mGrid.ShowCell(row, FoodItemsModel::kFoodCol);
            found = true;
        }
    }
    return found;
}

void FoodItemsGridLook::CancelSelection()
{
    mGrid.Select(mGrid.Row(), mGrid.Col(), mGrid.Row(), mGrid.Col());
    int32_t col = mGrid.Col();
    // Stops at the last column even if that one is hidden, so the walk stays in the grid: from a
    // hidden column 1 with column 2 shown, the cursor lands on 2.
    while (mGrid.ColHidden(col) && col != mGrid.Cols() - 1)
        ++col;
    mGrid.Select(mGrid.Row(), col, mGrid.Row(), col);
}

bool FoodItemsGridLook::IsMultiCellSelection() const
{
    return mGrid.Col() != mGrid.ColSel() || mGrid.Row() != mGrid.RowSel();
}

// The row range is kept: a selection from row 3 to row 5 becomes those rows over all columns.
void FoodItemsGridLook::SelectWholeRows() { mGrid.Select(mGrid.Row(), 0, mGrid.RowSel(), mGrid.Cols() - 1); }

void FoodItemsGridLook::FitHighlight()
{
    const int32_t highlight =
        vsFlexArrayFunctions::IsSingleCellSelected(mGrid) ? kHighlightWithFocus : kHighlightAlways;
    if (mGrid.HighLight() != highlight)
        mGrid.SetHighLight(highlight);
}
