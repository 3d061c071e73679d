// The food-items grid's column fitting with no window: the widths it returns
// for the columns' widths, hidden flags and widest texts and the grid's client
// width, each figure worked out by hand in twips (15 to the pixel).

#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FoodItemsColumnFit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using M = FoodItemsModel;
using Fit = FoodItemsColumnFit;

// Description 1500 (its text 2000), Food 3000 (4000), Quantity 1200 (1000),
// the Frequency column hidden, Note 2000, nutrient 750 (its figures 900);
// the columns before Description hidden. The shown fixed columns: 5700.
std::vector<Fit::Column> Columns()
{
    std::vector<Fit::Column> columns(static_cast<size_t>(M::kNutrientCol + 1), Fit::Column{0, true, 0});
    const auto set = [&](int32_t col, int32_t width, bool hidden, int32_t widest) {
        columns[static_cast<size_t>(col)] = {width, hidden, widest};
    };
    set(M::kDescriptionCol, 1500, false, 2000);
    set(M::kFoodCol, 3000, false, 4000);
    set(M::kQuantityCol, 1200, false, 1000);
    set(M::kFreqCol, 600, true, 5000);
    set(M::kNoteCol, 2000, false, 9000);
    set(M::kNutrientCol, 750, false, 900);
    return columns;
}

struct FitCase {
    const char* name;
    int32_t clientWidth;
    std::function<void(std::vector<Fit::Column>&)> change;
    int32_t fillCol;
    int32_t lastFixedCol;
    bool keepNutrientWidth;
    bool widenTexts;
    int32_t description, food, quantity, freq, note, nutrient;
    bool noteHidden;
};

const auto kNoChange = [](std::vector<Fit::Column>&) {};

const FitCase kFitCases[] = {
    // Room for every text: each column shows its widest text, the Note the rest.
    {"WideWindow", 20000, kNoChange, M::kNoteCol, M::kFreqCol, false, true,
     2000, 4000, 1200, 600, 20000 - 7200 - 900, 900, false},
    // The spare 900 (9000 - 5700 - 900 - 1500) goes to the column short of least
    // first; the Note keeps its 1500 twips, a hundred pixels.
    {"NarrowWindowNoteKeepsAHundredPixels", 9000, kNoChange, M::kNoteCol, M::kFreqCol, false, true,
     2000, 3400, 1200, 600, 1500, 900, false},
    // No room at all: nothing widens, the Note keeps its least width.
    {"TooNarrow", 6000, kNoChange, M::kNoteCol, M::kFreqCol, false, true,
     1500, 3000, 1200, 600, 10, 750, false},
    {"AGivenWiderWidthStays", 20000,
     [](std::vector<Fit::Column>& c) { c[M::kDescriptionCol].width = 2500; }, M::kNoteCol, M::kFreqCol, false,
     true, 2500, 4000, 1200, 600, 20000 - 7700 - 900, 900, false},
    {"ATextColumnJustDraggedKeepsItsWidth", 20000, kNoChange, M::kNoteCol, M::kFreqCol, false, false,
     1500, 3000, 1200, 600, 20000 - 5700 - 900, 900, false},
    {"TheNutrientWidthJustGivenStays", 20000,
     [](std::vector<Fit::Column>& c) { c[M::kNutrientCol].width = 500; }, M::kNoteCol, M::kFreqCol, true, true,
     2000, 4000, 1200, 600, 20000 - 7200 - 500, 500, false},
    {"AZeroWidthColumnIsUntouched", 20000,
     [](std::vector<Fit::Column>& c) { c[M::kFoodCol].width = 0; }, M::kNoteCol, M::kFreqCol, false, true,
     2000, 0, 1200, 600, 20000 - 3200 - 900, 900, false},
    {"AHiddenNoteColumnShowsAgain", 20000,
     [](std::vector<Fit::Column>& c) { c[M::kNoteCol].hidden = true; }, M::kNoteCol, M::kFreqCol, false, true,
     2000, 4000, 1200, 600, 20000 - 7200 - 900, 900, false},
    // With the Note hidden the Quantity column fills what Description and Food leave.
    {"TheQuantityColumnFills", 20000,
     [](std::vector<Fit::Column>& c) { c[M::kNoteCol].hidden = true; }, M::kQuantityCol, M::kFoodCol, false,
     false, 1500, 3000, 20000 - 4500 - 900, 600, 2000, 900, true},
};

class FoodItemsColumnFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FoodItemsColumnFitCases, FitsTheLastColumnsToTheWindow)
{
    const FitCase& c = GetParam();
    std::vector<Fit::Column> columns = Columns();
    c.change(columns);
    Fit fit(columns, c.clientWidth);
    Fit::FittedWidths fitted;
    fit.FitLastColumns(c.fillCol, c.lastFixedCol, c.keepNutrientWidth, c.widenTexts, fitted);
    EXPECT_EQ(fit.Width(M::kDescriptionCol), c.description);
    EXPECT_EQ(fit.Width(M::kFoodCol), c.food);
    EXPECT_EQ(fit.Width(M::kQuantityCol), c.quantity);
    EXPECT_EQ(fit.Width(M::kFreqCol), c.freq);
    EXPECT_TRUE(fit.Hidden(M::kFreqCol));
    EXPECT_EQ(fit.Width(M::kNoteCol), c.note);
    EXPECT_EQ(fit.Hidden(M::kNoteCol), c.noteHidden);
    EXPECT_EQ(fit.Width(M::kNutrientCol), c.nutrient);
    for (int32_t col = 0; col < M::kDescriptionCol; ++col) {
        EXPECT_EQ(fit.Width(col), 0) << col;
        EXPECT_TRUE(fit.Hidden(col)) << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FoodItemsColumnFitCases, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FoodItemsColumnFitTest, TheStoredWidthsAreTheGivenOnes)
{
    Fit::FittedWidths fitted;
    Fit wide(Columns(), 20000);
    wide.FitLastColumns(M::kNoteCol, M::kFreqCol, false, true, fitted);
    const std::vector<Fit::Column> fittedColumns = wide.Columns();
    EXPECT_EQ(Fit::GivenWidth(fittedColumns, fitted, M::kDescriptionCol), 1500);
    EXPECT_EQ(Fit::GivenWidth(fittedColumns, fitted, M::kFoodCol), 3000);
    EXPECT_EQ(Fit::GivenWidth(fittedColumns, fitted, M::kQuantityCol), 1200);
    // The Note column had the room the texts took: 11900 + 500 + 1000.
    EXPECT_EQ(Fit::GivenWidth(fittedColumns, fitted, M::kNoteCol), 13400);
    EXPECT_EQ(Fit::GivenWidth(fittedColumns, fitted, M::kNutrientCol), 900);

    // A width the user then drags is the given one.
    std::vector<Fit::Column> dragged = fittedColumns;
    dragged[M::kDescriptionCol].width = 1800;
    EXPECT_EQ(Fit::GivenWidth(dragged, fitted, M::kDescriptionCol), 1800);
    EXPECT_EQ(Fit::GivenWidth(dragged, fitted, M::kNoteCol), 11900 + 1000);
}

TEST(FoodItemsColumnFitTest, TextsGiveBackRoomTheyNoLongerHave)
{
    Fit::FittedWidths fitted;
    Fit wide(Columns(), 20000);
    wide.FitLastColumns(M::kNoteCol, M::kFreqCol, false, true, fitted);
    ASSERT_EQ(wide.Width(M::kFoodCol), 4000);

    // The window narrows: the texts are fitted afresh from their given widths.
    Fit narrow(wide.Columns(), 9000);
    narrow.FitLastColumns(M::kNoteCol, M::kFreqCol, false, true, fitted);
    EXPECT_EQ(narrow.Width(M::kDescriptionCol), 2000);
    EXPECT_EQ(narrow.Width(M::kFoodCol), 3400);
    EXPECT_EQ(narrow.Width(M::kNoteCol), 1500);
    EXPECT_EQ(fitted.value(M::kFoodCol), std::make_pair(3000, 3400));

    // A width dragged between fittings becomes the given width.
    std::vector<Fit::Column> dragged = narrow.Columns();
    dragged[M::kDescriptionCol].width = 1800;
    Fit again(dragged, 20000);
    again.FitLastColumns(M::kNoteCol, M::kFreqCol, false, true, fitted);
    EXPECT_EQ(fitted.value(M::kDescriptionCol), std::make_pair(1800, 2000));
    EXPECT_EQ(again.Width(M::kFoodCol), 4000);
}

TEST(FoodItemsColumnFitTest, TheNutrientColumnGivesWayToAResizedNote)
{
    const struct {
        int32_t note;
        int32_t nutrient;
        bool nutrientHidden;
        int32_t fittedNote;
    } cases[] = {
        // 450 past the room (20000 - 5700 - 750) comes out of the nutrient column.
        {14000, 300, false, 14000},
        // Past the nutrient column's least width it hides and the Note takes its room.
        {14500, 750, true, 20000 - 5700},
        // Narrower than the room: the nutrient column widens to fill.
        {10000, 4300, false, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        std::vector<Fit::Column> columns = Columns();
        columns[M::kNoteCol].width = c.note;
        Fit fit(columns, 20000);
        fit.GiveWayToResizedColumn(M::kNoteCol, M::kFreqCol);
        EXPECT_EQ(fit.Width(M::kNutrientCol), c.nutrient);
        EXPECT_EQ(fit.Hidden(M::kNutrientCol), c.nutrientHidden);
        EXPECT_EQ(fit.Width(M::kNoteCol), c.fittedNote);
        EXPECT_EQ(fit.ShownWidthUpTo(M::kFreqCol), 5700);
    }
}

}  // namespace
