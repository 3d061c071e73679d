// The grid's two pop-up menus as actions: the Edit menu of the data rows and
// the Columns menu of the header row, each item named as the commands that
// set and answer it refer to it; the Edit menu's preparation before it opens
// and its commands on rows, selections and the grid's look.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "grid/FoodItemsMenuBuilder.h"
#include "grid/FoodItemsMenuState.h"
#include "grid/FoodItemsSelection.h"
#include "grid/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>


namespace {

const auto& kFactors = FoodItemsMenuState::kFactors;

}  // namespace

// Must run before ConnectMenuCommands and PrepareEditMenu, which both find their actions by name
// among the items stored here.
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
    // Each item's command runs under the routine named after the item.
    using Command = void (FooditemsArray::*)();
    // Pairs an item's name with the method that answers it. The name does double duty: it finds
    // the action and, with "_Click" added, names the routine for Handle, so "EditOpen" runs as
    // "EditOpen_Click". A new command needs an item of exactly this name from the menu builder.
    struct Binding {
        const char* item;
        Command command;
    };
    // Static because it holds method pointers and no object; one table serves all grids, and each
    // grid supplies itself when the command is called.
    static const Binding kBindings[] = {
        {"EditOpen", &FooditemsArray::EditOpen_Click},
        {"EditOpenInNewWindow", &FooditemsArray::EditOpenInNewWindow_Click},
        {"EditEditCmd", &FooditemsArray::EditEditCmd_Click},
        {"EditUndoCmd", &FooditemsArray::EditUndo},
        {"EditRedoCmd", &FooditemsArray::EditRedo},
        {"EditCutCmd", &FooditemsArray::EditCut},
        {"EditCopyCmd", &FooditemsArray::EditCopy},
        {"EditPasteCmd", &FooditemsArray::EditPaste},
        {"EditDeleteCmd", &FooditemsArray::EditDelete},
        {"EditInsertCmd", &FooditemsArray::EditInsert},
        {"DeleteRowCmd", &FooditemsArray::DeleteRowCmd_Click},
        {"SetAsCompoundIngredForFoodLabel", &FooditemsArray::SetAsCompoundIngredForFoodLabel_Click},
        {"RetentionFactorsCmd", &FooditemsArray::RetentionFactorsCmd_Click},
        {"SelectAllCmd", &FooditemsArray::SelectAllCmd_Click},
        {"SelectRowCmd", &FooditemsArray::SelectWholeRows},
        {"SelectDayCmd", &FooditemsArray::SelectDayCmd_Click},
        {"SelectMealCmd", &FooditemsArray::SelectMealCmd_Click},
        {"RowTypeFoods", &FooditemsArray::SetSelectionAsFoods},
        {"RowTypeIngredients", &FooditemsArray::SetSelectionAsIngredients},
        {"RowTypeAdditions", &FooditemsArray::SetSelectionAsAdditions},
        {"EditScaleCmd", &FooditemsArray::EditScaleCmd_Click},
        {"EditFillDownCmd", &FooditemsArray::EditFillDownCmd_Click},
        {"CreateLocalCopyCmd", &FooditemsArray::CreateLocalCopyCmd_Click},
        {"FindQtyCmd", &FooditemsArray::FindQtyCmd_Click},
        {"AllowFoodSelectionsFromDatasourcesCmd", &FooditemsArray::AllowFoodSelectionsFromDatasourcesCmd_Click},
        {"PIPShowAsResolvedToggle", &FooditemsArray::PIPShowAsResolvedToggle_Click},
        {"PIPFollowupToggle", &FooditemsArray::PIPFollowupToggle_Click},
        {"PIPResolveCmd", &FooditemsArray::PIPResolveCmd_Click},
        {"GotoNextWarningCmd", &FooditemsArray::GotoNextWarning},
    };
    for (const Binding& binding : kBindings) {
        const Command command = binding.command;
        // The lambda keeps its own copy of this byte array. It runs long after the loop has ended,
        // and the pointer given to Handle is valid only while such a copy lives.
        const QByteArray routine = QByteArray(binding.item) + "_Click";
        FoodItemsMenuBuilder::OnChosen(MenuItem(QString::fromLatin1(binding.item)), this, [this, routine, command] {
            Handle(routine.constData(), [&] { (this->*command)(); });
        });
    }
    for (int i = 0; i < 3; ++i)
        FoodItemsMenuBuilder::OnChosen(MenuItem(QStringLiteral("ShowGridLines%1").arg(i)), this,
                                       [this, i] { Handle("ShowGridLines_Click", [&] { ShowGridLines_Click(i); }); });
    // Each factor has two items with the number in their names: a factor of 2 would belong to
    // MultiplyByCmd2 and DivideByCmd2. Both pass the same number and differ only in the last
    // argument, true for division, so no rounded reciprocal is involved. A factor added to the
    // list needs both items in the menu.
    for (int factor : kFactors) {
        const float by = static_cast<float>(factor);
        connect(MenuItem(QStringLiteral("MultiplyByCmd%1").arg(factor)), &QAction::triggered, this,
                [this, by] { Handle("MultiplyByCmd_Click", [&] { ScaleSelectedQuantities(by, false); }); });
        connect(MenuItem(QStringLiteral("DivideByCmd%1").arg(factor)), &QAction::triggered, this,
                [this, by] { Handle("DivideByCmd_Click", [&] { ScaleSelectedQuantities(by, true); }); });
    }
}

// ---- Preparing the Edit menu ------------------------------------------------------------------------

QString FooditemsArray::CurrentRowFoodID() const
{
    // Gives an empty string when the cursor is on no row, so callers test for empty instead of
    // checking the row themselves.
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (row < 0 || row > grid.Rows() - 1)
        return QString();
    return grid.TextMatrix(row, FoodItemsModel::kFoodIdCol);
}

// A row can be opened only when its food id is a whole number and a document of that number exists
// in the open database. " 12 " is trimmed and looked up as 12, while "A12" fails the conversion
// and is refused without a lookup.
bool FooditemsArray::CanOpenRowFood() const
{
    if (!mDocHost || !mDocHost->Doc())
        return false;
    const QString id = CurrentRowFoodID();
    bool numeric = false;
    const int32_t docId = id.trimmed().toInt(&numeric);
    if (id.isEmpty() || !numeric)
        return false;
    DocumentDatabaseControl* control = mDocHost->DB();
    if (!control || !control->DBClass())
        return false;
    return control->DBClass()->DocExists(docId);
}

void FooditemsArray::PrepareEditMenu()
{
    GridModel& grid = Grid();
    // With a single row selected, the cursor first moves to the row under the mouse, so the menu
    // acts on the row that was pointed at. A selection of several rows is left alone, as moving
    // the cursor would lose it. The header row 0 and places outside the rows do not count. This
    // has to come first, because everything gathered below depends on the cursor.
    const int32_t mouseRow = mGrid->MouseRow();
    if (grid.Row() == grid.RowSel() && mouseRow != grid.Row() && mouseRow >= 1 && mouseRow < grid.Rows())
        grid.SetRow(mouseRow);
    DocumentClass* doc = mDocHost ? mDocHost->Doc() : nullptr;

    // The work is split in three: the context collects the facts, FoodItemsMenuState decides from
    // them what each item shows, and Apply carries that over to the actions. A new condition
    // therefore needs a field here and a rule there.
    FoodItemsMenuContext context = FoodItemsMenuContext::AtCursor(grid);
    context.interview = InInterviewMode();
    // Without a document the type is -1, and the number of serves below keeps the context's own
    // default.
    context.docType = doc ? doc->doctype() : -1;
    context.kalorvane = MainModule::IsKalorvane();
    context.canOpen = CanOpenRowFood();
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
    if (doc)
        context.serves = doc->NumberOfServes();
    // Added in index order, so position i is the style of item ShowGridLines followed by i. The
    // styles are read from the actions' data, the same place the click reads them from.
    for (int i = 0; i < 3; ++i)
        context.gridLineStyles.push_back(MenuItem(QStringLiteral("ShowGridLines%1").arg(i))->data().toInt());

    const FoodItemsMenuState state = FoodItemsMenuState::ForEditMenu(*mItems, context);
    mHeaderMenu->menuAction()->setVisible(state.headerMenuVisible);
    FoodItemsMenuBuilder::Apply(state, mMenuItems);
}

// ---- Open, edit and the edit commands ----------------------------------------------------------------

void FooditemsArray::EditOpen_Click()
{
    // An id that is not empty is enough here. Whether the food can really be opened is
    // CanOpenRowFood's question, asked when the menu is prepared.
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
    // Selects the whole entry, so that typing replaces it. QLineEdit stops at the end of a shorter
    // text, so 99 covers every entry up to that length. The selection has to follow BeginCellEdit,
    // which starts the edit.
    mEditCtrl->setSelection(0, 99);
}

void FooditemsArray::DeleteRowCmd_Click()
{
    GridModel& grid = Grid();
    // Saved before the rows go; a state taken afterwards would have nothing to bring back.
    UndoRedo().SaveState(grid, QStringLiteral("Delete Row"), grid.Row(), grid.Col());
    DeleteSelectedRows();
}

void FooditemsArray::SetAsCompoundIngredForFoodLabel_Click()
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    // The header and places outside the rows are turned away before the tick is touched, so it
    // does not change without a row to go with it.
    if (row < 1 || row > grid.Rows() - 1)
        return;
    QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"));
    item->setChecked(!item->isChecked());
    const bool compound = item->isChecked();
    mEditRow = row;
    // The undo step is taken before the cell is written, so it holds the former option.
    UndoRedo().SaveState(grid, QStringLiteral("option change"), row, grid.Col());
    // The option is kept in the row as the text TRUE or FALSE, and the bold food name below is its
    // visible sign. The row is resolved only after the text is in place, so that the new option
    // can count, and the refresh comes last to show the outcome.
    mItems->SetText(row, FoodItemsModel::kCompoundCol, compound ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    SetDirty(true);
    grid.SetCell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kFoodCol, compound);
    ResolveRowFood(HostDatabase(), row, false, false);
    Refresh2(false, false);
}

void FooditemsArray::RetentionFactorsCmd_Click()
{
    if (mRFDlg)
        CloseRetentionFactorsDialog();
    else
        ShowRetentionFactorsDialog();
    // The tick follows the window that is really there, not the click, so it stays right even if
    // opening or closing did not come about.
    MenuItem(QStringLiteral("RetentionFactorsCmd"))->setChecked(mRFDlg != nullptr);
}

// ---- Selections -----------------------------------------------------------------------------------------

void FooditemsArray::SelectAllCmd_Click()
{
    // An open cell edit is finished first, so that it does not stay open over a changed selection.
    EndCellEditLeaving();
    GridModel& grid = Grid();
    // Row 0 is the header, so the selection needs at least a row 1 to begin at.
    WER::Assert(grid.Rows() > 1, QStringLiteral("FIA9829832"));
    // The used count includes the header: with a count of 6, rows 1 to 5 are selected and the
    // blank rows below are left out.
    grid.Select(1, 0, mItems->UsedRowCount() - 1, grid.Cols() - 1);
}

namespace {

// Shared by the day and meal commands, which differ only in the flag. The block is found around
// the cursor's row, and a first row of 0 or less breaks the rule that a block never includes the
// header, so it is asserted before anything is selected.
void SelectBlock(GridModel& cells, const FoodItemsModel& rows, bool meal)
{
    const FoodItemsSelection::Range block = FoodItemsSelection::DayOrMealBlock(rows, cells.Row(), meal, cells.Cols());
    WER::Assert(block.firstRow > 0, QStringLiteral("FIA9819182"));
    cells.Select(block.firstRow, block.firstCol, block.lastRow, block.lastCol);
}

}  // namespace

void FooditemsArray::SelectDayCmd_Click() { SelectBlock(Grid(), *mItems, false); }

void FooditemsArray::SelectMealCmd_Click() { SelectBlock(Grid(), *mItems, true); }

// ---- Grid lines ---------------------------------------------------------------------------------------

void FooditemsArray::ShowGridLines_Click(int32_t index)
{
    // The style is the action's data, not its index, so the order of the items can change without
    // changing what they draw. The setting records only whether there are lines at all: style 0 is
    // saved as false and any other as true.
    const int32_t style = MenuItem(QStringLiteral("ShowGridLines%1").arg(index))->data().toInt();
    Grid().SetGridLines(style);
    Win32API::SaveBoolSetting(QStringLiteral("General"), QStringLiteral("GridLines"), style != 0);
}
