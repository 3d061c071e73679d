// A row's compound-ingredient mark with no window: the Compound cell's text
// and the food's bold on rows of the test's own, and the rows that take it.

#include "grid/rows/FoodItemsModel.h"

#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

// Each test gets a fresh grid and store. The mark is set through the store, then read back both as
// the store's text and as the grid's bold.
class FoodItemsCompoundMarkTest : public ::testing::Test
{
protected:
    FoodItemsCompoundMarkTest()
    {
        // The columns are set before any row is cleared or filled. The two foods then land in rows
        // 1 and 2, since row 0 is the header.
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        TypedRows::Fill(items, {M::kFoodCol}, {"Pastry", "Jam"});
    }
    bool Bold(int32_t row) const { return cells.Cell(GridModel::CellProperty::FontBold, row, M::kFoodCol).toBool(); }

    // Declared before the store, which is built on it; members are constructed in this order.
    GridModel cells;
    FoodItemsModel items{cells};
};

TEST_F(FoodItemsCompoundMarkTest, TheMarkIsStoredAsTrueOrFalseAndShownAsABoldFood)
{
    // The steps run on the same rows with no reset between them, so their order counts: the second
    // finds the mark already set and the third has one to clear.
    const struct {
        const char* what;
        int32_t row;
        bool compound;
        const char* stored;
    } steps[] = {
        {"set", 1, true, "TRUE"},
        {"set again stays set", 1, true, "TRUE"},
        {"cleared is stored, not emptied", 1, false, "FALSE"},
        {"another row of its own", 2, true, "TRUE"},
    };
    for (const auto& s : steps) {
        items.SetCompound(s.row, s.compound);
        EXPECT_EQ(items.Text(s.row, M::kCompoundCol), QString::fromLatin1(s.stored)) << s.what;
        EXPECT_EQ(Bold(s.row), s.compound) << s.what;
        EXPECT_EQ(items.Food(s.row), s.row == 1 ? QStringLiteral("Pastry") : QStringLiteral("Jam")) << s.what;
    }
    EXPECT_EQ(items.Text(1, M::kCompoundCol), QStringLiteral("FALSE")) << "row 2's mark leaves row 1's";
    EXPECT_FALSE(Bold(1));
}

TEST_F(FoodItemsCompoundMarkTest, OnlyTheGridsDataRowsTakeTheMark)
{
    // The row count includes the header at row 0, so the last row is one less than the count, and
    // last + 1 is the first number outside the grid.
    const int32_t last = items.RowCount() - 1;
    const struct {
        const char* what;
        int32_t row;
        bool takes;
    } cases[] = {
        {"the header row", 0, false},
        {"the first data row", 1, true},
        {"an empty row below the foods", 5, true},
        {"the last row", last, true},
        {"past the rows", last + 1, false},
        {"no row", -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(items.TakesCompoundMark(c.row), c.takes) << c.what;
}

}  // namespace
