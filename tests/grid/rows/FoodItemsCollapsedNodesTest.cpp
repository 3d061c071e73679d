// The collapsed day and meal nodes kept across a change that shows every
// row, with no window: each node is known by its day and meal, wherever
// its row went, and a node that would hide the cursor's row stays open.

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsOutline.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

class FoodItemsCollapsedNodesTest : public ::testing::Test
{
protected:
    FoodItemsCollapsedNodesTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Type(items, {M::kDayCol, M::kMealCol, M::kFoodCol},
                        {"Monday||", "|Breakfast|", "||Toast", "|Lunch|", "||Soup", "Tuesday||", "|Lunch|", "||Pie"});
        Outline();
    }
    // Day rows at level 1 and meal rows at level 2, as the window's outline makes them.
    void Outline()
    {
        for (int32_t row = 1; row < items.RowCount(); ++row) {
            const bool day = !items.Day(row).isEmpty();
            const bool meal = !items.Meal(row).isEmpty();
            cells.SetIsSubtotal(row, day || meal);
            cells.SetRowOutlineLevel(row, static_cast<int16_t>(day ? 1 : meal ? 2 : 0));
        }
    }
    bool Collapsed(int32_t row) const { return cells.IsCollapsed(row) == GridModel::Collapsed; }

    GridModel cells;
    M items{cells};
};

TEST_F(FoodItemsCollapsedNodesTest, EachNodeIsKnownByItsDayAndMealWhereverItsRowWent)
{
    EXPECT_EQ(FoodItemsCollapsedNodes::NodeKey(items, 4), QStringLiteral("Monday::Lunch"));
    EXPECT_EQ(FoodItemsCollapsedNodes::NodeKey(items, 7), QStringLiteral("Tuesday::Lunch"));
    cells.SetRow(1);
    cells.SetIsCollapsed(7, GridModel::Collapsed);
    cells.SetIsCollapsed(2, GridModel::Collapsed);
    const QSet<QString> keys = FoodItemsCollapsedNodes::Save(items);
    EXPECT_EQ(keys, (QSet<QString>{QStringLiteral("Tuesday::Lunch"), QStringLiteral("Monday::Breakfast")}));

    // A row opened above shows every row again, as an undo step does.
    items.InsertRow(1);
    for (int32_t row = 1; row < items.RowCount(); ++row)
        cells.SetIsCollapsed(row, GridModel::Expanded);
    Outline();
    FoodItemsCollapsedNodes::Restore(items, keys);
    EXPECT_TRUE(Collapsed(8)) << "Tuesday's lunch, a row lower";
    EXPECT_TRUE(cells.RowHidden(9));
    EXPECT_TRUE(Collapsed(3)) << "Monday's breakfast";
    EXPECT_FALSE(Collapsed(5)) << "Monday's lunch was open";
}

TEST_F(FoodItemsCollapsedNodesTest, ANodeThatWouldHideTheCursorsRowStaysOpen)
{
    cells.SetIsCollapsed(4, GridModel::Collapsed);
    const QSet<QString> keys = FoodItemsCollapsedNodes::Save(items);
    cells.SetIsCollapsed(4, GridModel::Expanded);
    cells.SetRow(5);
    FoodItemsCollapsedNodes::Restore(items, keys);
    EXPECT_FALSE(Collapsed(4));
    EXPECT_FALSE(cells.RowHidden(5));
}

}  // namespace
