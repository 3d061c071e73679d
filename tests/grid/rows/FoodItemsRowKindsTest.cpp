// Making rows foods, ingredients or additions, with no window: the quick
// code's mark changes and its words stay, a range is taken in either order,
// and an ingredient or addition made starts its interview questions afresh.

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsRowKinds.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = FoodItemsModel;
using RowKind = FoodItemsRowKinds::Kind;

class FoodItemsRowKindsTest : public ::testing::Test
{
protected:
    FoodItemsRowKindsTest() { cells.SetCols(M::kColumnCount); }
    // Rows as "quick code|status".
    void Rows(const std::vector<const char*>& rows)
    {
        TypedRows::Type(items, {M::kDescriptionCol, M::kStatusCol}, rows);
    }
    QString RowText(int32_t row) const
    {
        return items.Text(row, M::kDescriptionCol) + QLatin1Char('|') + items.Text(row, M::kStatusCol);
    }

    GridModel cells;
    FoodItemsModel items{cells};
    bool interview = true;
    InterviewRows state{items, [this] { return interview; }};
};

TEST_F(FoodItemsRowKindsTest, TheMarkChangesTheWordsStay)
{
    const struct Case {
        const char* what;
        RowKind kind;
        int32_t a;
        int32_t b;
        bool interview;
        std::vector<const char*> after;
        int32_t first;
    } cases[] = {
        {"ingredients take the minus mark; their flags go", RowKind::Ingredient, 2, 3, true,
         {"sandwich|8", "- bread|0", "- jam|0", "+ butter|4"}, 2},
        {"a range given backwards is the same range", RowKind::Ingredient, 3, 2, true,
         {"sandwich|8", "- bread|0", "- jam|0", "+ butter|4"}, 2},
        {"an addition takes the plus mark over an ingredient's", RowKind::Addition, 3, 3, true,
         {"sandwich|8", "bread|8", "+ jam|0", "+ butter|4"}, 3},
        {"foods lose their marks and keep their flags", RowKind::Food, 3, 4, true,
         {"sandwich|8", "bread|8", "jam|2", "butter|4"}, 3},
        {"a food made a food is as it was", RowKind::Food, 1, 1, true,
         {"sandwich|8", "bread|8", "- jam|2", "+ butter|4"}, 1},
        {"outside an interview the flags are not written", RowKind::Addition, 2, 2, false,
         {"sandwich|8", "+ bread|8", "- jam|2", "+ butter|4"}, 2},
    };
    for (const Case& c : cases) {
        Rows({"sandwich|8", "bread|8", "- jam|2", "+ butter|4"});
        interview = c.interview;
        EXPECT_EQ(FoodItemsRowKinds(items, state).Set(c.kind, c.a, c.b), c.first) << c.what;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(RowText(static_cast<int32_t>(i) + 1), QString::fromUtf8(c.after[i])) << c.what << ", row " << i + 1;
    }
}

TEST_F(FoodItemsRowKindsTest, AMarkTypedWithoutItsSpaceGoesWholly)
{
    Rows({"sandwich|", "+butter|", "-jam|"});
    FoodItemsRowKinds(items, state).Set(RowKind::Food, 2, 2);
    FoodItemsRowKinds(items, state).Set(RowKind::Addition, 3, 3);
    EXPECT_EQ(items.Text(2, M::kDescriptionCol), QStringLiteral("butter"));
    EXPECT_EQ(items.Text(3, M::kDescriptionCol), QStringLiteral("+ jam"));
}

TEST(FoodItemsRowKindNames, TheUndoStepIsNamedForTheKindAndTheCount)
{
    EXPECT_EQ(FoodItemsRowKinds::CommandName(RowKind::Food, true), QStringLiteral("Set As Food"));
    EXPECT_EQ(FoodItemsRowKinds::CommandName(RowKind::Food, false), QStringLiteral("Set As Foods"));
    EXPECT_EQ(FoodItemsRowKinds::CommandName(RowKind::Ingredient, true), QStringLiteral("Set As Ingredient"));
    EXPECT_EQ(FoodItemsRowKinds::CommandName(RowKind::Ingredient, false), QStringLiteral("Set As Ingredients"));
    EXPECT_EQ(FoodItemsRowKinds::CommandName(RowKind::Addition, true), QStringLiteral("Set As Addition"));
    EXPECT_EQ(FoodItemsRowKinds::CommandName(RowKind::Addition, false), QStringLiteral("Set As Additions"));
}

}  // namespace
