// Where a recall interview goes after each answer, with no window: the
// cell of each pass, the food, quantity and probe answer of a meal's rows,
// the step to the final question, and the meal flags that follow from what
// is left to ask. A GridModel of the test's own holds the cells.

#include "grid/recall/InterviewNextCell.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;
using Kind = InterviewNextCell::Step::Kind;

// Next, InMeal and FromRow answer with a place to go to and there is no window to go there, so the
// tests compare the answer itself. The flags and texts they judge by are set directly through
// state and items.
class InterviewNextCellTest : public ::testing::Test
{
protected:
    InterviewNextCellTest()
    {
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(12);
        items.MatchCompositionsToRows();
    }
    // Rows given as "meal|quick code|food|quantity" from row 1, in place of any before.
    void Rows(const std::vector<const char*>& rows)
    {
        TypedRows::Type(items, {M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol}, rows);
    }

    GridModel cells;
    FoodItemsModel items{cells};
    // Captured through this and read whenever state asks, so a test can end the interview after
    // construction. It must be declared before state, whose predicate reads it.
    bool interview = true;
    InterviewRows state{items, [this] { return interview; }};
    InterviewNextCell next{items, state};
};

TEST_F(InterviewNextCellTest, EachAnswerLeadsToTheOneCellThatNeedsSomethingNext)
{
    const struct Case {
        const char* what;
        std::vector<const char*> rows;
        int32_t pass;
        // Flags set on a row before the step: {row, flags}; row 0 sets none.
        int32_t flagRow;
        int32_t flags;
        // Cell is a cell that wants an answer, Place only a spot for the cursor, and Stay leaves
        // the cursor where it is.
        Kind kind;
        int32_t row;
        int32_t col;
        // True when a new row must be opened at the target first. A probe on toast in row 2 is
        // answered on row 3: with nothing below, that row is free and insert is false; with tea
        // already there, it is true.
        bool insert;
        // The pass to change to, with 0 for keeping the present one.
        int32_t newPass;
    } cases[] = {
        {"the quick list takes the next food under the rows",
         {"Breakfast|||", "|toast||"},
         I::kPassQuickList,
         0,
         0,
         Kind::Place,
         3,
         M::kDescriptionCol,
         false,
         0},
        {"the times pass asks the time of a new meal",
         {"Breakfast|||", "|toast||"},
         I::kPassTimes,
         0,
         0,
         Kind::Cell,
         3,
         M::kMealCol,
         false,
         0},
        {"the times pass goes to an open time first",
         {"Breakfast|||", "|toast||"},
         I::kPassTimes,
         2,
         I::kStatusTimeUnconfirmed,
         Kind::Cell,
         2,
         M::kMealCol,
         false,
         0},
        {"an open time takes a later pass back to the detail",
         {"Breakfast|||", "|toast|Toast|1 slice"},
         I::kPassFinalQuestion,
         2,
         I::kStatusTimeUnconfirmed,
         Kind::Cell,
         2,
         M::kMealCol,
         false,
         I::kPassDetail},
        {"a quick code without a food asks the food",
         {"Breakfast|||", "|toast||"},
         I::kPassDetail,
         0,
         0,
         Kind::Cell,
         2,
         M::kFoodCol,
         false,
         0},
        {"a food without a quantity asks the quantity",
         {"Breakfast|||", "|toast|Toast|"},
         I::kPassDetail,
         0,
         0,
         Kind::Cell,
         2,
         M::kQuantityCol,
         false,
         0},
        {"a food's quantity waits for its ingredients",
         {"Lunch|||", "|sandwich|Sandwich|", "|- bread||"},
         I::kPassDetail,
         0,
         0,
         Kind::Cell,
         3,
         M::kFoodCol,
         false,
         0},
        {"the question after the last meal comes before its foods",
         {"Breakfast|||", "|toast||"},
         I::kPassDetail,
         1,
         I::kStatusAfterLastMeal,
         Kind::Cell,
         1,
         M::kMealCol,
         false,
         0},
        {"a probe's answer goes on the row after the food",
         {"Breakfast|||", "|toast|Toast|1 slice"},
         I::kPassDetail,
         2,
         512,
         Kind::Cell,
         3,
         M::kDescriptionCol,
         false,
         0},
        {"a probe's answer opens a row before the next food",
         {"Breakfast|||", "|toast|Toast|1 slice", "|tea|Tea|1 cup"},
         I::kPassDetail,
         2,
         512,
         Kind::Cell,
         3,
         M::kDescriptionCol,
         true,
         0},
        {"with every cell filled the final question follows",
         {"Breakfast|||", "|toast|Toast|1 slice"},
         I::kPassDetail,
         0,
         0,
         Kind::Place,
         4,
         M::kDescriptionCol,
         false,
         I::kPassFinalQuestion},
        {"meals out of time order keep the detail pass",
         {"Lunch|||", "|soup|Soup|1 cup", "Breakfast|||", "|toast|Toast|1 slice"},
         I::kPassFinalQuestion,
         0,
         0,
         Kind::Stay,
         -1,
         -1,
         false,
         I::kPassDetail},
    };
    // All cases step from row 2, so a different target comes from the rows, flags and pass and not
    // from the starting point. In the sandwich case row 2 lacks its quantity, but the ingredient
    // on row 3 has no food yet and is asked first.
    for (const Case& c : cases) {
        Rows(c.rows);
        state.SetSignedPass(c.pass);
        if (c.flagRow > 0)
            state.SetFlags(c.flagRow, c.flags);
        const InterviewNextCell::Step step = next.Next(2);
        EXPECT_EQ(step.kind, c.kind) << c.what;
        EXPECT_EQ(step.pass, c.newPass) << c.what;
        // A step that stays has no target to compare; the -1 values in the table are placeholders
        // and only kind and pass count.
        if (c.kind == Kind::Stay)
            continue;
        EXPECT_EQ(step.target.row, c.row) << c.what;
        EXPECT_EQ(step.target.col, c.col) << c.what;
        EXPECT_EQ(step.target.insert, c.insert) << c.what;
    }
}

// Both conditions are needed: the kind must be Cell and the column food or quantity. A food column
// reached as a Place, or a quantity column with Stay, opens nothing.
TEST(InterviewNextCellStep, OnlyAFoodOrAQuantityCellOpensItsEditAtOnce)
{
    const struct Case {
        const char* what;
        Kind kind;
        int32_t col;
        bool opens;
    } cases[] = {
        {"a food is typed at once", Kind::Cell, M::kFoodCol, true},
        {"a quantity is typed at once", Kind::Cell, M::kQuantityCol, true},
        {"a meal's cell only takes the cursor", Kind::Cell, M::kMealCol, false},
        {"a probe's answer line only takes the cursor", Kind::Cell, M::kDescriptionCol, false},
        {"a place on a food cell only moves the cursor", Kind::Place, M::kFoodCol, false},
        {"a cursor that stays opens nothing", Kind::Stay, M::kQuantityCol, false},
    };
    for (const Case& c : cases) {
        InterviewNextCell::Step step;
        step.kind = c.kind;
        // Only the column changes between the cases; the rest of the target is the same, so the
        // outcome hangs on kind and column alone.
        step.target = {2, c.col, false, true};
        EXPECT_EQ(step.OpensEdit(), c.opens) << c.what;
    }
}

TEST_F(InterviewNextCellTest, AMealWithNothingLeftToFillAsksForItsReview)
{
    Rows({"Breakfast|||", "|toast|Toast|1 slice", "Lunch|||", "|soup|Soup|"});
    state.SetFlags(1, I::kStatusAfterLastMeal);
    // A meal is asked about through any of its food rows: row 2 stands for Breakfast with its
    // heading on 1, row 4 for Lunch with its heading on 3.
    EXPECT_TRUE(next.IsMealComplete(2));
    EXPECT_FALSE(next.IsMealComplete(4)) << "the soup has no quantity";
    EXPECT_FALSE(next.IsInterviewComplete());

    // The flags are written on the heading, not on the row passed in. Breakfast is complete, so
    // its heading changes to the review; Lunch still lacks the soup's quantity, so its heading
    // stays at 0.
    next.UpdateMealFlags(2);
    EXPECT_EQ(state.Flags(1), I::kStatusMealReview) << "the question after the last meal goes, the review comes";
    next.UpdateMealFlags(4);
    EXPECT_EQ(state.Flags(3), 0);

    items.SetText(4, M::kQuantityCol, QStringLiteral("1 cup"));
    next.UpdateMealFlags(4);
    EXPECT_EQ(state.Flags(3), I::kStatusMealReview);
    // With all cells of Lunch filled, the open review is what remains, so the search started from
    // the soup on row 4 leads back up to the heading on row 3.
    const InterviewNextCell::Target review = next.InMeal(4, false);
    EXPECT_TRUE(review.found);
    EXPECT_EQ(review.row, 3);
    EXPECT_EQ(review.col, M::kMealCol) << "the review is the meal's last question";

    // The update works in both directions: it must run after a cell is emptied as well as after
    // one is filled, or the heading would keep asking for the review of an incomplete meal.
    items.SetText(2, M::kQuantityCol, QString());
    next.UpdateMealFlags(2);
    EXPECT_EQ(state.Flags(1), 0) << "a quantity emptied again takes the review back";
}

TEST_F(InterviewNextCellTest, OutsideAnInterviewTheMealFlagsStayAsTheyAre)
{
    Rows({"Breakfast|||", "|toast|Toast|1 slice"});
    state.SetFlags(1, I::kStatusAfterLastMeal);
    // Breakfast is complete, so during an interview this same call would replace the flag with the
    // review, as in the test before.
    interview = false;
    next.UpdateMealFlags(2);
    EXPECT_EQ(state.Flags(1), I::kStatusAfterLastMeal);
}

TEST_F(InterviewNextCellTest, AnInterviewWithEveryCellFilledIsComplete)
{
    Rows({"Breakfast|||", "|toast|Toast|1 slice", "|- butter|Butter|5 g", "Lunch|||", "|soup|Soup|1 cup"});
    EXPECT_TRUE(next.IsInterviewComplete());
    // A search that finds nothing and a complete interview go together: once the food on row 3 is
    // emptied, FromRow finds that cell and IsInterviewComplete turns false.
    EXPECT_FALSE(next.FromRow(1).found);
    // The butter keeps its quantity of 5 g, so the food cell is the one thing missing, and an
    // ingredient's gap counts like that of any other food.
    items.SetText(3, M::kFoodCol, QString());
    const InterviewNextCell::Target target = next.FromRow(1);
    EXPECT_TRUE(target.found);
    EXPECT_EQ(target.row, 3);
    EXPECT_EQ(target.col, M::kFoodCol);
    EXPECT_FALSE(next.IsInterviewComplete());
}

TEST_F(InterviewNextCellTest, ACommittedEntryUpdatesItsMealAndTakesALaterPassBackToTheDetail)
{
    Rows({"Breakfast|||", "|toast|Toast|1 slice"});
    state.SetFlags(1, I::kStatusAfterLastMeal);
    const struct {
        int32_t pass;
        // The pass AfterCommit sends the interview back to, 0 for staying. The last case has a
        // negative pass and goes back just as its positive one does, so the sign makes no
        // difference here.
        int32_t back;
    } cases[] = {
        {I::kPassQuickList, 0},      {I::kPassTimes, 0},         {I::kPassDetail, 0},
        {I::kPassFinalQuestion, I::kPassDetail}, {I::kPassFinished, I::kPassDetail}, {-I::kPassFinalQuestion, I::kPassDetail},
    };
    for (const auto& c : cases) {
        // The pass is set again for each case because AfterCommit judges by the one held in state.
        state.SetSignedPass(c.pass);
        EXPECT_EQ(next.AfterCommit(2), c.back) << c.pass;
    }
    // Read after six commits on the same row: the first replaces the question after the last meal
    // with the review, and the repeats must leave the review standing.
    EXPECT_EQ(state.Flags(1), I::kStatusMealReview) << "the meal's flags follow the entry";
}

}  // namespace
