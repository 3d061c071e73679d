// A cell's edit as the window runs it: the in-cell editor opened, the entry
// accepted and committed, the cursor moved on, and the in-cell lists placed
// under the edited cell.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/EntryNote.h"
#include "controls/TextWidthCtl.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/FoodRowText.h"
#include "grid/editing/FoodItemsAccept.h"
#include "grid/editing/FoodItemsCellEditors.h"
#include "grid/editing/FoodItemsLists.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/editing/QuantityCellDecider.h"
#include "grid/recall/InterviewDialogs.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/rows/FoodItemsCommit.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

const QString kLastMeasureSection = QStringLiteral("FIA");

const QString kLastMeasureKey = QStringLiteral("LastMeasure");

constexpr int32_t kListLines = FoodItemsLists::kListLines;

}  // namespace

// ==== The in-cell editor =========================================================================
// The in-cell editor: opening the box (and the list or calendar its cell
// takes), committing the entry by the rules' answers and moving on. The
// grid is never edited inside the grid widget: FoodItemsCellEditors lays
// the box, the lists and the calendar over and beside the current cell.

// ---- Placement -------------------------------------------------------------------------------------

void FooditemsArray::ShowEditBox(const QString& text)
{
    mEditors->OpenBox(text);
    mEditOpenedText = mEditCtrl->text();
    FIGridEditCtrl_Change();
    mEditCtrl->setCursorPosition(static_cast<int>(mEditCtrl->text().size()));
    WER::Assert(!mEditCtrl->isHidden(), QStringLiteral("FIA8723827387"));
    mEditCtrl->setFocus();
    mEditInProgress = true;
}

void FooditemsArray::ShowCalendar(int32_t row) { mEditors->ShowCalendar(row); }

void FooditemsArray::PlaceListEditor(QWidget* list, int32_t minWidth, int32_t rows, int32_t& width)
{
    if (Grid().Col() == FoodItemsModel::kMealCol)
        WER::FatalError(QStringLiteral("FIA9872372387"), true);
    mEditors->PlaceList(list, minWidth, rows, width);
}

// ---- Beginning an edit ----------------------------------------------------------------------------------

void FooditemsArray::BeginCellEdit(QString& text, bool&)
{
    if (mEditInProgress)
        return;
    mHeldReason.clear();
    if (mPrompt)
        mPrompt->hide();
    GridModel& grid = Grid();
    const int32_t col = grid.Col();
    // Chosen on the row typed on: a row inserted under its heading is a food row as well.
    const FoodItemsCellEditors::Editor editor = FoodItemsCellEditors::EditorFor(grid.Row(), col);
    if (editor == FoodItemsCellEditors::Editor::None)
        return;

    if (MoveOn().EntryGoesBelowHeading(grid.Row(), col)) {
        const int32_t row = grid.Row();
        UndoRedo().SaveState(grid, QStringLiteral("New row"), row, col);
        Insert(row + 1);
        const ScopedCount suppress(mSuppressCount);
        grid.Select(row + 1, col, row + 1, col);
    }

    mEditRow = grid.Row();
    mEditCol = col;
    WER::Assert(grid.Col() == mEditCol, QStringLiteral("FIA87897"));
    WER::Assert(mEditCol != 0, QStringLiteral("FIA98238238"));

    switch (editor) {
    case FoodItemsCellEditors::Editor::Calendar:
        ShowEditBox(text);
        ShowCalendar(mEditRow);
        break;
    case FoodItemsCellEditors::Editor::Food:
        BeginFoodEdit(text);
        break;
    case FoodItemsCellEditors::Editor::Quantity:
        BeginQuantityEdit(text);
        break;
    default:
        ShowEditBox(text);
        break;
    }
}

void FooditemsArray::BeginFoodEdit(QString& text)
{
    WER::Assert(!mFoodList || mFoodList->isHidden(), QStringLiteral("FIA2382787"));
    if (!mFoodList || !FoodCellEditor::Opens(*mItems, mEditRow, InInterviewMode()))
        return;
    ShowFoodList();
    text = mEditors->FoodBox().Prepare(mEditRow, text, mDocHost ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr);
    ShowEditBox(text);
    mFoodList->SetHeaderPrompt(mItems->EffectiveMeal(mEditRow));
    WER::Assert(!mEditCtrl->isHidden(), QStringLiteral("FIA378273827"));
    mEditCtrl->setFocus();
}

void FooditemsArray::BeginQuantityEdit(QString& text)
{
    if (!mMeasuresList->isHidden())
        return;
    const QuantityCellDecider::Opening opening = Quantities().Open(text, mEditRow, InInterviewMode());
    mEditors->QuantityBox().Prepare(opening);
    ShowMeasuresList();
    ShowEditBox(text);
    mEditors->QuantityBox().Opened(opening, text);
}

// ---- Committing an edit -------------------------------------------------------------------------------------

bool FooditemsArray::EndCellEdit(bool& leaving)
{
    if (!mEditInProgress || mIsEndingEdit)
        return true;
    // The flag clears however the commit ends.
    const ScopedFlag ending(mIsEndingEdit);
    FocusGrid();
    const QString typed = FoodRowText::CellText(mEditCtrl->text());
    // A box opened and closed again with nothing typed leaves the document
    // as it was: nothing is stored, marked changed or worked out again.
    if (EntryUnchanged(typed)) {
        CloseEdit();
        FocusGrid();
        return true;
    }
    FoodItemsCommit commit(*mItems, *mInterview, UndoRedo(), CommitHooks());
    const FoodItemsCommit::Ended ended = commit.Cell(mEditRow, mEditCol, typed, leaving);
    if (!ended.done) {
        GlobalX::ShowInfo(ended.refusal);
        ShowRefusal(ended.refusal);
    }
    // A refused entry stays where it was typed, to be put right; one stored
    // though held is in the analysis already.
    if (ended.held) {
        if (ended.recalc) {
            Refresh2(false, false);
            Q_EMIT GridChanged();
        }
        mEditCtrl->setFocus();
        return false;
    }
    CloseEdit();
    if (ended.recalc) {
        ShowRowsInfo(QString());
        Refresh2(false, false);
    }
    Q_EMIT GridChanged();
    FocusGrid();
    if (InInterviewMode())
        if (const int32_t pass = NextCell().AfterCommit(mEditRow))
            SetInterviewPass(pass);
    return true;
}

bool FooditemsArray::EntryUnchanged(const QString& typed) const
{
    // The header's captions and an interview's answers keep their own rules;
    // an entry held as refused, or on a row marked in error, is taken again
    // whatever its text: what it names may be found now.
    if (mEditRow <= 0 || mEditRow >= mItems->RowCount() || InInterviewMode() || !mHeldReason.isEmpty() ||
        RowErrorCode(mEditRow) != 0)
        return false;
    if (typed != FoodRowText::CellText(mEditOpenedText) || typed != mItems->Text(mEditRow, mEditCol))
        return false;
    // A food cell whose name found no food is looked up again.
    return mEditCol != FoodItemsModel::kFoodCol || !mItems->FoodKey(mEditRow).isEmpty();
}

void FooditemsArray::ShowRefusal(const QString& reason)
{
    ShowHeldReason(reason);
    EntryNote::Show(mEditCtrl, reason);
}

void FooditemsArray::ShowHeldReason(const QString& reason)
{
    mHeldReason = reason;
    SetInfoText(reason, true);
}

FoodItemsCommit::Hooks FooditemsArray::CommitHooks()
{
    return {.headingChanged = [this](int32_t row) { Outline().UpdateRow(row); },
            .foodProbeBits = [this](const QString& key) { return FoodProbeBits(key); },
            .foodChoice =
                [this](const QString& typed) {
                    WER::Assert(mFoodList && !mFoodList->isHidden(), QStringLiteral("FI87687"));
                    CompleteFoodSearch();
                    const FoodCellEditor::Choice choice = mEditors->FoodBox().Chosen(typed);
                    WER::Assert(!choice.picked || mFoodList->ListCount() > 1, QStringLiteral("FI76722"));
                    return FoodItemsCommit::FoodChoice{
                        choice.name, choice.picked ? KeyToStore(choice.key, choice.name) : QString()};
                },
            .quantityChoice =
                [this](int32_t row) {
                    return FoodItemsCommit::QuantityChoice{mEditors->QuantityBox().Chosen(),
                                                           Quantities().Context(row)};
                },
            .refused = [this](const QString& message) { ShowRefusal(message); },
            .foodStored =
                [this](int32_t row) {
                    FoodItemsCellMarks(Grid()).ClearFoodPicture(row);
                    HideEditors();
                },
            .rowInserted =
                [this] {
                    ShadeNutrientColumn(-1);
                    Q_EMIT GridChanged();
                },
            .rememberMeasure =
                [this](const QString& measure) {
                    if (DBCC* db = HostDatabase())
                        db->SaveUserSetting(kLastMeasureSection, kLastMeasureKey, measure);
                },
            .changed = [this] { SetDirty(true); },
            .resolveRow =
                [this](int32_t row) {
                    WER::Assert(mDocHost != nullptr, QStringLiteral("FIA090"));
                    ResolveRowFood(HostDatabase(), row, true, false);
                },
            .nutrientCellChanged = [this](int32_t row) { RefreshRowNutrientCell(row); },
            .markRow = [this](int32_t row) { Resolver().Resolve(HostDatabase(), row, true, false); }};
}

bool FooditemsArray::EndCellEditLeaving() { return mEditors->CommitLeaving(); }

FoodItemsCellEditors::EntryHooks FooditemsArray::EntryEndHooks()
{
    return {.enter = [this] { AcceptEditorEntry(); },
            .holdsQuantity = [this] { return HoldQuantityEntry(); },
            .commit = [this](bool leaving) { EndCellEdit(leaving); },
            .completeFoodSearch = [this] { CompleteFoodSearch(); },
            .takeFood =
                [this](int32_t row, const QString& foodKey, const QString& name) {
                    return TakeInterviewAnswer(row, InterviewAnswers().ProbeFood(row, foodKey, name));
                },
            .commitAndFocus = [this] { CommitAndFocus(); },
            .takeQuantity = [this](const QString& shown) { return AcceptInterviewQuantity(shown, false); },
            .quickListStored =
                [this] {
                    if (mInterview->Pass() > InterviewRows::kPassDetail)
                        SetInterviewPass(InterviewRows::kPassDetail);
                },
            .held = [this](const QString& reason) { ShowHeldReason(reason); },
            .stored = [this] { StartPromptTimer(); }};
}

void FooditemsArray::CloseEdit()
{
    mEditInProgress = false;
    HideEditors();
    HideCalendar();
    UpdateTree(1, -1);
}

DBCC* FooditemsArray::HostDatabase() const
{
    // A host without a document has no database control to give.
    return mDocHost && mDocHost->Doc() ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr;
}

QuantityCellDecider FooditemsArray::Quantities() const { return QuantityCellDecider(*mItems, HostDatabase(), mStyle); }

bool FooditemsArray::HoldQuantityEntry()
{
    const QuantityEntry::Result result =
        Quantities().Hold(mEditCtrl->text(), mEditors->QuantityBox().Chosen(), mEditRow);
    mEditors->HoldQuantity(result.action == QuantityEntry::Action::Choose);
    switch (result.action) {
    case QuantityEntry::Action::Store:
        return false;
    case QuantityEntry::Action::Choose:
        ShowHeldReason(result.message);
        break;
    case QuantityEntry::Action::Refuse:
        GlobalX::ShowInfo(result.message);
        ShowHeldReason(result.message);
        break;
    }
    mEditCtrl->setFocus();
    return true;
}

void FooditemsArray::HideEditors()
{
    mEditors->HideLists();
    mEditors->CloseBox();
    mEditInProgress = false;
    mHeldReason.clear();
    FocusGrid();
    GridModel& grid = Grid();
    if (grid.Row() == 0 && grid.Rows() > 1) {
        {
            const ScopedCount suppress(mSuppressCount);
            grid.Select(1, grid.Col(), 1, grid.Col());
        }
        FoodItemsMoveOn::ShowNeighbours(Grid(), 1);
    }
    if (mPrompt && !mPrompt->isHidden()) {
        mPrompt->hide();
        mGrid->raise();
        mGrid->Refresh();
    }
}

// ---- The edit box's keys ---------------------------------------------------------------------------------------

void FooditemsArray::MoveOnAfterEntry(CellEditController::Key key)
{
    // A time typed and left by Shift+Tab is kept, and the question before
    // it is asked again, as from the cell with nothing typed. The rows
    // above the answered one are where they were: a heading the answer
    // made goes in at its row.
    if (key == CellEditController::Key::BackTab && BackToPreviousTimeQuestion(mEditRow, mEditCol))
        return;
    // An interview's answer ended by Tab went on to the next question as by Enter.
    switch (FoodItemsMoveOn::MoveAfterKey(Grid(), FoodItemsEntryEnd::EndingKey(InInterviewMode(), mEditRow, key))) {
    case FoodItemsMoveOn::AfterKey::PassOn:
        PostKey(key == CellEditController::Key::BackTab ? Qt::Key_Backtab : Qt::Key_Tab, mGrid);
        break;
    case FoodItemsMoveOn::AfterKey::FocusGrid:
        FocusGrid();
        break;
    case FoodItemsMoveOn::AfterKey::Stay:
        break;
    }
}

void FooditemsArray::FIGridEditCtrl_KeyPress(int16_t& keyAscii)
{
    // A Frequency cell's shorthand commits its unit letter and moves on by the Down key.
    if (!PassHeldQuantityKey(keyAscii) && mEditors->KeyPress(keyAscii, Grid().Col()))
        PostKey(Qt::Key_Down, mEditCtrl);
}

void FooditemsArray::FIGridEditCtrl_Change()
{
    mEditors->FollowBox(Grid().Col(), [this] { return FoodSearchText(); },
                        !mDocHost || mDocHost->isnew() ? -1 : mDocHost->docid(), DevEnvSwitch());
}

void FooditemsArray::ConnectEditorEvents()
{
    // Every cell is edited in the control's own box, never in the grid widget.
    mGrid->SetOwnEditors(false);
    using Key = CellEditController::Key;
    CellEditController::Rules rules;
    rules.keyPress = [this](int16_t& keyAscii) { FIGridEditCtrl_KeyPress(keyAscii); };
    rules.commit = [this](int32_t, int32_t, const QString&, Key key, CellEditController::Ending ending) {
        return mEditors->EndEntry(mEditRow, mEditCol, InInterviewMode(), key, ending, EntryEndHooks());
    };
    rules.cancelled = [this](int32_t, int32_t) {
        HideEditors();
        HideCalendar();
    };
    rules.moveOn = [this](Key key) { MoveOnAfterEntry(key); };
    // Beside the editors' own widgets the prompt belongs to the edit; the
    // serves and yield boxes beside the grid do not.
    rules.ownsFocus = [this](const QWidget* widget) {
        return widget == this || (mPrompt && (widget == mPrompt || mPrompt->isAncestorOf(widget)));
    };
    rules.guard = [this](const char* routine, const std::function<void()>& body) { Handle(routine, body); };
    mEditors = std::make_unique<FoodItemsCellEditors>(
        FoodItemsCellEditors::Parts{.control = this,
                                    .view = mGrid,
                                    .box = mEditCtrl,
                                    .foods = mFoodList,
                                    .measures = mMeasuresList,
                                    .calendar = mCalendar},
        *mItems, std::move(rules));
    // The control's key preview still sees the box's keys first.
    mEditCtrl->removeEventFilter(this);
    mEditCtrl->installEventFilter(this);
    connect(mEditCtrl, &QLineEdit::textChanged, this,
            [this] { Handle("FIGridEditCtrl_Change", [this] { FIGridEditCtrl_Change(); }); });
}

void FooditemsArray::PostKey(int qtKey, QWidget* fallback)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = fallback;
    if (!target)
        return;
    const auto key = static_cast<Qt::Key>(qtKey);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// ==== Accepting an entry =========================================================================
// Accepting what was typed or chosen in the in-cell editor (Enter in the
// editor, a double click in the food list): by the column, the chosen food
// or measure goes into the row, a recall interview asks the food's brand and
// verbatim questions and the recipe share, the edit commits and the cursor
// moves on. Also "Same As Above" and "Same As Below", which copy a food
// entered earlier under the same quick code, and the clearing of one cell
// with what depends on it.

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
        if (HoldQuantityEntry())
            return true;
        break;
    case FoodItemsAccept::Step::Commit:
        break;
    }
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
    const QString typed = mListEntry->FilterText(mEditCtrl->text()).trimmed();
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
    if (command == FoodItemsAccept::ListCommand::None) {
        mListEntry->ApplyFoodListValue();
        return;
    }
    GridModel& grid = Grid();
    bool discard = true;
    EndCellEdit(discard);
    const FoodItemsAccept::CopiedRows source = FoodItemsAccept(*mItems).SameAsRows(row, command);
    bool copied = true;
    CopyRowsWithHeader(source.first, source.last, copied);
    UndoRedo().SaveState(grid, FoodItemsAccept::ListCommandName(command), row, -1);
    DeleteGridRow(row);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.Select(row, FoodItemsModel::kDescriptionCol, row, FoodItemsModel::kDescriptionCol);
    }
    PasteRows(false);
    FocusGrid();
    grid.SetCol(FoodItemsModel::kQuantityCol);
}

bool FooditemsArray::AcceptMeasureListEntry()
{
    if (mEditors->QuantityBox().CompleteListedMeasure())
        return false;
    const QString shown = mMeasuresList->Text2();
    if (InInterviewMode()) {
        AcceptInterviewQuantity(shown);
        return false;
    }
    if (HoldQuantityEntry() || !CommitAndAdvance())
        return true;
    FinishAcceptedEntry();
    return false;
}

bool FooditemsArray::PassHeldQuantityKey(int16_t& keyAscii)
{
    const QChar typed(static_cast<char16_t>(keyAscii));
    if (!mEditors->PassesHeldQuantity(typed, Grid().Col() == FoodItemsModel::kQuantityCol && !InInterviewMode()))
        return false;
    // A refused entry stays open, the key typed into it.
    if (!CommitAndAdvance())
        return false;
    keyAscii = 0;
    FinishAcceptedEntry();
    if (EditBoxOpen()) {
        mEditCtrl->insert(QString(typed));
    } else {
        int16_t key = static_cast<int16_t>(typed.unicode());
        FoodItemsGrid_KeyPress(key);
    }
    return true;
}

bool FooditemsArray::AcceptInterviewQuantity(const QString& shown, bool moveOn)
{
    const int32_t row = mEditRow;
    const bool taken = mEditors->QuantityBox().TakeInterviewMeasure(Quantities(), mEditRow);
    const InterviewAccept::QuantityStep step = InterviewAnswers().Quantity(
        row, mEditCtrl->text(), shown, mMeasuresList->Text(), taken, mMeasuresList->ListCount());
    if (step.kind == InterviewAccept::QuantityStep::Kind::Complete)
        mEditors->QuantityBox().ShowInterviewCompletion(step.editText, step.prompt);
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
    // An answer row left empty (a letter typed and taken back) is no row:
    // Enter answers as on the empty row itself, and no "+" row is made
    // that the interview would then probe as a food.
    if (mEditInProgress && mEditCtrl->text().trimmed().isEmpty() &&
        mItems->Text(mEditRow, FoodItemsModel::kDescriptionCol).trimmed().isEmpty()) {
        CloseEdit();
        FocusGrid();
        // The row's question shows again first, as it does once an edit
        // closes, so that Enter gives the answer it gives there.
        UpdatePromptTimer_Timer();
        EnterOnGrid();
        return;
    }
    if (!CommitAndFocus())
        return;
    const int32_t next = grid.Row() + 1;
    if (next >= grid.Rows() - 1)
        mItems->SetRowCount(grid.Rows() + 10);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.Select(next, FoodItemsModel::kDescriptionCol, next, FoodItemsModel::kDescriptionCol);
    }
    FoodItemsMoveOn::ShowNeighbours(Grid(), next);
    if (mInsertMode) {
        EditInsert();
        mInterviewRowAdded = true;
    }
    if (mInterview->Pass() > InterviewRows::kPassDetail)
        SetInterviewPass(InterviewRows::kPassDetail);
    StartPromptTimer();
}

void FooditemsArray::FinishAcceptedEntry()
{
    const int32_t row = Grid().Row();
    if (mEditInProgress || row < 1 || !FoodItemsAccept(*mItems).OpensFoodPick(row, Grid().Col()))
        return;
    QString empty;
    bool fromInterview = false;
    BeginCellEdit(empty, fromInterview);
}

// ---- The interview's questions ------------------------------------------------------------------

InterviewAccept FooditemsArray::InterviewAnswers()
{
    const InterviewDialogs dialogs(window());
    InterviewAccept::Asker asker{
        .probeBits = [this](const QString& foodKey) { return FoodProbeBits(foodKey); },
        .findBrand = [dialogs](const QString& previous) { return dialogs.FindBrand(previous); },
        .knownBrand = InterviewDialogs::KnownBrand,
        .askNote = [this](const QString& question, const QString& note, const QString& key,
                          bool required) -> std::optional<QString> {
            bool cancelled = false;
            const QString answered = AskVerbatimNote(question, note, key, required, cancelled);
            return cancelled ? std::nullopt : std::optional<QString>(answered);
        }};
    return InterviewAccept(*mItems, *mInterview, std::move(asker));
}

bool FooditemsArray::TakeInterviewAnswer(int32_t row, const InterviewAccept::Answer& answer)
{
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

// ==== Moving on ==================================================================================
// Moving the cursor on after an entry to the cell FoodItemsMoveOn gives,
// with the cell's neighbours in view.

void FooditemsArray::AdvanceAfterEntry()
{
    GridModel& grid = Grid();
    const FoodItemsMoveOn::Cell to = MoveOn().AfterEntry(grid.Row(), grid.Col(), DevEnvSwitch());
    {
        const ScopedCount suppress(mSuppressCount);
        if (to.moveRow)
            grid.SetRow(to.row);
        if (to.moveCol)
            grid.SetCol(to.col);
    }
    if (to.editQuantity) {
        QString text = grid.TextMatrix(to.row, FoodItemsModel::kQuantityCol);
        bool fromInterview = false;
        BeginCellEdit(text, fromInterview);
    }

    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FIA982938"));
    WER::Assert(grid.Col() < grid.Cols(), QStringLiteral("FIA982938"));
    FoodItemsMoveOn::ShowNeighbours(Grid(), grid.Row());
}

// ==== The in-cell lists ==========================================================================
// The in-cell food and measure lists and the calendar: how the grid answers
// their events, and how a list is given room and placed under the edited cell.

void FooditemsArray::ConnectListEvents()
{
    FoodItemsListEntry::Grid grid;
    grid.handle = [this](const char* routine, const std::function<void()>& handler) { Handle(routine, handler); };
    grid.focus = [this] { FocusGrid(); };
    grid.commit = [this] {
        bool leaving = false;
        if (EndCellEdit(leaving))
            AdvanceAfterEntry();
    };
    grid.accept = [this] { AcceptEditorEntry(); };
    mListEntry = new FoodItemsListEntry(*mEditCtrl, mFoodList, *mMeasuresList, *mCalendar, std::move(grid), this);
    if (mPrompt)
        connect(mPrompt, &InterviewPrompt::ButtonClick, this,
                [this](int16_t& index) { Handle("Prompt_ButtonClick", [&] { Prompt_ButtonClick(index); }); });
}

// ---- Placing a list under the edited cell ------------------------------------------------------

void FooditemsArray::MakeRoomBelowEditedCell()
{
    GridModel& grid = Grid();
    const FoodItemsLists::Room room = FoodItemsLists::RoomBelow(mEditRow, grid.Rows(), mGrid->TopRow(), mGrid->BottomRow());
    if (room.growTo > 0)
        mItems->SetRowCount(room.growTo);
    if (room.showRow >= 0)
        grid.ShowCell(room.showRow, std::clamp(mEditCol, 0, grid.Cols() - 1));
}

void FooditemsArray::ShowFoodList()
{
    if (!mFoodList)
        return;
    mFoodList->SetSearchExcludeStatusSettings(0);
    // A document that never stored the choice takes its foods from the database alone.
    bool allowDataSources = false;
    if (mDocHost && mDocHost->Doc()) {
        const QVariant allow = mDocHost->Doc()->DataProperty(u"AllowFoodSelectionsFromDataSources");
        allowDataSources = !allow.isNull() && mDocHost->Doc()->AllowFoodSelectionsFromDatasources();
    }
    mFoodList->SetSearchIncludeStatusSettings(FoodItemsLists::FoodSearchIncludeStatus(allowDataSources));
    mFoodList->Clear();
    MakeRoomBelowEditedCell();
    mFoodList->SetHeaderPrompt(QString());
    mFoodList->SetIsInterviewMode(InInterviewMode());
    mTextWidthCtl->SetFont(mGrid->font());
    FoodItemsLists::Widths widths = FoodItemsLists::FoodListWidths(
        mTextWidthCtl->TextWidth(QStringLiteral("a")), mTextWidthCtl->TextWidth(QStringLiteral("A")));
    PlaceListEditor(mFoodList, widths.minimum, kListLines, widths.preferred);
}

void FooditemsArray::ShowMeasuresList()
{
    MakeRoomBelowEditedCell();
    FoodItemsLists::Widths widths = FoodItemsLists::MeasuresListWidths(mMeasuresList->TextWidth());
    mMeasuresList->SetIsInterviewMode(InInterviewMode());
    PlaceListEditor(mMeasuresList, widths.minimum, kListLines, widths.preferred);
}
