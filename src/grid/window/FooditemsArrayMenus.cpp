// The grid's two pop-up menus as actions: the Edit menu of the data rows and
// the Columns menu of the header row, each item named as the commands that
// set and answer it refer to it; the Edit menu's preparation before it opens
// and its commands on rows, selections and the grid's look.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "grid/rows/FoodItemsSelection.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/window/FoodItemsMenus.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>


// Builds the Edit and header menus, ties their items to commands and sets the Edit menu's state
// from the grid, the document and the undo store. The items are kept in one named collection,
// which must be filled before commands are bound or any item is looked up by name. Preparing the
// menu gathers the facts into a context, has a state computed from it and applies that to the
// items. Commands that change rows save an undo state first.
void FooditemsArray::BuildMenus()
{
    FoodItemsMenuBuilder::Menus menus = FoodItemsMenuBuilder::Build(this);
    mEditMenu = menus.edit;
    mHeaderMenu = menus.header;
    mMenuItems = std::move(menus.items);
}

// ---- The items' commands ---------------------------------------------------------------------------

void FooditemsArray::ConnectMenuCommands()
{
    FoodItemsMenuBuilder::BindCommands(mMenuItems, this, [this](const char* routine, const std::function<void()>& run) {
        Handle(routine, run);
    });
}

// ---- Preparing the Edit menu ------------------------------------------------------------------------

QString FooditemsArray::CurrentRowFoodID() const
{
    // The row is checked against the grid's bounds because the cursor may stand on no row; an
    // empty id then tells callers there is nothing to open.
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (row < 0 || row > grid.Rows() - 1)
        return QString();
    return grid.TextMatrix(row, FoodItemsModel::kFoodIdCol);
}

void FooditemsArray::PrepareEditMenu()
{
    GridModel& grid = Grid();
    // The cursor moves to the row under the mouse before anything else is read, since the context,
    // the food id and the can-do answers below all depend on the cursor row.
    if (const std::optional<int32_t> row = FoodItemsMenuContext::RowUnderMouse(grid, mGrid->MouseRow()))
        grid.SetRow(*row);
    DocumentClass* doc = mDocHost ? mDocHost->Doc() : nullptr;
    // Each step down from host to document to database yields null when the one before is missing,
    // so the menu can still be prepared for a grid with no document.
    DocumentDatabaseControl* control = doc ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;

    FoodItemsMenuContext context = FoodItemsMenuContext::AtCursor(grid);
    context.interview = InInterviewMode();
    context.docType = doc ? doc->doctype() : -1;
    context.kalorvane = MainModule::IsKalorvane();
    // Without a database the test stops at once and the item is not offered; otherwise the lambda
    // holds its own shared pointer while document ids are looked up.
    context.canOpen = db && FoodItemsMenuContext::OpensDocument(CurrentRowFoodID(),
                                                                [db](int32_t docId) { return db->DocExists(docId); });
    context.retentionFactorsOpen = mRFDlg != nullptr;
    context.canCut = CanCut();
    context.canCopy = CanCopy();
    context.canPaste = CanPaste();
    context.canDelete = CanDelete();
    context.canInsert = CanInsert();
    context.canDeleteRow = CanDeleteRow();
    context.canUndo = CanUndo();
    context.canRedo = CanRedo();
    context.undoCaption = UndoCaption();
    context.redoCaption = RedoCaption();
    context.canSetAsFoods = CanSetSelectionAsFoods();
    context.dayShown = IsColumnShown(FoodItemsModel::kDayCol);
    context.mealShown = IsColumnShown(FoodItemsModel::kMealCol);
    context.servesShown = !Serves()->isHidden();
    // With no document the context keeps its own initial number of serves.
    if (doc)
        context.serves = doc->NumberOfServes();
    // The line styles are read from the data of the items ShowGridLines0 to ShowGridLines2, the
    // same place the click handler takes them from, so both agree on what an item means.
    for (int i = 0; i < 3; ++i)
        context.gridLineStyles.push_back(MenuItem(QStringLiteral("ShowGridLines%1").arg(i))->data().toInt());

    const FoodItemsMenuState state = FoodItemsMenuState::ForEditMenu(*mItems, context);
    mHeaderMenu->menuAction()->setVisible(state.headerMenuVisible);
    FoodItemsMenuBuilder::Apply(state, mMenuItems);
}

// ---- Open, edit and the edit commands ----------------------------------------------------------------

void FooditemsArray::EditOpen_Click()
{
    // An empty id, from a row without a food or a cursor outside the rows, ends the command before
    // any request is sent.
    QString id = CurrentRowFoodID();
    if (id.isEmpty())
        return;
    bool newWindow = false;
    Q_EMIT RequestOpenDocument(id, newWindow);
}

void FooditemsArray::EditOpenInNewWindow_Click()
{
    QString id = CurrentRowFoodID();
    if (id.isEmpty())
        return;
    bool newWindow = true;
    Q_EMIT RequestOpenDocument(id, newWindow);
}

void FooditemsArray::EditEditCmd_Click()
{
    QString text = Grid().Text();
    bool fromInterview = false;
    BeginCellEdit(text, fromInterview);
    // Selects up to 99 characters from the start, so that typing replaces the old text; anything
    // beyond the 99th stays unselected.
    mEditCtrl->setSelection(0, 99);
}

void FooditemsArray::DeleteRowCmd_Click()
{
    GridModel& grid = Grid();
    // The state has to be saved while the rows still exist, or undo would have nothing to bring
    // back.
    UndoRedo().SaveState(grid, QStringLiteral("Delete Row"), grid.Row(), grid.Col());
    DeleteSelectedRows();
}

void FooditemsArray::SetAsCompoundIngredForFoodLabel_Click()
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (!mItems->TakesCompoundMark(row))
        return;
    QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"));
    // The tick is flipped first and then read as the value to store: an item unticked at this
    // point becomes ticked, and the row is marked as compound.
    item->setChecked(!item->isChecked());
    mEditRow = row;
    UndoRedo().SaveState(grid, QStringLiteral("option change"), row, grid.Col());
    mItems->SetCompound(row, item->isChecked());
    SetDirty(true);
    // The row's food is resolved again after the mark is set, and the refresh comes last so that
    // it works from the resolved row.
    ResolveRowFood(HostDatabase(), row, false, false);
    Refresh2(false, false);
}

void FooditemsArray::RetentionFactorsCmd_Click()
{
    // The dialog pointer doubles as the open state: set means close, null means show. The tick is
    // taken from the pointer afterwards, so it follows what actually happened.
    if (mRFDlg)
        CloseRetentionFactorsDialog();
    else
        ShowRetentionFactorsDialog();
    MenuItem(QStringLiteral("RetentionFactorsCmd"))->setChecked(mRFDlg != nullptr);
}

// ---- Selections -----------------------------------------------------------------------------------------

void FooditemsArray::SelectAllCmd_Click()
{
    // Any cell edit is ended before the selection changes, so the editor is not left open over a
    // cell while all rows are selected.
    EndCellEditLeaving();
    FoodItemsSelection::SelectAll(Grid(), *mItems);
}

void FooditemsArray::SelectDayCmd_Click() { FoodItemsSelection::SelectDayOrMeal(Grid(), *mItems, false); }

void FooditemsArray::SelectMealCmd_Click() { FoodItemsSelection::SelectDayOrMeal(Grid(), *mItems, true); }

// ---- Grid lines ---------------------------------------------------------------------------------------

void FooditemsArray::ShowGridLines_Click(int32_t index)
{
    // The index only finds the item; the style itself comes from the item's data. The grid gets
    // the exact style, while the setting records just whether it is nonzero, so styles 1 and 2
    // would both be saved as true.
    const int32_t style = MenuItem(QStringLiteral("ShowGridLines%1").arg(index))->data().toInt();
    Grid().SetGridLines(style);
    Win32API::SaveBoolSetting(QStringLiteral("General"), QStringLiteral("GridLines"), style != 0);
}
