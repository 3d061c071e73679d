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
#include "grid/FoodItemsMenuState.h"
#include "grid/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>


namespace {

using Item = FoodItemsMenuCommand;
const auto& kEditMenu = FoodItemsMenuState::kEditMenu;
const auto& kFactors = FoodItemsMenuState::kFactors;
const auto& kHeaderShowCaptions = FoodItemsMenuState::kHeaderShowCaptions;
const auto& kHeaderShowVisible = FoodItemsMenuState::kHeaderShowVisible;

}  // namespace

void FooditemsArray::BuildMenus()
{
    mEditMenu = new QMenu(QStringLiteral("EditMenu"), this);
    mEditMenu->setObjectName(QStringLiteral("EditMenu"));
    QMenu* submenu = nullptr;
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, const char* shortcut, bool visible) {
        QAction* action = caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        if (shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setVisible(visible);
        mMenuItems.insert(name, action);
        return action;
    };
    for (const Item& item : kEditMenu) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf16(item.caption);
        if (item.submenu) {
            submenu = mEditMenu->addMenu(caption);
            submenu->setObjectName(name);
            submenu->menuAction()->setObjectName(name);
            submenu->menuAction()->setVisible(item.visible);
            mMenuItems.insert(name, submenu->menuAction());
            if (name == QStringLiteral("MultiplyByMenu") || name == QStringLiteral("DivideByMenu")) {
                const QString group = name == QStringLiteral("MultiplyByMenu") ? QStringLiteral("MultiplyByCmd")
                                                                                : QStringLiteral("DivideByCmd");
                for (int factor : kFactors)
                    add(submenu, group + QString::number(factor), QString::number(factor), nullptr, true)
                        ->setData(factor);
                add(submenu, group.left(group.size() - 3) + QStringLiteral("OtherCmd"), QStringLiteral("&Other..."),
                    nullptr, false);
            }
            continue;
        }
        add(item.level == 1 ? submenu : mEditMenu, name, caption, item.shortcut, item.visible);
    }

    mHeaderMenu = new QMenu(QStringLiteral("Columns"), this);
    mHeaderMenu->setObjectName(QStringLiteral("FoodItemsHeaderMenu"));
    for (int i = 0; i < 9; ++i)
        add(mHeaderMenu, QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i), QString::fromUtf16(kHeaderShowCaptions[i]),
            nullptr, kHeaderShowVisible[i])
            ->setData(i);
    add(mHeaderMenu, QStringLiteral("SEP999"), QStringLiteral("-"), nullptr, true);
    add(mHeaderMenu, QStringLiteral("FoodItemsHeaderRenameCmd"), QStringLiteral("&Rename XXXXXXXXXXX Column"), nullptr,
        true);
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
        {"EditUndoCmd", "EditUndoCmd_Click", &FooditemsArray::EditUndoCmd_Click},
        {"EditRedoCmd", "EditRedoCmd_Click", &FooditemsArray::EditRedoCmd_Click},
        {"EditCutCmd", "EditCutCmd_Click", &FooditemsArray::EditCutCmd_Click},
        {"EditCopyCmd", "EditCopyCmd_Click", &FooditemsArray::EditCopyCmd_Click},
        {"EditPasteCmd", "EditPasteCmd_Click", &FooditemsArray::EditPasteCmd_Click},
        {"EditDeleteCmd", "EditDeleteCmd_Click", &FooditemsArray::EditDeleteCmd_Click},
        {"EditInsertCmd", "EditInsertCmd_Click", &FooditemsArray::EditInsertCmd_Click},
        {"DeleteRowCmd", "DeleteRowCmd_Click", &FooditemsArray::DeleteRowCmd_Click},
        {"SetAsCompoundIngredForFoodLabel", "SetAsCompoundIngredForFoodLabel_Click",
         &FooditemsArray::SetAsCompoundIngredForFoodLabel_Click},
        {"RetentionFactorsCmd", "RetentionFactorsCmd_Click", &FooditemsArray::RetentionFactorsCmd_Click},
        {"SelectAllCmd", "SelectAllCmd_Click", &FooditemsArray::SelectAllCmd_Click},
        {"SelectRowCmd", "SelectRowCmd_Click", &FooditemsArray::SelectRowCmd_Click},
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
        {"ModifyFoodSelectionsCmd", "ModifyFoodSelectionsCmd_Click", &FooditemsArray::ModifyFoodSelectionsCmd_Click},
        {"PIPShowAsResolvedToggle", "PIPShowAsResolvedToggle_Click", &FooditemsArray::PIPShowAsResolvedToggle_Click},
        {"PIPFollowupToggle", "PIPFollowupToggle_Click", &FooditemsArray::PIPFollowupToggle_Click},
        {"PIPResolveCmd", "PIPResolveCmd_Click", &FooditemsArray::PIPResolveCmd_Click},
        {"GotoNextWarningCmd", "GotoNextWarningCmd_Click", &FooditemsArray::GotoNextWarningCmd_Click},
    };
    for (const Binding& binding : kBindings) {
        QAction* action = MenuItem(QString::fromLatin1(binding.item));
        const Command command = binding.command;
        const char* routine = binding.routine;
        connect(action, &QAction::triggered, this, [this, action, routine, command] {
            // A check mark is the command's to set: the one the click has just inverted goes back.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            Handle(routine, [&] { (this->*command)(); });
        });
    }
    for (int i = 0; i < 3; ++i) {
        QAction* action = MenuItem(QStringLiteral("ShowGridLines%1").arg(i));
        connect(action, &QAction::triggered, this, [this, action, i] {
            action->setChecked(!action->isChecked());
            Handle("ShowGridLines_Click", [&] { ShowGridLines_Click(i); });
        });
    }
    for (int factor : kFactors) {
        connect(MenuItem(QStringLiteral("MultiplyByCmd%1").arg(factor)), &QAction::triggered, this,
                [this, factor] { Handle("MultiplyByCmd_Click", [&] { MultiplyByCmd_Click(factor); }); });
        connect(MenuItem(QStringLiteral("DivideByCmd%1").arg(factor)), &QAction::triggered, this,
                [this, factor] { Handle("DivideByCmd_Click", [&] { DivideByCmd_Click(factor); }); });
    }
    // Checkable items show their check mark.
    for (const char* name : {"SetAsCompoundIngredForFoodLabel", "RetentionFactorsCmd", "RowTypeFoods",
                             "RowTypeIngredients", "RowTypeAdditions", "ShowGridLines0", "ShowGridLines1",
                             "ShowGridLines2", "PIPShowAsResolvedToggle", "PIPFollowupToggle",
                             "AllowFoodSelectionsFromDatasourcesCmd"})
        MenuItem(QString::fromLatin1(name))->setCheckable(true);
    MenuItem(QStringLiteral("PIPShowAsResolvedToggle"))->setChecked(true);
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

    FoodItemsMenuContext context;
    context.row = grid.Row();
    context.col = grid.Col();
    context.rowSel = grid.RowSel();
    context.colSel = grid.ColSel();
    context.colHidden = grid.ColHidden(context.col);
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
    context.gridLines = grid.GridLines();
    for (int i = 0; i < 3; ++i)
        context.gridLineStyles.push_back(MenuItem(QStringLiteral("ShowGridLines%1").arg(i))->data().toInt());

    const FoodItemsMenuState state = FoodItemsMenuState::ForEditMenu(*mItems, context);
    mHeaderMenu->menuAction()->setVisible(state.headerMenuVisible);
    for (const FoodItemsMenuItemState& entry : state.items) {
        QAction* action = MenuItem(entry.name);
        if (!action)
            continue;
        if (entry.visible)
            action->setVisible(*entry.visible);
        if (entry.enabled)
            action->setEnabled(*entry.enabled);
        if (entry.checked)
            action->setChecked(*entry.checked);
        if (entry.text)
            action->setText(*entry.text);
    }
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

void FooditemsArray::EditUndoCmd_Click() { EditUndo(); }
void FooditemsArray::EditRedoCmd_Click() { EditRedo(); }
void FooditemsArray::EditCutCmd_Click() { EditCut(); }
void FooditemsArray::EditCopyCmd_Click() { EditCopy(); }
void FooditemsArray::EditPasteCmd_Click() { EditPaste(); }
void FooditemsArray::EditDeleteCmd_Click() { EditDelete(); }
void FooditemsArray::EditInsertCmd_Click() { EditInsert(); }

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
    grid.SetTextMatrix(row, FoodItemsModel::kCompoundCol, compound ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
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

void FooditemsArray::SelectRowCmd_Click() { SelectWholeRows(); }

namespace {

// The rows of the day or meal around row: from its header at or above it to the row before
// the next header (of a day; for a meal, of a day or a meal), or to the last used row.
void SelectBlock(FooditemsArray& grid, bool meal)
{
    GridModel& cells = grid.Grid();
    const int32_t row = cells.Row();
    const int32_t headerCol = meal ? FoodItemsModel::kMealCol : FoodItemsModel::kDayCol;
    int32_t start = row;
    while (start > 0 && cells.TextMatrix(start, headerCol).trimmed().isEmpty())
        --start;
    WER::Assert(start > 0, QStringLiteral("FIA9819182"));
    const int32_t used = grid.UsedRowCount();
    int32_t next = row + 1;
    for (; next < used; ++next) {
        const bool day = !cells.TextMatrix(next, FoodItemsModel::kDayCol).trimmed().isEmpty();
        const bool mealHeader = !cells.TextMatrix(next, FoodItemsModel::kMealCol).trimmed().isEmpty();
        if (day || (meal && mealHeader))
            break;
    }
    cells.Select(start, 0, next - 1, cells.Cols() - 1);
}

}  // namespace

void FooditemsArray::SelectDayCmd_Click() { SelectBlock(*this, false); }

void FooditemsArray::SelectMealCmd_Click() { SelectBlock(*this, true); }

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
