// Accepting what was typed or chosen in the in-cell editor (Enter in the
// editor, a double click in the food list): by the column, the chosen food
// or measure goes into the row, a recall interview asks the food's brand and
// verbatim questions and the recipe share, the edit commits and the cursor
// moves on. Also "Same As Above" and "Same As Below", which copy a food
// entered earlier under the same quick code, and the clearing of one cell
// with what depends on it.

#include "grid/FooditemsArray.h"

#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "grid/FoodItemsAccept.h"
#include "grid/FoodItemsCellClear.h"
#include "grid/FoodItemsListEntry.h"
#include "grid/FoodSelectionList.h"
#include "grid/GridUndoRedo.h"
#include "grid/InterviewDialogs.h"
#include "grid/MeasuresListBox.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QLineEdit>

// Returns true when the entry is held in the box. False is no promise that the edit has ended: an
// interview quantity that still needs completing returns false too.
bool FooditemsArray::AcceptEditorEntry()
{
    const int32_t col = Grid().Col();
    const bool interview = InInterviewMode();
    const FoodItemsAccept::OpenEditors open{.foodList = mFoodList && !mFoodList->isHidden(),
                                            .measuresList = !mMeasuresList->isHidden(),
                                            .edit = mEditInProgress};
    switch (FoodItemsAccept::ForEntry(col, interview, open)) {
    case FoodItemsAccept::Step::FoodList:
        return AcceptFoodListEntry();
    case FoodItemsAccept::Step::MeasureList:
        return AcceptMeasureListEntry();
    case FoodItemsAccept::Step::QuickList:
        AcceptQuickListEntry();
        return false;
    case FoodItemsAccept::Step::HoldQuantity:
        // A quantity that is not held leaves the switch and commits like any other cell.
        if (HoldQuantityEntry())
            return true;
        break;
    case FoodItemsAccept::Step::Commit:
        break;
    }
    // Read before the commit, which moves the cursor on; the search for the next interview cell
    // has to start from the row just answered.
    const int32_t row = mEditRow;
    if (!CommitAndAdvance())
        return true;
    if (FoodItemsAccept::GoesToNextInterviewCell(col, interview))
        GotoNextInterviewCell(row);
    FinishAcceptedEntry();
    return false;
}

bool FooditemsArray::CommitAndFocus()
{
    bool leaving = false;
    // EndCellEdit may refuse the entry. The focus then stays where it is, and false tells the
    // callers not to move on.
    if (!EndCellEdit(leaving))
        return false;
    FocusGrid();
    return true;
}

bool FooditemsArray::CommitAndAdvance()
{
    if (!CommitAndFocus())
        return false;
    AdvanceAfterEntry();
    return true;
}

QString FooditemsArray::FoodSearchText() const
{
    const QString typed = mEditCtrl->text().trimmed();
    // A blank box falls back on the row's quick code: with "toast" as the code, an empty box
    // searches for "toast", while "  rye " typed searches for "rye".
    return typed.isEmpty() && !mItems->QuickCode(mEditRow).isEmpty() ? mItems->QuickCode(mEditRow) : typed;
}

void FooditemsArray::CompleteFoodSearch()
{
    if (mEditors->FoodListShown())
        mEditors->FoodBox().CompleteSearch(FoodSearchText());
}

bool FooditemsArray::AcceptFoodListEntry()
{
    const int32_t row = mEditRow;
    const bool interview = InInterviewMode();
    // Must precede the reads of foodid and value, so that they answer for the text now in the box
    // and not for an earlier state of the search.
    CompleteFoodSearch();
    const QString foodId = mFoodList->foodid();
    const QString text = mFoodList->value();
    switch (FoodItemsAccept::ForFoodListLine({.wizard = mFoodList->IsWizardSelected(),
                                              .index = mFoodList->ListIndex(),
                                              .hasFoodKey = !foodId.isEmpty(),
                                              .listOwn = mFoodList->TType() == -1},
                                             interview, DevEnvSwitch())) {
    case FoodItemsAccept::Pick::Wizard:
        mFoodList->OpenWizard();
        // Asks the list again, since foodId was read before the wizard ran. Without a food the
        // entry is held; with one it commits as typed text does.
        if (mFoodList->foodid().isEmpty())
            return true;
        [[fallthrough]];
    case FoodItemsAccept::Pick::CommitTyped:
        CommitAndAdvance();
        return false;
    case FoodItemsAccept::Pick::Hold:
        return true;
    case FoodItemsAccept::Pick::Command:
        AcceptFoodListCommand(row, text);
        return false;
    case FoodItemsAccept::Pick::Food:
        break;
    }
    // The probe questions come before the commit, so an answer that is not accepted leaves the
    // edit open with the focus back in the box.
    if (interview && !TakeInterviewAnswer(row, InterviewAnswers().ProbeFood(row, foodId, text))) {
        mEditCtrl->setFocus();
        return true;
    }
    CommitAndFocus();
    if (interview)
        GotoNextInterviewCell(row);
    else
        AdvanceAfterEntry();
    return false;
}

void FooditemsArray::AcceptFoodListCommand(int32_t row, const QString& text)
{
    const FoodItemsAccept::ListCommand command = FoodItemsAccept::ListCommandOf(text);
    // A line that is no command does not end the edit: its value is applied and the list is
    // filtered by the text the box then holds.
    if (command == FoodItemsAccept::ListCommand::None) {
        mListEntry->ApplyFoodListValue();
        mFoodList->SetFilter(mEditCtrl->text());
        return;
    }
    GridModel& grid = Grid();
    bool discard = true;
    // The edit has to end before its row is deleted below.
    EndCellEdit(discard);
    const FoodItemsAccept::CopiedRows source = FoodItemsAccept(*mItems).SameAsRows(row, command);
    bool copied = true;
    // Copied before the typed row goes, because the deletion shifts the rows under it: with row 4
    // typed and rows 6 to 7 as the source, they would stand at 5 to 6 afterwards.
    CopyRowsWithHeader(source.first, source.last, copied);
    // Saved ahead of the deletion, so that undo brings back the row as it was typed.
    UndoRedo().SaveState(grid, FoodItemsAccept::ListCommandName(command), row, -1);
    DeleteGridRow(row);
    {
        // The block ends the suppression before PasteRows runs.
        const ScopedCount suppress(mSuppressCount);
        grid.Select(row, FoodItemsModel::kDescriptionCol, row, FoodItemsModel::kDescriptionCol);
    }
    PasteRows(false);
    FocusGrid();
    // The copy brings its food along, so the cursor goes to the quantity.
    grid.SetCol(FoodItemsModel::kQuantityCol);
}

bool FooditemsArray::AcceptMeasureListEntry()
{
    // When the box completes the listed measure itself, this Enter is spent on that and nothing is
    // committed yet.
    if (mEditors->QuantityBox().CompleteListedMeasure())
        return false;
    const QString shown = mMeasuresList->Text2();
    if (InInterviewMode()) {
        AcceptInterviewQuantity(shown);
        return false;
    }
    // The order matters: a held quantity must not reach the commit, and a refused commit counts as
    // held too.
    if (HoldQuantityEntry() || !CommitAndAdvance())
        return true;
    FinishAcceptedEntry();
    return false;
}

// Commits a held quantity when the next key shows that the entry is over, then gives that key to
// the place the cursor has moved to. Returns true only if the key was used up here.
bool FooditemsArray::PassHeldQuantityKey(int16_t& keyAscii)
{
    const QChar typed(static_cast<char16_t>(keyAscii));
    if (!mEditors->PassesHeldQuantity(typed, Grid().Col() == FoodItemsModel::kQuantityCol && !InInterviewMode()))
        return false;
    // A refused entry stays open, the key typed into it.
    if (!CommitAndAdvance())
        return false;
    // Zero tells the caller that the key is spent; `typed` keeps the character for the next cell.
    keyAscii = 0;
    FinishAcceptedEntry();
    // Asked after FinishAcceptedEntry, which may have opened an edit on the new cell. The
    // character then goes into that box, otherwise to the grid as a key press.
    if (EditBoxOpen()) {
        mEditCtrl->insert(QString(typed));
    } else {
        int16_t key = static_cast<int16_t>(typed.unicode());
        FoodItemsGrid_KeyPress(key);
    }
    return true;
}

// Returns true only once the quantity is stored. With moveOn false it is stored just the same, but
// the cursor stays where it is.
bool FooditemsArray::AcceptInterviewQuantity(const QString& shown, bool moveOn)
{
    const int32_t row = mEditRow;
    const bool taken = mEditors->QuantityBox().TakeInterviewMeasure(Quantities(), mEditRow);
    const InterviewAccept::QuantityStep step = InterviewAnswers().Quantity(
        row, mEditCtrl->text(), shown, mMeasuresList->Text(), taken, mMeasuresList->ListCount());
    if (step.kind == InterviewAccept::QuantityStep::Kind::Complete)
        mEditors->QuantityBox().ShowInterviewCompletion(step.editText, step.prompt);
    // The tests run in this order on purpose: the recipe share is asked only for a quantity that
    // is complete, and the commit waits for that answer.
    if (step.kind != InterviewAccept::QuantityStep::Kind::Take ||
        !TakeInterviewAnswer(row, InterviewAnswers().RecipeShare(row)) || !CommitAndFocus())
        return false;
    if (!moveOn)
        return true;
    GotoNextInterviewCell(row);
    FinishAcceptedEntry();
    return true;
}

void FooditemsArray::AcceptQuickListEntry()
{
    GridModel& grid = Grid();
    if (!CommitAndFocus())
        return;
    const int32_t next = grid.Row() + 1;
    // Keeps a spare row under the cursor: with 50 rows and the cursor on 48, next is 49, which is
    // the last row, so 60 rows are asked for.
    if (next >= grid.Rows() - 1)
        mItems->SetRowCount(grid.Rows() + 10);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.Select(next, FoodItemsModel::kDescriptionCol, next, FoodItemsModel::kDescriptionCol);
    }
    FoodItemsMoveOn::ShowNeighbours(Grid(), next);
    // In insert mode each accepted entry opens a further row, so foods can be typed one after
    // another between existing rows.
    if (mInsertMode) {
        EditInsert();
        mInterviewRowAdded = true;
    }
    // A quick-list entry made after the detail pass takes the interview back to that pass.
    if (mInterview->Pass() > InterviewRows::kPassDetail)
        SetInterviewPass(InterviewRows::kPassDetail);
    StartPromptTimer();
}

void FooditemsArray::FinishAcceptedEntry()
{
    const int32_t row = Grid().Row();
    // Opens the next edit by itself only on a data row that waits for a food pick, and not while
    // another edit is running.
    if (mEditInProgress || row < 1 || !FoodItemsAccept(*mItems).OpensFoodPick(row, Grid().Col()))
        return;
    QString empty;
    bool fromInterview = false;
    BeginCellEdit(empty, fromInterview);
}

// ---- The interview's questions ------------------------------------------------------------------

InterviewAccept FooditemsArray::InterviewAnswers()
{
    // Captured by value below, because the asker outlives this function and a reference to the
    // local would dangle.
    const InterviewDialogs dialogs(window());
    InterviewAccept::Asker asker{
        .probeBits = [this](const QString& foodKey) { return FoodProbeBits(foodKey); },
        .findBrand = [dialogs](const QString& previous) { return dialogs.FindBrand(previous); },
        .knownBrand = InterviewDialogs::KnownBrand,
        .askNote = [this](const QString& question, const QString& note, const QString& key,
                          bool required) -> std::optional<QString> {
            bool cancelled = false;
            const QString answered = AskVerbatimNote(question, note, key, required, cancelled);
            // No value means cancelled, which keeps it apart from an answer left blank.
            return cancelled ? std::nullopt : std::optional<QString>(answered);
        }};
    return InterviewAccept(*mItems, *mInterview, std::move(asker));
}

bool FooditemsArray::TakeInterviewAnswer(int32_t row, const InterviewAccept::Answer& answer)
{
    // The note is stored even if the answer is not accepted; the return value only decides whether
    // the caller goes on.
    if (answer.note)
        mItems->SetText(row, FoodItemsModel::kNoteCol, *answer.note);
    return answer.accepted;
}

// ---- Clearing a cell ------------------------------------------------------------------------------------

void FooditemsArray::ClearCurrentCell()
{
    int32_t row = Grid().Row();
    const int32_t col = Grid().Col();
    if (row < 1)
        return;
    // Clearing comes first, as the food, the outline and the meal flags are then worked out again
    // from what is left in the row.
    FoodItemsCellClear(*mItems, *mInterview).Clear(row, col);
    ResolveRowFood(HostDatabase(), row, true, false);
    Outline().UpdateRow(row);
    SetDirty(true);
    NextCell().UpdateMealFlags(row);
    Refresh2(false, false);
    if (mDocHost)
        StartPromptTimer();
    mGrid->Refresh();
}
