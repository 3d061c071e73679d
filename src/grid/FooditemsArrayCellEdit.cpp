// The in-cell editor: opening the box (and the list or calendar its cell
// takes), committing the entry by the rules' answers and moving on. The
// grid is never edited inside the grid widget: FoodItemsCellEditors lays
// the box, the lists and the calendar over and beside the current cell.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/EntryNote.h"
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

// Runs one cell edit of the food grid from opening to close. BeginCellEdit notes the cell in
// mEditRow and mEditCol and opens the editor chosen for it; EndCellEdit hands the box's text to
// FoodItemsCommit, which calls back through CommitHooks, and then either holds the entry or closes
// the edit. Keys and endings reach the grid through the rules that ConnectEditorEvents gives to
// mEditors, so that method has to run before those that use mEditors. mEditInProgress marks an
// open edit, and mIsEndingEdit stops a commit from starting inside another.
const QString kLastMeasureSection = QStringLiteral("FIA");
const QString kLastMeasureKey = QStringLiteral("LastMeasure");

}  // namespace

// ---- Placement -------------------------------------------------------------------------------------

void FooditemsArray::ShowEditBox(const QString& text)
{
    mEditors->OpenBox(text);
    // Called outright because QLineEdit emits textChanged only when the text differs: a box
    // reopened on the same text would otherwise leave the lists not following it.
    FIGridEditCtrl_Change();
    mEditCtrl->setCursorPosition(static_cast<int>(mEditCtrl->text().size()));
    WER::Assert(!mEditCtrl->isHidden(), QStringLiteral("FIA8723827387"));
    mEditCtrl->setFocus();
    // Set last, so a commit asked for while the box is still being opened finds no edit and
    // returns true at once.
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
    // Chosen on the row typed on: a row inserted under its heading is a food row as well.
    const FoodItemsCellEditors::Editor editor = FoodItemsCellEditors::EditorFor(grid.Row(), col);
    if (editor == FoodItemsCellEditors::Editor::None)
        return;

    if (MoveOn().EntryGoesBelowHeading(grid.Row(), col)) {
        const int32_t row = grid.Row();
        // The state is saved before the insert, so that undo takes the new row away again. With
        // the cursor on a heading in row 5, the step is noted at row 5, the new row is 6 and the
        // cursor moves there.
        UndoRedo().SaveState(grid, QStringLiteral("New row"), row, col);
        Insert(row + 1);
        const ScopedCount suppress(mSuppressCount);
        grid.Select(row + 1, col, row + 1, col);
    }

    // Read from the grid again, since the insert above may have moved the cursor down a row. The
    // commit uses this pair and not the cursor, which may have moved by then.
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
    // Returning here opens no box, so mEditInProgress stays false and a later EndCellEdit has
    // nothing to commit.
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
    // True means that nothing keeps the user in the cell, so a call with no edit open succeeds.
    // Taking the focus out of the box below can ask for a commit again; mIsEndingEdit answers that
    // inner call here, so the entry is not stored twice.
    if (!mEditInProgress || mIsEndingEdit)
        return true;
    // The flag clears however the commit ends.
    const ScopedFlag ending(mIsEndingEdit);
    FocusGrid();
    FoodItemsCommit commit(*mItems, *mInterview, UndoRedo(), CommitHooks());
    // The text is read from the box before Cell starts, because the foodStored hook closes the
    // editors while Cell is still running.
    const FoodItemsCommit::Ended ended =
        commit.Cell(mEditRow, mEditCol, FoodRowText::CellText(mEditCtrl->text()), leaving);
    // Not done and held are separate answers: an entry can be refused with a message and the edit
    // still close. Only held keeps the box open; mEditInProgress then stays true, so the next
    // commit tries the same cell again.
    if (!ended.done) {
        GlobalX::ShowInfo(ended.refusal);
        ShowRefusal(ended.refusal);
    }
    // A refused entry stays where it was typed, to be put right.
    if (ended.held) {
        mEditCtrl->setFocus();
        return false;
    }
    // The editors go away before the recalculation and the signal below, so both find the edit
    // finished.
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

void FooditemsArray::ShowRefusal(const QString& reason)
{
    SetInfoText(reason, true);
    EntryNote::Show(mEditCtrl, reason);
}

FoodItemsCommit::Hooks FooditemsArray::CommitHooks()
{
    return {.headingChanged = [this](int32_t row) { Outline().UpdateRow(row); },
            .foodProbeBits = [this](const QString& key) { return FoodProbeBits(key); },
            .foodChoice =
                [this](const QString& typed) {
                    // The list still has to be showing, since the choice is read from it. The
                    // search is completed first so that Chosen works on the result for the text as
                    // typed. A name typed without a pick goes back with an empty key.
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
                    // This clears mEditInProgress in the middle of the commit. CloseEdit hides the
                    // editors again afterwards, so hiding them twice has to work.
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
            .nutrientCellChanged = [this](int32_t row) { RefreshRowNutrientCell(row); }};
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
            .held = [this](const QString& reason) { SetInfoText(reason, true); },
            .stored = [this] { StartPromptTimer(); }};
}

void FooditemsArray::CloseEdit()
{
    // Cleared before the editors are hidden, so a commit set off by the hiding or the focus change
    // returns at once.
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

// Made afresh for each use, so it has the database control and style of the moment; the control
// may be null.
QuantityCellDecider FooditemsArray::Quantities() const { return QuantityCellDecider(*mItems, HostDatabase(), mStyle); }

bool FooditemsArray::HoldQuantityEntry()
{
    // False lets the entry go on to be stored; Choose and Refuse keep it in the box and return
    // true. Both write the info text, and Refuse also calls ShowInfo.
    const QuantityEntry::Result result =
        Quantities().Hold(mEditCtrl->text(), mEditors->QuantityBox().Chosen(), mEditRow);
    // Set for each outcome, so a hold left by an earlier Choose is lifted when the entry is stored
    // or refused.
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
    // Row 0 holds the column headings, where FoodItemsHeaderRenameCmd_Click puts the cursor for a
    // rename. Once the box closes the cursor goes back to row 1, if there is one.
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
    // An interview's answer ended by Tab went on to the next question as by Enter.
    switch (FoodItemsMoveOn::MoveAfterKey(Grid(), FoodItemsEntryEnd::EndingKey(InInterviewMode(), mEditRow, key))) {
    case FoodItemsMoveOn::AfterKey::PassOn:
        // The move is judged by the key EndingKey returns, but the key posted follows the one
        // passed in: BackTab goes on as Backtab, and any other as Tab.
        PostKey(key == CellEditController::Key::BackTab ? Qt::Key_Backtab : Qt::Key_Tab, mGrid);
        break;
    case FoodItemsMoveOn::AfterKey::FocusGrid:
        FocusGrid();
        break;
    case FoodItemsMoveOn::AfterKey::Stay:
        break;
    }
}

// A key that PassHeldQuantityKey takes does not reach mEditors. Down is posted rather than handled
// on the spot, so the move happens after this key press has been dealt with.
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
        // The row and column passed in are ignored in favour of mEditRow and mEditCol, the cell
        // BeginCellEdit noted.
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
    // Qt runs the filter installed last before the others, so taking this one off and adding it
    // again puts it ahead of a filter mEditors may have set on the box.
    mEditCtrl->installEventFilter(this);
    // Connected once mEditors exists, since the handler uses it on each change of text.
    connect(mEditCtrl, &QLineEdit::textChanged, this,
            [this] { Handle("FIGridEditCtrl_Change", [this] { FIGridEditCtrl_Change(); }); });
}

void FooditemsArray::PostKey(int qtKey, QWidget* fallback)
{
    // The focus widget is looked up now, not when the event is delivered; the fallback serves only
    // when no widget of the application has the focus.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = fallback;
    if (!target)
        return;
    const auto key = static_cast<Qt::Key>(qtKey);
    // postEvent takes ownership of the events, so they must come from new and are not deleted
    // here. They are delivered from the event loop, after the running handler has returned, press
    // before release.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}
