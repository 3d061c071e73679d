/*
 * Gives Solver a set of nutrient goals and a list of ingredients, and checks the range of
 * percentages it finds for each ingredient. Goals and ingredients go in first, then
 * FindSolutionSpace narrows the ranges for a given tolerance, or Solve runs the search and also
 * shows a message on failure. After that IsSuccess, minv, maxv and FailureMessage tell the
 * outcome. Misuse, such as solving without ingredients, throws KvError instead.
 */
#include "CompositionTestSupport.h"
#include "nutrition/Solver.h"
#include "support/ScriptedMessages.h"

namespace NutritionTest {
namespace {

class SolverTest : public CompositionFixture
{
protected:
    // Goals in solver order: protein, fat, saturated fat, carbohydrate,
    // sugars, sodium.
    static CompositionRef Food(float protein, float fat, float sat = 0, float cho = 0, float sugars = 0,
                               float sodium = 0)
    {
        // The weight is 100, so the values read as amounts per 100 g. The order of the arguments
        // is also the goal index used by AddGoal: fat is goal 1.
        return Make(100, {{3, protein}, {4, fat}, {8, sat}, {110, cho}, {27, sugars}, {18, sodium}});
    }
};

// With a tolerance of 0.1 a goal of 10 may be met by 9 to 11; at 10 per 100 g that takes 90 to 110
// %, with 100 as the middle.
TEST_F(SolverTest, OneIngredientEqualToTheGoalsRangesFrom90To110)
{
    Solver s;
    s.AddGoals(Food(10, 5));
    s.AddIngredient("Only", Food(10, 5));
    s.FindSolutionSpace(0.1f);
    EXPECT_TRUE(s.IsSuccess());
    EXPECT_NEAR(s.minv(0), 90.0f, 1e-3);
    EXPECT_NEAR(s.maxv(0), 110.0f, 1e-3);
    EXPECT_NEAR(s.AvgV(0), 100.0f, 1e-3);
}

TEST_F(SolverTest, NewIngredientsStartAtOneHundredTwentyOverTheirPosition)
{
    Solver s;
    s.AddIngredient("A", Food(0, 0));
    s.AddIngredient("B", Food(0, 0));
    s.AddIngredient("C", Food(0, 0));
    EXPECT_EQ(s.IngredCount(), 3);
    EXPECT_FLOAT_EQ(s.maxv(0), 120.0f);
    EXPECT_FLOAT_EQ(s.maxv(1), 60.0f);
    EXPECT_FLOAT_EQ(s.maxv(2), 40.0f);
    EXPECT_FLOAT_EQ(s.minv(2), 0.0f);
    EXPECT_EQ(s.ingredname(1), "B");
}

// At its starting maximum of 120 % the flour brings 12 of the 50 wanted. "Nutrient= 0" in the
// message is the goal's index.
TEST_F(SolverTest, ImpossibleGoalNamesTheIngredientItsRangeAndTheGoal)
{
    ScriptedMessages messages;
    Solver s;
    s.AddGoals(Food(50, 0));
    s.AddIngredient("Flour", Food(10, 0));
    s.Solve();
    EXPECT_FALSE(s.IsSuccess());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(s.FailureMessage(), "No solution is possible [Flour  min=0 max=120 Nutrient= 0 value/100g= 10]");
    EXPECT_TRUE(messages.Last().text.contains("No solution is possible [Flour"));
}

TEST_F(SolverTest, SuccessShowsNothing)
{
    ScriptedMessages messages;
    Solver s;
    s.AddGoals(Food(10, 5));
    s.AddIngredient("Only", Food(10, 5));
    s.Solve();
    EXPECT_TRUE(s.IsSuccess());
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(s.FailureMessage().isEmpty());
}

// A share of zero is zero, so a relative tolerance alone would leave no room.
TEST_F(SolverTest, ZeroGoalCapsEveryIngredientByTheAbsoluteTolerance)
{
    Solver s;
    s.AddGoals(Food(0, 0, 0, 0, 0, 0));
    s.AddIngredient("A", Food(0, 0, 0, 0, 0, 2));  // sodium 2: at most 0.5 / 2 x 100 = 25 %
    s.AddIngredient("B", Food(0, 0, 0, 0, 0, 5));  // at most 10 %
    s.FindSolutionSpace(0.1f);
    EXPECT_TRUE(s.IsSuccess());
    EXPECT_LE(s.maxv(0), 25.0f + 1e-4f);
    EXPECT_LE(s.maxv(1), 10.0f + 1e-4f);
}

// Ingredients stand in descending order of amount. Oil needs at least about 27 %, so water, listed
// before it, cannot have a lower minimum.
TEST_F(SolverTest, LaterMinimumLiftsTheEarlierOnes)
{
    Solver s;
    s.AddGoal(0, 0);
    s.AddGoal(1, 30);
    s.AddGoal(2, 0);
    s.AddGoal(3, 0);
    s.AddGoal(4, 0);
    s.AddGoal(5, 0);
    s.AddIngredient("Water", Food(0, 0));
    s.AddIngredient("Oil", Food(0, 100));  // needs about 30 % of oil
    s.FindSolutionSpace(0.1f);
    EXPECT_TRUE(s.IsSuccess());
    EXPECT_GT(s.minv(1), 20.0f);
    EXPECT_GE(s.minv(0), s.minv(1));
}

// The 7 and 99 are ranges no search would give here, so they show that ranges are copied. Solving
// the copy then replaces them, which also proves that the goals came along.
TEST_F(SolverTest, CopyKeepsGoalsIngredientsAndRanges)
{
    Solver s;
    s.AddGoals(Food(10, 5));
    s.AddIngredient("Only", Food(10, 5));
    s.SetMinv(0, 7);
    s.SetMaxv(0, 99);
    Solver copy;
    s.CopyTo(copy);
    EXPECT_EQ(copy.IngredCount(), 1);
    EXPECT_FLOAT_EQ(copy.minv(0), 7.0f);
    EXPECT_FLOAT_EQ(copy.maxv(0), 99.0f);
    EXPECT_EQ(copy.IngredC(0), s.IngredC(0));
    copy.FindSolutionSpace(0.1f);
    EXPECT_TRUE(copy.IsSuccess());
    EXPECT_NEAR(copy.minv(0), 90.0f, 1e-3);
}

TEST_F(SolverTest, NoIngredientsIsAnError)
{
    Solver s;
    s.AddGoals(Food(10, 5));
    EXPECT_THROW(s.FindSolutionSpace(0.1f), KvError);
}

TEST_F(SolverTest, IngredientOutOfRangeIsAnError)
{
    Solver s;
    EXPECT_THROW(s.maxv(0), KvError);
}

}  // namespace
}  // namespace NutritionTest
