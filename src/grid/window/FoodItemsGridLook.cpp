/*
 * Changes how the grid looks through cell properties, column flags and the selection; row 0 is the
 * header. The object keeps nothing but the grid reference, so each method reads the present state
 * back from the grid. MarkFoodRows and MarkIngredientRows write the same back colour property, so
 * on a row both touch the later call wins.
 */
#include "grid/window/FoodItemsGridLook.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include <algorithm>

namespace {

// The back colour of the rows of a food looked for.
const int32_t kFoundFoodColour = GlobalX::RGB(220, 200, 20);
// The back colour of the rows that hold an ingredient picked in the ingredients pane.
const int32_t kIngredientColour = GlobalX::RGB(200, 200, 150);
// The columns whose blanks go when the cursor leaves them.
constexpr int32_t kFirstBlankCol = FoodItemsModel::kMealCol;
constexpr int32_t kLastBlankCol = FoodItemsModel::kNoteCol;

}  // namespace

void FoodItemsGridLook::ToggleDiagnosticColumns()
{
    // The first diagnostic column alone decides for all three, so they end up alike even if their
    // flags differed before.
    const bool hidden = !mGrid.ColHidden(kDiagnosticCol);
    for (int32_t col : {kDiagnosticCol, FoodItemsModel::kFoodIdCol, FoodItemsModel::kCompoundCol})
        mGrid.SetColHidden(col, hidden);
    mGrid.SetColWidth(kDiagnosticCol, hidden ? 0 : kDiagnosticWidth);
    mGrid.SetColWidth(FoodItemsModel::kFoodIdCol, hidden ? 0 : kInfoColumnWidth);
    mGrid.SetColWidth(FoodItemsModel::kCompoundCol, hidden ? 0 : kInfoColumnWidth);
    // The captions are written on hiding too, which does no harm as the columns are then out of
    // sight.
    mGrid.SetTextMatrix(0, kDiagnosticCol, QStringLiteral("(S)"));
    mGrid.SetTextMatrix(0, FoodItemsModel::kFoodIdCol, QStringLiteral("(ID)"));
    mGrid.SetTextMatrix(0, FoodItemsModel::kCompoundCol, QStringLiteral("(X)"));
}

void FoodItemsGridLook::MarkCursorColumnHeader()
{
    using P = GridModel::CellProperty;
    for (int32_t col = 0; col < mGrid.Cols(); ++col) {
        const bool bold = col == mGrid.Col();
        // Only cells whose weight differs are written; when the cursor goes from column 3 to 5,
        // that is those two headers.
        if (mGrid.Cell(P::FontBold, 0, col).toBool() != bold)
            mGrid.SetCell(P::FontBold, 0, col, 0, col, bold);
    }
}

bool FoodItemsGridLook::MarkFoodRows(const FoodItemsModel& rows, const QString& name, int32_t usedRows)
{
    bool found = false;
    for (int32_t row = 0; row < usedRows; ++row) {
        // The whole name must match: "milk" finds "Milk" but not "Milk, whole". Rows that do not
        // match are left untouched, so colour from an earlier call stays on them.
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

void FoodItemsGridLook::MarkIngredientRows(const FoodItemsModel& rows, const std::vector<int32_t>& held,
                                           int32_t evenColour, int32_t oddColour)
{
    using M = FoodItemsModel;
    using P = GridModel::CellProperty;
    const int32_t used = rows.UsedRowCount();
    for (int32_t row = 1; row < used; ++row) {
        if (!rows.Composition(row))
            continue;
        // The binary search needs held in ascending order; in an unsorted list it can miss rows.
        // With 4 in held, row 4 gets the ingredient colour, otherwise evenColour.
        if (std::binary_search(held.begin(), held.end(), row))
            mGrid.SetCell(P::BackColor, row, M::kFoodCol, row, M::kNutrientCol, kIngredientColour);
        else
            mGrid.SetCell(P::BackColor, row, M::kFoodCol, row, M::kNoteCol, row % 2 == 0 ? evenColour : oddColour);
    }
}

void FoodItemsGridLook::SetCellsFont(const QString& name, double size)
{
    // With the header row alone, the range below would run backwards from row 1 to row 0.
    if (mGrid.Rows() <= 1 || mGrid.Cols() <= 0)
        return;
    mGrid.SetCell(GridModel::CellProperty::FontName, 1, 0, mGrid.Rows() - 1, mGrid.Cols() - 1, name);
    mGrid.SetCell(GridModel::CellProperty::FontSize, 1, 0, mGrid.Rows() - 1, mGrid.Cols() - 1, size);
}

// Leaving one column of the range clears the blanks of the whole range in that row, not just the
// cell left. Only a text of exactly one space goes; two spaces stay. The cols test keeps the loop
// inside a grid with fewer columns.
void FoodItemsGridLook::ClearBlanksLeaving(FoodItemsModel& rows, int32_t row, int32_t leftCol)
{
    if (leftCol < kFirstBlankCol || leftCol > kLastBlankCol)
        return;
    const int32_t cols = rows.Cells().Cols();
    for (int32_t col = kFirstBlankCol; col <= kLastBlankCol && col < cols; ++col)
        if (rows.Text(row, col) == QStringLiteral(" "))
            rows.SetText(row, col, QString());
}

void FoodItemsGridLook::CancelSelection()
{
    mGrid.Select(mGrid.Row(), mGrid.Col(), mGrid.Row(), mGrid.Col());
    int32_t col = mGrid.Col();
    // With columns 3 and 4 hidden, a cursor in 3 lands in 5. The search stops at the last column
    // even if that one is hidden, so col stays within the grid.
    while (mGrid.ColHidden(col) && col != mGrid.Cols() - 1)
        ++col;
    mGrid.Select(mGrid.Row(), col, mGrid.Row(), col);
}

bool FoodItemsGridLook::IsMultiCellSelection() const
{
    return mGrid.Col() != mGrid.ColSel() || mGrid.Row() != mGrid.RowSel();
}

// The row range is kept as it is, from the cursor's row to the selection's other end, and only the
// columns widen, hidden ones included.
void FoodItemsGridLook::SelectWholeRows() { mGrid.Select(mGrid.Row(), 0, mGrid.RowSel(), mGrid.Cols() - 1); }

void FoodItemsGridLook::FitHighlight()
{
    const int32_t highlight =
        vsFlexArrayFunctions::IsSingleCellSelected(mGrid) ? kHighlightWithFocus : kHighlightAlways;
    // The property is set only when it changes, so repeated calls for the same kind of selection
    // leave the grid alone.
    if (mGrid.HighLight() != highlight)
        mGrid.SetHighLight(highlight);
}
