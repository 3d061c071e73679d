// Whole rows taken out of the food items with no window: the rows that go,
// the rows the grid keeps, where the cursor lands, and in an interview the
// meal whose food went asking for its time again. A GridModel of the test's
// own holds the cells.

#include "grid/editing/FoodItemsRowRemoval.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

class FoodItemsRowRemovalTest : public ::testing::Test {
protected:
    FoodItemsRowRemovalTest() { cells.SetCols(M::kColumnCount); }
    // rows rows, then "meal|food" texts from row 1.
    void Rows(int32_t rows, std::vector<const char*> texts)
    {
        TypedRows::Clear(items);
        items.SetRowCount(rows);
        TypedRows::Fill(items, {M::kMealCol, M::kFoodCol}, texts);
    }
    QStringList Foods() const
    {
        QStringList foods;
        for (int32_t row = 1; row < items.UsedRowCount(); ++row)
            foods << items.Meal(row) + QLatin1Char('/') + items.Food(row);
        return foods;
    }

    GridModel cells;
    FoodItemsModel items{cells};
    bool interview = false;
    InterviewRows state{items, [this] { return interview; }};
    FoodItemsRowRemoval removal{items, state};
};

TEST_F(FoodItemsRowRemovalTest, TheRowsGoTheGridKeepsFiftyAndTheCursorStaysInIt)
{
    struct Case {
        const char* what;
        int32_t rows;
        int32_t first;
        int32_t count;
        int32_t rowsAfter;
        int32_t cursor;
        QStringList foods;
    };
    const Case cases[] = {
        {"two rows of sixty", 60, 2, 2, 58, 2, {"/Apple", "/Dates"}},
        {"a grid of twelve rows grows back to fifty", 12, 1, 1, 50, 1, {"/Bread", "/Cheese", "/Dates"}},
        // Rows 58 and 59 are all there are from 58 on: 58 rows stay, the cursor on the last.
        {"more rows asked for than there are", 60, 58, 5, 58, 57, {"/Apple", "/Bread", "/Cheese", "/Dates"}},
    };
    for (const Case& c : cases) {
        Rows(c.rows, {"|Apple", "|Bread", "|Cheese", "|Dates"});
        EXPECT_EQ(removal.Remove(c.first, c.count, false), c.cursor) << c.what;
        EXPECT_EQ(items.RowCount(), c.rowsAfter) << c.what;
        EXPECT_EQ(cells.Rows(), c.rowsAfter) << c.what;
        EXPECT_EQ(Foods(), c.foods) << c.what;
    }
}

TEST_F(FoodItemsRowRemovalTest, InAnInterviewAMealThatLostAFoodAsksForItsTimeAgain)
{
    struct Case {
        const char* what;
        bool interview;
        int32_t removed;
        bool teaConfirmed;
    };
    const Case cases[] = {
        {"a food of the meal, in an interview", true, 2, false},
        {"a food of the meal, outside an interview", false, 2, true},
        {"an empty row, in an interview", true, 4, true},
    };
    for (const Case& c : cases) {
        interview = true;
        Rows(60, {"Breakfast|", "|Toast", "|Tea", "|", "Lunch|", "|Soup"});
        for (int32_t row = 1; row <= 6; ++row)
            state.SetTimeConfirmed(row, true);
        interview = c.interview;
        removal.Remove(c.removed, 1, c.interview);
        interview = true;
        const int32_t tea = items.Food(2) == QStringLiteral("Tea") ? 2 : 3;
        ASSERT_EQ(items.Food(tea), QStringLiteral("Tea")) << c.what;
        EXPECT_EQ(state.IsTimeConfirmed(tea), c.teaConfirmed) << c.what;
        // The next meal's food keeps its time.
        const int32_t soup = items.UsedRowCount() - 1;
        ASSERT_EQ(items.Food(soup), QStringLiteral("Soup")) << c.what;
        EXPECT_TRUE(state.IsTimeConfirmed(soup)) << c.what;
    }
}

}  // namespace
