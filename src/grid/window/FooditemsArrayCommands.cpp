// The Edit and Columns menus and their commands: the menus as actions, the
// rows inserted and deleted, cut, copy and paste, undo and redo, the
// quantities scaled, the quantity finder and the retention-factor window.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/LocalFoodCopies.h"
#include "grid/calculation/FoodItemsQuantitySearch.h"
#include "grid/calculation/ServesYield.h"
#include "grid/editing/FoodItemsRowRemoval.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/QuantityCellDecider.h"
#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsPaste.h"
#include "grid/rows/FoodItemsSelection.h"
#include "grid/rows/GridPauses.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/window/FindQtyFrm.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "grid/window/FoodItemsMenus.h"
#include "grid/window/ScaleDlg.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

bool ClipboardHasText()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// The database control of the grid's document; null when there is none.
DBCC* DatabaseOf(const FooditemsArray& grid)
{
    DocumentControl* host = grid.DocHost();
    return host ? dynamic_cast<DBCC*>(host->DB()) : nullptr;
}

// Both directions. A step changes the rows as an edit does, so the grid's change is
// raised and the grid is modified, unless the step brought back the rows last
// loaded or stored: then nothing is left to save. An interview keeps its
// state beside the rows, so a step there always leaves the grid modified.
void RunUndoStep(FooditemsArray& grid, bool redo, GridUndoRedo& store)
{
    const bool steps = redo ? store.IsRedo() : store.IsUndo();
    GlobalX::SetBusyState(true, false);
    grid.SetGridEditable(false);
    store.Step(redo, [&grid] { grid.UpdateTree(1, -1); });
    grid.SetGridEditable(true);
    QTimer* prompt = grid.UpdatePromptTimer();
    prompt->stop();
    if (grid.InInterviewMode()) {
        prompt->setInterval(100);
        prompt->start();
    }
    if (steps) {
        grid.SetDirty(grid.InInterviewMode() || !store.IsUnchanged());
        Q_EMIT grid.GridChanged();
    }
    grid.Refresh2(true, false);
    GlobalX::SetBusyState(false, false);
}

constexpr int kShowItems = FoodItemsMenuState::kHeaderShowItems;

}  // namespace

// ==== The menus ==================================================================================
// The grid's two pop-up menus as actions: the Edit menu of the data rows and
// the Columns menu of the header row, each item named as the commands that
// set and answer it refer to it; the Edit menu's preparation before it opens
// and its commands on rows, selections and the grid's look.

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
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (row < 0 || row > grid.Rows() - 1)
        return QString();
    return grid.TextMatrix(row, FoodItemsModel::kFoodIdCol);
}

void FooditemsArray::PrepareEditMenu()
{
    GridModel& grid = Grid();
    if (const std::optional<int32_t> row = FoodItemsMenuContext::RowUnderMouse(grid, mGrid->MouseRow()))
        grid.SetRow(*row);
    DocumentClass* doc = mDocHost ? mDocHost->Doc() : nullptr;
    DocumentDatabaseControl* control = doc ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;

    FoodItemsMenuContext context = FoodItemsMenuContext::AtCursor(grid);
    context.interview = InInterviewMode();
    context.docType = doc ? doc->doctype() : -1;
    context.kalorvane = MainModule::IsKalorvane();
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
    if (!mItems->TakesCompoundMark(row))
        return;
    QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"));
    item->setChecked(!item->isChecked());
    mEditRow = row;
    UndoRedo().SaveState(grid, QStringLiteral("option change"), row, grid.Col());
    mItems->SetCompound(row, item->isChecked());
    SetDirty(true);
    ResolveRowFood(HostDatabase(), row, false, false);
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
    FoodItemsSelection::SelectAll(Grid(), *mItems);
}

void FooditemsArray::SelectDayCmd_Click() { FoodItemsSelection::SelectDayOrMeal(Grid(), *mItems, false); }

void FooditemsArray::SelectMealCmd_Click() { FoodItemsSelection::SelectDayOrMeal(Grid(), *mItems, true); }

// ---- Grid lines ---------------------------------------------------------------------------------------

void FooditemsArray::ShowGridLines_Click(int32_t index)
{
    const int32_t style = MenuItem(QStringLiteral("ShowGridLines%1").arg(index))->data().toInt();
    Grid().SetGridLines(style);
    Win32API::SaveBoolSetting(QStringLiteral("General"), QStringLiteral("GridLines"), style != 0);
}

// ==== The Columns menu ===========================================================================
// The column header menu: show, hide and rename the optional columns.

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
    mHeaderMenuCol = mGrid->MouseCol();
    const FoodItemsColumnsMenuContext context = FoodItemsColumnsMenuContext::Of(Grid(), mStyle == 1, mHeaderMenuCol);
    FoodItemsMenuBuilder::Apply(FoodItemsMenuState::ForColumnsMenu(context), mMenuItems);
}

void FooditemsArray::FoodItemsHeaderRenameCmd_Click()
{
    GridModel& grid = Grid();
    {
        const ScopedCount suppress(mSuppressCount);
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
    if (index < 0 || index >= kShowItems - 1) {
        WER::FatalError(QStringLiteral("FIA9239826"), true);
        return;
    }
    const int32_t col = FoodItemsMenuState::HeaderShowColumn(index);
    const bool hidden = Grid().ColHidden(col);
    // Hiding a column discards its contents; the undo step brings them back.
    UndoRedo().SaveState(Grid(), (hidden ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + ColHeader(col), -1, -1);
    if (FoodItemsColumnLayout::ToggleColumn(*mItems, col))
        UpdateTree(1, -1);
    FitColumns(col);
    SetDirty(true);
}

// ==== Inserting and deleting rows ================================================================
// Inserting and deleting rows and the edit commands' queries. Every command
// that changes the grid records its undo step first; after the change the
// outline is rebuilt, the grid marked modified and the rows recalculated.

// ---- Commands ----------------------------------------------------------------------------------

void FooditemsArray::EditCopy()
{
    if (!CanCopy())
        return;
    bool ok = true;
    CopyRows(ok);
}

void FooditemsArray::EditPaste()
{
    if (CanPaste())
        PasteRows(true);
}

void FooditemsArray::EditDelete()
{
    if (!CanDelete())
        return;
    if (!EndCellEditLeaving())
        return;
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Delete"), -1, -1);
    if (grid.Row() == grid.RowSel() && grid.Col() != grid.ColSel() && InInterviewMode())
        DeleteGridRow(grid.Row());
    else
        DeleteSelection();
}

void FooditemsArray::EditDeleteRow()
{
    GridModel& grid = Grid();
    if (!CanDelete() || grid.Row() < 1 || grid.Row() > grid.Rows() - 1)
        return;
    if (!EndCellEditLeaving())
        return;
    UndoRedo().SaveState(grid, QStringLiteral("Delete Row"), -1, -1);
    DeleteSelectedRows();
}

void FooditemsArray::DeleteSelectedRows()
{
    GridModel& grid = Grid();
    const int32_t first = std::max(1, std::min(grid.Row(), grid.RowSel()));
    const int32_t last = std::min(grid.Rows() - 1, std::max(grid.Row(), grid.RowSel()));
    for (int32_t row = last; row >= first; --row)
        DeleteGridRow(row);
    const int32_t col = grid.Col() >= 1 ? grid.Col() : FoodItemsModel::kFoodCol;
    {
        const ScopedCount suppress(mSuppressCount);
        grid.Select(std::min(first, grid.Rows() - 1), col, std::min(first, grid.Rows() - 1), col);
    }
}

void FooditemsArray::EditInsert()
{
    if (!CanInsert())
        return;
    mInsertMode = true;
    EndCellEditLeaving();
    InsertRowWithUndo(-1);
}

void FooditemsArray::Insert(int32_t row)
{
    GridModel& grid = Grid();
    const int32_t before = grid.Rows();
    mItems->InsertRow(row);
    if (grid.Rows() != before + 1) {
        DebugMod::MarkLineText(1, GlobalX::FormatAt(QStringLiteral("RS=@ ROWS=@ ROW=@ .ROW=@ ERR=@"), before,
                                                    grid.Rows(), row, grid.Row(), WER::Terminating()));
        WER::FatalError(QStringLiteral("M878090"), true);
        return;
    }
    ShadeNutrientColumn(-1);
    SetDirty(true);
    Q_EMIT GridChanged();
}

void FooditemsArray::InsertRowWithUndo(int32_t row)
{
    if (!EndCellEditLeaving())
        return;
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Insert Row"), -1, -1);
    Insert(row < 0 ? grid.Row() : row);
    UpdateTree(1, -1);
}

// ---- Queries --------------------------------------------------------------------------------------

bool FooditemsArray::CanEditSelection() const
{
    const GridModel& grid = Grid();
    return !(grid.Col() > FoodItemsModel::kNoteCol && grid.Col() == grid.ColSel());
}

bool FooditemsArray::EditBoxOpen() const { return !mEditCtrl->isHidden(); }

bool FooditemsArray::CanCut() const { return !EditBoxOpen() && CanEditSelection(); }

bool FooditemsArray::CanDelete() const { return CanCut(); }

bool FooditemsArray::CanCopy() const { return !EditBoxOpen(); }

bool FooditemsArray::CanPaste() const { return ClipboardHasText() && !EditBoxOpen() && CanEditSelection(); }

bool FooditemsArray::CanInsert() const { return !EditBoxOpen(); }

bool FooditemsArray::CanInsertRow() const { return !EditBoxOpen(); }

bool FooditemsArray::CanDeleteRow() const
{
    const GridModel& grid = Grid();
    return grid.Row() >= 1 && grid.Row() <= grid.Rows() - 1;
}

// ---- Deleting the selection ---------------------------------------------------------------------------

void FooditemsArray::DeleteSelection()
{
    GridModel& grid = Grid();
    if (EditBoxOpen()) {
        // The edit box's selected text only.
        QLineEdit* box = mEditCtrl;
        const QString text = box->text();
        const int32_t caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const int32_t length = static_cast<int32_t>(box->selectedText().size());
        box->setText(text.left(caret) + text.mid(caret + length));
        box->setCursorPosition(caret);
        return;
    }

    GridRedrawPause paused(grid);
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (grid.ColSel() == grid.Cols() - 1 && col <= FoodItemsModel::kDayCol) {
        // Whole rows.
        WER::Assert(row >= 0, QStringLiteral("FIA82737237"));
        WER::Assert(row < grid.Rows(), QStringLiteral("FIA82737237"));
        SetGridEditable(false);
        const int32_t first = FoodItemsRowRemoval(*mItems, *mInterview)
                                  .Remove(GlobalX::MinLong(row, grid.RowSel()), std::abs(row - grid.RowSel()) + 1,
                                          InInterviewMode());
        const int32_t newCol = vsFlexArrayFunctions::NextVisibleCol(grid, static_cast<int16_t>(grid.Col() - 1));
        WER::Assert(newCol >= 0, QStringLiteral("FIA87237324"));
        WER::Assert(newCol < grid.Cols(), QStringLiteral("FIA87237324"));
        WER::Assert(first >= 0, QStringLiteral("FIA8273723723"));
        WER::Assert(first < grid.Rows(), QStringLiteral("FIA8273723733"));
        {
            const ScopedCount suppress(mSuppressCount);
            vsFlexArrayFunctions::SelectRange(grid, static_cast<int16_t>(first), static_cast<int16_t>(newCol),
                                              static_cast<int16_t>(first), static_cast<int16_t>(newCol));
        }
        SetGridEditable(true);
        Refresh2(true, false);
    } else if (grid.RowSel() == row && grid.ColSel() == col) {
        // One cell.
        WER::Assert(grid.RowSel() == row && grid.ColSel() == col, QStringLiteral("FIA7837487"));
        mItems->ClearCell(row, col);
        grid.SetCell(GridModel::CellProperty::Data, row, col, row, col, QVariant());
        ClearCurrentCell();
        if (row < mItems->CompositionCount())
            mItems->CompositionSlot(row) = nullptr;
        Refresh2(true, false);
    }
    UpdateTree(1, -1);
    SetDirty(true);
    Q_EMIT GridChanged();
}

// ==== Cut, copy and paste ========================================================================
// Cut, copy and paste of the grid's rows: the selection read, the rows'
// clipboard text made and read by FoodItemsClipboard, and the pasted rows
// written as one undo step.

// ---- Copy and cut -------------------------------------------------------------------------------------------

void FooditemsArray::CopyTextToClipboard(const QString& text, bool& ok)
{
    QString failure;
    ok = SystemClipboardText::Put(text, failure);
    if (!ok)
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to copy to clipboard"), QString(), failure);
}

void FooditemsArray::CopyRows(bool& ok)
{
    ok = true;
    if (EditBoxOpen()) {
        CopyTextToClipboard(mEditCtrl->selectedText(), ok);
        return;
    }
    EndCellEditLeaving();
    const FoodItemsCopy::Result copy =
        FoodItemsCopy::OfSelection(*mItems, FoodItemsSelection::Of(Grid()), FoodItemsClipboard::TitlesOf(Grid()));
    if (!copy.ok) {
        GlobalX::ShowErrorWithDetail(copy.error, QString(), copy.detail);
        ok = false;
        return;
    }
    CopyTextToClipboard(copy.text, ok);
}

// Another window's copy of rows is quiet about rows that cannot be written.
void FooditemsArray::CopyRowsWithHeader(int32_t firstRow, int32_t lastRow, bool& ok)
{
    const FoodItemsCopy::Result copy = FoodItemsCopy::OfRows(*mItems, firstRow, lastRow);
    ok = copy.ok;
    if (ok)
        CopyTextToClipboard(copy.text, ok);
}

void FooditemsArray::EditCut()
{
    if (!CanCut())
        return;
    const FoodItemsSelection::UndoCell kept = FoodItemsSelection::Of(Grid()).CutUndoCell();
    UndoRedo().SaveState(Grid(), QStringLiteral("Cut"), kept.row, kept.col);
    bool ok = true;
    CopyRows(ok);
    if (ok)
        DeleteSelection();
}

// ---- Paste ---------------------------------------------------------------------------------------------------------

void FooditemsArray::PasteRows(bool withUndo)
{
    FoodItemsPasteCommand::Window window;
    window.editorOpen = [this] { return EditBoxOpen(); };
    window.pasteIntoEditor = [this](const QString& line) { PasteIntoEditBox(line); };
    window.endEdit = [this] { return EndCellEditLeaving(); };
    window.saveUndo = [this](int32_t row) { UndoRedo().SaveState(Grid(), QStringLiteral("Paste"), row, -1); };
    window.deleteSelection = [this] { DeleteSelection(); };
    window.quietly = [this](const std::function<void()>& move) {
        const ScopedCount suppress(mSuppressCount);
        move();
    };
    window.clearPicture = [this](int32_t row) { FoodItemsCellMarks(Grid()).ClearFoodPicture(row); };
    window.quantity = [this](int32_t row, const QString& pasted) {
        return FoodItemsClipboard::PastedQuantity(Quantities().Context(row), pasted);
    };
    window.outline = [this] { UpdateTree(1, -1); };
    window.pass = [this] { return mInterview->Pass(); };
    window.setPass = [this](int32_t pass) { SetInterviewPass(pass); };
    window.changed = [this] {
        SetDirty(true);
        Q_EMIT GridChanged();
        Refresh2(true, false);
    };
    // A pasted food name is found as typing finds it: the food of that
    // exact name, else the food the food list's search of the name selects.
    FoodItemsPaste::FoodLookup lookup;
    DBCC* db = DatabaseOf(*this);
    if (const std::shared_ptr<DBClass> data = db ? db->DBClass() : nullptr) {
        lookup.idOfName = [data](const QString& name) { return data->FoodIDFromName(name); };
        lookup.nameOfId = [data](const QString& id) { return data->FoodNameFromId(id, false); };
        // The list as a Food cell opens it, when no edit holds it.
        lookup.search = [this](QString& name) {
            return mFoodList && !EditBoxOpen()
                       ? mFoodList->FindByName(name, !mDocHost || mDocHost->isnew() ? -1 : mDocHost->docid())
                       : QString();
        };
        lookup.keyToStore = [this](const QString& key, const QString& name) { return KeyToStore(key, name); };
    }
    FoodItemsPasteCommand(*mItems, window, lookup).Run(SystemClipboardText::Get(), FoodItemsClipboard::TitlesOf(Grid()), withUndo);
}

void FooditemsArray::PasteIntoEditBox(const QString& text)
{
    QLineEdit* box = mEditCtrl;
    const int32_t start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const FoodItemsClipboard::EditedText edited = FoodItemsClipboard::PastedIntoEditor(
        box->text(), start, static_cast<int32_t>(box->selectedText().size()), text);
    box->setText(edited.text);
    box->setCursorPosition(edited.cursor);
}

QString FooditemsArray::KeyToStore(const QString& key, const QString& name)
{
    DBCC* db = HostDatabase();
    return db ? LocalFoodCopies(*db).KeyToStore(key, name) : key;
}

// ==== Undo and redo ==============================================================================
// Undo and redo of the grid's changes: GridUndoRedo puts the rows back and
// keeps the collapsed day and meal nodes across the step; the window holds
// its editing and its prompt still meanwhile.

void FooditemsArray::EditUndo()
{
    // Undo takes back the entry committed here, as one step.
    if (!EndCellEditLeaving())
        return;
    UndoAction();
}

void FooditemsArray::EditRedo()
{
    if (!EndCellEditLeaving())
        return;
    RedoAction();
}

void FooditemsArray::UndoAction()
{
    RunUndoStep(*this, false, UndoRedo());
}

void FooditemsArray::RedoAction()
{
    RunUndoStep(*this, true, UndoRedo());
}

QString FooditemsArray::UndoCaption() const
{
    return mUndoRedo ? mUndoRedo->UndoCaption() : GridUndoRedo::NoUndoCaption();
}

QString FooditemsArray::RedoCaption() const
{
    return mUndoRedo ? mUndoRedo->RedoCaption() : GridUndoRedo::NoRedoCaption();
}

bool FooditemsArray::CanUndo() const { return mUndoRedo && mUndoRedo->IsUndo(); }

bool FooditemsArray::CanRedo() const { return mUndoRedo && mUndoRedo->IsRedo(); }

GridUndoRedo& FooditemsArray::UndoRedo()
{
    if (!mUndoRedo)
        mUndoRedo = std::make_unique<GridUndoRedo>(*mItems);
    return *mUndoRedo;
}

// ==== Quantities and documents from the Edit menu ================================================
// The Edit menu's commands that change quantities or make documents:
// multiply and divide the selected quantities, scale the serves and final
// weight to a new number of serves, fill a cell down the selection, replace
// a row's food by a local recipe mapped to it, and the document's choice of
// foods from data sources.

// ---- Multiply By and Divide By -------------------------------------------------------------------------

void FooditemsArray::ScaleSelectedQuantities(float factor, bool isDivide)
{
    WER::Assert(factor != 0.0f, QStringLiteral("FIA989"));
    const float multiplier = FoodItemsScaling::Multiplier(factor, isDivide);
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, FoodItemsScaling::UndoCaption(factor, isDivide), -1, -1);
    DBCC* dbcc = HostDatabase();
    const int32_t first = std::min(grid.Row(), grid.RowSel());
    const int32_t last = std::max(grid.Row(), grid.RowSel());
    for (const int32_t row : mItems->ScaleQuantities(first, last, multiplier)) {
        ResolveRowFood(dbcc, row, false, false);
        SetDirty(true);
    }
    ScheduleRecalc();
}

// ---- Scale To ------------------------------------------------------------------------------------------------

void FooditemsArray::EditScaleCmd_Click()
{
    const float current = NumServes();
    if (CalcFunctions::IsUnknown(current)) {
        GlobalX::ShowInfo(QStringLiteral("Cannot scale: number of serves is not known."));
        return;
    }
    ScaleDlg dialog(this);
    dialog.exec();
    const float wanted = dialog.NumServes();
    if (CalcFunctions::IsUnknown(wanted))
        return;
    const float factor = FoodItemsScaling::ServesFactor(current, wanted);
    if (IsNumberOfServes())
        Serves()->setText(FoodItemsScaling::ServesText(wanted));
    if (!IsYieldPercent())
        Yield()->setText(FoodItemsScaling::ScaledYieldText(Yield()->text(), factor));
    ScheduleRecalc();
}

// ---- Fill --------------------------------------------------------------------------------------------------------

void FooditemsArray::EditFillDownCmd_Click()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Fill"), -1, -1);
    mItems->FillDown(grid.Row(), grid.RowSel(), grid.Col());
    Refresh2(true, false);
}

// ---- Local copies ----------------------------------------------------------------------------------------------

void FooditemsArray::CreateLocalCopyCmd_Click()
{
    const int32_t row = Grid().Row();
    if (row <= 0)
        return;
    const QString mapTo = CurrentRowFoodID();
    const QString name = mItems->Food(row);
    if (name.isEmpty())
        return;
    WER::Assert(mDocHost && mDocHost->Doc() && mDocHost->DB() && mDocHost->DB()->DBClass(),
                QStringLiteral("FIA92373"));
    const int32_t id = LocalFoodCopies(*mDocHost->DB()).RecipeFor(mapTo, name);
    if (id == -1)
        return;
    update();
    AppEvents::Instance().AdviseDocumentChanged(mDocHost->DB()->DBClass()->databasepath(), id);
    DebugMod::SafeDoEvents();
    mItems->SetText(row, FoodItemsModel::kFoodIdCol, QString::number(id));
    SetDirty(true);
    Refresh2(true, false);
}

// ---- Food selections from data sources ------------------------------------------------------------------------

void FooditemsArray::AllowFoodSelectionsFromDatasourcesCmd_Click()
{
    if (!mDocHost || !mDocHost->Doc())
        return;
    const bool checked = MenuItem(QStringLiteral("AllowFoodSelectionsFromDatasourcesCmd"))->isChecked();
    mDocHost->Doc()->SetAllowFoodSelectionsFromDatasources(!checked);
}

// ==== The quantity finder ========================================================================
// The quantity finder and the best-fit percentages on the grid's own rows:
// the searches and their undo steps are FoodItemsQuantitySearch's; here the
// window gives them its rows' tries and answers the document's request.

// A try writes the row's quantity, resolves the row and recalculates the whole analysis in
// the foreground, as the searches need the answer at once.
FoodItemsQuantitySearch FooditemsArray::QuantitySearch()
{
    FoodItemsQuantityTrials::Hooks hooks;
    hooks.resolveRow = [this](int32_t row) { ResolveRowFood(HostDatabase(), row, false, false); };
    hooks.recalculate = [this] { RecalcAnalysis(false); };
    hooks.analysis = [this] { return CalculatedAnalysis(); };
    hooks.status = [this](const QString& text) {
        QString message = text;
        Q_EMIT StatusMsgChanged(message);
    };
    return FoodItemsQuantitySearch(*mItems, UndoRedo(), FoodItemsQuantityTrials(*mItems, std::move(hooks)),
                                   [this] { SetDirty(true); });
}

void FooditemsArray::FindQtyCmd_Click()
{
    if (!mDocHost || !mDocHost->Doc())
        return;
    // The document window answers the document's request; while it has none to answer it,
    // the grid answers its own.
    const QMetaObject::Connection answer = connect(
        mDocHost, &DocumentControl::RequestFindQty, this,
        [this](int32_t& nutid, float& target, int32_t& row, bool& success, bool& handled) {
            if (handled)
                return;
            int32_t ownRow = row;
            FindQty(nutid, target, ownRow, success);
            handled = true;
        });
    FindQtyFrm form(window());
    form.Find(mDocHost->Doc());
    disconnect(answer);
}

void FooditemsArray::FindQty(int32_t nutid, float target, int32_t& row, bool& success)
{
    row = Grid().Row();
    success = QuantitySearch().FindQuantity(nutid, target, row);
}

std::vector<float> FooditemsArray::StartBestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                                const QHash<int32_t, float>& targets)
{
    return QuantitySearch().BestFit(lower, upper, targets);
}

// ==== The retention-factor window ================================================================
// The retention-factor window the Edit menu opens for the grid's rows, and
// its events.

// ---- The retention-factor window -------------------------------------------------------------------

void FooditemsArray::ShowRetentionFactorsDialog()
{
    if (mRFDlg)
        return;
    mRFDlg = new RetentionFactorsDlg(Server::Instance().RetentionFactorProfiles(), this);
    connect(mRFDlg, &RetentionFactorsDlg::RetentionFactorChanged, this,
            [this] { Handle("mRFDlg_RetentionFactorChanged", [this] { mRFDlg_RetentionFactorChanged(); }); });
    connect(mRFDlg, &RetentionFactorsDlg::Scroll, this,
            [this] { Handle("mRFDlg_Scroll", [this] { mRFDlg_Scroll(); }); });
    connect(mRFDlg, &RetentionFactorsDlg::Unloaded, this,
            [this] { Handle("mRFDlg_Unloaded", [this] { mRFDlg_Unloaded(); }); });
    FeedRetentionFactorsWindow();
    mRFDlg->show();
}

void FooditemsArray::CloseRetentionFactorsDialog()
{
    RetentionFactorsDlg* dialog = mRFDlg;
    if (!dialog)
        return;
    dialog->setVisible(false);
    dialog->Unload();
    if (mRFDlg == dialog) {
        mRFDlg = nullptr;
        dialog->deleteLater();
    }
}

// ---- The retention-factor window ----------------------------------------------------------------------

void FooditemsArray::mRFDlg_RetentionFactorChanged()
{
    GridModel& grid = Grid();
    const int32_t cursor = grid.Row();
    const int32_t other = grid.RowSel();
    UndoRedo().SaveState(grid, QStringLiteral("Retention Factor Change"), cursor == other ? cursor : -1, -1);
    const QString id = QString::number(mRFDlg->RetentionFactorID());
    DBCC* dbcc = HostDatabase();
    for (int32_t row = std::min(cursor, other); row <= std::max(cursor, other); ++row) {
        mItems->SetText(row, FoodItemsModel::kRetentionCol, id);
        ResolveRowFood(dbcc, row, true, false);
    }
    Refresh2(false, false);
}

void FooditemsArray::mRFDlg_Scroll() { Grid().SetRow(mRFDlg->ScrollbarValue()); }

void FooditemsArray::mRFDlg_Unloaded()
{
    if (!mRFDlg)
        return;
    mRFDlg->deleteLater();
    mRFDlg = nullptr;
}
