// The grid's outline over the rows with no window: which rows become nodes
// and at which level, the empty rows a heading gets, the heights, the
// heading cells' look and the outline's column and buttons. A GridModel of
// the test's own holds the cells; an inserted row goes in through the rows'
// model, as the window inserts one.

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsOutline.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M = FoodItemsModel;

class FoodItemsOutlineTest : public ::testing::Test {
protected:
    FoodItemsOutlineTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
    }
    // Rows given as "day|meal|food" from row 1.
    void Rows(std::vector<const char*> rows) { TypedRows::Fill(items, {M::kDayCol, M::kMealCol, M::kFoodCol}, rows); }
    // Each used row as "level:day/meal/food", the level its outline level.
    QStringList Shown() const
    {
        QStringList rows;
        for (int32_t row = 1; row < items.UsedRowCount(); ++row)
            rows << QString::number(cells.RowOutlineLevel(row)) + QLatin1Char(':') + items.Day(row) +
                        QLatin1Char('/') + items.Meal(row) + QLatin1Char('/') + items.Food(row);
        return rows;
    }

    GridModel cells;
    FoodItemsModel items{cells};
    int32_t inserted = 0;
    FoodItemsOutline outline{items, [this](int32_t row) {
                                 ++inserted;
                                 items.InsertRow(row);
                             }};
};

TEST_F(FoodItemsOutlineTest, HeadingsBecomeNodesWithTheEmptyRowsThatSetThemApart)
{
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        QStringList shown;
    };
    const Case cases[] = {
        {"a day, its meal and a food need no empty row",
         {"Monday||", "|Breakfast|", "||Toast"},
         {"1:Monday//", "2:/Breakfast/", "0://Toast"}},
        {"a day below a food gets an empty row above it",
         {"||Apple", "Monday||"},
         {"0://Apple", "0://", "1:Monday//"}},
        {"a meal before a meal gets an empty row after it",
         {"|Breakfast|", "|Lunch|"},
         {"2:/Breakfast/", "0://", "2:/Lunch/"}},
        {"a day before a day gets an empty row after it",
         {"Monday||", "Tuesday||"},
         {"1:Monday//", "0://", "1:Tuesday//"}},
        {"a meal after a meal's food is set apart from the food",
         {"|Breakfast|", "||Toast", "|Lunch|", "||Soup"},
         {"2:/Breakfast/", "0://Toast", "0://", "2:/Lunch/", "0://Soup"}},
    };
    for (const Case& c : cases) {
        TypedRows::Clear(items);
        Rows(c.rows);
        outline.Update(false);
        EXPECT_EQ(Shown(), c.shown) << c.what;
    }
}

TEST_F(FoodItemsOutlineTest, ARowFollowsItsHeadingDownWhenAnEmptyRowGoesAboveIt)
{
    Rows({"||Apple", "Monday||", "||Pear", "Tuesday||"});
    int32_t row = 2;
    outline.UpdateRow(row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(items.Day(3), QStringLiteral("Monday"));
    EXPECT_TRUE(cells.IsSubtotal(3));
    EXPECT_EQ(inserted, 1);
    // A food row is no node.
    row = 4;
    outline.UpdateRow(row);
    EXPECT_EQ(row, 4);
    EXPECT_FALSE(cells.IsSubtotal(4));
}

TEST_F(FoodItemsOutlineTest, DaysAndMealsAreTallerThanFoodsByTheirParts)
{
    const int32_t header = cells.RowHeight(0);
    Rows({"Monday||", "|Lunch|", "||Soup"});
    // A food row made twice as tall goes back to the header row's height.
    cells.SetRowHeight(3, header * 2);
    outline.Update(false);
    // 1.5 and 1.4 times the header row's height, to the nearest whole unit.
    EXPECT_EQ(cells.RowHeight(1), static_cast<int32_t>(std::lround(header * 1.5)));
    EXPECT_EQ(cells.RowHeight(2), static_cast<int32_t>(std::lround(header * 1.4)));
    EXPECT_EQ(cells.RowHeight(3), header);
    // Within 2% of its target a height stays as it is.
    const int32_t near = static_cast<int32_t>(header * 1.5 * 1.015);
    cells.SetRowHeight(1, near);
    outline.Update(false);
    EXPECT_EQ(cells.RowHeight(1), near);
}

TEST_F(FoodItemsOutlineTest, HeadingCellsAreBoldInTheHeadingColourAndTheButtonsLeaveInAnInterview)
{
    Rows({"Monday||", "||Soup"});
    outline.Update(false);
    for (int32_t row = 1; row < cells.Rows(); ++row)
        for (int32_t col : {M::kDayCol, M::kMealCol}) {
            EXPECT_TRUE(cells.Cell(GridModel::CellProperty::FontBold, row, col).toBool()) << row << "," << col;
            EXPECT_EQ(cells.Cell(GridModel::CellProperty::ForeColor, row, col).toInt(), 0xFF8000) << row << "," << col;
        }
    EXPECT_EQ(cells.OutlineCol(), M::kDayCol);
    EXPECT_EQ(cells.OutlineBar(), 1);

    cells.SetColHidden(M::kDayCol, true);
    outline.Update(true);
    EXPECT_EQ(cells.OutlineCol(), M::kMealCol);
    EXPECT_EQ(cells.OutlineBar(), 0);
}

TEST_F(FoodItemsOutlineTest, TakenDownTheOutlineHasNoButtonsColumnOrSubtotalsUntilBuiltAgain)
{
    Rows({"Monday||", "|Lunch|", "||Soup"});
    outline.Update(false);
    ASSERT_TRUE(cells.IsSubtotal(1));
    ASSERT_TRUE(cells.IsSubtotal(2));
    outline.Clear();
    EXPECT_EQ(cells.OutlineBar(), 0);
    EXPECT_EQ(cells.OutlineCol(), 0);
    for (int32_t row = 1; row < cells.Rows(); ++row)
        EXPECT_FALSE(cells.IsSubtotal(row)) << row;
    outline.Update(false);
    EXPECT_TRUE(cells.IsSubtotal(1));
    EXPECT_TRUE(cells.IsSubtotal(2));
    EXPECT_FALSE(cells.IsSubtotal(3));
    EXPECT_EQ(cells.OutlineCol(), M::kDayCol);
    EXPECT_EQ(cells.OutlineBar(), 1);
}

}  // namespace
