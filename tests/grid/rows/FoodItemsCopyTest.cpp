// A copy of the food items' selection with no window: rows of the test's own,
// copied as whole rows or as columns under their titles, and refused when
// too large.

#include "grid/rows/FoodItemsClipboard.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsSelection.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

// Three foods with quantities fill rows 1 to 3 and the rows below stay blank, so a selection can
// reach past the used ones.
class FoodItemsCopyTest : public ::testing::Test {
protected:
    FoodItemsCopyTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        TypedRows::Fill(items, {M::kFoodCol, M::kQuantityCol}, {"Apple|1", "Pear|2 g", "Tea|1 cup"});
        // Each title holds its own column's number, so a copied heading line tells which columns
        // were taken.
        for (int32_t col = 0; col < M::kColumnCount; ++col)
            titles.append(QStringLiteral("T%1").arg(col));
    }
    GridModel cells;
    FoodItemsModel items{cells};
    QStringList titles;
};

TEST_F(FoodItemsCopyTest, ASelectionCopiesItsUsedRowsAsColumnsOrAsWholeRows)
{
    const FoodItemsCopy::Result columns =
        FoodItemsCopy::OfSelection(items, FoodItemsSelection(1, M::kFoodCol, 2, M::kQuantityCol), titles);
    ASSERT_TRUE(columns.ok);
    EXPECT_EQ(columns.text, FoodItemsClipboard::ColumnsText(FoodItemsCopy::Rows(items, 1, 2), M::kFoodCol,
                                                            M::kQuantityCol, titles));
    EXPECT_TRUE(columns.text.startsWith(QStringLiteral("T12\tT13\r\n"))) << columns.text.toStdString();

    // The selection runs from column 0 to the last one, which makes it a copy of whole rows. Its
    // last row, 9, lies below the foods, so the copy ends at row 3.
    const FoodItemsCopy::Result whole =
        FoodItemsCopy::OfSelection(items, FoodItemsSelection(2, 0, 9, M::kColumnCount - 1), titles);
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.text, FoodItemsClipboard::WholeRowsText(FoodItemsCopy::Rows(items, 2, 3)))
        << "rows 2 to 3: the used ones";
    EXPECT_EQ(FoodItemsCopy::OfRows(items, 3, 2).text, whole.text) << "rows by number, in either order";
}

TEST_F(FoodItemsCopyTest, TheRowsAreTakenInOrderWhicheverWayTheyAreGiven)
{
    // Given as 3 to 1, the rows still come out from row 1 to row 3.
    const std::vector<FoodItemRow> rows = FoodItemsCopy::Rows(items, 3, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.front().food, QStringLiteral("Apple"));
    EXPECT_EQ(rows.back().food, QStringLiteral("Tea"));
}

TEST_F(FoodItemsCopyTest, MoreThanFiveThousandRowsAreRefusedWithTheirCount)
{
    // The one text in row 5002 makes that the last used row. A selection of rows 1 to 5008 is
    // therefore cut to 5002 rows before it is counted, and the blank rows between the foods and
    // row 5002 count too. The refusal names 5002, not 5008.
    items.SetRowCount(5010);
    items.MatchCompositionsToRows();
    items.SetText(5002, M::kFoodCol, QStringLiteral("Last"));
    const FoodItemsCopy::Result refused =
        FoodItemsCopy::OfSelection(items, FoodItemsSelection(1, M::kFoodCol, 5008, M::kFoodCol), titles);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.text.isEmpty());
    EXPECT_EQ(refused.error, QStringLiteral("Cannot perform operation"));
    EXPECT_EQ(refused.detail, QStringLiteral("Too many rows selected (5002). No more than 5000 rows can be selected"));
    // Rows 3 to 5002 are 5002 - 3 + 1 = 5000 rows, the largest number still copied.
    EXPECT_TRUE(FoodItemsCopy::OfSelection(items, FoodItemsSelection(3, M::kFoodCol, 5002, M::kFoodCol), titles).ok)
        << "exactly 5000";
}

}  // namespace
