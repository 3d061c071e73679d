// Clearing one cell of the food items, with no window: what hangs on the
// cell goes with it (a food's key and retention, an item's food and amount,
// the interview flags of the answer), a food's amount still to come keeps
// its blank, and a cleared meal opens the times of its rows again.

#include "grid/rows/FoodItemsCommit.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;

// One list serves both for typing the rows and for reading them back, so the strings before and
// after line up part by part. A new column has to be added to every row string below.
const std::vector<int32_t> kClearCols = {M::kMealCol,     M::kDescriptionCol, M::kFoodCol,  M::kFoodIdCol,
                                    M::kRetentionCol, M::kQuantityCol,    M::kStatusCol};

class FoodItemsCellClearTest : public ::testing::Test
{
protected:
    FoodItemsCellClearTest() { cells.SetCols(M::kColumnCount); }
    // A row as "meal|code|food|key|retention|quantity|status".
    QString RowText(int32_t row) const
    {
        QStringList parts;
        for (int32_t col : kClearCols)
            parts.append(items.Text(row, col));
        return parts.join(QLatin1Char('|'));
    }

    GridModel cells;
    FoodItemsModel items{cells};
    // A case switches this, and state reads it through the callback at the moment it is asked.
    bool interview = true;
    InterviewRows state{items, [this] { return interview; }};
};

// Each case compares all its rows after the clear, so a change in a neighbouring row shows as
// well. In the meal case toast goes from 8192 to 24576 and tea from 0 to 16384: each gains 16384
// and keeps what it had. Lunch ends the run, so soup stays at 0.
TEST_F(FoodItemsCellClearTest, WhatDependsOnTheClearedCellGoesWithIt)
{
    const struct Case {
        const char* what;
        std::vector<const char*> rows;
        int32_t row;
        int32_t col;
        bool interview;
        // The rows after, in the form they were typed.
        std::vector<const char*> after;
    } cases[] = {
        {"a food takes its key and retention, the flags go, a typed amount stays",
         {"|toast|Bread, toasted|F1|7|2 slice|8192"}, 1, M::kFoodCol, true,
         {"|toast||||2 slice|0"}},
        {"a food's blank amount still to come goes with the food",
         {"|toast|Bread, toasted|F1||" " " "|8192"}, 1, M::kFoodCol, true,
         {"|toast|||||0"}},
        {"outside an interview the flags stay as they were",
         {"|toast|Bread, toasted|F1|7|2 slice|8192"}, 1, M::kFoodCol, false,
         {"|toast||||2 slice|8192"}},
        {"a food's amount leaves a blank for the amount to come",
         {"|toast|Bread, toasted|F1||2 slice|8192"}, 1, M::kQuantityCol, true,
         {"|toast|Bread, toasted|F1|| |8192"}},
        {"an amount without a food is empty",
         {"|toast||||2 slice|"}, 1, M::kQuantityCol, true,
         {"|toast|||||"}},
        {"a quick code takes the food, its key and amount; retention stays",
         {"|toast|Bread, toasted|F1|7|2 slice|8192"}, 1, M::kDescriptionCol, true,
         {"||||7||0"}},
        {"a meal opens the times of its rows up to the next meal; its emptied row has none",
         {"Breakfast||||||2", "|toast|||||8192", "|tea|||||0", "Lunch||||||0", "|soup|||||0"}, 1, M::kMealCol, true,
         {"||||||0", "|toast|||||24576", "|tea|||||16384", "Lunch||||||0", "|soup|||||0"}},
        {"the last meal's rows keep their times: no meal follows",
         {"Breakfast||||||2", "|toast|||||0"}, 1, M::kMealCol, true,
         {"||||||0", "|toast|||||0"}},
        {"a note is cleared alone",
         {"|toast|Bread, toasted|F1|7|2 slice|8192"}, 1, M::kNoteCol, true,
         {"|toast|Bread, toasted|F1|7|2 slice|8192"}},
    };
    for (const Case& c : cases) {
        TypedRows::Type(items, kClearCols, c.rows);
        // This has to be set before the clear, which drops the answer's flags in an interview
        // only: the same cleared food leaves a status of 0 with it on and 8192 with it off.
        interview = c.interview;
        FoodItemsCellClear(items, state).Clear(c.row, c.col);
        // A cleared amount may leave a single blank when the row has a food, so the text is
        // trimmed here; the row comparison below tells the blank from an empty cell.
        EXPECT_EQ(items.Text(c.row, c.col).trimmed(), QString()) << c.what;
        // The list counts from 0 and the food rows from 1, as row 0 is the header.
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(RowText(static_cast<int32_t>(i) + 1), QString::fromUtf8(c.after[i]))
                << c.what << ", row " << i + 1;
    }
}

// Clearing row 0 must leave the caption and also the food in row 1, so the call may not fall
// through to a neighbouring row.
TEST_F(FoodItemsCellClearTest, TheHeaderRowIsNeverCleared)
{
    TypedRows::Type(items, kClearCols, {"|toast|Bread, toasted|F1|7|2 slice|"});
    items.SetText(0, M::kFoodCol, QStringLiteral("Food"));
    FoodItemsCellClear(items, state).Clear(0, M::kFoodCol);
    EXPECT_EQ(items.Text(0, M::kFoodCol), QStringLiteral("Food"));
    EXPECT_EQ(RowText(1), QStringLiteral("|toast|Bread, toasted|F1|7|2 slice|"));
}

// The picture is kept apart from the cell's text. Clearing the quick code empties the food's text
// as well, yet the picture stays; it goes only when the Food cell itself is cleared.
TEST_F(FoodItemsCellClearTest, OnlyAClearedFoodTakesThePictureItsListLeftInTheCell)
{
    const struct {
        const char* what;
        int32_t col;
        bool pictureStays;
    } cases[] = {
        {"the food goes with its picture", M::kFoodCol, false},
        {"an amount leaves the food's picture", M::kQuantityCol, true},
        {"a quick code takes the food's text, not its picture", M::kDescriptionCol, true},
    };
    for (const auto& c : cases) {
        TypedRows::Type(items, kClearCols, {"|toast|Bread, toasted|F1||2 slice|"});
        // Any value will do as the picture, since the check asks only whether the property still
        // holds one. It is set again for each case because the first one removes it.
        cells.SetCell(GridModel::CellProperty::Picture, 1, M::kFoodCol, 1, M::kFoodCol, QStringLiteral("list picture"));
        FoodItemsCellClear(items, state).Clear(1, c.col);
        EXPECT_EQ(cells.Cell(GridModel::CellProperty::Picture, 1, M::kFoodCol).isValid(), c.pictureStays) << c.what;
    }
}

}  // namespace
