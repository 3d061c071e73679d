// The grid's own events: its keys, clicks, scrolling and selection, the
// marks painted over its cells and what the mouse does on it.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "grid/calculation/FoodItemsRowErrors.h"
#include "grid/editing/FoodItemsAccept.h"
#include "grid/editing/FoodItemsGridKeys.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/recall/RecallPromptBar.h"
#include "grid/rows/FoodItemsSelection.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/window/FoodItemsCellPainter.h"
#include "grid/window/FoodItemsGridLook.h"
#include "grid/window/FoodItemsNutrientColumn.h"
#include "grid/window/FoodItemsStatusLine.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

// ==== Keys, clicks and moves =====================================================================
// The grid's keys, clicks, scrolling and selection: which keys start an
// edit and with what text, the quantity and frequency shortcuts, the status
// line for the current row, and the resized column's stored width.

// ---- Clicks, focus and scrolling ------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_Click()
{
    // Remembers the cell of this click, which a double click later hands to DoubleClickEdits along
    // with the grid's current state.
    mClickedRow = mGrid->MouseRow();
    mClickedCol = mGrid->MouseCol();
}

void FooditemsArray::FoodItemsGrid_GotFocus()
{
    // While an edit is open the keyboard stays with the edit box.
    if (!mEditCtrl->isHidden())
        mEditCtrl->setFocus();
}

void FooditemsArray::FoodItemsGrid_Scroll()
{
    RestartPromptTimerIfBound();
}

void FooditemsArray::FoodItemsGrid_AfterUserResize(int32_t, int32_t col)
{
    // The fit comes before the save, so the stored widths are those the grid shows after the other
    // columns have adjusted to the dragged one.
    FitColumns(col);
    SaveColumnWidths();
    // Widths count as a change to the document just when it is a template; resizing in an ordinary
    // document does not mark it dirty.
    if (mDocHost && mDocHost->istemplate()) {
        SetDirty(true);
        UndoRedo().ForgetUnchanged();
    }
    if (col == FoodItemsModel::kNoteCol) {
        if (DBCC* db = HostDatabase())
            db->SaveUserSetting(FoodItemsNutrientColumn::kWidthSection, FoodItemsNutrientColumn::kWidthKey,
                                QString::number(Grid().ColWidth(FoodItemsModel::kNutrientCol)));
    }
}

// ---- Keys --------------------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_KeyDown(KeyArgs& key)
{
    using Down = FoodItemsGridKeys::Down;
    WER::Assert(mSuppressCount == 0, QStringLiteral("FIA827387217"));
    GridModel& grid = Grid();
    // The decision is made apart from the grid: ForKeyDown gets the key, the modifiers and whether
    // a single cell is selected, and returns an action plus whether the key is used up. The switch
    // below carries the action out.
    const FoodItemsGridKeys::KeyDown down = FoodItemsGridKeys::ForKeyDown(
        key.KeyCode, (key.Shift & ShiftBits::Shift) != 0, (key.Shift & ShiftBits::Ctrl) != 0, DevEnvSwitch(),
        vsFlexArrayFunctions::IsSingleCellSelected(grid));
    // Zeroing the code uses the key up. The Arrow case reads KeyCode again, so an Arrow that also
    // came with swallow set would no longer compare equal to Down there.
    if (down.swallow)
        key.KeyCode = 0;
    QString text;
    bool fromInterview = false;
    switch (down.action) {
    case Down::Arrow: {
        // The row the interview has just added for an addition goes again.
        const bool dropRow = mInterviewRowAdded && grid.Row() > 1;
        // Row 1 is never dropped this way, since the condition asks for a row above 1.
        if (dropRow) {
            // The state is saved before the row is deleted; saved afterwards, it would already
            // lack the row.
            UndoRedo().SaveState(grid, QStringLiteral("Delete"), -1, -1);
            DeleteGridRow(grid.Row());
        }
        MoveOn().BeforeArrow(key.KeyCode == KeyCodes::Down, dropRow);
        break;
    }
    case Down::DiagnosticColumns:
        FoodItemsGridLook(grid).ToggleDiagnosticColumns();
        // Toggling changes which columns take up room, so the widths are fitted again. Passing -1
        // names no column as the one the user resized.
        FitColumns(-1);
        break;
    case Down::EditWithText:
        text = grid.Text().trimmed();
        BeginCellEdit(text, fromInterview);
        break;
    // Here text is still the empty string from above, so the edit starts blank, where EditWithText
    // starts from the cell's trimmed content.
    case Down::EditEmpty:
        BeginCellEdit(text, fromInterview);
        break;
    case Down::OpenFood: {
        QString foodKey = mItems->FoodKey(grid.Row());
        // A row whose key does not name a document that can be opened is passed over silently; no
        // signal is sent.
        if (FoodItemsGridKeys::OpensDocument(foodKey)) {
            bool newWindow = false;
            Q_EMIT RequestOpenDocument(foodKey, newWindow);
        }
        break;
    }
    case Down::DeleteRow:
        DeleteGridRow(grid.Row());
        break;
    case Down::DeleteSelection:
        EditDelete();
        break;
    case Down::HidePrompt:
        if (mPrompt)
            mPrompt->hide();
        break;
    case Down::Enter:
        // EnterOnGrid returns true when a prompt or the interview took the key. On false the code
        // stays as it is, although the cursor may already have moved on.
        if (EnterOnGrid())
            key.KeyCode = 0;
        break;
    case Down::Tab:
        // Going back is tried first because TabMovesOnAsEnter accepts Shift+Tab on any interview
        // row; in the other order the step back to the previous time would never be reached.
        if ((key.Shift & ShiftBits::Shift) != 0 && BackToPreviousTimeQuestion(grid.Row(), grid.Col())) {
            key.KeyCode = 0;
        } else if (TabMovesOnAsEnter((key.Shift & ShiftBits::Shift) != 0)) {
            // The result is ignored here: unlike Enter, a Tab that moved on is used up in either
            // case.
            EnterOnGrid();
            key.KeyCode = 0;
        }
        break;
    case Down::None:
        break;
    }
    // The flag is cleared after whatever key came down. A Down pressed straight after the
    // interview added its row removes that row; if another key came between, the flag is false by
    // then and the row stays, unless it has been set again.
    mInterviewRowAdded = false;
}

bool FooditemsArray::TabMovesOnAsEnter(bool shift)
{
    // An interview's answer row takes Tab and Shift+Tab as Enter, as its
    // open cells do; Tab in Time (below a typed meal heading) goes on to
    // the food, as Enter does.
    const GridModel& grid = Grid();
    // Row 0 or no row at all is no entry row, so Tab keeps its ordinary meaning there, even during
    // an interview.
    if (grid.Row() <= 0)
        return false;
    if (InInterviewMode())
        return true;
    return !shift && grid.Col() == FoodItemsModel::kTimeCol;
}

// Returns true when the key has been dealt with, even if nothing moved, and false when this is not
// a time question and the caller should go on to its other meanings of Tab.
bool FooditemsArray::BackToPreviousTimeQuestion(int32_t questionRow, int32_t col)
{
    if (!InInterviewMode() || Interview().Pass() != InterviewRows::kPassTimes || col != FoodItemsModel::kMealCol ||
        questionRow <= 0)
        return false;
    // The question before is the nearest row above with a time asked of it
    // (a meal heading or a food of the quick list); the interview asks the
    // first time left unconfirmed, so unconfirming it asks it again. On the
    // first question Shift+Tab has nowhere to go back to, and stays.
    for (int32_t row = questionRow - 1; row >= 1; --row) {
        // Rows with neither a meal nor a quick code are skipped. With the question on row 5 and
        // rows 4 and 3 plain foods below a heading on row 2, the loop passes 4 and 3 and
        // unconfirms row 2.
        if (mItems->Meal(row).isEmpty() && mItems->QuickCode(row).isEmpty())
            continue;
        Interview().SetTimeConfirmed(row, false);
        GotoNextInterviewCell(row);
        return true;
    }
    // True without any change: on false the caller would treat Shift+Tab as Enter and move
    // forward.
    return true;
}

// Tries three meanings in turn: answer the open prompt, go to the interview's next cell, or
// advance as after a typed entry. True tells the caller that the key is used up.
bool FooditemsArray::EnterOnGrid()
{
    // A waiting answer comes before the interview's own move, so Enter does not walk past a prompt
    // that could still be answered.
    if (PromptBar().HasAnswer()) {
        DoInterviewAction(0);
        RestartPromptTimerIfBound();
        return true;
    }
    GridModel& grid = Grid();
    if (InInterviewMode()) {
        GotoNextInterviewCell(grid.Row());
        return true;
    }
    AdvanceAfterEntry();
    // Row and column are read after AdvanceAfterEntry, so the test is on the cell the cursor has
    // arrived at, not on the one just left. If that cell picks a food, its edit opens at once with
    // empty text.
    if (FoodItemsAccept(*mItems).OpensFoodPick(grid.Row(), grid.Col())) {
        QString empty;
        bool fromInterview = false;
        BeginCellEdit(empty, fromInterview);
    }
    return false;
}

void FooditemsArray::FoodItemsGrid_KeyPress(int16_t& keyAscii)
{
    using Press = FoodItemsGridKeys::Press;
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    // The cast keeps the 16 bits and drops the sign: a code that arrives as -21504 becomes the
    // character 0xAC00.
    const char16_t character = static_cast<char16_t>(keyAscii);
    const Press press = FoodItemsGridKeys::ForCharacter(character, row, grid.Col(), grid.ColSel());
    if (press == Press::Swallow) {
        keyAscii = 0;
    } else if (press == Press::Multiply || press == Press::Divide) {
        // Both keys use the same factor of 2; the second argument alone tells dividing from
        // multiplying.
        ScaleSelectedQuantities(2, press == Press::Divide);
        keyAscii = 0;
    } else if (press == Press::FrequencyYes || press == Press::FrequencyYesThenDown) {
        mItems->SetText(row, FoodItemsModel::kFreqCol, QStringLiteral("Yes"));
        // The row is resolved after "Yes" is written, so that it is worked out with the new
        // frequency.
        ResolveRowFood(HostDatabase(), row, true, false);
        if (press == Press::FrequencyYes) {
            Refresh2(true, false);
        } else {
            // The recalculation is asked for before the Down key is posted, so the cursor leaves
            // the row after its frequency has been taken into account.
            RecalcAnalysis(false);
            PostKey(Qt::Key_Down, mGrid);
        }
        // The grid's own editor must not type the character over "Yes".
        keyAscii = 0;
    } else if (AnswerPromptByKey(character)) {
        keyAscii = 0;
    } else if (press == Press::Edit) {
        // The typed character becomes the first text of the edit; the key itself is zeroed so that
        // it is not entered a second time.
        QString text(QChar{character});
        bool fromInterview = false;
        keyAscii = 0;
        BeginCellEdit(text, fromInterview);
    }
}

// ---- Moves and the selection -------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_RowColChange()
{
    // This stands before the suppress check, so the prompt bar hears of every cursor move,
    // including those made by code and those in a grid that cannot be edited.
    PromptBar().CursorMoved();
    if (mSuppressCount > 0 || !IsGridEditable())
        return;
    GridModel& grid = Grid();
    // The row is checked just when the selection spans a single row; the column check below works
    // the same way for columns.
    if (grid.Row() == grid.RowSel()) {
        WER::Assert(grid.Row() >= 0, QStringLiteral("FIA98238"));
        WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FIA98232"));
    }
    if (grid.Col() == grid.ColSel()) {
        WER::Assert(grid.Col() >= 0, QStringLiteral("FIA98238"));
        WER::Assert(grid.Col() < grid.Cols(), QStringLiteral("FIA98232"));
    }
    const bool singleCell = vsFlexArrayFunctions::IsSingleCellSelected(grid);
    if (const std::optional<int32_t> col = MoveOn().CursorColMovesTo(grid.Col(), singleCell)) {
        // Should Select raise this event again, the raised count stops the nested call right after
        // the prompt bar is told, so redirecting the cursor cannot call itself without end.
        const ScopedCount suppress(mSuppressCount);
        grid.Select(grid.Row(), *col, grid.Row(), *col);
        return;
    }
    // The open edit is closed before the status and the retention window are filled, so they read
    // the row with the edit already ended.
    EndCellEditLeaving();
    if (grid.Row() >= 1)
        FoodItemsGridLook(grid).MarkCursorColumnHeader();
    FeedRetentionFactorsWindow();
    ShowRowsInfo(QString());
    ShowCurrentRowStatus(singleCell);
    if (QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"))) {
        item->setCheckable(true);
        item->setChecked(mItems->IsCompound(grid.Row()));
    }
    RestartPromptTimerIfBound();
}

void FooditemsArray::RestartPromptTimerIfBound()
{
    // A grid on its own has no interview to prompt for; moving its cursor is no error.
    if (mDocHost)
        StartPromptTimer();
}

// Brings the retention factors window, if there is one, in line with the current row. The cast
// gives null when no such window exists, and nothing is done.
void FooditemsArray::FeedRetentionFactorsWindow()
{
    auto* dialog = qobject_cast<RetentionFactorsDlg*>(mRFDlg);
    if (!dialog)
        return;
    const int32_t row = Grid().Row();
    const RetentionFactorProfileRef profile = RetentionFactor(row);
    // An ID of -1 stands for a row without a profile.
    dialog->SetRetentionFactorID(profile ? profile->ID() : -1);
    // The highest scroll position is one less than the used row count: 8 used rows give 7.
    dialog->SetScrollBarMax(static_cast<int16_t>(mItems->UsedRowCount() - 1));
    dialog->SetScrollbarValue(static_cast<int16_t>(row));
    const QString key = mItems->FoodKey(row);
    DBCC* db = HostDatabase();
    // The title is empty if the row has no food key or no database is at hand to name the food.
    dialog->SetTitle(key.isEmpty() || !db || !db->DBClass() ? QString() : db->DBClass()->FoodNameFromId(key, false));
}

// Both callbacks capture this, so the returned object must not be kept longer than the grid lives.
FoodItemsRowErrors FooditemsArray::RowErrors() const
{
    // Column 1 holds the column a row's error marks.
    return FoodItemsRowErrors(
        *mItems, [this](int32_t row) { return RowErrorCode(row); }, [this](int32_t row) { return Cell(row, 1); });
}

QString FooditemsArray::CellToolTip(int32_t row, int32_t col) const
{
    // The last callback tells whether the content is cut off: 140 wide in a cell of 100 is, while
    // content exactly as wide as its cell is not.
    return FoodItemsCellTip::For(*mItems, RowErrors(), row, col, [this](int32_t r, int32_t c) {
        return mGrid->ContentWidth(r, c) > mGrid->CellRect(r, c).width();
    });
}

void FooditemsArray::ShowCurrentRowStatus(bool singleCell)
{
    // With several cells selected, a recalculation pending or an interview running there is no
    // single settled row to describe, so the line is emptied. This early return also leaves the
    // status message untouched.
    if (!singleCell || RecalcSchedule().IsPending() || InInterviewMode()) {
        ShowRowsInfo(QString());
        return;
    }
    using Line = FoodItemsStatusLine;
    Line::Lookups lookups{.error = [this](int32_t row) { return RowErrors().Message(row); }};
    // Outside post-interview processing the review lookup stays unset, so ForCell must be able to
    // do without it.
    if (IsPostInterviewProcessingDatabase())
        lookups.review = [this](int32_t row, int32_t col, bool& warning) { return CellWarningsInfo(row, col, warning); };
    lookups.source = [this](const QString& key) -> std::optional<Line::Source> {
        DBCC* db = HostDatabase();
        if (!db)
            return std::nullopt;
        QString sourceId, userId1, userId2, mapTo, foodGroup;
        // Of the values filled in, just userId1 is used; the source's name is found from the
        // source part of the key itself.
        Server::Instance().GetAdvancedInfo(key, sourceId, userId1, userId2, mapTo, foodGroup);
        return Line::Source{db->DataSourceName(GlobalX::GetDataSourceIdPart(key)), userId1};
    };
    const Line line = Line::ForCell(*mItems, Grid().Row(), Grid().Col(), lookups);
    if (line.shows == Line::Shows::Message)
        SetInfoText(line.text, line.warning);
    else if (line.shows == Line::Shows::RowsCount)
        ShowRowsInfo(line.text);
    QString cleared;
    Q_EMIT StatusMsgChanged(cleared);
}

void FooditemsArray::FoodItemsGrid_SelChange()
{
    GridModel& grid = Grid();
    // The highlight is fitted even while events are suppressed; the refresh below is not.
    FoodItemsGridLook(grid).FitHighlight();
    if (mSuppressCount > 0)
        return;
    // The refresh follows the selection into the columns before the day's and out of them again.
    const bool leading = FoodItemsSelection::Of(grid).CoversInformationColumns();
    // Moving from a leading column to a day column gives leading false and the flag true, so one
    // more refresh runs. The next move among day columns finds both false and runs none.
    if (leading || mSelectionInLeadingCols)
        Refresh2(false, false);
    mSelectionInLeadingCols = leading;
}

// ==== Display and mouse ==========================================================================
// The grid's display and mouse events: the marks drawn over painted cells,
// the comparison of the time sort, the double-click that opens the editor,
// the menus of the right button, whole-row selections and the before-events.

// ---- Cell marks -------------------------------------------------------------------------------------

QString FooditemsArray::RetentionMarkText(int32_t row) const
{
    const RetentionFactorProfileRef profile = RetentionFactor(row);
    // A profile named "Boiled" gives "RF:boiled"; a row without a profile gives an empty mark.
    return profile ? QStringLiteral("RF:") + profile->name().toLower() : QString();
}

void FooditemsArray::FoodItemsGrid_DrawCell(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top,
                                            int32_t right, int32_t bottom, bool&)
{
    // The grid lies at the object's origin, so its cells need no shift.
    const bool underEditor = mEditCtrl->isVisible() && row == mEditRow && col == mEditCol;
    // The mark's text is passed as a callback, so it is looked up when the painter asks for it. A
    // QRect built from two corners includes both: left 10 and right 19 make a width of 10.
    FoodItemsCellPainter(*mItems, *mInterview, *mGrid)
        .PaintMarks(dc, row, col, QRect(QPoint(left, top), QPoint(right, bottom)), InInterviewMode(), underEditor,
                    kMarkColour, [&] { return RetentionMarkText(row); });
}

// ---- Mouse ------------------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_DblClick()
{
    // The test uses the cell remembered from the earlier click, so it must come before the two
    // lines at the end that overwrite it.
    if (FoodItemsGridMouse::DoubleClickEdits(Grid(), mClickedRow, mClickedCol)) {
        QString text = Grid().Text();
        bool fromInterview = false;
        BeginCellEdit(text, fromInterview);
    }
    mClickedRow = mGrid->MouseRow();
    mClickedCol = mGrid->MouseCol();
}

void FooditemsArray::SelectWholeRows() { FoodItemsGridLook(Grid()).SelectWholeRows(); }

void FooditemsArray::FoodItemsGrid_MouseUp(MouseArgs& mouse)
{
    using Menu = FoodItemsGridMouse::Menu;
    const Menu menu = mouse.Button != MouseButtons::Right
                          ? Menu::None
                          : FoodItemsGridMouse::RightReleaseMenu(Grid(), mGrid->MouseRow(), mGrid->MouseCol(),
                                                                 InInterviewMode());
    if (menu != Menu::None) {
        // The edit is ended before the menus are prepared, so their items are set up for a grid
        // with no open cell.
        EndCellEditLeaving();
        PrepareColumnsMenu();
        if (menu == Menu::Columns) {
            mHeaderMenu->popup(QCursor::pos());
            return;
        }
        PrepareEditMenu();
        PreparePIPMenu();
        // Hidden after the Prepare calls, so that nothing they do to the item can show it again in
        // this menu.
        if (QAction* item = MenuItem(QStringLiteral("CreateLocalCopyCmd")))
            item->setVisible(false);
        mEditMenu->popup(QCursor::pos());
        return;
    }
    // Any release that opens no menu comes here, and a selection of several cells is widened to
    // whole rows.
    if (FoodItemsGridLook(Grid()).IsMultiCellSelection())
        SelectWholeRows();
}

void FooditemsArray::FoodItemsGrid_KeyUp(KeyArgs& key)
{
    // While Shift is held the selection may still be growing by keyboard, so widening waits until
    // the key is up and its modifier bit is gone.
    if (key.KeyCode == KeyCodes::Shift && (key.Shift & ShiftBits::Shift) == 0 &&
        FoodItemsGridLook(Grid()).IsMultiCellSelection())
        SelectWholeRows();
}

void FooditemsArray::FoodItemsGrid_MouseMove(MouseArgs&) {}

// ---- Before-events -------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_BeforeMouseDown(MouseArgs&, bool& cancel)
{
    if (FoodItemsGridMouse::RefusesPress(mGrid->MouseRow(), mGrid->MouseCol()))
        cancel = true;
}

void FooditemsArray::FoodItemsGrid_BeforeRowColChange(int32_t, int32_t oldCol, int32_t, int32_t, bool&)
{
    // The cursor has not moved yet, so the grid's current row is still the one being left; the
    // column comes from the event.
    FoodItemsGridLook::ClearBlanksLeaving(*mItems, Grid().Row(), oldCol);
}

void FooditemsArray::FoodItemsGrid_BeforeUserResize(int32_t, int32_t col, bool& cancel)
{
    // The edit ends even if the resize is then refused.
    EndCellEditLeaving();
    if (FoodItemsGridMouse::RefusesResize(Grid(), col))
        cancel = true;
}

void FooditemsArray::FoodItemsGrid_BeforeCollapse(int32_t, int16_t, bool&) {}

void FooditemsArray::FoodItemsGrid_BeforeSelChange(int32_t, int32_t, int32_t, int32_t, bool&) {}
