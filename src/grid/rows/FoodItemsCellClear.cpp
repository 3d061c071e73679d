/*
 * Empties one cell through the rows' model, then follows the column: a food, quick code or meal
 * also loses the row's interview flags. A quick code takes the row's food, key and quantity with
 * it, and a meal reaches down to the next meal's first row.
 */
#include "grid/rows/FoodItemsCellClear.h"

#include "grid/rows/FoodItemsCellMarks.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"

using M = FoodItemsModel;

FoodItemsCellClear::FoodItemsCellClear(FoodItemsModel& rows, InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

void FoodItemsCellClear::Clear(int32_t row, int32_t col) const
{
    if (row < 1)
        return;
    // The food's key and retention profile, and a quantity's blank, as the Delete key clears them.
    mRows.ClearCell(row, col);
    switch (col) {
    case M::kFoodCol:
        mInterview.SetFlags(row, 0);
        FoodItemsCellMarks(mRows.Cells()).ClearFoodPicture(row);
        break;
    case M::kDescriptionCol:
        mInterview.SetFlags(row, 0);
        mRows.SetText(row, M::kFoodCol, QString());
        mRows.SetText(row, M::kFoodIdCol, QString());
        mRows.SetText(row, M::kQuantityCol, QString());
        break;
    case M::kMealCol: {
        mInterview.SetFlags(row, 0);
        // With the meal on row 3 and the next one starting on row 6, rows 3 to 5 lose their
        // confirmed times, blank rows left alone. A result of -1 leaves no end to count to, so the
        // loop does not run.
        const int32_t next = mRows.NextMealStart(row);
        for (int32_t r = row; next != -1 && r < next; ++r)
            if (!mRows.IsBlank(r))
                mInterview.SetTimeConfirmed(r, false);
        break;
    }
    default:
        break;
    }
}
