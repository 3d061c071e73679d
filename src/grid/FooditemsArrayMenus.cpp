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
    using Command = void (FooditemsArray::*)();
    struct Binding {
        const char* item;
        const char* routine;
        Command command;
    };
    static const Binding kBindings[] = {
        {"EditOpen", "EditOpen_Click", &FooditemsArray::EditOpen_Click},
        {"EditOpenInNewWindow", "EditOpenInNewWindow_Click", &FooditemsArray::EditOpenInNewWindow_Click},
        {"EditEditCmd", "EditEditCmd_Click", &FooditemsArray::EditEditCmd_Click},
        {"EditUndoCmd", "EditUndoCmd_Click", &FooditemsArray::EditUndo},
        {"EditRedoCmd", "EditRedoCmd_Click", &FooditemsArray::EditRedo},
        {"EditCutCmd", "EditCutCmd_Click", &FooditemsArray::EditCut},
        {"EditCopyCmd", "EditCopyCmd_Click", &FooditemsArray::EditCopy},
        {"EditPasteCmd", "EditPasteCmd_Click", &FooditemsArray::EditPaste},
        {"EditDeleteCmd", "EditDeleteCmd_Click", &FooditemsArray::EditDelete},
        {"EditInsertCmd", "EditInsertCmd_Click", &FooditemsArray::EditInsert},
        {"DeleteRowCmd", "DeleteRowCmd_Click", &FooditemsArray::DeleteRowCmd_Click},
        {"SetAsCompoundIngredForFoodLabel", "SetAsCompoundIngredForFoodLabel_Click",
         &FooditemsArray::SetAsCompoundIngredForFoodLabel_Click},
        {"RetentionFactorsCmd", "RetentionFactorsCmd_Click", &FooditemsArray::RetentionFactorsCmd_Click},
        {"SelectAllCmd", "SelectAllCmd_Click", &FooditemsArray::SelectAllCmd_Click},
        {"SelectRowCmd", "SelectRowCmd_Click", &FooditemsArray::SelectWholeRows},
        {"SelectDayCmd", "SelectDayCmd_Click", &FooditemsArray::SelectDayCmd_Click},
        {"SelectMealCmd", "SelectMealCmd_Click", &FooditemsArray::SelectMealCmd_Click},
        {"RowTypeFoods", "RowTypeFoods_Click", &FooditemsArray::RowTypeFoods_Click},
        {"RowTypeIngredients", "RowTypeIngredients_Click", &FooditemsArray::RowTypeIngredients_Click},
        {"RowTypeAdditions", "RowTypeAdditions_Click", &FooditemsArray::RowTypeAdditions_Click},
        {"EditScaleCmd", "EditScaleCmd_Click", &FooditemsArray::EditScaleCmd_Click},
        {"EditFillDownCmd", "EditFillDownCmd_Click", &FooditemsArray::EditFillDownCmd_Click},
        {"CreateLocalCopyCmd", "CreateLocalCopyCmd_Click", &FooditemsArray::CreateLocalCopyCmd_Click},
        {"FindQtyCmd", "FindQtyCmd_Click", &FooditemsArray::FindQtyCmd_Click},
        {"AllowFoodSelectionsFromDatasourcesCmd", "AllowFoodSelectionsFromDatasourcesCmd_Click",
         &FooditemsArray::AllowFoodSelectionsFromDatasourcesCmd_Click},
        {"PIPShowAsResolvedToggle", "PIPShowAsResolvedToggle_Click", &FooditemsArray::PIPShowAsResolvedToggle_Click},
        {"PIPFollowupToggle", "PIPFollowupToggle_Click", &FooditemsArray::PIPFollowupToggle_Click},
        {"PIPResolveCmd", "PIPResolveCmd_Click", &FooditemsArray::PIPResolveCmd_Click},
        {"GotoNextWarningCmd", "GotoNextWarningCmd_Click", &FooditemsArray::GotoNextWarning},
    };
    for (const Binding& binding : kBindings) {
        const Command command = binding.command;
        const char* routine = binding.routine;
        FoodItemsMenuBuilder::OnChosen(MenuItem(QString::fromLatin1(binding.item)), this,
                                       [this, routine, command] { Handle(routine, [&] { (this->*command)(); }); });
    }
    for (int i = 0; i < 3; ++i)
        FoodItemsMenuBuilder::OnChosen(MenuItem(QStringLiteral("ShowGridLines%1").arg(i)), this,
                                       [this, i] { Handle("ShowGridLines_Click", [&] { ShowGridLines_Click(i); }); });
    for (int factor : kFactors) {
        connect(MenuItem(QStringLiteral("MultiplyByCmd%1").arg(factor)), &QAction::triggered, this,
                [this, factor] { Handle("MultiplyByCmd_Click", [&] { MultiplyByCmd_Click(factor); }); });
        connect(MenuItem(QStringLiteral("DivideByCmd%1").arg(factor)), &QAction::triggered, this,
                [this, factor] { Handle("DivideByCmd_Click", [&] { DivideByCmd_Click(factor); }); });
    }
}

// ---- Preparing the Edit menu ------------------------------------------------------------------------

QString FooditemsArray::CurrentRowFoodID() const
{
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (row < 0 || row > grid.Rows() - 1)
        return QString();
    return grid.TextMatrix(row, FoodItemsModel::kFoodIdCol);
}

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
    const int32_t mouseRow = mGrid->MouseRow();
    if (grid.Row() == grid.RowSel() && mouseRow != grid.Row() && mouseRow >= 1 && mouseRow < grid.Rows())
        grid.SetRow(mouseRow);
    DocumentClass* doc = mDocHost ? mDocHost->Doc() : nullptr;

    FoodItemsMenuContext context = FoodItemsMenuContext::AtCursor(grid);
    context.interview = InInterviewMode();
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
    for (int i = 0; i < 3; ++i)
        context.gridLineStyles.push_back(MenuItem(QStringLiteral("ShowGridLines%1").arg(i))->data().toInt());

    const FoodItemsMenuState state = FoodItemsMenuState::ForEditMenu(*mItems, context);
    mHeaderMenu->menuAction()->setVisible(state.headerMenuVisible);
    FoodItemsMenuBuilder::Apply(state, mMenuItems);
}

// ---- Open, edit and the edit commands ----------------------------------------------------------------

void FooditemsArray::EditOpen_Click()
{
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
    mEditCtrl->setSelection(0, 99);
}

void FooditemsArray::DeleteRowCmd_Click()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Delete Row"), grid.Row(), grid.Col());
    DeleteSelectedRows();
}

void FooditemsArray::SetAsCompoundIngredForFoodLabel_Click()
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (row < 1 || row > grid.Rows() - 1)
        return;
    QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"));
    item->setChecked(!item->isChecked());
    const bool compound = item->isChecked();
    mEditRow = row;
    UndoRedo().SaveState(grid, QStringLiteral("option change"), row, grid.Col());
    mItems->SetText(row, FoodItemsModel::kCompoundCol, compound ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    SetDirty(true);
    grid.SetCell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kFoodCol, compound);
    ResolveRowFood(mDocHost && mDocHost->Doc() ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr, row, false, false);
    Refresh2(false, false);
}

void FooditemsArray::RetentionFactorsCmd_Click()
{
    if (mRFDlg)
        CloseRetentionFactorsDialog();
    else
        ShowRetentionFactorsDialog();
    MenuItem(QStringLiteral("RetentionFactorsCmd"))->setChecked(mRFDlg != nullptr);
}

// ---- Selections -----------------------------------------------------------------------------------------

void FooditemsArray::SelectAllCmd_Click()
{
    EndCellEditLeaving();
    GridModel& grid = Grid();
    WER::Assert(grid.Rows() > 1, QStringLiteral("FIA9829832"));
    grid.Select(1, 0, UsedRowCount() - 1, grid.Cols() - 1);
}

namespace {

void SelectBlock(GridModel& cells, const FoodItemsModel& rows, bool meal)
{
    const FoodItemsSelection::Range block = FoodItemsSelection::DayOrMealBlock(rows, cells.Row(), meal, cells.Cols());
    WER::Assert(block.firstRow > 0, QStringLiteral("FIA9819182"));
    cells.Select(block.firstRow, block.firstCol, block.lastRow, block.lastCol);
}

}  // namespace

void FooditemsArray::SelectDayCmd_Click() { SelectBlock(Grid(), *mItems, false); }

void FooditemsArray::SelectMealCmd_Click() { SelectBlock(Grid(), *mItems, true); }

// ---- Row kinds and grid lines -------------------------------------------------------------------------

void FooditemsArray::RowTypeFoods_Click()
{
    if (CanSetSelectionAsFoods())
        SetSelectionAsFoods();
}

void FooditemsArray::RowTypeIngredients_Click()
{
    if (CanSetSelectionAsIngredients())
        SetSelectionAsIngredients();
}

void FooditemsArray::RowTypeAdditions_Click()
{
    if (CanSetSelectionAsAdditions())
        SetSelectionAsAdditions();
}

void FooditemsArray::ShowGridLines_Click(int32_t index)
{
    const int32_t style = MenuItem(QStringLiteral("ShowGridLines%1").arg(index))->data().toInt();
    Grid().SetGridLines(style);
    Win32API::SaveBoolSetting(QStringLiteral("General"), QStringLiteral("GridLines"), style != 0);
}
