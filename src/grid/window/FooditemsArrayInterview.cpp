// The interview's operations on the rows that the grid's own rules read:
// error codes, the sort into time order and the restart of an interview,
// the kinds of a range of rows and the row-type commands that make foods,
// ingredients and additions of the selection, and whether the Edit menu
// shows as a menu bar.

#include "grid/window/FooditemsArray.h"

#include "core/VariantConvert.h"
#include "core/WER.h"
#include "grid/rows/FoodItemsRowKinds.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QMenu>

namespace {

// The rows a restarted interview starts with.
constexpr int32_t kRowsOfANewInterview = 50;

}  // namespace

// ---- Error codes ------------------------------------------------------------------------------------

int32_t FooditemsArray::RowErrorCode(int32_t row) const
{
    WER::Assert(row >= 1 && row < mItems->RowCount(), QStringLiteral("FIA93982398"));
    return Grid().RowData(row).toInt();
}

void FooditemsArray::SetRowErrorCode(int32_t row, int32_t code)
{
    WER::Assert(row >= 1 && row < mItems->RowCount(), QStringLiteral("FIA93982398"));
    Grid().SetRowData(row, code);
}

// ---- Time sort and restart ------------------------------------------------------------------------

void FooditemsArray::SortFoodsIntoTimeOrder()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Sort foods"), grid.Row(), grid.Col());
    SortRowsIntoTimeOrder();
    mGrid->setFocus();
    grid.SetRow(1);
    grid.SetCol(FoodItemsModel::kMealCol);
}

void FooditemsArray::RestartInterview()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Restart Interview"), grid.Row(), grid.Col());
    // Every row goes with its composition before the new interview's rows open.
    mItems->SetRowCount(1);
    mItems->SetRowCount(kRowsOfANewInterview);
    SetInterviewPass(InterviewRows::kPassQuickList);
    mInterview->SetPassStart(true);
    RestartPromptTimerIfBound();
}

// ---- Row types ---------------------------------------------------------------------------------------------

bool FooditemsArray::CanSetSelectionAsFoods() const { return true; }

bool FooditemsArray::CanSetSelectionAsIngredients() const
{
    return mItems->CanSetRowsAsIngredients(Grid().Row(), Grid().RowSel());
}

bool FooditemsArray::CanSetSelectionAsAdditions() const
{
    return mItems->CanSetRowsAsAdditions(Grid().Row(), Grid().RowSel());
}

void FooditemsArray::SetSelectionAsFoods() { SetSelectionKind(FoodItemsRowKinds::Kind::Food); }

void FooditemsArray::SetSelectionAsIngredients()
{
    if (CanSetSelectionAsIngredients())
        SetSelectionKind(FoodItemsRowKinds::Kind::Ingredient);
}

void FooditemsArray::SetSelectionAsAdditions()
{
    if (CanSetSelectionAsAdditions())
        SetSelectionKind(FoodItemsRowKinds::Kind::Addition);
}

void FooditemsArray::SetSelectionKind(FoodItemsRowKinds::Kind kind)
{
    const int32_t a = Grid().Row();
    const int32_t b = Grid().RowSel();
    UndoRedo().SaveState(Grid(), FoodItemsRowKinds::CommandName(kind, a == b), -1, -1);
    const int32_t first = FoodItemsRowKinds(*mItems, *mInterview).Set(kind, a, b);
    SetDirty(true);
    UpdateTree(1, -1);
    if (InInterviewMode()) {
        NextCell().UpdateMealFlags(first);
        StartPromptTimer();
    }
}

// ---- Small operations ----------------------------------------------------------------------------------

bool FooditemsArray::ShowMenuBar() const { return mEditMenu->menuAction()->isVisible(); }

// The grid's Edit menu is its context menu and never a menu of a bar, whatever is asked.
void FooditemsArray::SetShowMenuBar(bool) { mEditMenu->menuAction()->setVisible(false); }
