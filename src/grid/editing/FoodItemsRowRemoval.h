#pragma once
// Whole rows taken out of the food items, as the Delete command takes the
// selected rows: the rows go, the grid keeps 50 rows at least, and in an
// interview the rows of the meal that lost a food ask for its time again.

#include <cstdint>

class FoodItemsModel;
class InterviewRows;

class FoodItemsRowRemoval {
public:
    FoodItemsRowRemoval(FoodItemsModel& rows, InterviewRows& interview);

    // Takes count rows out from first on, as far as the rows go; the row
    // the cursor goes to (first, or the last row when first is past it).
    int32_t Remove(int32_t first, int32_t count, bool interview) const;

    static constexpr int32_t kMinimumRows = 50;

private:
    FoodItemsModel& mRows;
    InterviewRows& mInterview;
};
