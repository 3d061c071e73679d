/*
 * Decides, cell by cell, whether a recall row still wants an answer, from the row's texts, its
 * status bits and the current pass. Nothing is cached, so each call goes by the rows and flags as
 * they stand then. The rows and the interview are held by reference and must outlive this object.
 */
#include "grid/recall/InterviewCellMarks.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"

InterviewCellMarks::InterviewCellMarks(const FoodItemsModel& rows, const InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

bool InterviewCellMarks::IsMarked(int32_t row, int32_t col) const
{
    using M = FoodItemsModel;
    using I = InterviewRows;
    if (row <= 0 || (col != M::kMealCol && col != M::kDescriptionCol && col != M::kFoodCol && col != M::kQuantityCol))
        return false;
    const int32_t pass = mInterview.Pass();
    const int32_t status = mInterview.Flags(row);
    // A row whose only status bit is the unconfirmed time counts as having none open.
    const bool openBits = (status & ~I::kStatusTimeUnconfirmed) != 0;
    const QString code = mRows.QuickCode(row);
    const QString meal = mRows.Meal(row);
    switch (col) {
    case M::kDescriptionCol:
        return !code.isEmpty() && meal.isEmpty() && openBits;
    case M::kQuantityCol:
        // Without a meal this needs openBits false, so it never shows together with the
        // description mark.
        return pass >= I::kPassDetail && mRows.Quantity(row).isEmpty() && !mRows.Food(row).isEmpty() &&
               !code.isEmpty() && (!meal.isEmpty() || !openBits);
    case M::kFoodCol:
        return pass >= I::kPassDetail && mRows.Food(row).isEmpty() && !code.isEmpty();
    default:
        if (pass >= I::kPassTimes && (!meal.isEmpty() || !code.isEmpty()) && (status & I::kStatusTimeUnconfirmed))
            return true;
        return pass >= I::kPassDetail && !meal.isEmpty() &&
               ((status & I::kStatusAfterLastMeal) || (status & I::kStatusMealReview) ||
                mInterview.MealNeedsBetweenMealPrompt(row));
    }
}
