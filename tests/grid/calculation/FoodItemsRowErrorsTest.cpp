// What a row's error says, with no window: the words of each code (the
// food's key in them where it helps), the tip on the marked column only,
// and the first row whose error stops the calculation, a renamed web food
// being a warning. The test keeps each row's code and mark in maps of its own.

#include "grid/calculation/FoodItemsRowErrors.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using M = FoodItemsModel;

// MessageFor gets all it needs as arguments, so the wording is checked without a grid. Code 2 is
// the one that branches on the food: with a food name the user is told to press F2, without one
// the key is shown instead.
TEST(FoodItemsRowErrorMessages, EachCodeSaysWhatStopsTheRow)
{
    // An empty key drops the brackets but leaves the space before them, so code 2 without a food
    // gives "Food is missing " with a trailing blank. Code 12 has no wording in the table and
    // shows the fallback, "Error " followed by the number.
    const struct Case {
        int32_t code;
        bool hasFood;
        const char* key;
        const char* message;
    } cases[] = {
        {0, true, "F1", ""},
        {1, true, "F1", "Invalid food (F1)"},
        {2, true, "F1", "Unable to find food (press F2 to edit)"},
        {2, false, "F1", "Food is missing (F1)"},
        {2, false, "", "Food is missing "},
        {3, true, "", "Quantity is required"},
        {4, true, "", "Measure is invalid"},
        {5, true, "", "Invalid quantity"},
        {6, true, "", "Invalid quantity"},
        {7, true, "", "Invalid frequency"},
        {8, true, "", "Invalid quantity"},
        {9, true, "", "Invalid measure"},
        {10, true, "", "Unknown conversion factor (to weight)"},
        {11, true, "", "Unknown conversion factor (volume to weight)"},
        {15, true, "", "No database connection"},
        {17, true, "", "No ingredients or foods"},
        {19, true, "", "Circular reference in nested recipe"},
        {30, true, "", "Too many nested recipes or circular reference"},
        {50, true, "", "WARNING: Food name has changed"},
        {97, true, "", "Ingredient not mapped to a food (Tools > Map Ingredients To Foods)"},
        {98, true, "", "Error in nested recipe"},
        {12, true, "", "Error 12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsRowErrors::MessageFor(c.code, c.hasFood, QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.message))
            << "code " << c.code;
}

class FoodItemsRowErrorsTest : public ::testing::Test
{
protected:
    // The columns are set before any text is typed into them. Each string fills one row from row
    // 1, its parts in the order of the listed columns, so "jam||F9|1 tbsp" makes row 4 a row with
    // a key but no food name.
    FoodItemsRowErrorsTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Type(items, {M::kDescriptionCol, M::kFoodCol, M::kFoodIdCol, M::kQuantityCol},
                        {"toast|Bread|F1|", "tea|Tea|F2|1 cup", "|Oldname|W:3|1", "jam||F9|1 tbsp"});
    }
    // The two lambdas look into the maps when a question is asked, and a row that is not in them
    // reads as code 0 or an empty mark. They use count and at, as operator[] would not compile on
    // the maps of a const fixture.
    FoodItemsRowErrors Errors() const
    {
        return FoodItemsRowErrors(
            items, [this](int32_t row) { return codes.count(row) ? codes.at(row) : 0; },
            [this](int32_t row) { return marks.count(row) ? marks.at(row) : QString(); });
    }

    GridModel cells;
    // Built on cells, so it has to stay declared after it.
    FoodItemsModel items{cells};
    std::map<int32_t, int32_t> codes;
    // A mark is the number of the marked column written as text; an empty text means no mark.
    std::map<int32_t, QString> marks;
};

TEST_F(FoodItemsRowErrorsTest, TheRowsMessageReadsItsFoodAndKey)
{
    // Row 4 has no food name, so its code 2 takes the wording with the key, F9. Row 2 has no code
    // and gives an empty message.
    codes = {{1, 3}, {4, 2}};
    EXPECT_EQ(Errors().Message(1), QStringLiteral("Quantity is required"));
    EXPECT_EQ(Errors().Message(4), QStringLiteral("Food is missing (F9)"));
    EXPECT_EQ(Errors().Message(2), QString());
    EXPECT_EQ(Errors().Message(0), QString()) << "the header row has no error";
}

TEST_F(FoodItemsRowErrorsTest, TheTipShowsOnTheMarkedColumnAlone)
{
    codes = {{1, 3}};
    marks = {{1, QString::number(M::kQuantityCol)}};
    EXPECT_TRUE(Errors().MarksColumn(1, M::kQuantityCol));
    EXPECT_FALSE(Errors().MarksColumn(1, M::kFoodCol));
    EXPECT_FALSE(Errors().MarksColumn(2, M::kQuantityCol)) << "an unmarked row";
}

// A row is named when it has a mark and a code that is not a mere warning. Rows 3 and 4 marked
// with codes 50 and 2 therefore give row 4.
TEST_F(FoodItemsRowErrorsTest, TheFirstMarkedRowWhoseErrorStopsTheCalculationIsNamed)
{
    const struct Case {
        const char* what;
        std::map<int32_t, int32_t> codes;
        std::map<int32_t, QString> marks;
        const char* note;
    } cases[] = {
        {"no errors", {}, {}, ""},
        {"the first marked row", {{1, 3}, {4, 2}}, {{1, "13"}, {4, "12"}}, "Row 1: Quantity is required"},
        {"a renamed web food is passed over", {{3, 50}, {4, 2}}, {{3, "12"}, {4, "12"}},
         "Row 4: Food is missing (F9)"},
        {"a code without its mark is passed over", {{1, 3}, {4, 2}}, {{4, "12"}}, "Row 4: Food is missing (F9)"},
        {"a mark without a code is passed over", {{4, 2}}, {{1, "13"}, {4, "12"}}, "Row 4: Food is missing (F9)"},
    };
    for (const Case& c : cases) {
        codes = c.codes;
        marks = c.marks;
        EXPECT_EQ(Errors().FirstUnresolved(), QString::fromUtf8(c.note)) << c.what;
    }
}

}  // namespace
