/*
 * Empties one cell of the grid together with what depends on it: the food's id, retention and
 * picture, the interview flags, or the confirmed times of a meal.
 */
#include "grid/FoodItemsCellClear.h"

#include "grid/FoodItemsCellMarks.h"
#include "grid/FoodItemsModel.h"
#include "grid/InterviewRows.h"

using M = FoodItemsModel;

FoodItemsCellClear::FoodItemsCellClear(FoodItemsModel& rows, InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

void FoodItemsCellClear::Clear(int32_t row, int32_t col) const
{
    // Row 0 is the heading and is never cleared.
    if (row < 1)
        return;
    mRows.SetText(row, col, QString());
    switch (col) {
    case M::kFoodCol:
        mRows.SetText(row, M::kFoodIdCol, QString());
        mRows.SetText(row, M::kRetentionCol, QString());
        // Only the blank that stands for an amount still to come goes with the food; an entered
        // quantity stays.
        if (mRows.Text(row, M::kQuantityCol) == QLatin1String(" "))
            mRows.SetText(row, M::kQuantityCol, QString());
        mInterview.SetFlags(row, 0);
        FoodItemsCellMarks(mRows.Cells()).ClearFoodPicture(row);
        break;
    case M::kQuantityCol:
        // A food whose amount is still to come keeps a blank.
        if (!mRows.Food(row).isEmpty())
            mRows.SetText(row, M::kQuantityCol, QStringLiteral(" "));
        break;
    case M::kDescriptionCol:
        mInterview.SetFlags(row, 0);
        mRows.SetText(row, M::kFoodCol, QString());
        mRows.SetText(row, M::kFoodIdCol, QString());
        // Left truly empty, without the blank, because the food has gone too.
        mRows.SetText(row, M::kQuantityCol, QString());
        break;
    case M::kMealCol: {
        mInterview.SetFlags(row, 0);
        const int32_t next = mRows.NextMealStart(row);
        // Covers the rows up to the next meal's start, passing over blank ones; when NextMealStart
        // gives -1, no time is touched.
        for (int32_t r = row; next != -1 && r < next; ++r)
            if (!mRows.IsBlank(r))
                mInterview.SetTimeConfirmed(r, false);
        break;
    }
    default:
        break;
    }
}
