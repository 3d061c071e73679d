// The in-cell editor: opening the box (and the list or calendar its cell
// takes), committing the entry by the rules' answers and moving on. The
// grid is never edited inside the grid widget: FoodItemsCellEditors lays
// the box, the lists and the calendar over and beside the current cell.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/ScopedCount.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "grid/FoodItemsEntryEnd.h"
#include "grid/FoodSelectionList.h"
#include "grid/GridUndoRedo.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "grid/QuantityCellDecider.h"
#include "platform/GridView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Why an interview's answer left unfinished stays open in its cell.
const QString kLeftFoodReason = QStringLiteral("Choose the food in the list, then press Enter.");

const QString kLastMeasureSection = QStringLiteral("FIA");
const QString kLastMeasureKey = QStringLiteral("LastMeasure");

}  // namespace

// ---- Placement -------------------------------------------------------------------------------------

void FooditemsArray::ShowEditBox(const QString& text)
{
    mEditors->OpenBox(text);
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
    if (mPrompt)
        mPrompt->hide();
    GridModel& grid = Grid();
    const int32_t col = grid.Col();
    if (col > FoodItemsModel::kNoteCol || col < FoodItemsModel::kDayCol)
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

    if (mEditRow == 0) {
        ShowEditBox(text);
        return;
    }
    switch (mEditCol) {
    case FoodItemsModel::kDayCol:
        ShowEditBox(text);
        ShowCalendar(mEditRow);
        break;
    case FoodItemsModel::kFoodCol:
        BeginFoodEdit(text);
        break;
    case FoodItemsModel::kQuantityCol:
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

void FooditemsArray::EndCellEdit(bool& leaving)
{
    if (!mEditInProgress || mIsEndingEdit)
        return;
    // The flag clears however the commit ends.
    const ScopedFlag ending(mIsEndingEdit);
    FocusGrid();
    bool recalc = false;
    if (!CommitEditedCell(FoodRowText::CellText(mEditCtrl->text()), leaving, recalc)) {
        CloseEdit();
        return;
    }
    CloseEdit();
    if (recalc) {
        ShowRowsInfo(QString());
        Refresh2(false, false);
    }
    Q_EMIT GridChanged();
    FocusGrid();
    if (InInterviewMode())
        if (const int32_t pass = NextCell().AfterCommit(mEditRow))
            SetInterviewPass(pass);
}

FoodItemsCommit::Hooks FooditemsArray::CommitHooks()
{
    return {.headingChanged = [this](int32_t row) { Outline().UpdateRow(row); },
            .foodProbeBits = [this](const QString& key) { return FoodProbeBits(key); }};
}

bool FooditemsArray::CommitEditedCell(const QString& typed, bool& leaving, bool& recalc)
{
    FoodItemsCommit commit(*mItems, *mInterview, UndoRedo(), CommitHooks());
    if (mEditRow > 0 && mEditCol == FoodItemsModel::kFoodCol) {
        recalc = !leaving && CommitFood(commit, typed);
        return true;
    }
    // Leaving an interview's Quantity or Freq cell as it opened stores nothing.
    const std::optional<FoodItemsCommit::Outcome> outcome = commit.Entry(mEditRow, mEditCol, typed, leaving, [this] {
        return FoodItemsCommit::QuantityChoice{mEditors->QuantityBox().Chosen(), Quantities().Context(mEditRow)};
    });
    if (!outcome)
        return true;
    // Two meals at once are refused where the user cannot miss it, and the edit closes.
    if (mEditRow > 0 && mEditCol == FoodItemsModel::kMealCol && !outcome->stored) {
        GlobalX::ShowInfo(outcome->message);
        return false;
    }
    recalc = FollowCommit(*outcome) && mEditRow > 0;
    if (mEditRow > 0)
        leaving = false;
    return true;
}

bool FooditemsArray::FollowCommit(const FoodItemsCommit::Outcome& outcome)
{
    if (!outcome.stored) {
        SetInfoText(outcome.message, true);
        return false;
    }
    if (outcome.rowInserted) {
        ShadeNutrientColumn(-1);
        Q_EMIT GridChanged();
    }
    if (outcome.rememberMeasure)
        if (DBCC* db = HostDatabase())
            db->SaveUserSetting(kLastMeasureSection, kLastMeasureKey, outcome.measure);
    SetDirty(true);
    if (outcome.resolveRow) {
        WER::Assert(mDocHost != nullptr, QStringLiteral("FIA090"));
        ResolveRowFood(HostDatabase(), mEditRow, true, false);
    }
    if (outcome.forgetComposition) {
        if (mEditRow < mItems->CompositionCount())
            mItems->CompositionSlot(mEditRow) = nullptr;
        RefreshRowNutrientCell(mEditRow);
    }
    return outcome.recalc;
}

bool FooditemsArray::EndCellEditLeaving() { return mEditors->CommitLeaving(); }

bool FooditemsArray::CommitLeftAnswer()
{
    // The answer is stored as Enter stores it, its probes asked, but the
    // cursor stays where the click or the scroll put it: the prompt follows
    // from the stored rows, so no question is skipped or asked out of turn.
    // A box left as it opened holds no answer and closes as it was.
    const auto hold = [this](const QString& reason) {
        SetInfoText(reason, true);
        mEditCtrl->setFocus();
        return false;
    };
    const auto stored = [this] {
        StartPromptTimer();
        return !EditBoxOpen();
    };
    const int32_t row = mEditRow;
    const bool typed =
        FoodItemsEntryEnd::Typed(mEditCol, mEditCtrl->isModified(), mEditCtrl->text(), Cell(row, mEditCol));
    switch (FoodItemsEntryEnd::LeftAnswer(EditedEntry(), typed)) {
    case FoodItemsEntryEnd::Answer::Food:
        CompleteFoodSearch();
        switch (mEditors->FoodBox().LeftAnswer(typed)) {
        case FoodCellEditor::Left::Take:
            if (!TakeInterviewAnswer(row, InterviewAnswers().ProbeFood(row, mFoodList->foodid(), mFoodList->value())))
                return hold(kLeftFoodReason);
            CommitAndFocus();
            return stored();
        case FoodCellEditor::Left::Hold:
            return hold(kLeftFoodReason);
        case FoodCellEditor::Left::Close:
            break;
        }
        break;
    case FoodItemsEntryEnd::Answer::Quantity: {
        const QString shown = mMeasuresList->Text2();
        if (QuantityCellEditor::IsWholeMeasure(shown) && AcceptInterviewQuantity(shown, false))
            return stored();
        return hold(mEditors->QuantityBox().LeftAnswerReason());
    }
    case FoodItemsEntryEnd::Answer::Store: {
        const bool quickList = mEditCol == FoodItemsModel::kDescriptionCol;
        CommitAndFocus();
        if (quickList && mInterview->Pass() > InterviewRows::kPassDetail)
            SetInterviewPass(InterviewRows::kPassDetail);
        return stored();
    }
    case FoodItemsEntryEnd::Answer::Close:
        break;
    }
    bool leaving = true;
    EndCellEdit(leaving);
    return stored();
}

bool FooditemsArray::CommitEntry(CellEditController::Key key, CellEditController::Ending ending)
{
    bool leaving = false;
    switch (FoodItemsEntryEnd::For(EditedEntry(), key, ending)) {
    case FoodItemsEntryEnd::Rule::Enter:
        AcceptEditorEntry();
        break;
    case FoodItemsEntryEnd::Rule::Answer:
        return CommitLeftAnswer();
    case FoodItemsEntryEnd::Rule::Quantity:
        if (HoldQuantityEntry())
            return false;
        EndCellEdit(leaving);
        break;
    case FoodItemsEntryEnd::Rule::Close:
        leaving = true;
        EndCellEdit(leaving);
        break;
    case FoodItemsEntryEnd::Rule::Cell:
        EndCellEdit(leaving);
        break;
    }
    return !EditBoxOpen();
}

FoodItemsEntryEnd::Entry FooditemsArray::EditedEntry() const
{
    return {.row = mEditRow,
            .col = mEditCol,
            .interview = InInterviewMode(),
            .foodListShown = mEditors->FoodListShown(),
            .measuresShown = mEditors->MeasuresShown()};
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

bool FooditemsArray::CommitFood(FoodItemsCommit& commit, const QString& typed)
{
    WER::Assert(mFoodList && !mFoodList->isHidden(), QStringLiteral("FI87687"));
    CompleteFoodSearch();
    const FoodCellEditor::Choice choice = mEditors->FoodBox().Chosen(typed);
    WER::Assert(!choice.picked || mFoodList->ListCount() > 1, QStringLiteral("FI76722"));
    const QString key = choice.picked ? KeyToStore(choice.key, choice.name) : QString();
    const FoodItemsCommit::Outcome outcome = commit.Food(mEditRow, choice.name, key);
    FoodItemsCellMarks(Grid()).ClearFoodPicture(mEditRow);
    HideEditors();
    const bool recalc = FollowCommit(outcome);
    RefreshRowNutrientCell(mEditRow);
    return recalc;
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
        SetInfoText(result.message, true);
        break;
    case QuantityEntry::Action::Refuse:
        GlobalX::ShowInfo(result.message);
        SetInfoText(result.message, true);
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
    switch (FoodItemsMoveOn::MoveAfterKey(Grid(), key)) {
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
        return CommitEntry(key, ending);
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
