/*
 * Works out the one cell a recall interview needs next and keeps the meal flags in step with what
 * is left to ask. Next settles the pass and the open times first, then searches the meal of the
 * answered row, then the meals from row 1 on. The search narrows from a meal to a row, or to a
 * food with its ingredients and additions. UpdateMealFlags uses that same search to set the review
 * flag, and Next reads that flag, so the flags should be brought up to date before the next step
 * is asked for.
 */
#include "grid/recall/InterviewNextCell.h"

#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"

#include <QString>

#include <algorithm>

namespace {

InterviewNextCell::Target CellTarget(int32_t row, int32_t col, bool insert = false) { return {row, col, insert, true}; }

}  // namespace

InterviewNextCell::InterviewNextCell(const FoodItemsModel& rows, InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

bool InterviewNextCell::Step::OpensEdit() const
{
    return kind == Kind::Cell && (target.col == FoodItemsModel::kFoodCol || target.col == FoodItemsModel::kQuantityCol);
}

InterviewNextCell::Step InterviewNextCell::Next(int32_t startRow) const
{
    const int32_t pass = mInterview.Pass();
    const int32_t usedEnd = mRows.UsedRowCount();
    Step step;
    if (pass <= InterviewRows::kPassTimesIntroduction) {
        step.kind = Step::Kind::Place;
        step.target = CellTarget(usedEnd, FoodItemsModel::kDescriptionCol);
        return step;
    }
    int32_t open = -1;
    const bool timeOpen = mInterview.FirstUnconfirmedTimeRow(open);
    if (pass == InterviewRows::kPassTimes) {
        step.target = CellTarget(timeOpen ? open : usedEnd, FoodItemsModel::kMealCol);
    } else if (timeOpen) {
        // From the times pass on, an open time comes before any other question. A later pass than
        // detail also drops back to detail; otherwise step.pass stays 0 and the pass is kept.
        step.target = CellTarget(open, FoodItemsModel::kMealCol);
        if (pass > InterviewRows::kPassDetail)
            step.pass = InterviewRows::kPassDetail;
    } else if (pass < InterviewRows::kPassDetail) {
        step.target = CellTarget(usedEnd, FoodItemsModel::kMealCol);
    }
    if (!step.target.found) {
        // InMeal asserts on row 0 and on rows past the end, hence the clamp: with 10 rows, a start
        // of 0 becomes 1 and 12 becomes 9. There must be at least one row below row 0, as
        // std::clamp needs its bounds in order.
        step.target = InMeal(std::clamp(startRow, 1, mRows.RowCount() - 1), false);
        if (!step.target.found)
            step.target = FromRow(1);
    }
    if (step.target.found) {
        step.kind = Step::Kind::Cell;
        return step;
    }
    // Nothing is left to fill: in time order the final question follows,
    // else the detail pass goes on with the meals to put in order.
    if (mInterview.MealsInTimeOrder()) {
        // Only the detail pass and later ones get here, as the earlier passes were all given a
        // target above.
        if (pass == InterviewRows::kPassDetail)
            step.pass = InterviewRows::kPassFinalQuestion;
        step.kind = Step::Kind::Place;
        step.target = CellTarget(usedEnd + 1, FoodItemsModel::kDescriptionCol);
    } else if (pass > InterviewRows::kPassDetail) {
        // The kind is still Stay, so only the pass changes; in the detail pass itself the step is
        // returned as it began.
        step.pass = InterviewRows::kPassDetail;
    }
    return step;
}

InterviewNextCell::Target InterviewNextCell::InMeal(int32_t row, bool skipMealQuestions) const
{
    WER::Assert(row >= 1 && row < mRows.RowCount(), QStringLiteral("FIA8238723"));
    // From a meal row the search starts on the row below, unless the meal row is the last one.
    const int32_t cur = !mRows.Meal(row).isEmpty() && row + 1 < mRows.RowCount() ? row + 1 : row;
    const int32_t meal = mRows.MealStartAtOrAbove(row);
    Target target;
    if (!skipMealQuestions && meal != -1) {
        if (mInterview.IsFlagSet(meal, InterviewRows::kStatusAfterLastMeal)) {
            target = CellTarget(meal, FoodItemsModel::kMealCol);
        } else if (mInterview.IsFlagSet(meal, InterviewRows::kStatusBeforeMeal)) {
            if (mInterview.MealNeedsBetweenMealPrompt(meal)) {
                target = CellTarget(meal, FoodItemsModel::kMealCol);
            } else if (const int32_t earlier = mInterview.PreviousPromptedMeal(cur); earlier != -1) {
                // The meal's own prompt is not due, so an earlier meal that is prompted, if there
                // is one, gets the cursor.
                target = CellTarget(earlier, FoodItemsModel::kMealCol);
            }
        }
    }
    if (!target.found)
        target = InRow(cur);
    if (!target.found && meal != -1) {
        const int32_t usedEnd = mRows.UsedRowCount();
        // The current row was tried first; this scan then picks up gaps anywhere in the meal, also
        // above that row, and ends at the next row with a meal text.
        for (int32_t r = meal + 1; r < usedEnd && mRows.Meal(r).isEmpty() && !target.found; ++r)
            target = InRow(r);
    }
    // The review comes last, once no row of the meal wants a cell. It is returned even with
    // skipMealQuestions set, which IsMealComplete allows for.
    if (!target.found && meal != -1 && mInterview.IsFlagSet(meal, InterviewRows::kStatusMealReview))
        target = CellTarget(meal, FoodItemsModel::kMealCol);
    return target;
}

InterviewNextCell::Target InterviewNextCell::FromRow(int32_t startRow) const
{
    const int32_t usedEnd = mRows.UsedRowCount();
    for (int32_t r = startRow; r <= usedEnd && r < mRows.RowCount(); ++r) {
        // Rows without a meal text are passed over because InMeal covers them from the meal row
        // above.
        if (mRows.Meal(r).isEmpty())
            continue;
        if (mInterview.IsFlagSet(r, InterviewRows::kStatusBeforeMeal) && mInterview.MealNeedsBetweenMealPrompt(r))
            return CellTarget(r, FoodItemsModel::kMealCol);
        const Target target = InMeal(r, false);
        if (target.found)
            return target;
    }
    return {};
}

InterviewNextCell::Target InterviewNextCell::InRow(int32_t row) const
{
    WER::Assert(row >= 1 && row < mRows.RowCount(), QStringLiteral("FIA8238724"));
    if (mRows.IsBlank(row))
        return {};
    // Pending probes come before the row's own food and quantity, and are settled for the whole
    // food group.
    if (mInterview.HasPendingProbes(row))
        return InFoodGroup(row);
    if (mRows.QuickCode(row).isEmpty())
        return {};
    if (mRows.Food(row).isEmpty())
        return CellTarget(row, FoodItemsModel::kFoodCol);
    // A quantity of spaces counts as empty. While an ingredient below wants a cell nothing is
    // returned here, so that InMeal's scan goes on to that ingredient.
    if (mRows.Quantity(row).trimmed().isEmpty() && !IngredientNeedsCell(row))
        return CellTarget(row, FoodItemsModel::kQuantityCol);
    return {};
}

bool InterviewNextCell::IngredientNeedsCell(int32_t row) const
{
    // This also ends the recursion: InRow on an ingredient calls back here and gets false at once.
    if (mRows.IsIngredient(row))
        return false;
    const int32_t usedEnd = mRows.UsedRowCount();
    for (int32_t r = row + 1; r < usedEnd && mRows.IsIngredient(r); ++r)
        if (InRow(r).found)
            return true;
    return false;
}

InterviewNextCell::Target InterviewNextCell::InFoodGroup(int32_t row) const
{
    const int32_t food = mRows.IsIngredient(row) || mRows.IsAddition(row) ? mInterview.ParentFoodRow(row) : row;
    WER::Assert(food != -1, QStringLiteral("FIA8238725"));
    const int32_t usedEnd = mRows.UsedRowCount();
    auto inGroup = [&](int32_t r) {
        return r < usedEnd && mRows.Meal(r).isEmpty() &&
               (mRows.IsBlank(r) || mRows.IsIngredient(r) || mRows.IsAddition(r));
    };
    if (mInterview.HasPendingProbes(food)) {
        // With the food on row 5, ingredients on 6 and 7, blank rows 8 and 9 and another food on
        // 10, r stops at 10 and steps back to 8, which is used as it is. Without the blank rows it
        // stops at the next food on row 8, and insert asks for a new row there.
        int32_t r = food + 1;
        while (inGroup(r))
            ++r;
        // Back over the empty rows to the group's last answer.
        while (r - 1 > food && mRows.IsBlank(r - 1))
            --r;
        return CellTarget(r, FoodItemsModel::kDescriptionCol, r < mRows.RowCount() && !mRows.IsBlank(r));
    }
    for (int32_t r = food + 1; inGroup(r); ++r) {
        if (mRows.QuickCode(r).isEmpty())
            continue;
        if (mRows.Food(r).isEmpty())
            return CellTarget(r, FoodItemsModel::kFoodCol);
        if (mRows.Quantity(r).trimmed().isEmpty())
            return CellTarget(r, FoodItemsModel::kQuantityCol);
    }
    return {};
}

void InterviewNextCell::UpdateMealFlags(int32_t row) const
{
    if (!mInterview.InInterview())
        return;
    const int32_t start = mRows.MealStartAtOrAbove(row);
    if (start < 1)
        return;
    const int32_t before = mInterview.Flags(start);
    int32_t bits = before & ~InterviewRows::kStatusAfterLastMeal;
    // The stored flags still hold the after-last-meal bit at this point, but IsMealComplete skips
    // the questions that depend on it, so the result is the same as after the clearing.
    bits = IsMealComplete(start) ? bits | InterviewRows::kStatusMealReview : bits & ~InterviewRows::kStatusMealReview;
    if (bits != before)
        mInterview.SetFlags(start, bits);
}

int32_t InterviewNextCell::AfterCommit(int32_t row) const
{
    UpdateMealFlags(row);
    return mInterview.Pass() > InterviewRows::kPassDetail ? InterviewRows::kPassDetail : 0;
}

bool InterviewNextCell::IsMealComplete(int32_t row) const
{
    // The meal's own review question is no cell of the meal left to fill.
    const int32_t meal = mRows.MealStartAtOrAbove(row);
    const Target target = InMeal(row, true);
    return !target.found || (target.row == meal && target.col == FoodItemsModel::kMealCol);
}

bool InterviewNextCell::IsInterviewComplete() const { return !FromRow(1).found; }
