// The grid's keys, clicks, scrolling and selection: which keys start an
// edit and with what text, the quantity and frequency shortcuts, the status
// line for the current row, and the resized column's stored width.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/Server.h"
#include "grid/FoodItemsAccept.h"
#include "grid/FoodItemsGridKeys.h"
#include "grid/FoodItemsRowErrors.h"
#include "grid/GridUndoRedo.h"
#include "grid/InterviewPrompt.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"

#include <QAction>
#include <QLineEdit>

namespace {

// The diagnostic columns: the interview status, the food key and the compound mark.
constexpr int32_t kDiagnosticCol = 1;
constexpr int32_t kDiagnosticWidth = 250;
constexpr int32_t kInfoColumnWidth = 750;

// Highlight settings: always, or only while the grid has the focus.
constexpr int32_t kHighlightAlways = 1;
constexpr int32_t kHighlightWithFocus = 2;

const QString kNutColSection = QStringLiteral("FIA");
const QString kNutColKey = QStringLiteral("NutCol");

}  // namespace

// ---- Clicks, focus and scrolling ------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_Click()
{
    // The cell comes from the mouse position, not from the cursor's Row() and Col(), which may
    // differ.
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
    // The columns are fitted before the widths are saved, so that what is stored is the layout
    // after the fit. In a template document a resize also counts as a change and marks it dirty.
    FitColumns(col);
    SaveColumnWidths();
    if (mDocHost && mDocHost->istemplate()) {
        SetDirty(true);
        UndoRedo().ForgetUnchanged();
    }
    if (col == FoodItemsModel::kNoteCol) {
        if (DBCC* db = HostDatabase())
            db->SaveUserSetting(kNutColSection, kNutColKey, QString::number(Grid().ColWidth(FoodItemsModel::kNutrientCol)));
    }
}

// ---- Keys --------------------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_KeyDown(KeyArgs& key)
{
    // Keys must not arrive inside a suppressed move: the cursor changes made below would then skip
    // the work of the selection handlers. Setting KeyCode to 0 marks a key as used up, and cases
    // that leave it alone pass the key on to the grid.
    WER::Assert(mSuppressCount == 0, QStringLiteral("FIA827387217"));
    GridModel& grid = Grid();
    const bool shiftHeld = (key.Shift & ShiftBits::Shift) != 0;
    const bool ctrlHeld = (key.Shift & ShiftBits::Ctrl) != 0;
    QString empty;
    bool fromInterview = false;
    switch (key.KeyCode) {
    case KeyCodes::Down:
    case KeyCodes::Up:
        // With Shift held the arrow goes to the grid unchanged, and an added interview row is
        // kept.
        if (shiftHeld)
            break;
        if (mInterviewRowAdded && grid.Row() > 1) {
            // The row the interview has just added for an addition goes again.
            UndoRedo().SaveState(grid, QStringLiteral("Delete"), -1, -1);
            DeleteGridRow(grid.Row());
            // After deleting row 7, the former row 8 has become row 7. Stepping back to row 6 lets
            // the Down key, which is still passed on, arrive at that row instead of skipping it.
            // The test for a row above 1 keeps this step off the heading row.
            if (key.KeyCode == KeyCodes::Down)
                grid.Select(grid.Row() - 1, grid.Col(), grid.Row() - 1, grid.Col());
            ShowRowNeighbours(grid.Row());
        }
        if (key.KeyCode == KeyCodes::Down && grid.Col() == 0) {
            const int32_t col = MoveOn().NextVisibleCol(0);
            grid.Select(grid.Row(), col, grid.Row(), col);
        }
        break;
    case KeyCodes::F10:
        if (shiftHeld && ctrlHeld && DevEnvSwitch()) {
            ToggleDiagnosticColumns();
            key.KeyCode = 0;
        }
        break;
    case KeyCodes::F2: {
        // F2 edits what the cell holds, without outer blanks, whereas Backspace and Space below
        // start from an empty text.
        QString text = grid.Text().trimmed();
        key.KeyCode = 0;
        BeginCellEdit(text, fromInterview);
        break;
    }
    case KeyCodes::F4: {
        key.KeyCode = 0;
        // The key is used up even when the row's food has no document to open.
        QString foodKey = mItems->FoodKey(grid.Row());
        if (FoodItemsGridKeys::OpensDocument(foodKey)) {
            bool newWindow = false;
            Q_EMIT RequestOpenDocument(foodKey, newWindow);
        }
        break;
    }
    case KeyCodes::Delete:
        key.KeyCode = 0;
        // Only Ctrl+Delete on a single cell removes the whole row. With a range selected, Ctrl
        // makes no difference and the deletion goes to EditDelete.
        if (vsFlexArrayFunctions::IsSingleCellSelected(grid) && ctrlHeld)
            DeleteGridRow(grid.Row());
        else
            EditDelete();
        break;
    case KeyCodes::Backspace:
    case KeyCodes::Space:
        key.KeyCode = 0;
        BeginCellEdit(empty, fromInterview);
        break;
    case KeyCodes::Escape:
        if (mPrompt)
            mPrompt->hide();
        break;
    case KeyCodes::Enter:
        if (EnterOnGrid())
            key.KeyCode = 0;
        break;
    default:
        break;
    }
    // Whatever the key was, the added row counts as kept from here on, so a later arrow no longer
    // deletes it.
    mInterviewRowAdded = false;
}

// Returns true when the key is used up. A visible prompt comes first, its first button answering
// for Enter, then the interview's own search for the next cell, and only then the ordinary move
// after an entry.
bool FooditemsArray::EnterOnGrid()
{
    if (mPrompt && mPrompt->ButtonVisible(0) && !mPrompt->isHidden()) {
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
    // Row and column are read after the move, so the test is about the cell the cursor has
    // reached, not the one Enter was pressed in.
    if (FoodItemsAccept(*mItems).OpensFoodPick(grid.Row(), grid.Col())) {
        QString empty;
        bool fromInterview = false;
        BeginCellEdit(empty, fromInterview);
    }
    return false;
}

void FooditemsArray::ToggleDiagnosticColumns()
{
    GridModel& grid = Grid();
    // The new state is taken from one column and applied to all three, so they stay in step even
    // if one of them had been shown or hidden separately.
    const bool hidden = !grid.ColHidden(kDiagnosticCol);
    for (int32_t col : {kDiagnosticCol, FoodItemsModel::kFoodIdCol, FoodItemsModel::kCompoundCol})
        grid.SetColHidden(col, hidden);
    grid.SetColWidth(kDiagnosticCol, hidden ? 0 : kDiagnosticWidth);
    grid.SetColWidth(FoodItemsModel::kFoodIdCol, hidden ? 0 : kInfoColumnWidth);
    grid.SetColWidth(FoodItemsModel::kCompoundCol, hidden ? 0 : kInfoColumnWidth);
    SetCell(0, kDiagnosticCol, QStringLiteral("(S)"));
    SetCell(0, FoodItemsModel::kFoodIdCol, QStringLiteral("(ID)"));
    SetCell(0, FoodItemsModel::kCompoundCol, QStringLiteral("(X)"));
    // The fit comes last, because it has to work with the widths just set. Here -1 stands in place
    // of the resized column that FoodItemsGrid_AfterUserResize passes.
    FitColumns(-1);
}

void FooditemsArray::FoodItemsGrid_KeyPress(int16_t& keyAscii)
{
    using Press = FoodItemsGridKeys::Press;
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const char16_t character = static_cast<char16_t>(keyAscii);
    // The class of the character depends on the cell and on the selected columns, not on the
    // character alone. Swallowed keys, scaling and the frequency shortcuts are tested before the
    // prompt gets the character, and the prompt gets it before an edit is opened.
    const Press press = FoodItemsGridKeys::ForCharacter(character, row, grid.Col(), grid.ColSel());
    if (press == Press::Swallow) {
        keyAscii = 0;
    } else if (press == Press::Multiply || press == Press::Divide) {
        // Both shortcuts use the factor 2, and the flag chooses dividing instead of multiplying.
        ScaleSelectedQuantities(2, press == Press::Divide);
        keyAscii = 0;
    } else if (press == Press::FrequencyYes || press == Press::FrequencyYesThenDown) {
        mItems->SetText(row, FoodItemsModel::kFreqCol, QStringLiteral("Yes"));
        // The row is resolved after "Yes" is in the cell and before either refresh, so that the
        // figures are worked out from the new frequency.
        ResolveRowFood(HostDatabase(), row, true, false);
        if (press == Press::FrequencyYes) {
            Refresh2(true, false);
        } else {
            RecalcAnalysis(false);
            // The step down is sent to the grid as a key instead of setting the row here, so it
            // takes the same path as a typed arrow.
            PostKey(Qt::Key_Down, mGrid);
        }
        // The grid's own editor must not type the character over "Yes".
        keyAscii = 0;
    } else if (AnswerPromptByKey(character)) {
        keyAscii = 0;
    } else if (press == Press::Edit) {
        // The typed character becomes the edit's starting text: a "b" that is classed as an edit
        // opens the cell with "b". The key is cleared first so that the grid does not handle it as
        // well.
        QString text(QChar{character});
        bool fromInterview = false;
        keyAscii = 0;
        BeginCellEdit(text, fromInterview);
    }
}

// ---- Moves and the selection -------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_RowColChange()
{
    // This is reset even for suppressed moves, since the cursor's cell may have changed all the
    // same. Everything after the next test is skipped for them.
    mPromptPlaced = false;
    if (mSuppressCount > 0 || !IsGridEditable())
        return;
    GridModel& grid = Grid();
    // The bounds are checked only when cursor and selection end share a row, and likewise below
    // for the column. A range is not checked.
    if (grid.Row() == grid.RowSel()) {
        WER::Assert(grid.Row() >= 0, QStringLiteral("FIA98238"));
        WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FIA98232"));
    }
    if (grid.Col() == grid.ColSel()) {
        WER::Assert(grid.Col() >= 0, QStringLiteral("FIA98238"));
        WER::Assert(grid.Col() < grid.Cols(), QStringLiteral("FIA98232"));
    }
    const bool singleCell = vsFlexArrayFunctions::IsSingleCellSelected(grid);
    if (singleCell && (grid.Col() == 0 || grid.ColHidden(grid.Col()))) {
        // The cursor never rests on the marker column or on a hidden column.
        int32_t col = MoveOn().NextVisibleCol(grid.Col());
        if (grid.ColHidden(col))
            col = MoveOn().PrevVisibleCol(grid.Col());
        {
            // Select would bring control back into this method. With the count raised, that inner
            // call stops at the early return instead of correcting the column again.
            const ScopedCount suppress(mSuppressCount);
            grid.Select(grid.Row(), col, grid.Row(), col);
        }
        return;
    }
    // An open edit is ended before anything below reads the row, so the window, the status and the
    // menu mark do not show the state from before the entry.
    EndCellEditLeaving();
    if (grid.Row() >= 1)
        MarkCurrentColumnHeader();
    FeedRetentionFactorsWindow();
    // Cleared up front, because ShowCurrentRowStatus writes no row text when a post-interview
    // database has no warning for the cell, and the previous row's text would otherwise stay.
    ShowRowsInfo(QString());
    ShowCurrentRowStatus(singleCell);
    if (QAction* item = MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"))) {
        item->setCheckable(true);
        // The mark is stored as text and compared without regard to case, so "True" and "TRUE"
        // both tick the menu item. An empty cell leaves it unticked.
        item->setChecked(mItems->Text(grid.Row(), FoodItemsModel::kCompoundCol).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0);
    }
    RestartPromptTimerIfBound();
}

void FooditemsArray::RestartPromptTimerIfBound()
{
    // A grid on its own has no interview to prompt for; moving its cursor is no error.
    if (mDocHost)
        StartPromptTimer();
}

void FooditemsArray::MarkCurrentColumnHeader()
{
    GridModel& grid = Grid();
    using P = GridModel::CellProperty;
    for (int32_t col = 0; col < grid.Cols(); ++col) {
        const bool bold = col == grid.Col();
        // Only headings whose weight is wrong are written. A move from column 4 to column 5
        // changes those two cells and leaves the rest alone.
        if (grid.Cell(P::FontBold, 0, col).toBool() != bold)
            grid.SetCell(P::FontBold, 0, col, 0, col, bold);
    }
}

void FooditemsArray::FeedRetentionFactorsWindow()
{
    // The cast gives null both when no window is open and when the object is of another type, and
    // in either case there is nothing to feed.
    auto* dialog = qobject_cast<RetentionFactorsDlg*>(mRFDlg);
    if (!dialog)
        return;
    const int32_t row = Grid().Row();
    const RetentionFactorProfileRef profile = RetentionFactor(row);
    // A row without a profile is passed as -1. The scroll bar below gets its maximum before its
    // value, so that the row is set against the current range and not the earlier one.
    dialog->SetRetentionFactorID(profile ? profile->ID() : -1);
    dialog->SetScrollBarMax(static_cast<int16_t>(mItems->UsedRowCount() - 1));
    dialog->SetScrollbarValue(static_cast<int16_t>(row));
    const QString key = mItems->FoodKey(row);
    DBCC* db = HostDatabase();
    dialog->SetTitle(key.isEmpty() || !db || !db->DBClass() ? QString() : db->DBClass()->FoodNameFromId(key, false));
}

// A new helper is built on each call. Its two functions capture this object and read the grid when
// asked, so the result must not outlive the array.
FoodItemsRowErrors FooditemsArray::RowErrors() const
{
    // Column 1 holds the column a row's error marks.
    return FoodItemsRowErrors(
        *mItems, [this](int32_t row) { return RowErrorCode(row); }, [this](int32_t row) { return Cell(row, 1); });
}

QString FooditemsArray::RowErrorMessage(int32_t row) const { return RowErrors().Message(row); }

QString FooditemsArray::CellToolTip(int32_t row, int32_t col) const
{
    // The heading row, rows past the end and the marker column have no tip. Beyond that, an error
    // on the marked column takes precedence over the full text of an elided cell.
    if (row < 1 || row >= mItems->RowCount() || col < 1)
        return QString();
    if (RowErrors().MarksColumn(row, col))
        return RowErrorMessage(row);
    // A text or figure the column has no room for shows elided; the tip shows it whole.
    if (col >= FoodItemsModel::kDescriptionCol && col <= FoodItemsModel::kNutrientCol &&
        mGrid->ContentWidth(row, col) > mGrid->CellRect(row, col).width())
        return Cell(row, col);
    return QString();
}

QString FooditemsArray::UnresolvedRowNote() const { return RowErrors().FirstUnresolved(); }

// Chooses one text by rank: the row's error, then the review warning in a post-interview database,
// then the source of the food. A range, a pending recalculation or a running interview clears the
// text and returns before the status message is emitted.
void FooditemsArray::ShowCurrentRowStatus(bool singleCell)
{
    if (!singleCell || mIsRecalcPending || InInterviewMode()) {
        ShowRowsInfo(QString());
        return;
    }
    const int32_t row = Grid().Row();
    const QString message = RowErrorMessage(row);
    bool warning = false;
    // The warning is looked up only when the row has no error, and the call sets the flag that
    // decides how the text is shown.
    const QString review = message.isEmpty() && IsPostInterviewProcessingDatabase()
                               ? CellWarningsInfo(row, Grid().Col(), warning)
                               : QString();
    if (!message.isEmpty()) {
        SetInfoText(message, true);
    } else if (IsPostInterviewProcessingDatabase()) {
        if (!review.isEmpty())
            SetInfoText(review, warning);
    } else {
        const QString key = mItems->FoodKey(row);
        DBCC* db = HostDatabase();
        if (!key.isEmpty() && GlobalX::IsDataSourceFoodId(key) && db) {
            QString sourceId, userId1, userId2, mapTo, foodGroup;
            // The call fills five values, of which only the first user ID is shown, as in "Source:
            // name   ID: 123". Without it the line ends after the source name.
            Server::Instance().GetAdvancedInfo(key, sourceId, userId1, userId2, mapTo, foodGroup);
            QString text = QStringLiteral("Source: ") + db->DataSourceName(GlobalX::GetDataSourceIdPart(key));
            if (!userId1.isEmpty())
                text += QStringLiteral("   ID: ") + userId1;
            ShowRowsInfo(text);
        } else {
            ShowRowsInfo(QString());
        }
    }
    QString cleared;
    Q_EMIT StatusMsgChanged(cleared);
}

void FooditemsArray::FoodItemsGrid_SelChange()
{
    GridModel& grid = Grid();
    const int32_t highlight =
        vsFlexArrayFunctions::IsSingleCellSelected(grid) ? kHighlightWithFocus : kHighlightAlways;
    // Highlighting is settled before the suppression test, so it matches the selection after
    // suppressed moves too. It is set only when it differs.
    if (grid.HighLight() != highlight)
        grid.SetHighLight(highlight);
    if (mSuppressCount > 0)
        return;
    // Either end of the selection left of the day column is enough. The grid is refreshed on each
    // such change and once more when the selection leaves those columns, which the flag remembers.
    if (grid.Col() < FoodItemsModel::kDayCol || grid.ColSel() < FoodItemsModel::kDayCol) {
        Refresh2(false, false);
        mSelectionInLeadingCols = true;
    } else if (mSelectionInLeadingCols) {
        Refresh2(false, false);
        mSelectionInLeadingCols = false;
    }
}
