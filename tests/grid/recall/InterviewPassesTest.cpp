// How the grid follows a recall interview's passes, with no window: the
// cell each pass starts on, the entry columns each pass shows or hides
// (a column out of reason taking its pass's width, the cursor's column
// staying), and where the prompt bar stands, checked against hand-worked
// twips.

#include "grid/recall/InterviewPasses.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;
using PassColumnChange = InterviewPasses::ColumnChange;

class InterviewPassesTest : public ::testing::Test
{
protected:
    // The columns are set in the constructor body, after items and state have been built over the
    // grid, so neither may count on its columns while it is being constructed.
    InterviewPassesTest() { cells.SetCols(M::kColumnCount); }

    // The order of these members matters: items refers to cells and state refers to items. They
    // are built from top to bottom and destroyed in reverse, so each outlives what points at it.
    GridModel cells;
    FoodItemsModel items{cells};
    bool interview = true;
    InterviewRows state{items, [this] { return interview; }};
};

// Three rows are typed for each case: the meal Breakfast in row 1, toast in row 2 and tea in row
// 3. An expected row 4 is thus the first row under them, where a new entry would go.
TEST_F(InterviewPassesTest, EachPassStartsOnTheCellWhereItTakesItsEntries)
{
    const struct Case {
        const char* what;
        int32_t pass;
        // The row whose time is still open; 0 for none.
        int32_t openRow;
        int32_t row;
        int32_t col;
    } cases[] = {
        {"the quick list goes on under the rows", I::kPassQuickList, 0, 4, M::kDescriptionCol},
        {"the times' introduction is still the quick list's", I::kPassTimesIntroduction, 2, 4, M::kDescriptionCol},
        {"the times go to the first open time", I::kPassTimes, 2, 2, M::kMealCol},
        {"the times with none open go under the rows", I::kPassTimes, 0, 4, M::kMealCol},
        {"the detail's introduction still asks the open time", I::kPassDetailIntroduction, 3, 3, M::kMealCol},
        {"the detail starts on the first row", I::kPassDetail, 2, 1, M::kDescriptionCol},
        {"the final question starts on the first row", I::kPassFinalQuestion, 0, 1, M::kDescriptionCol},
    };
    for (const Case& c : cases) {
        // Typing the rows again is what separates the cases. The fourth case expects no open time
        // although the two before it opened row 2, so a flag surviving this call would send the
        // cursor to row 2 and not to row 4.
        TypedRows::Type(items, {M::kMealCol, M::kDescriptionCol}, {"Breakfast|", "|toast", "|tea"});
        state.SetSignedPass(c.pass);
        // Row 0 is the header, so 0 can stand for "no open row" without hiding a real one.
        if (c.openRow > 0)
            state.SetTimeConfirmed(c.openRow, false);
        // The start depends on both the pass and the flags: with row 2 open the times start at row
        // 2 in the Meal column, while the detail pass ignores the same open row and starts at row
        // 1.
        const InterviewPasses::Cell cell = InterviewPasses::StartCell(items, state);
        EXPECT_EQ(cell.row, c.row) << c.what;
        EXPECT_EQ(cell.col, c.col) << c.what;
    }
}

// Columns works on no grid: it asks a callback for each column's hidden flag and width, and
// returns just the changes needed. A column that already stands as the pass wants gives no entry,
// such as the Description in the quick list.
TEST(InterviewPassColumns, EachPassShowsItsEntryColumnsAndNoOther)
{
    // Every entry column shown at a readable width.
    const std::map<int32_t, InterviewPasses::ColumnNow> allShown = {
        {M::kDayCol, {false, 1000}},  {M::kMealCol, {false, 1000}},     {M::kTimeCol, {false, 1000}},
        {M::kDescriptionCol, {false, 2000}}, {M::kFoodCol, {false, 2500}}, {M::kQuantityCol, {false, 1400}},
        {M::kFreqCol, {false, 800}}};
    // Every entry column hidden, the Meal with a width of none and the Food one too wide.
    const std::map<int32_t, InterviewPasses::ColumnNow> allHidden = {
        {M::kDayCol, {true, 1000}},  {M::kMealCol, {true, 0}},         {M::kTimeCol, {true, 1000}},
        {M::kDescriptionCol, {true, 2000}}, {M::kFoodCol, {true, 9000}}, {M::kQuantityCol, {true, 1400}},
        {M::kFreqCol, {true, 800}}};
    const struct Case {
        const char* what;
        int32_t pass;
        // The pass would hide the Food column, but with the cursor in it the second case expects
        // five changes and not six.
        int32_t cursorCol;
        const std::map<int32_t, InterviewPasses::ColumnNow>* now;
        // The changes are compared position by position, so their order is part of what is
        // checked. A width of -1 means that the column keeps the width it has: the hidden
        // Description at 2000 is shown with -1, while the Meal at 0 gets 1200.
        std::vector<PassColumnChange> changes;
    } cases[] = {
        {"the quick list hides all but the Description", I::kPassQuickList, M::kDescriptionCol, &allShown,
         {{M::kDayCol, true, -1}, {M::kMealCol, true, -1}, {M::kTimeCol, true, -1}, {M::kFoodCol, true, -1},
          {M::kQuantityCol, true, -1}, {M::kFreqCol, true, -1}}},
        {"the cursor's column stays until the cursor leaves", I::kPassQuickList, M::kFoodCol, &allShown,
         {{M::kDayCol, true, -1}, {M::kMealCol, true, -1}, {M::kTimeCol, true, -1}, {M::kQuantityCol, true, -1},
          {M::kFreqCol, true, -1}}},
        {"the times show the Meal at its width for the pass", I::kPassTimes, M::kMealCol, &allHidden,
         {{M::kMealCol, false, 1200}, {M::kDescriptionCol, false, -1}}},
        {"the detail shows the Food at its pass width and the Quantity at its own", I::kPassDetail,
         M::kDescriptionCol, &allHidden,
         {{M::kMealCol, false, 1200}, {M::kDescriptionCol, false, -1}, {M::kFoodCol, false, 3000},
          {M::kQuantityCol, false, -1}}},
        {"the final question keeps the detail's columns", I::kPassFinalQuestion, M::kDescriptionCol, &allShown,
         {{M::kDayCol, true, -1}, {M::kTimeCol, true, -1}, {M::kFreqCol, true, -1}}},
    };
    for (const Case& c : cases) {
        // The lookup uses at(), which throws for a column missing from the map. If Columns asked
        // about a column other than the seven entry columns, the test would fail here.
        const std::vector<PassColumnChange> changes = InterviewPasses::Columns(
            c.pass, c.cursorCol, [&c](int32_t col) { return c.now->at(col); });
        // This has to be an ASSERT: the loop below indexes the expected list by the length of the
        // returned one, and a longer result would read past its end.
        ASSERT_EQ(changes.size(), c.changes.size()) << c.what;
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].col, c.changes[i].col) << c.what << ", change " << i;
            EXPECT_EQ(changes[i].hidden, c.changes[i].hidden) << c.what << ", change " << i;
            EXPECT_EQ(changes[i].width, c.changes[i].width) << c.what << ", change " << i;
        }
    }
}

// The same rules applied to a real grid: ShowColumns takes the cursor's column from the grid,
// makes the changes and tells whether there were any.
TEST(InterviewPasses, TheDetailPassShowsItsColumnsOnTheGridOnce)
{
    GridModel grid;
    grid.SetCols(M::kColumnCount);
    grid.SetRows(5);
    // A width of 700 lies between the limits of 300 and 6000, so a column left at it needs no new
    // width, and the two set below are the exceptions.
    for (int32_t col = 0; col < M::kColumnCount; ++col) {
        grid.SetColWidth(col, 700);
        grid.SetColHidden(col, true);
    }
    // The Meal too narrow to read (under 300 twips) and the Food too wide (over 6000) take the pass's widths.
    grid.SetColWidth(M::kMealCol, 100);
    grid.SetColWidth(M::kFoodCol, 7000);
    // The cursor stands in a column that the detail pass shows anyway, so the rule that spares the
    // cursor's column has no part in the result.
    grid.Select(2, M::kDescriptionCol, 2, M::kDescriptionCol);
    EXPECT_TRUE(InterviewPasses::ShowColumns(grid, I::kPassDetail));
    for (int32_t col : {M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol})
        EXPECT_FALSE(grid.ColHidden(col)) << col;
    // The Day is no column of the detail pass: it was hidden before and has to stay so.
    EXPECT_TRUE(grid.ColHidden(M::kDayCol));
    EXPECT_EQ(grid.ColWidth(M::kMealCol), 1200);
    EXPECT_EQ(grid.ColWidth(M::kFoodCol), 3000);
    // The Quantity is shown without a new width, so the 700 from the setup remains.
    EXPECT_EQ(grid.ColWidth(M::kQuantityCol), 700);
    // Shown as the pass wants them, the columns change no more.
    EXPECT_FALSE(InterviewPasses::ShowColumns(grid, I::kPassDetail));
}

TEST(InterviewPromptPlace, TheBarStandsBesideTheCellInsideTheWindow)
{
    // A 3000 x 900 twip bar over a grid at (100, 200), 9000 wide, in a window 6000 high.
    InterviewPasses::PromptGeometry g{.barWidth = 3000,
                                      .barHeight = 900,
                                      .windowHeight = 6000,
                                      .gridLeft = 100,
                                      .gridTop = 200,
                                      .gridWidth = 9000,
                                      .cellTop = 1000,
                                      .cellHeight = 240,
                                      .besideLeft = 1500,
                                      .besideWidth = 2400};
    // A case varies the column's left edge, the cell's top and the corner flag; the other measures
    // stay as in g. In the first case 4140 is under the right limit of 5850 and 1490 under the
    // lower limit of 4350, so neither limit applies.
    const struct Case {
        const char* what;
        double besideLeft;
        int32_t cellTop;
        bool corner;
        // In the corner the left edge is counted from the grid's width alone. The grid's own
        // offset of 100 does not enter, which gives 5650 and not 5750.
        double left;
        double top;
    } cases[] = {
        // 100 + 1500 + 2400 + 140; 200 + 1000 + 240 + 50.
        {"beside the cell, just under its bottom", 1500, 1000, false, 4140, 1490},
        // 100 + 5000 + 2400 + 140 = 7640 passes 100 + 9000 - 250 - 3000 = 5850.
        {"a cell far right keeps the bar inside the grid", 5000, 1000, false, 5850, 1490},
        // 1490 + 4000 = 5490 + 900 + 750 > 6000: 6000 - 900 - 750.
        {"a low cell keeps the bar above the window's bottom", 1500, 5000, false, 4140, 4350},
        // 9000 - 3000 - 350; 6000 - 900 - 750.
        {"the corner is the window's lower right", 1500, 1000, true, 5650, 4350},
        // The cell's bottom 200 + 4200 + 240 + 50 = 4690 reaches 4350: the bar goes up to 750.
        {"a cell under the corner sends the bar up", 1500, 4200, true, 5650, 750},
    };
    for (const Case& c : cases) {
        // Both varied fields are written for every case, so the shared g carries nothing over from
        // the case before.
        g.besideLeft = c.besideLeft;
        g.cellTop = c.cellTop;
        const InterviewPasses::PromptPlace place = InterviewPasses::PlacePrompt(g, c.corner);
        EXPECT_DOUBLE_EQ(place.left, c.left) << c.what;
        EXPECT_DOUBLE_EQ(place.top, c.top) << c.what;
    }
    // The bar starts to the right of the column it is placed beside. Measured from the Meal it
    // would lie over the Description next to it, so a Meal cell is measured from the Description;
    // the Food is measured from itself.
    EXPECT_EQ(InterviewPasses::PromptBesideCol(M::kMealCol), M::kDescriptionCol) << "left of the quick list";
    EXPECT_EQ(InterviewPasses::PromptBesideCol(M::kFoodCol), M::kFoodCol);
}

}  // namespace
