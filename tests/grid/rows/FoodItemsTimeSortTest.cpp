// The time sort of the rows with no window: each case's rows given as
// "meal|food" from row 1, and the rows after the sort as "meal/food", by
// hand from the meals' hours (7:00 am is 7, 12:30 pm 12.5, 6 pm 18) and the
// heading rule (a meal heading after a food gets an empty row above it).

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsTimeSort.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

class FoodItemsTimeSortTest : public ::testing::Test
{
protected:
    FoodItemsTimeSortTest()
    {
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(12);
    }
    // Each used row as "meal/food".
    QStringList Shown() const
    {
        QStringList rows;
        for (int32_t row = 1; row < items.UsedRowCount(); ++row)
            rows << items.Meal(row) + QLatin1Char('/') + items.Food(row);
        return rows;
    }

    GridModel cells;
    FoodItemsModel items{cells};
};

TEST_F(FoodItemsTimeSortTest, TheRowsFollowTheirMealsHoursAndEachMealHeadsItsFirstRow)
{
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        QStringList sorted;
    };
    const Case cases[] = {
        {"a later meal typed first goes after the earlier one",
         {"12:30 pm|", "|Soup", "|Bread", "7:00 am|", "|Toast"},
         {"7:00 am/", "/Toast", "/", "12:30 pm/", "/Soup", "/Bread"}},
        {"rows of one hour keep their order, and blank rows go",
         {"6 pm|", "|Fish", "", "|Rice", "7:00 am|", "|Tea", "", "|Jam"},
         {"7:00 am/", "/Tea", "/Jam", "/", "6 pm/", "/Fish", "/Rice"}},
        {"meals already in order stay as they are",
         {"7:00 am|", "|Toast", "12:30 pm|", "|Soup"},
         {"7:00 am/", "/Toast", "/", "12:30 pm/", "/Soup"}},
        {"a blank row under a meal goes, its other rows stay",
         {"6 pm|", "|Fish", "|", "|Apple"},
         {"6 pm/", "/Fish", "/Apple"}},
        {"one row is left as it is", {"|Apple"}, {"/Apple"}},
        {"no rows", {}, {}},
    };
    for (const Case& c : cases) {
        TypedRows::Clear(items);
        TypedRows::Fill(items, {M::kMealCol, M::kFoodCol}, c.rows);
        bool asked = false;
        FoodItemsTimeSort(items).Sort([&asked] { asked = true; });
        EXPECT_EQ(Shown(), c.sorted) << c.what;
        EXPECT_EQ(asked, !c.rows.empty()) << c.what;
        EXPECT_EQ(items.RowCount(), items.UsedRowCount() + FoodItemsTimeSort::kSpareRows) << c.what;
        EXPECT_EQ(items.CompositionCount(), items.RowCount()) << c.what;
    }
}

// Compositions go with their rows: a recalculation after the sort finds
// each row's composition where the row went.
TEST_F(FoodItemsTimeSortTest, CompositionsGoWithTheirRows)
{
    TypedRows::Fill(items, {M::kMealCol, M::kFoodCol}, {"6 pm|", "|Fish", "7:00 am|", "|Tea"});
    const CompositionRef fish = std::make_shared<Composition>();
    items.CompositionSlot(2) = fish;
    FoodItemsTimeSort(items).Sort();
    int32_t row = 1;
    while (row < items.RowCount() && items.Food(row) != QStringLiteral("Fish"))
        ++row;
    ASSERT_EQ(items.Food(row - 3), QStringLiteral("Tea"));
    EXPECT_EQ(items.Composition(row), fish);
}

TEST(FoodItemsTimeOrder, RowsOfOneHourKeepTheirOrder)
{
    const std::vector<QString> meals = {QStringLiteral("6 pm"), QStringLiteral("6 pm"), QStringLiteral("7:00 am"),
                                        QStringLiteral("12:30 pm"), QStringLiteral("7:00 am")};
    EXPECT_EQ(FoodItemsTimeSort::TimeOrder(meals), (std::vector<int32_t>{3, 5, 4, 1, 2}));
}

}  // namespace
