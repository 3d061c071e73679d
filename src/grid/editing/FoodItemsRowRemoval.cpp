/*
 * Takes rows out one at a time, remembers whether a food went with them, then restores the minimum
 * grid size and, in an interview, reopens the meal's time.
 */
#include "grid/editing/FoodItemsRowRemoval.h"

#include "grid/recall/InterviewNextCell.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"

FoodItemsRowRemoval::FoodItemsRowRemoval(FoodItemsModel& rows, InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

int32_t FoodItemsRowRemoval::Remove(int32_t first, int32_t count, bool interview) const
{
    bool removedFood = false;
    for (int32_t i = 0; i < count && first < mRows.RowCount(); ++i) {
        // Read before the row goes, as the next row then moves up to first.
        removedFood = removedFood || !mRows.Food(first).isEmpty();
        mRows.RemoveRow(first);
    }
    if (mRows.RowCount() < kMinimumRows)
        mRows.SetRowCount(kMinimumRows);
    // With 60 rows, Remove(58, 5) takes two and returns 57.
    if (first >= mRows.RowCount() - 1)
        first = mRows.RowCount() - 1;
    if (interview && removedFood) {
        // The meal's time was confirmed for the foods it had.
        const int32_t nextMeal = mRows.NextMealStart(first);
        // No next meal clears nothing.
        for (int32_t row = first; nextMeal > 0 && row < nextMeal; ++row)
            if (!mRows.IsBlank(row))
                mInterview.SetTimeConfirmed(row, false);
        InterviewNextCell(mRows, mInterview).UpdateMealFlags(first);
    }
    return first;
}
