// The recall interview and the review in the window: the state the interview
// keeps in the rows, the prompt bar and its buttons, the next cell, the
// verbatim dialog, the interview's operations on the rows, and the review of a
// finished interview.

#include "grid/window/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/recall/FoodItemsReviewWarnings.h"
#include "grid/recall/InterviewActions.h"
#include "grid/recall/InterviewDialogs.h"
#include "grid/recall/InterviewPasses.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/recall/RecallPromptBar.h"
#include "grid/recall/RecallPromptEngine.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "grid/rows/FoodItemsRowKinds.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/rows/InterviewProbes.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The rows a restarted interview starts with.
constexpr int32_t kRowsOfANewInterview = 50;

constexpr int32_t kPromptDelay = 100;

}  // namespace

// ==== The interview's state ======================================================================
// The state a recall interview keeps in the grid's rows, as the grid's users
// name it: the recall pass lives in the header cell of column 2 so that it
// travels with the rows; the pass and each row's flags are InterviewRows', and
// a food's probe bits the food source's. Also what the container asks of an
// interview: speech, the diet history and whether one is in progress.

void FooditemsArray::SetInterviewPass(int32_t pass)
{
    if (pass < INT16_MIN || pass > INT16_MAX)
        VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
    mInterview->SetSignedPass(pass);
    mGrid->Refresh();
}

void FooditemsArray::StartPromptTimer()
{
    mUpdatePromptTimer->stop();
    if (!mDocHost)
        VariantConvert::RaiseRuntimeError(ErrNo::ObjectNotSet);
    if (InInterviewMode()) {
        mUpdatePromptTimer->setInterval(kPromptDelay);
        mUpdatePromptTimer->start();
    }
}

int32_t FooditemsArray::FoodProbeBits(const QString& foodKey) const
{
    return foodKey.isEmpty() ? 0 : Server::Instance().GetQuestions(foodKey);
}

// ---- What the container asks of an interview ----------------------------------------------------------

void FooditemsArray::CreateMissingDocuments(QObject*, bool& cancelled) { cancelled = false; }

// Kept for the container's command; a diet history is entered in the grid itself.
void FooditemsArray::ShowDietHistoryWizard() {}

bool FooditemsArray::SpeechEnabled() const { return mSpeech && mSpeech->SpeechEnabled(); }

void FooditemsArray::SetSpeechEnabled(bool value)
{
    // Speech input has no engine in this program; it stays off.
    WER::Assert(!value, QStringLiteral("FIA924843"));
    if (mSpeech)
        mSpeech->SetSpeechEnabled(value);
}

// ---- The application's events -----------------------------------------------------------------------

void FooditemsArray::mAppevents_IsInterviewInProgress(bool& inProgress)
{
    // A grid with no interview under way leaves the answer to the others.
    if (InterviewActions::InProgress(mItems->UsedRowCount(), InInterviewMode(), mInterview->Pass(), mDirty))
        inProgress = true;
}

// ==== The prompt bar =============================================================================
// The recall interview's prompt bar: 100 ms after anything that can change
// what is to be asked, the prompt engine chooses the one prompt for the
// cursor cell and RecallPromptBar shows it beside the cell; the Food and
// Quantity columns show or hide for the pass.

void FooditemsArray::UpdatePromptsAction()
{
    if (!InInterviewMode() || !mPrompt)
        return;
    // The interview moves its cursor without the cursor's own events: the
    // row counter follows it here, after every change it makes.
    ShowRowsInfo(QString());
    PromptBar().Clear();
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (row == 0)
        return;
    WER::Assert(row >= 1 && row < grid.Rows(), QStringLiteral("FIA298392838"));
    if (grid.RowSel() != row)
        return;

    RecallPromptEngine engine(*mItems, *mInterview, [this] { return NextCell().IsInterviewComplete(); });
    const RecallPromptEngine::OpenEditors open{.editBox = !mEditCtrl->isHidden(),
                                               .measuresList = !mMeasuresList->isHidden(),
                                               .foodList = mFoodList && !mFoodList->isHidden()};
    const std::optional<RecallPrompt> prompt = engine.PromptFor(row, col, open);
    if (!prompt)
        return;
    if (prompt->backToDetail)
        SetInterviewPass(InterviewRows::kPassDetail);
    PromptBar().Show(*prompt, Height());
    ShowInterviewColumns();
}

RecallPromptBar& FooditemsArray::PromptBar()
{
    if (!mPromptBar)
        mPromptBar = std::make_shared<RecallPromptBar>(mPrompt, mGrid);
    return *mPromptBar;
}

void FooditemsArray::ShowInterviewColumns()
{
    if (!InInterviewMode())
        return;
    InterviewPasses::ShowColumns(Grid(), mInterview->Pass());
    // An interview's answers change the texts with no recalculation, whose
    // fit widens the columns to them in normal mode: the fit follows here,
    // after every change the prompt follows (it does nothing when neither
    // the texts nor the window changed).
    FitColumns(-1);
}

void FooditemsArray::PlaceInterviewCursor()
{
    if (!InInterviewMode())
        return;
    ShowInterviewColumns();
    const InterviewPasses::Cell cell = InterviewPasses::StartCell(*mItems, *mInterview);
    MoveInterviewCursor(cell.row, cell.col);
    ShowRowsAtCursor();
    StartPromptTimer();
}

void FooditemsArray::ShowRowsAtCursor()
{
    GridModel& grid = Grid();
    // A view placed while hidden or not yet sized, or scrolled through the
    // rows of the document before, holds an offset of no meaning: the rows
    // go back to the first and the columns to the left before the cursor
    // is sought.
    mGrid->SetTopRow(1);
    mGrid->horizontalScrollBar()->setValue(mGrid->horizontalScrollBar()->minimum());
    if (grid.Row() >= 1 && grid.Row() < grid.Rows())
        grid.ShowCell(grid.Row(), std::max(1, grid.Col()));
    if (InInterviewMode() && mGrid->isVisible())
        mGrid->setFocus();
}

// ---- Timers -------------------------------------------------------------------------------------------

void FooditemsArray::UpdatePromptTimer_Timer()
{
    mUpdatePromptTimer->stop();
    UpdatePromptsAction();
}

// ==== The prompt bar's buttons ===================================================================
// The prompt bar's buttons in a recall interview: pressing one (a click, F11
// or F12, Enter in the grid, or Y and N for a yes-or-no question) carries
// its action out as one undo step "Button click" and asks for the next prompt.

InterviewActions FooditemsArray::PromptActions()
{
    InterviewActions::Window window;
    window.gotoNextCell = [this](int32_t row) { GotoNextInterviewCell(row); };
    window.setPass = [this](int32_t pass) { SetInterviewPass(pass); };
    window.saveUndo = [this](const QString& caption, bool wholeRow) {
        GridModel& grid = Grid();
        UndoRedo().SaveState(grid, caption, grid.Row(), wholeRow ? -1 : grid.Col());
    };
    window.cursorCol = [this] { return Grid().Col(); };
    window.moveCursor = [this](int32_t row, int32_t col) { MoveInterviewCursor(row, col); };
    window.sortByTime = [this] {
        SortRowsIntoTimeOrder();
        mGrid->setFocus();
    };
    window.insertRow = [this](int32_t row) { InsertRowWithUndo(row); };
    window.insertAddition = [this](int32_t row) {
        Insert(row);
        mInsertMode = true;
        mInterviewRowAdded = true;
    };
    window.deleteRow = [this](int32_t row) {
        DeleteGridRow(row);
        FoodItemsMoveOn::ShowNeighbours(Grid(), std::max(1, row - 1));
    };
    window.saveAndNext = [this] { Q_EMIT RequestSaveAndClose(); };
    window.askNote = [this](const QString& question, const QString& note,
                            const QString& key) -> std::optional<QString> {
        bool cancelled = false;
        const QString answer = AskVerbatimNote(question, note, key, false, cancelled);
        return cancelled ? std::nullopt : std::optional<QString>(answer);
    };
    window.setNote = [this](int32_t row, const QString& note) { mItems->SetText(row, FoodItemsModel::kNoteCol, note); };
    return InterviewActions(*mItems, *mInterview, std::move(window));
}

void FooditemsArray::DoInterviewAction(int32_t index)
{
    const std::optional<QString> action = PromptBar().ActionFor(index);
    if (!action)
        return;
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    UndoRedo().SaveState(grid, QStringLiteral("Button click"), row, grid.Col());
    PromptActions().Run(*action, row);
    mGrid->setFocus();
    StartPromptTimer();
}

bool FooditemsArray::AnswerPromptByKey(char16_t character)
{
    if (!InInterviewMode())
        return false;
    const std::optional<int32_t> pressed = PromptBar().ButtonForKey(QChar(character));
    if (!pressed)
        return false;
    DoInterviewAction(*pressed);
    return true;
}

void FooditemsArray::MoveInterviewCursor(int32_t row, int32_t col) { MoveOn().PutCursor(row, col); }

// ---- The interview prompt ------------------------------------------------------------------------------

void FooditemsArray::Prompt_ButtonClick(int16_t& index) { DoInterviewAction(index); }

// ==== The next cell ==============================================================================
// The next cell of a recall interview: InterviewNextCell decides the cell
// after each answer; the window moves its cursor there, opening a row or
// the cell's edit where the step asks.

void FooditemsArray::GotoNextInterviewCell(int32_t startRow)
{
    WER::Assert(InInterviewMode(), QStringLiteral("FIA8274387"));
    const InterviewNextCell::Step step = NextCell().Next(startRow);
    if (step.pass != 0)
        SetInterviewPass(step.pass);
    if (step.kind == InterviewNextCell::Step::Kind::Place)
        MoveInterviewCursor(step.target.row, step.target.col);
    if (step.kind != InterviewNextCell::Step::Kind::Cell) {
        StartPromptTimer();
        return;
    }

    GridModel& grid = Grid();
    const InterviewNextCell::Target& target = step.target;
    if (target.insert) {
        UndoRedo().SaveState(grid, QStringLiteral("Additions"), grid.Row(), grid.Col());
        Insert(target.row);
        mInsertMode = true;
        mInterviewRowAdded = true;
    }
    ShowInterviewColumns();
    MoveInterviewCursor(target.row, target.col);
    if (step.OpensEdit()) {
        QString empty;
        bool fromInterview = true;
        BeginCellEdit(empty, fromInterview);
    }
    StartPromptTimer();
}

// ==== The verbatim dialog ========================================================================
// The verbatim dialog over a row's interview note (InterviewDialogs opens
// it, InterviewNotes reads and writes the note).

// ---- The verbatim dialog -----------------------------------------------------------------------

QString FooditemsArray::AskVerbatimNote(const QString& prompt, const QString& note, const QString& key,
                                        bool responseRequired, bool& cancelled)
{
    WER::Assert(!key.isEmpty(), QStringLiteral("FIA8923893"));
    if (IsPostInterviewProcessingDatabase())
        return note;
    return InterviewDialogs(window()).AskNote(prompt, note, key, responseRequired, cancelled);
}

bool FooditemsArray::IsPostInterviewProcessingDatabase() const
{
    if (!mDocHost || !mDocHost->Doc())
        return false;
    DocumentDatabaseControl* control = mDocHost->DB();
    return control && control->DBClass() && control->DBClass()->IsPostInterviewProcessingDatabase();
}

// ==== The interview's operations on the rows =====================================================
// The interview's operations on the rows that the grid's own rules read:
// error codes, the sort into time order and the restart of an interview,
// the kinds of a range of rows and the row-type commands that make foods,
// ingredients and additions of the selection, and whether the Edit menu
// shows as a menu bar.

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

// ==== The review items ===========================================================================
// The review items of the Edit menu, for the food records of a
// post-interview processing database: a row's note carries the reviewer's
// marks, "$$ok" for warnings seen as resolved and "$$resolve" for a row that
// needs a follow-up (ReviewMarks says what the items offer and write).

ReviewMarks FooditemsArray::Review() const
{
    return ReviewMarks(*mItems, [this](int32_t row, int32_t col) { return mCellWarnings.Flags(row, col); });
}

void FooditemsArray::PreparePIPMenu()
{
    const bool review = IsPostInterviewProcessingDatabase();
    for (const char* name : {"PIPSep", "PIPWarningsMenu", "PIPShowAsResolvedToggle"})
        MenuItem(QString::fromLatin1(name))->setVisible(review);
    if (!review)
        return;
    const ReviewMarks::MenuState state = Review().Menu(Grid().Row(), Grid().Col());
    MenuItem(QStringLiteral("PIPResolveCmd"))->setEnabled(state.resolveEnabled);
    QAction* resolvedItem = MenuItem(QStringLiteral("PIPShowAsResolvedToggle"));
    resolvedItem->setEnabled(state.resolvedEnabled);
    resolvedItem->setChecked(state.resolvedChecked);
    QAction* followup = MenuItem(QStringLiteral("PIPFollowupToggle"));
    followup->setEnabled(true);
    followup->setChecked(state.followUpChecked);
}

void FooditemsArray::PIPShowAsResolvedToggle_Click()
{
    const int32_t row = Grid().Row();
    mItems->SetText(row, FoodItemsModel::kNoteCol, Review().ToggledResolved(row));
    UpdateTree(row, -1);
}

void FooditemsArray::PIPFollowupToggle_Click()
{
    const int32_t cursor = Grid().Row();
    for (const auto& [row, note] : Review().ToggledFollowUp(cursor, Grid().RowSel()))
        mItems->SetText(row, FoodItemsModel::kNoteCol, note);
    UpdateTree(cursor, -1);
}

// Marking a warning resolved by itself is not decided; the item changes no row.
void FooditemsArray::PIPResolveCmd_Click() {}

// ==== The review's warnings ======================================================================
// The review of a finished interview as the window shows it: the review's
// warnings painted into the cells that break a rule, the row marked for
// follow-up, and the cursor's cell telling its warnings.

void FooditemsArray::UpdatePIPWarnings(int32_t, int32_t& endRow)
{
    if (endRow == -1)
        endRow = mItems->RowCount() - 1;
    mCellWarnings.Check(*mItems, [this](const QString& key) { return FoodProbeBits(key); });
    FoodItemsCellMarks marks(Grid());
    for (int32_t row = 1; row < mItems->RowCount(); ++row) {
        const FoodItemsReviewWarnings::RowMarks rowMarks = FoodItemsReviewWarnings::MarksOf(*mItems, row);
        marks.RowFollowUp(row, rowMarks.followUp);
        for (const int32_t col : FoodItemsReviewWarnings::WarnedColumns())
            marks.CellWarning(row, col, mCellWarnings.Flags(row, col) != 0, rowMarks.resolved);
    }
}

void FooditemsArray::UpdatePIPIngredientAndAdditionColourCoding(int32_t, int32_t& endRow)
{
    if (endRow == -1)
        endRow = mItems->RowCount() - 1;
    FoodItemsCellMarks(Grid()).AdditionAndIngredientColours(*mItems, mItems->RowCount());
}

void FooditemsArray::GotoNextWarning()
{
    if (!mCellWarnings.HasChecked()) {
        QString message = QStringLiteral("No warnings.");
        Q_EMIT StatusMsgChanged(message);
        return;
    }
    GridModel& grid = Grid();
    if (const auto next = mCellWarnings.NextAfter(grid.Row(), grid.Col(), grid.Rows())) {
        grid.SetRow(next->first);
        grid.SetCol(next->second);
        WER::Assert(grid.Row() == next->first && grid.Col() == next->second, QStringLiteral("FIA98329828"));
        return;
    }
    QString message = QStringLiteral("No more warnings.");
    Q_EMIT StatusMsgChanged(message);
}

QString FooditemsArray::ProbeListText(int32_t row) const
{
    return FoodItemsReviewWarnings::ProbeListText(*mItems, row, row < 1 ? 0 : FoodProbeBits(RowFoodIdText(row)));
}

QString FooditemsArray::CellWarningsInfo(int32_t row, int32_t col, bool& warning) const
{
    return mCellWarnings.CellInfo(row, col, ProbeListText(row), warning);
}
