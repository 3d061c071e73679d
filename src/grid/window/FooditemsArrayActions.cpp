// The prompt bar's buttons in a recall interview: pressing one (a click, F11
// or F12, Enter in the grid, or Y and N for a yes-or-no question) carries
// its action out as one undo step "Button click" and asks for the next prompt.

#include "grid/window/FooditemsArray.h"

#include "grid/recall/InterviewActions.h"
#include "grid/recall/RecallPromptBar.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <algorithm>

// Connects the interview's action runner to this window through callbacks that capture it, so a
// runner must not outlive the window. A button index and a typed key both end in
// DoInterviewAction, which saves the undo state, runs the action on the current row, then starts
// the prompt timer. A new runner is built for each action, over the same rows and interview state.
InterviewActions FooditemsArray::PromptActions()
{
    InterviewActions::Window window;
    window.gotoNextCell = [this](int32_t row) { GotoNextInterviewCell(row); };
    window.setPass = [this](int32_t pass) { SetInterviewPass(pass); };
    window.saveUndo = [this](const QString& caption, bool wholeRow) {
        GridModel& grid = Grid();
        // Column -1 marks a step that covers the whole row instead of the current cell.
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
        // Deleting row 5 shows the neighbours of row 4; deleting row 1 stays at 1, since row 0
        // holds the titles.
        FoodItemsMoveOn::ShowNeighbours(Grid(), std::max(1, row - 1));
    };
    window.saveAndNext = [this] { Q_EMIT RequestSaveAndClose(); };
    window.askNote = [this](const QString& question, const QString& note,
                            const QString& key) -> std::optional<QString> {
        bool cancelled = false;
        const QString answer = AskVerbatimNote(question, note, key, false, cancelled);
        // Cancelling gives no value, which keeps it distinct from a note left empty.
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
    // Read once, before the action can move the cursor, so the undo step and the action name the
    // same row.
    const int32_t row = grid.Row();
    UndoRedo().SaveState(grid, QStringLiteral("Button click"), row, grid.Col());
    PromptActions().Run(*action, row);
    mGrid->setFocus();
    StartPromptTimer();
}

bool FooditemsArray::AnswerPromptByKey(char16_t character)
{
    // False tells the caller that the key was not used here.
    if (!InInterviewMode())
        return false;
    const std::optional<int32_t> pressed = PromptBar().ButtonForKey(QChar(character));
    if (!pressed)
        return false;
    DoInterviewAction(*pressed);
    return true;
}

void FooditemsArray::MoveInterviewCursor(int32_t row, int32_t col) { MoveOn().PutCursor(row, col); }
