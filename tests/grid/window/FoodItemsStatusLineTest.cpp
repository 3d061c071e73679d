// The information line for the cursor cell, with no window: a row's error,
// the review's warnings of a post-interview processing database, and the
// source of a data-source food, over rows of a GridModel of the test's own.

#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FoodItemsStatusLine.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using StatusLine = FoodItemsStatusLine;
using Shows = FoodItemsStatusLine::Shows;

// The fixture sets the error and source lookups but no review, so tests that leave it so get the
// plain behaviour; the review test adds its own. Rows 1 to 4 are a local food, a source food with
// an ID, one without, and a row in error.
class FoodItemsStatusLineTest : public ::testing::Test {
protected:
    FoodItemsStatusLineTest()
    {
        // The columns must exist before rows are cleared and filled through them.
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        // "food key|food": a local food, two data-source foods, a row with no food.
        TypedRows::Fill(items, {M::kFoodIdCol, M::kFoodCol},
                        {"5000|Apple pie", "3:1234|Bread, white", "3:77|Tea", "|"});
        lookups.error = [](int32_t row) { return row == 4 ? QStringLiteral("Food not found") : QString(); };
        lookups.source = [](const QString& key) -> std::optional<StatusLine::Source> {
            // Any other key gets a source with an empty ID, even the local key 5000. The empty
            // line expected for row 1 therefore shows that ForCell tells a local key from a source
            // key such as "3:77" by itself.
            if (key == QStringLiteral("3:1234"))
                return StatusLine::Source{QStringLiteral("NUTTAB"), QStringLiteral("01A10")};
            return StatusLine::Source{QStringLiteral("NUTTAB"), QString()};
        };
    }

    GridModel cells;
    FoodItemsModel items{cells};
    StatusLine::Lookups lookups;
};

TEST_F(FoodItemsStatusLineTest, EachCellSaysWhatItsRowCalls)
{
    const struct Case {
        const char* what;
        int32_t row;
        StatusLine line;
    } cases[] = {
        {"a food of the open database says nothing", 1, {Shows::RowsCount, QString(), false}},
        {"a data-source food names its source and ID", 2,
         {Shows::RowsCount, QStringLiteral("Source: NUTTAB   ID: 01A10"), false}},
        {"a data-source food without an ID names its source", 3,
         {Shows::RowsCount, QStringLiteral("Source: NUTTAB"), false}},
        {"a row's error warns", 4, {Shows::Message, QStringLiteral("Food not found"), true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusLine::ForCell(items, c.row, M::kFoodCol, lookups), c.line) << c.what;
}

TEST_F(FoodItemsStatusLineTest, WithoutADatabaseADataSourceFoodSaysNothing)
{
    // No source at all differs from a source with an empty ID: the latter still prints "Source:
    // NUTTAB", the former leaves a default line.
    lookups.source = [](const QString&) -> std::optional<StatusLine::Source> { return std::nullopt; };
    EXPECT_EQ(StatusLine::ForCell(items, 2, M::kFoodCol, lookups), StatusLine{});
}

TEST_F(FoodItemsStatusLineTest, AReviewShowsTheCellsWarningsOrLeavesTheLineAsItWas)
{
    // The text and the warning flag are separate answers. Row 2 gets both, row 3 the text without
    // the flag, and row 1 or another column gets no text.
    lookups.review = [](int32_t row, int32_t col, bool& warning) {
        warning = row == 2;
        return row == 1 || col != M::kFoodCol ? QString() : QStringLiteral("Quantity over 2 kg");
    };
    const QString over = QStringLiteral("Quantity over 2 kg");
    EXPECT_EQ(StatusLine::ForCell(items, 2, M::kFoodCol, lookups), (StatusLine{Shows::Message, over, true}));
    EXPECT_EQ(StatusLine::ForCell(items, 3, M::kFoodCol, lookups), (StatusLine{Shows::Message, over, false}));
    // Row 3 holds a source food, yet an empty review answer gives AsBefore and not the food's
    // source: once a review is set, it takes the place of the source text.
    EXPECT_EQ(StatusLine::ForCell(items, 3, M::kQuantityCol, lookups), (StatusLine{Shows::AsBefore, QString(), false}));
    EXPECT_EQ(StatusLine::ForCell(items, 1, M::kFoodCol, lookups), (StatusLine{Shows::AsBefore, QString(), false}));
    // The row's error comes before the review.
    EXPECT_EQ(StatusLine::ForCell(items, 4, M::kFoodCol, lookups),
              (StatusLine{Shows::Message, QStringLiteral("Food not found"), true}));
}

}  // namespace
