// The actions of the prompt bar's buttons in a recall interview: each button
// carries an action code, and pressing it (a click, F11 or F12, or Enter in
// the grid) carries the code out on the rows and the interview state as one
// undo step "Button click" and asks for the next prompt.

#include "grid/FooditemsArray.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/GridUndoRedo.h"
#include "grid/InterviewProbes.h"
#include "grid/InterviewPrompt.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <algorithm>

// Carries out button `index`, 0 or 1, for the cursor row. The focus then returns to the grid and
// the timer is started for the next prompt, whatever the action did.
void FooditemsArray::DoInterviewAction(int32_t index)
{
    if (!mPrompt)
        return;
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    // A press on a bar made for another cell is ignored: the timer brings the right one.
    if (mPrompt->isHidden() || !mPrompt->ButtonVisible(0) || !mPromptPlaced)
        return;
    UndoRedo().SaveState(grid, QStringLiteral("Button click"), row, grid.Col());
    // On a bar with a single button, a press meant for the second one counts as the first.
    if (index == 1 && !mPrompt->ButtonVisible(1))
        index = 0;
    WER::Assert(mPrompt->ButtonVisible(index), QStringLiteral("FIA8297987123987"));
    // Upper case, because the codes are compared exactly further down.
    RunInterviewAction(mPrompt->ButtonAction(index).toUpper(), row);
    mGrid->setFocus();
    StartPromptTimer();
}

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

}  // namespace

// Returns true only if the key pressed a button; on false the caller still has the character to
// treat as ordinary typing. The buttons are known by their exact captions, "Yes" and "No", so a
// bar with other wording is not answered by key.
bool FooditemsArray::AnswerPromptByKey(char16_t character)
{
    if (!InInterviewMode() || !mPrompt || mPrompt->isHidden() || !mPromptPlaced)
        return false;
    const QChar letter = QChar(character).toUpper();
    if (letter != QLatin1Char('Y') && letter != QLatin1Char('N'))
        return false;
    int32_t yes = -1;
    int32_t no = -1;
    for (int32_t i : {0, 1}) {
        if (!mPrompt->ButtonVisible(i))
            continue;
        if (mPrompt->Buttontext(i) == kYes)
            yes = i;
        else if (mPrompt->Buttontext(i) == kNo)
            no = i;
    }
    // Without a "Yes" the bar asks no yes-or-no question: an N begins a
    // food's name, as "No" alone ends a list of forgotten foods.
    const int32_t pressed = yes == -1 ? -1 : letter == QLatin1Char('Y') ? yes : no;
    // Also reached by an N on a bar that has "Yes" but no "No".
    if (pressed == -1)
        return false;
    DoInterviewAction(pressed);
    return true;
}

// Follows the rule of AnswerPromptByKey, so the hint names only keys that press something: no
// "Yes" gives no hint, and "Yes" alone leaves out the N.
QString FooditemsArray::PromptKeysHint() const
{
    if (!mPrompt)
        return QString();
    bool yes = false;
    bool no = false;
    for (int32_t i : {0, 1}) {
        if (!mPrompt->ButtonVisible(i))
            continue;
        yes = yes || mPrompt->Buttontext(i) == kYes;
        no = no || mPrompt->Buttontext(i) == kNo;
    }
    if (!yes)
        return QString();
    return no ? QStringLiteral("Press Y for Yes or N for No.") : QStringLiteral("Press Y for Yes.");
}

void FooditemsArray::MoveInterviewCursor(int32_t row, int32_t col)
{
    GridModel& grid = Grid();
    // The rows must exist before Select. With 40 rows, a move to row 39 makes them 49, so that
    // there is room below the cursor.
    if (row >= grid.Rows() - 1)
        SetRows(row + 10);
    grid.Select(row, col, row, col);
    ShowRowNeighbours(row);
}

void FooditemsArray::RunInterviewAction(const QString& code, int32_t row)
{
    GridModel& grid = Grid();
    // A button without a code does nothing here.
    if (code.isEmpty())
        return;
    if (code == QLatin1String("NEXT")) {
        StartNextPass();
    } else if (code == QLatin1String("SORTTIMES") || code == QLatin1String("SORTTIMESANDNEXT")) {
        UndoRedo().SaveState(grid, QStringLiteral("Sort foods"), grid.Row(), grid.Col());
        SortRowsIntoTimeOrder();
        mGrid->setFocus();
        // SORTTIMES searches on from the first row within the same pass; the other code goes
        // straight to the introduction of the detail pass.
        if (code == QLatin1String("SORTTIMES"))
            GotoNextInterviewCell(1);
        else
            SetInterviewPass(InterviewRows::kPassDetailIntroduction);
    } else if (code == QLatin1String("SAMETIMEASABOVE")) {
        mInterview->SetTimeConfirmed(row, true);
        GotoNextInterviewCell(row);
    } else if (code == QLatin1String("CORRECTTIME")) {
        mInterview->SetTimeConfirmed(row, true);
        // The row below is read next, so it has to exist.
        WER::Assert(row + 1 < grid.Rows(), QStringLiteral("FIA98392938"));
        // Where a row names a meal, the time is confirmed for the row under it as well, provided
        // that row holds a quick code.
        if (!mItems->Meal(row).isEmpty() && !mItems->QuickCode(row + 1).isEmpty())
            mInterview->SetTimeConfirmed(row + 1, true);
        GotoNextInterviewCell(row);
    } else if (code == QLatin1String("RESUMEPROBES")) {
        GotoNextInterviewCell(row);
    } else if (code == QLatin1String("ADDITIONNO")) {
        AnswerProbeNo(row);
    } else if (code == QLatin1String("ADDITIONDK")) {
        AnswerProbeDontKnow(row);
    } else if (code == QLatin1String("BEFOREMEALNO")) {
        // The flag is what raises the question. With it cleared, the search from row 1 passes this
        // meal and finds the next open point.
        mInterview->SetFlag(row, InterviewRows::kStatusBeforeMeal, false);
        GotoNextInterviewCell(1);
    } else if (code == QLatin1String("BEFOREMEALYES")) {
        // Two rows go in above the meal: one at row 5 moves to row 7, the cursor takes row 5 for
        // the new food, and row 6 stays blank between them.
        InsertRowWithUndo(row);
        InsertRowWithUndo(row);
        MoveInterviewCursor(row, FoodItemsModel::kDescriptionCol);
    } else if (code == QLatin1String("MEALREVIEWOK")) {
        WER::Assert(!mItems->Meal(row).isEmpty(), QStringLiteral("FIA928938923"));
        mInterview->SetFlag(row, InterviewRows::kStatusMealReview, false);
        // With no later meal, the review leads on to the question about anything after the last
        // meal; the flag must be set before the search that follows.
        if (mItems->NextMealStart(row) == -1)
            mInterview->SetFlag(row, InterviewRows::kStatusAfterLastMeal, true);
        GotoNextInterviewCell(1);
    } else if (code == QLatin1String("AFTERLASTMEALNO")) {
        mInterview->SetFlag(row, InterviewRows::kStatusAfterLastMeal, false);
        GotoNextInterviewCell(1);
    } else {
        // Codes not known here go on to RunClosingAction, which asserts on one it does not know
        // either. A new code needs a branch in one of the two.
        RunClosingAction(code, row);
    }
}

// The actions that end an interview or mark its progress.
void FooditemsArray::RunClosingAction(const QString& code, int32_t row)
{
    GridModel& grid = Grid();
    if (code == QLatin1String("AFTERLASTMEALYES")) {
        MoveInterviewCursor(UsedRowCount() + 1, FoodItemsModel::kDescriptionCol);
    } else if (code == QLatin1String("FINISHED")) {
        SetInterviewPass(InterviewRows::kPassFinished);
    } else if (code == QLatin1String("SAVEANDNEXT") || code == QLatin1String("FINISH")) {
        // Only a request: saving and closing are up to whoever receives the signal. Answering No
        // leaves the pass and the rows unchanged.
        if (GlobalX::AskQuestion(QStringLiteral("Save this interview and start next?")))
            Q_EMIT RequestSaveAndClose();
    } else if (code == QLatin1String("INITIALREVIEWSTART")) {
        mInterview->SetPassStart(false);
    } else if (code == QLatin1String("GOTOPASS4")) {
        SetInterviewPass(InterviewRows::kPassDetail);
        GotoNextInterviewCell(1);
    } else if (code == QLatin1String("ADDITIONYES")) {
        UndoRedo().SaveState(grid, QStringLiteral("Additions"), grid.Row(), grid.Col());
        Insert(row + 1);
        // Stays on after this row, so that AcceptQuickListEntry goes on inserting a row for each
        // further addition.
        mInsertMode = true;
        mInterviewRowAdded = true;
        MoveInterviewCursor(row + 1, grid.Col());
    } else if (code == QLatin1String("HASKEDMEALREVIEWPROBE")) {
        // Kept on the row where the meal starts, so the mark holds for the whole meal whichever of
        // its rows the cursor is on.
        mInterview->SetHasAskedMealReviewProbe(MealStartOf(row), true);
    } else if (code == QLatin1String("HASKEDBETWEENMEALPROBE")) {
        mInterview->SetHasAskedBetweenMealProbe(MealStartOf(row), true);
    } else {
        WER::Assert(false, QStringLiteral("FIA923892839"));
    }
}

void FooditemsArray::StartNextPass()
{
    const int32_t pass = mInterview->Pass();
    // The finished pass has no successor.
    WER::Assert(pass < InterviewRows::kPassFinished, QStringLiteral("FIA983298"));
    // Pass numbers double from one to the next, 4 after 2 and 8 after 4, so the constants must
    // keep to that series.
    const int32_t next = pass * 2;
    SetInterviewPass(next);
    // The times and detail passes begin at the first open cell from row 1, and the finished pass
    // goes below the foods. Other passes leave the cursor where it was.
    if (next == InterviewRows::kPassTimes || next == InterviewRows::kPassDetail)
        GotoNextInterviewCell(1);
    else if (next == InterviewRows::kPassFinished)
        MoveInterviewCursor(UsedRowCount() + 1, FoodItemsModel::kDescriptionCol);
}

// Gives two results: the probe still open as the return value, and in `food` the row of the food
// it belongs to, which may lie above the cursor row. The tag lets a failed assertion show which
// caller had no open probe.
int32_t FooditemsArray::PendingProbeOf(int32_t row, int32_t& food, const char* tag)
{
    food = mInterview->ParentFoodRow(row);
    const int32_t probe = food == -1 ? 0 : InterviewProbes::NextPending(mInterview->Flags(food));
    WER::Assert(probe != 0, QString::fromLatin1(tag));
    return probe;
}

int32_t FooditemsArray::MealStartOf(int32_t row)
{
    const int32_t meal = mItems->MealStartAtOrAbove(row);
    WER::Assert(meal != -1, QStringLiteral("FIA28723827"));
    return meal;
}

void FooditemsArray::AnswerProbeNo(int32_t row)
{
    GridModel& grid = Grid();
    int32_t food = -1;
    const int32_t probe = PendingProbeOf(row, food, "FIA98239823898");
    mInterview->SetFlag(food, probe, false);
    // Other probes of this food are still open, so the cursor stays and the next prompt asks the
    // following one.
    if (mInterview->HasPendingProbes(food))
        return;
    // Once the last probe is answered, the blank row kept for an addition is removed. It stays if
    // it is the food's own row or if the row below names a meal: blank row 6 is kept when row 7
    // starts one.
    if (row != food && mItems->IsBlank(row) && (row + 1 >= grid.Rows() || mItems->Meal(row + 1).isEmpty())) {
        UndoRedo().SaveState(grid, QStringLiteral("Delete"), row, -1);
        DeleteGridRow(row);
        // Shows the row above the deleted one, but not the header row.
        ShowRowNeighbours(std::max(1, row - 1));
    }
    GotoNextInterviewCell(food);
}

// Asks for whatever can still be said and keeps it in the food's note, then closes the probe.
// Unlike AnswerProbeNo, it removes no row.
void FooditemsArray::AnswerProbeDontKnow(int32_t row)
{
    GridModel& grid = Grid();
    int32_t food = -1;
    const int32_t probe = PendingProbeOf(row, food, "FIA982398238153");
    const QString name = InterviewProbes::Words().value(probe);
    const QString about = QStringLiteral("Is there anything else you can tell me about the ");
    const QString question =
        probe == 2 ? about + mItems->QuickCodeText(food) + QStringLiteral("?") +
                         QStringLiteral(" (e.g. description, colour, taste, texture, main ingredients, other names)")
                   : about + name + QStringLiteral(" for the ") + mItems->QuickCodeText(food) + QStringLiteral("?");
    bool cancelled = false;
    // The box opens on the food's present note and may be left blank. The key is built from the
    // probe's words: "milk" would give "MILK_DK".
    const QString note =
        AskVerbatimNote(question, mItems->Note(food), name.toUpper() + QStringLiteral("_DK"), false, cancelled);
    // Cancelling leaves the probe open, so it can be asked again, and leaves the note as it was.
    if (cancelled)
        return;
    // Saved after the cancel test and before the note and the flag change, so undo takes both back
    // together.
    UndoRedo().SaveState(grid, QStringLiteral("Additions"), grid.Row(), grid.Col());
    SetFoodNote(food, note);
    mInterview->SetFlag(food, probe, false);
    if (!mInterview->HasPendingProbes(food))
        GotoNextInterviewCell(food);
}
