// The quantity finder on the food items' model, with no window: a test's
// analysis sums two foods of known protein by the quantities in the rows,
// and the quantity found is checked against the one worked out by hand.

#include "grid/calculation/FoodItemsQuantitySearch.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M = FoodItemsModel;

constexpr int32_t kTrialNutrient = 3;
// Protein per 100 g of the food on row 1 and row 2.
constexpr float kTrialNutrientPer100g[] = {10.0f, 30.0f};

QString Typed(const char* text) { return QString::fromUtf8(text); }

float AmountOf(const QString& quantity)
{
    QString amount;
    QString unit;
    CalcFunctions::SplitQuantity(quantity, amount, unit);
    return CalcFunctions::StrToAmount(amount);
}

class FoodItemsQuantityTrialsTest : public ::testing::Test {
protected:
    FoodItemsQuantityTrialsTest()
    {
        TestSupport::ResetRuntime();
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(6);
        items.MatchCompositionsToRows();
    }
    void Quantities(const char* first, const char* second)
    {
        items.SetText(1, M::kFoodCol, Typed("Lentils"));
        items.SetText(1, M::kQuantityCol, Typed(first));
        items.SetText(2, M::kFoodCol, Typed("Tofu"));
        items.SetText(2, M::kQuantityCol, Typed(second));
    }
    // The analysis sums the rows' amounts (grams or percent alike) and their
    // protein; a row's own composition weighs its grams, or in a recipe of
    // percentages the whole 100 % its share is searched up to.
    void Recalculate()
    {
        auto total = std::make_shared<Composition>();
        total->SetWeight(0.0f);
        total->SetNutrient(kTrialNutrient, 0.0f);
        for (int32_t row = 1; row <= 2; ++row) {
            auto c = std::make_shared<Composition>();
            const float amount = AmountOf(items.Quantity(row));
            c->SetWeight(items.Quantity(row).endsWith(QLatin1Char('%')) ? 100.0f : amount);
            items.CompositionSlot(row) = c;
            total->SetWeight(total->Weight() + amount);
            total->SetNutrient(kTrialNutrient, total->nutrient(kTrialNutrient) + amount * kTrialNutrientPer100g[row - 1] / 100.0f);
        }
        analysis = total;
        ++recalculations;
    }
    FoodItemsQuantityTrials Trials()
    {
        FoodItemsQuantityTrials::Hooks hooks;
        hooks.resolveRow = [this](int32_t row) { resolved.push_back(row); };
        hooks.recalculate = [this] { Recalculate(); };
        hooks.analysis = [this] { return analysis; };
        return FoodItemsQuantityTrials(items, hooks);
    }

    GridModel cells;
    FoodItemsModel items{cells};
    CompositionRef analysis;
    std::vector<int32_t> resolved;
    int32_t recalculations = 0;
};

TEST_F(FoodItemsQuantityTrialsTest, TheFinderFindsTheHandWorkedQuantityOfTheRow)
{
    struct Case {
        const char* why;
        const char* first;
        const char* second;
        float target;  // protein per 100 g
        bool success;
        float amount;  // of row 1, worked out by hand
        const char* unit;
    };
    const Case cases[] = {
        // (10q + 30 * 100) / (q + 100) = 20 gives q = 100.
        {"grams: 100 g of lentils beside 100 g of tofu make 20 g per 100 g", "50g", "100g", 20.0f, true, 100.0f, "g"},
        // (10q + 30 * 60) / (q + 60) = 25 gives q = 20, within 0 to 100 %.
        {"percentages: 20 % of lentils beside 60 % of tofu make 25 g per 100 g", "40%", "60%", 25.0f, true, 20.0f, "%"},
        {"no quantity reaches more protein than the tofu's own", "50g", "100g", 40.0f, false, 50.0f, "g"},
    };
    for (const Case& c : cases) {
        Quantities(c.first, c.second);
        Recalculate();
        resolved.clear();
        const FoodItemsQuantityTrials::Found found = Trials().FindQuantity(kTrialNutrient, c.target, 1);
        EXPECT_EQ(found.success, c.success) << c.why;
        EXPECT_EQ(found.former, Typed(c.first)) << c.why;
        EXPECT_EQ(found.found, c.success ? items.Quantity(1) : QString()) << c.why;
        const QString quantity = items.Quantity(1);
        EXPECT_TRUE(quantity.endsWith(Typed(c.unit))) << c.why << ": " << quantity.toStdString();
        EXPECT_LT(std::abs(AmountOf(quantity) - c.amount), 0.2f) << c.why << ": " << quantity.toStdString();
        if (!c.success)
            EXPECT_EQ(quantity, Typed(c.first)) << c.why << ": the row's quantity is put back";
        EXPECT_EQ(items.Quantity(2), Typed(c.second)) << c.why << ": the other row stays";
        ASSERT_FALSE(resolved.empty()) << c.why;
        EXPECT_EQ(std::count(resolved.begin(), resolved.end(), 1), static_cast<long>(resolved.size()))
            << c.why << ": every try resolves the row it writes";
    }
}

TEST_F(FoodItemsQuantityTrialsTest, ARecipeIsOfPercentagesWhenEveryGivenQuantityIsOne)
{
    struct Case {
        const char* first;
        const char* second;
        bool percent;
    };
    const Case cases[] = {
        {"40%", "60%", true},
        {"40%", "", true},
        {"40%", "10g", false},
        {"", "", false},
        // Blanks about a stored quantity are not part of it, as the
        // quantity rules read it.
        {"40% ", " 60%", true},
        {"40%", "  ", true},
    };
    for (const Case& c : cases) {
        Quantities(c.first, c.second);
        EXPECT_EQ(items.IsPercentQuantitiesOnly(), c.percent) << c.first << " / " << c.second;
        EXPECT_EQ(Trials().IsPercentRecipe(), c.percent) << c.first << " / " << c.second;
    }
}

}  // namespace
