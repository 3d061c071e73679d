// The next cell of a recall interview: after each answer the cursor goes to
// the one cell that needs something next (a time, a meal question, a food, a
// quantity or the answer line of a food's probe), so that the interviewer
// never decides where to type; and the meal flags that follow from what is
// left to ask in a meal.

#include "grid/FooditemsArray.h"

#include "core/WER.h"
#include "grid/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <algorithm>

namespace {

// Marks the target as found. A default-made target has found unset, and the searches return that
// for "nothing left here".
FooditemsArray::InterviewTarget CellTarget(int32_t row, int32_t col, bool insert = false)
{
    return {row, col, insert, true};
}

}  // namespace

// Works from the most urgent need down: the introduction, unconfirmed times, then the meal around
// startRow, then all meals from the top. The row is used only for the meal search, and the prompt
// timer is started on every way out.
void FooditemsArray::GotoNextInterviewCell(int32_t startRow)
{
    WER::Assert(InInterviewMode(), QStringLiteral("FIA8274387"));
    GridModel& grid = Grid();
    const int32_t pass = mInterview->Pass();
    const int32_t usedEnd = UsedRowCount();

    if (pass <= kPassTimesIntroduction) {
        // The used row count doubles as the index of the first free row, so new entries go
        // directly below the last used one.
        MoveInterviewCursor(usedEnd, kDescriptionCol);
        StartPromptTimer();
        return;
    }
    InterviewTarget target;
    int32_t open = -1;
    const bool timeOpen = mInterview->FirstUnconfirmedTimeRow(open);
    if (pass == kPassTimes) {
        target = CellTarget(timeOpen ? open : usedEnd, kMealCol);
    } else if (timeOpen) {
        target = CellTarget(open, kMealCol);
        // An unconfirmed time takes a later pass back to the detail pass, so the final questions
        // wait until all times are settled.
        if (pass > kPassDetail)
            SetInterviewPass(kPassDetail);
    } else if (pass < kPassDetail) {
        target = CellTarget(usedEnd, kMealCol);
    }
    if (!target.found) {
        // The row is clamped into the grid: in a grid of 40 rows, 0 becomes 1 and 90 becomes 39.
        // The current meal is tried first so that the interviewer is not sent to another meal
        // while this one has gaps.
        target = FindNextCellInMeal(std::clamp(startRow, 1, grid.Rows() - 1), false);
        if (!target.found)
            target = FindNextCellFromRow(1);
    }
    if (!target.found) {
        // With nothing left and the meals in order, the detail pass gives way to the final
        // question and the cursor goes one row beyond the first free one. With meals out of order,
        // a later pass falls back to detail and the cursor stays.
        if (mInterview->MealsInTimeOrder()) {
            if (mInterview->Pass() == kPassDetail)
                SetInterviewPass(kPassFinalQuestion);
            MoveInterviewCursor(usedEnd + 1, kDescriptionCol);
        } else if (mInterview->Pass() > kPassDetail) {
            SetInterviewPass(kPassDetail);
        }
        StartPromptTimer();
        return;
    }

    if (target.insert) {
        // The state is saved before the row goes in, so undo returns to the grid without it. The
        // flag set below lets an Up or Down key take the unused row away again.
        UndoRedo().SaveState(grid, QStringLiteral("Additions"), grid.Row(), grid.Col());
        Insert(target.row);
        mInsertMode = true;
        mInterviewRowAdded = true;
    }
    ShowInterviewColumns();
    MoveInterviewCursor(target.row, target.col);
    // Only foods and quantities open an edit at once. A meal question or a probe's answer line
    // just receives the cursor.
    if (target.col == kFoodCol || target.col == kQuantityCol) {
        QString empty;
        bool fromInterview = true;
        BeginCellEdit(empty, fromInterview);
    }
    StartPromptTimer();
}

// Looks in a fixed order: the meal's opening questions, the given row, the whole meal from its
// top, and last the review question. The caller can leave out the opening questions but not the
// review.
FooditemsArray::InterviewTarget FooditemsArray::FindNextCellInMeal(int32_t row, bool skipMealQuestions) const
{
    WER::Assert(row >= 1 && row < RowCount(), QStringLiteral("FIA8238723"));
    // A heading row has no food to fill, so the search starts on the row below it, unless the
    // heading is the grid's last row.
    const int32_t cur = !MealName(row).isEmpty() && row + 1 < RowCount() ? row + 1 : row;
    const int32_t meal = FindMealStartRow(row).toInt();
    InterviewTarget target;
    if (!skipMealQuestions && meal != -1) {
        if (mInterview->IsFlagSet(meal, kStatusAfterLastMeal)) {
            target = CellTarget(meal, kMealCol);
        } else if (mInterview->IsFlagSet(meal, kStatusBeforeMeal)) {
            if (mInterview->MealNeedsBetweenMealPrompt(meal)) {
                target = CellTarget(meal, kMealCol);
            } else if (const int32_t earlier = mInterview->PreviousPromptedMeal(cur); earlier != -1) {
                target = CellTarget(earlier, kMealCol);
            }
        }
    }
    if (!target.found)
        target = FindNextCellInRow(cur);
    if (!target.found && meal != -1) {
        const int32_t usedEnd = UsedRowCount();
        // The loop ends at the next heading: with headings on rows 3 and 9 it covers rows 4 to 8.
        // It starts at the top, so gaps above the given row are found too.
        for (int32_t r = meal + 1; r < usedEnd && MealName(r).isEmpty() && !target.found; ++r)
            target = FindNextCellInRow(r);
    }
    if (!target.found && meal != -1 && mInterview->IsFlagSet(meal, kStatusMealReview))
        target = CellTarget(meal, kMealCol);
    return target;
}

FooditemsArray::InterviewTarget FooditemsArray::FindNextCellFromRow(int32_t startRow) const
{
    const int32_t usedEnd = UsedRowCount();
    for (int32_t r = startRow; r <= usedEnd && r < RowCount(); ++r) {
        // Only headings start a search, because FindNextCellInMeal covers the rows beneath them.
        if (MealName(r).isEmpty())
            continue;
        if (mInterview->IsFlagSet(r, kStatusBeforeMeal) && mInterview->MealNeedsBetweenMealPrompt(r))
            return CellTarget(r, kMealCol);
        const InterviewTarget target = FindNextCellInMeal(r, false);
        if (target.found)
            return target;
    }
    return {};
}

FooditemsArray::InterviewTarget FooditemsArray::FindNextCellInRow(int32_t row) const
{
    WER::Assert(row >= 1 && row < RowCount(), QStringLiteral("FIA8238724"));
    if (RowIsEmpty3(row))
        return {};
    // Pending probes come before a missing food or quantity, since the answers are collected for
    // the whole food group.
    if (mInterview->HasPendingProbes(row))
        return FindNextCellInFoodGroup(row);
    if (RaverEved(row).isEmpty())
        return {};
    if (FoodName(row).isEmpty())
        return CellTarget(row, kFoodCol);
    // Blanks alone count as no quantity. If an ingredient below still needs a cell, the food's own
    // quantity is held back until that is filled.
    if (FoodQty(row).trimmed().isEmpty() && !IngredientNeedsCell(row))
        return CellTarget(row, kQuantityCol);
    return {};
}

bool FooditemsArray::IngredientNeedsCell(int32_t row) const
{
    // This test also ends the recursion: FindNextCellInRow calls back here for an ingredient, and
    // the answer is false without looking further down.
    if (IsIngredient(row))
        return false;
    const int32_t usedEnd = UsedRowCount();
    for (int32_t r = row + 1; r < usedEnd && IsIngredient(r); ++r)
        if (FindNextCellInRow(r).found)
            return true;
    return false;
}

FooditemsArray::InterviewTarget FooditemsArray::FindNextCellInFoodGroup(int32_t row) const
{
    // Ingredients and additions are traced to the food they belong to, so the search covers the
    // same group whichever of its rows it began from.
    const int32_t food = IsIngredient(row) || IsAddition(row) ? mInterview->ParentFoodRow(row) : row;
    WER::Assert(food != -1, QStringLiteral("FIA8238725"));
    const int32_t usedEnd = UsedRowCount();
    auto inGroup = [&](int32_t r) {
        // The range is tested first, so rows past the used end are not read. Empty rows belong to
        // the group; a meal heading or another food ends it.
        return r < usedEnd && MealName(r).isEmpty() && (RowIsEmpty3(r) || IsIngredient(r) || IsAddition(r));
    };
    if (mInterview->HasPendingProbes(food)) {
        int32_t r = food + 1;
        while (inGroup(r))
            ++r;
        // Back over the empty rows to the group's last answer.
        while (r - 1 > food && RowIsEmpty3(r - 1))
            --r;
        // With the food on row 5, ingredients on 6 and 7 and the next food on 8, the target is row
        // 8 with an insert. Were row 8 empty and the next food on 9, row 8 would be used as it is.
        return CellTarget(r, kDescriptionCol, r < RowCount() && !RowIsEmpty3(r));
    }
    for (int32_t r = food + 1; inGroup(r); ++r) {
        if (RaverEved(r).isEmpty())
            continue;
        if (FoodName(r).isEmpty())
            return CellTarget(r, kFoodCol);
        if (FoodQty(r).trimmed().isEmpty())
            return CellTarget(r, kQuantityCol);
    }
    return {};
}

// ---- Meals ------------------------------------------------------------------------------------

void FooditemsArray::UpdateMealFlags(int32_t row)
{
    if (!InInterviewMode())
        return;
    const int32_t start = FindMealStartRow(row).toInt();
    if (start < 1)
        return;
    const int32_t before = mInterview->Flags(start);
    // The last-meal mark is dropped on every update, while the review mark follows completeness in
    // both directions. Flags are written back only if a bit has changed.
    int32_t bits = before & ~kStatusAfterLastMeal;
    bits = IsMealComplete(start) ? bits | kStatusMealReview : bits & ~kStatusMealReview;
    if (bits != before)
        mInterview->SetFlags(start, bits);
}

bool FooditemsArray::IsMealComplete(int32_t row) const
{
    // The meal's own review question is no cell of the meal left to fill.
    const int32_t meal = FindMealStartRow(row).toInt();
    // Opening questions are skipped, so only cells still to fill count. A review mark already set
    // leads to the heading's meal cell, which is accepted below; otherwise the mark would make its
    // own meal incomplete.
    const InterviewTarget target = FindNextCellInMeal(row, true);
    return !target.found || (target.row == meal && target.col == kMealCol);
}

// Only searches and moves nothing, so it can be asked at any time. A grid without a meal heading
// gives no target and counts as complete.
bool FooditemsArray::IsInterviewComplete() const { return !FindNextCellFromRow(1).found; }
