// The rows that hold a chosen ingredient, over rows of the test's own whose
// compositions carry ingredient lists.

#include "grid/calculation/IngredientRows.h"

#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "IngredientLists.h"
#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

using IngredientLists::Food;

class IngredientRowsTest : public ::testing::Test {
protected:
    // The food names make rows 1 to 5 the used rows, and the lists are then put in their slots.
    // Row 5 has a name but no composition, so every search also has to get past an empty slot.
    IngredientRowsTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        TypedRows::Fill(items, {M::kFoodCol}, {"Bread", "Pastry", "Butter", "Apple", "Tea"});
        items.CompositionSlot(1) = Food(QStringLiteral("Wholemeal bread"), {QStringLiteral("Flour"), QStringLiteral("Salt")});
        items.CompositionSlot(2) = Food(QStringLiteral("Pastry"), {QStringLiteral("Flour [wheat]"), QStringLiteral("Butter")});
        items.CompositionSlot(3) = Food(QStringLiteral("Butter"), {});
        items.CompositionSlot(4) = Food(QStringLiteral("Apple"), {});
        // Row 5 is not calculated yet.
    }
    // Returns the matching row numbers in ascending order.
    std::vector<int32_t> Rows(const char* name) const { return IngredientRows(QString::fromUtf8(name)).In(items); }

    GridModel cells;
    FoodItemsModel items{cells};
};

// The statement in square brackets is left out of the comparison on either side: "Flour" finds the
// entry "Flour [wheat]" in row 2, and "Flour [wheat]" finds the plain "Flour" in row 1. An empty
// name has to be refused, as it would otherwise count as the start of every declaration.
TEST_F(IngredientRowsTest, ARowHoldsTheIngredientByItsDeclarationItsListingOrItsEntries)
{
    const struct {
        const char* name;
        std::vector<int32_t> rows;
        const char* why;
    } cases[] = {
        {"Flour", {1, 2}, "an entry of both lists"},
        {"flour", {1, 2}, "case is ignored"},
        {"Flour [wheat]", {1, 2}, "the base name before the statement"},
        {"Butter", {2, 3}, "an entry, and a food declared under it"},
        {"Wholemeal", {1}, "the start of a declaration"},
        {"Salt", {1}, "one list only"},
        {"Sugar", {}, "no list holds it"},
        {"", {}, "no name holds nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(c.name), c.rows) << c.name << ": " << c.why;
}

TEST_F(IngredientRowsTest, OnlyTheUsedRowsAreLookedAt)
{
    // A composition alone doesn't make a row used; the food name typed below does. Rows 6 and 7
    // stay blank, so the search must not end at the first blank row.
    items.CompositionSlot(8) = Food(QStringLiteral("Flour"), {});
    EXPECT_EQ(Rows("Flour"), (std::vector<int32_t>{1, 2})) << "row 8 lies past the used rows";
    items.SetText(8, M::kFoodCol, QStringLiteral("Flour"));
    EXPECT_EQ(Rows("Flour"), (std::vector<int32_t>{1, 2, 8}));
}

}  // namespace
