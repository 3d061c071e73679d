// What a spoken phrase makes of the cursor row, with no window: a weekday
// or a main meal becomes a heading, on a row of its own when the row holds
// a food or a quantity, and anything else a food to be looked up again. A
// GridModel of the test's own holds the cells; an inserted row goes in
// through the rows' model, as the window inserts one.

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsSpokenPhrase.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using SpokenKind = FoodItemsSpokenPhrase::Kind;

class FoodItemsSpokenPhraseTest : public ::testing::Test {
protected:
    FoodItemsSpokenPhraseTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
    }
    // Each used row as "day/meal/food/key/quantity".
    QStringList Shown() const
    {
        QStringList rows;
        for (int32_t row = 1; row < items.UsedRowCount(); ++row)
            rows << items.Day(row) + QLatin1Char('/') + items.Meal(row) + QLatin1Char('/') + items.Food(row) +
                        QLatin1Char('/') + items.FoodKey(row) + QLatin1Char('/') + items.Quantity(row);
        return rows;
    }

    GridModel cells;
    FoodItemsModel items{cells};
    std::vector<int32_t> inserted;
};

TEST_F(FoodItemsSpokenPhraseTest, WeekdaysAndMainMealsAreHeadingsAndAnythingElseAFood)
{
    struct Case {
        const char* phrase;
        SpokenKind kind;
        const char* undo;
    };
    const Case cases[] = {
        {"Tuesday", SpokenKind::Day, "Undo Insert Day"},
        {"SUNDAY", SpokenKind::Day, "Undo Insert Day"},
        {"morning tea", SpokenKind::Meal, "Undo Insert Meal"},
        {"Supper", SpokenKind::Meal, "Undo Insert Meal"},
        {"brunch", SpokenKind::Food, ""},
        {"tea", SpokenKind::Food, ""},
        {"day", SpokenKind::Food, ""},
        {"", SpokenKind::Food, ""},
    };
    for (const Case& c : cases) {
        const FoodItemsSpokenPhrase spoken(QString::fromLatin1(c.phrase));
        EXPECT_EQ(spoken.WhatItIs(), c.kind) << c.phrase;
        EXPECT_EQ(spoken.IsHeading(), c.kind != SpokenKind::Food) << c.phrase;
        EXPECT_EQ(spoken.UndoCaption(), QString::fromLatin1(c.undo)) << c.phrase;
    }
}

TEST_F(FoodItemsSpokenPhraseTest, APhrasePutOnTheRow)
{
    struct Case {
        const char* why;
        const char* row2;  // "food|key|quantity"
        const char* phrase;
        bool inserts;
        QStringList shown;
    };
    const Case cases[] = {
        {"a day on an empty row stays there", "||", "Monday", false, {"//Apple/7/", "Monday////"}},
        {"a day on a food's row takes a row above it", "Pear|9|", "Monday", true,
         {"//Apple/7/", "Monday////", "//Pear/9/"}},
        {"a quantity alone is an entry too", "||1 cup", "Lunch", true, {"//Apple/7/", "/Lunch///", "////1 cup"}},
        {"a food replaces the row's food and forgets its key", "Pear|9|1", "banana", false,
         {"//Apple/7/", "//banana//1"}},
    };
    for (const Case& c : cases) {
        TypedRows::Type(items, {M::kFoodCol, M::kFoodIdCol, M::kQuantityCol},
                        {"Apple|7|", c.row2});
        inserted.clear();
        FoodItemsSpokenPhrase(QString::fromLatin1(c.phrase)).PutOn(items, 2, [this](int32_t row) {
            inserted.push_back(row);
            items.InsertRow(row);
        });
        EXPECT_EQ(inserted, c.inserts ? std::vector<int32_t>{2} : std::vector<int32_t>{}) << c.why;
        EXPECT_EQ(Shown(), c.shown) << c.why;
    }
}

}  // namespace
