// The quantity finder and the best fit as undo steps, with no window: a
// test's analysis sums two foods of known protein by the rows' quantities;
// what is undone is checked against the rows as typed.

#include "grid/calculation/FoodItemsQuantitySearch.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/GridUndoRedo.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M = FoodItemsModel;

// Runs the finder and the best fit against real rows and a real undo list. Quantities types the
// two foods, Recalculate turns whatever the rows then hold into `analysis`, and Search passes that
// same recalculation on as a hook, so a tried quantity counts only once it stands in the rows. The
// fixture and the search share `items`, `undo` and `analysis`. Each test types its rows and
// recalculates once before searching, then compares the rows, the change count and the undo list.
constexpr int32_t kSearchNutrient = 3;
// Protein per 100 g of the lentils on row 1 and the tofu on row 2.
constexpr float kSearchPer100g[] = {10.0f, 30.0f};

// The unit is split off and dropped, so "40%" gives 40 just as "40g" would; a recipe of
// percentages is therefore summed as if its shares were grams.
float GramsOf(const QString& quantity)
{
    QString amount;
    QString unit;
    CalcFunctions::SplitQuantity(quantity, amount, unit);
    return CalcFunctions::StrToAmount(amount);
}

class FoodItemsQuantitySearchTest : public ::testing::Test {
protected:
    // The compositions are matched after the row count is set, because Recalculate writes straight
    // into the slots of rows 1 and 2.
    FoodItemsQuantitySearchTest()
    {
        TestSupport::ResetRuntime();
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(6);
        items.MatchCompositionsToRows();
    }
    void Quantities(const QString& lentils, const QString& tofu)
    {
        items.SetText(1, M::kFoodCol, QStringLiteral("Lentils"));
        items.SetText(1, M::kQuantityCol, lentils);
        items.SetText(2, M::kFoodCol, QStringLiteral("Tofu"));
        items.SetText(2, M::kQuantityCol, tofu);
    }
    // The rows' grams and protein summed; a row's composition weighs its grams.
    void Recalculate()
    {
        auto total = std::make_shared<Composition>();
        // Both sums must start at zero, since the loop adds to the values the total already holds.
        total->SetWeight(0.0f);
        total->SetNutrient(kSearchNutrient, 0.0f);
        for (int32_t row = 1; row <= 2; ++row) {
            auto c = std::make_shared<Composition>();
            const float grams = GramsOf(items.Quantity(row));
            // A percentage row weighs the full 100 here, while the total below still adds only its
            // share, such as 40.
            c->SetWeight(items.Quantity(row).endsWith(QLatin1Char('%')) ? 100.0f : grams);
            items.CompositionSlot(row) = c;
            total->SetWeight(total->Weight() + grams);
            // Row 1 is the first entry of the table, hence the shift by one. With 50 g of lentils
            // and 100 g of tofu the sum is 5 + 30 = 35 g of protein in 150 g.
            total->SetNutrient(kSearchNutrient, total->nutrient(kSearchNutrient) + grams * kSearchPer100g[row - 1] / 100.0f);
        }
        analysis = total;
    }
    // Resolving a row does nothing because Recalculate rebuilds both compositions itself. The
    // analysis is read when the hook is called, not when it is made, so the search gets the total
    // of the latest recalculation.
    FoodItemsQuantitySearch Search()
    {
        FoodItemsQuantityTrials::Hooks hooks;
        hooks.resolveRow = [](int32_t) {};
        hooks.recalculate = [this] { Recalculate(); };
        hooks.analysis = [this] { return analysis; };
        return FoodItemsQuantitySearch(items, undo, FoodItemsQuantityTrials(items, hooks), [this] { ++changes; });
    }

    GridModel cells;
    FoodItemsModel items{cells};
    GridUndoRedo undo{items};
    CompositionRef analysis;
    int changes = 0;
};

TEST_F(FoodItemsQuantitySearchTest, AFoundQuantityIsOneStepToUndoBackToTheRowAsTyped)
{
    Quantities(QStringLiteral("50g"), QStringLiteral("100g"));
    Recalculate();
    // (10q + 30 * 100) / (q + 100) = 20 gives q = 100.
    ASSERT_TRUE(Search().FindQuantity(kSearchNutrient, 20.0f, 1));
    EXPECT_LT(std::abs(GramsOf(items.Quantity(1)) - 100.0f), 0.2f) << items.Quantity(1).toStdString();
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(undo.UndoStates().size(), 1u);
    EXPECT_EQ(undo.UndoCaption(), QStringLiteral("&Undo Find Quantity"));
    // A single undo has to reach the typed quantity, however many quantities were tried in
    // between.
    undo.Undo(cells);
    EXPECT_EQ(items.Quantity(1), QStringLiteral("50g")) << "the undo step holds the row before the search";
    EXPECT_EQ(items.Quantity(2), QStringLiteral("100g"));
}

TEST_F(FoodItemsQuantitySearchTest, ASearchThatFindsNoneLeavesTheRowsAndTheUndoAsTheyWere)
{
    Quantities(QStringLiteral("50g"), QStringLiteral("100g"));
    Recalculate();
    // With a step already in the list, one left behind by the failed search would show as a second
    // entry or as another caption.
    undo.SaveState(cells, QStringLiteral("Typing"), 1, -1);
    // No quantity of lentils brings more protein than the tofu's own 30 g per 100 g.
    EXPECT_FALSE(Search().FindQuantity(kSearchNutrient, 40.0f, 1));
    EXPECT_EQ(items.Quantity(1), QStringLiteral("50g"));
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(undo.UndoStates().size(), 1u);
    EXPECT_EQ(undo.UndoCaption(), QStringLiteral("&Undo Typing"));
}

TEST_F(FoodItemsQuantitySearchTest, TheBestFitIsOneStepTakenBeforeItsFirstTry)
{
    Quantities(QStringLiteral("40%"), QStringLiteral("60%"));
    Recalculate();
    // The start is not a solution already: 40 % and 60 % give (400 + 1800) / 100 = 22 g per 100 g
    // against a target of 20. Each row may move between 0 and 100.
    const std::vector<float> found = Search().BestFit({0.0f, 0.0f}, {100.0f, 100.0f}, {{kSearchNutrient, 20.0f}});
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(undo.UndoStates().size(), 1u);
    EXPECT_EQ(undo.UndoCaption(), QStringLiteral("&Undo Best Fit"));
    undo.Undo(cells);
    EXPECT_EQ(items.Quantity(1), QStringLiteral("40%"));
    EXPECT_EQ(items.Quantity(2), QStringLiteral("60%"));
}

}  // namespace
