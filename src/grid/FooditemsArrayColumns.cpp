// The column header menu (show, hide and rename the optional columns) and
// the selected nutrient's column: its title, its values filled row by row on
// the nutrient timer, giving way to the user's keys and clicks, and the
// highlighting of the rows that hold a chosen ingredient.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "grid/FoodItemsColumnLayout.h"
#include "grid/FoodItemsGridLook.h"
#include "grid/FoodItemsMenuBuilder.h"
#include "grid/FoodItemsMenuState.h"
#include "grid/FoodItemsNutrientColumn.h"
#include "grid/GridEditingPause.h"
#include "grid/GridUndoRedo.h"
#include "grid/IngredientRows.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

// Serves the column header menu, the selected nutrient's column and the ingredient highlighting.
// PrepareColumnsMenu has to run before a rename, because it records the column under the mouse in
// mHeaderMenuCol. RefreshNutrientColumn fills or hides the nutrient column by mSelectedNutrient; a
// fill broken off for user input restarts mNutrientTimer and begins again on a later tick.
constexpr int kShowItems = FoodItemsMenuState::kHeaderShowItems;

}  // namespace

// ---- The Columns menu ------------------------------------------------------------------------------

void FooditemsArray::ConnectHeaderMenu()
{
    for (int i = 0; i < kShowItems; ++i)
        connect(MenuItem(QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i)), &QAction::triggered, this,
                [this, i] { Handle("FoodItemsHeaderShowCmd_Click", [&] { FoodItemsHeaderShowCmd_Click(i); }); });
    connect(MenuItem(QStringLiteral("FoodItemsHeaderRenameCmd")), &QAction::triggered, this,
            [this] { Handle("FoodItemsHeaderRenameCmd_Click", [this] { FoodItemsHeaderRenameCmd_Click(); }); });
}

void FooditemsArray::PrepareColumnsMenu()
{
    // Noted now, because the mouse may have moved away over the menu by the time a command is
    // clicked.
    mHeaderMenuCol = mGrid->MouseCol();
    const FoodItemsColumnsMenuContext context = FoodItemsColumnsMenuContext::Of(Grid(), mStyle == 1, mHeaderMenuCol);
    FoodItemsMenuBuilder::Apply(FoodItemsMenuState::ForColumnsMenu(context), mMenuItems);
}

void FooditemsArray::FoodItemsHeaderRenameCmd_Click()
{
    GridModel& grid = Grid();
    {
        const ScopedCount suppress(mSuppressCount);
        // BeginCellEdit edits the cell at the cursor, so the cursor goes to the heading first: row
        // 0, then the menu's column. HideEditors brings it back to row 1 afterwards.
        grid.SetRow(0);
    }
    FoodItemsMoveOn::ShowNeighbours(Grid(), 0);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.SetCol(mHeaderMenuCol);
    }
    QString text = grid.Text();
    bool fromInterview = false;
    BeginCellEdit(text, fromInterview);
}

void FooditemsArray::FoodItemsHeaderShowCmd_Click(int32_t index)
{
    if (index == 7) {
        WER::FatalError(QStringLiteral("FIA9239823"), true);
        return;
    }
    // Only 0 to kShowItems - 2, without 7, go on to a column; other values end as errors before an
    // undo state is saved or a column changed.
    if (index < 0 || index >= kShowItems - 1) {
        WER::FatalError(QStringLiteral("FIA9239826"), true);
        return;
    }
    const int32_t col = FoodItemsMenuState::HeaderShowColumn(index);
    // Read before the toggle, so the undo step for a hidden column is named Show and for a visible
    // one Hide.
    const bool hidden = Grid().ColHidden(col);
    // Hiding a column discards its contents; the undo step brings them back.
    UndoRedo().SaveState(Grid(), (hidden ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + ColHeader(col), -1, -1);
    if (FoodItemsColumnLayout::ToggleColumn(*mItems, col))
        UpdateTree(1, -1);
    FitColumns(col);
    SetDirty(true);
}

// ---- The nutrient column ----------------------------------------------------------------------------

void FooditemsArray::FillNutrientColumn()
{
    GridModel& grid = Grid();
    DBCC* db = mDocHost ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr;
    const bool database = db && db->DBClass();
    const std::shared_ptr<::Nutrients> catalogue = database ? db->Nutrients() : nullptr;
    const FoodItemsNutrientColumn::Heading heading =
        FoodItemsNutrientColumn::HeadingFor(database, catalogue.get(), mSelectedNutrient);
    if (heading.rightAligned)
        grid.SetColAlignment(FoodItemsModel::kNutrientCol, GridModel::kRightCentre);
    // The title is written even with no nutrient selected; -1 then ends the method before a row is
    // filled.
    mItems->SetText(0, FoodItemsModel::kNutrientCol, heading.title);
    if (mSelectedNutrient == -1)
        return;

    const GridEditingPause paused(grid);
    const auto figure = [this](int32_t row) { return GetRowNutrientCellText(row, mSelectedNutrient).toString(); };
    if (!FoodItemsNutrientColumn::Fill(*mItems, figure, [] { return Win32API::IsUserInputPending(); })) {
        // The user comes first: the next tick starts over from row 1.
        mNutrientTimer->start();
        return;
    }
    // Reached only by a fill that ran to the end, so this method does not bring a half-filled
    // column into view.
    ShowColumn(FoodItemsModel::kNutrientCol, true, FoodItemsNutrientColumn::Width(db));
    FitColumns(-1);
}

void FooditemsArray::RefreshNutrientColumn()
{
    // When the column is hidden instead, the widths are fitted again only if Hide returns true.
    if (mSelectedNutrient >= 0)
        FillNutrientColumn();
    else if (FoodItemsNutrientColumn::Hide(Grid()))
        FitColumns(-1);
}

// ---- Ingredient highlighting ----------------------------------------------------------------------------

void FooditemsArray::HighlightIngredient(const QString& name)
{
    const GridEditingPause paused(Grid());
    ShadeNutrientColumn(-1);
    // An empty name holds nothing: the highlighting is cleared.
    const std::vector<int32_t> held = IngredientRows(name).In(*mItems);
    FoodItemsGridLook(Grid()).MarkIngredientRows(*mItems, held, GlobalX::GetBandedRowColor(mGrid, 0),
                                                 GlobalX::GetBandedRowColor(mGrid, 1));
    // With no matching row on screen the grid scrolls to the first one, keeping some rows above
    // it: for row 20, 20 - 6 + 1 brings row 15 to the top. none_of is also true for an empty list,
    // where -1 - 6 gives -7; NonNegative deals with a negative result before the 1 is added.
    if (std::none_of(held.begin(), held.end(), [this](int32_t row) { return mGrid->RowIsVisible(row); }))
        mGrid->SetTopRow(GlobalX::NonNegative((held.empty() ? -1 : held.front()) - 6) + 1);
}
