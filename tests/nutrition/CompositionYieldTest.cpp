/*
 * Checks how ApplyYield and ApplyMoistureFactor change a composition's weight and water, and how
 * the water entries of its ingredient list follow. A yield is the final weight: a loss is taken
 * from alcohol first, with the energies falling accordingly, then from water, while a gain goes to
 * water. A final moisture keeps the dry matter and solves for the new weight and water. The list
 * tests set the totals apart from the entries, so that the scaling of entries can be seen
 * separately from the change in the totals. Messages recorded on the way are read back through
 * GetWarnings.
 */
#include "nutrition/Composition.h"

#include "CompositionTestSupport.h"
#include "nutrition/Nutrients.h"

#include <gtest/gtest.h>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;

namespace {

constexpr int32_t kAlcohol = 6;
constexpr int32_t kWater = 7;
// The energy fields that must fall together, by 29 for each gram of alcohol lost.
const int32_t kEnergies[] = {1, 112, 111};

// The warning and error lines the composition reports, in order.
QString Report(const Composition& c)
{
    // This object is never loaded; it is passed because a null pointer would yield the line about
    // a missing nutrients object instead of the recorded messages.
    Nutrients none;
    return c.GetWarnings(&none, false).Item(QStringLiteral("K-1"));
}

struct YieldCase {
    const char* name;
    // A negative proximates means that the case sets no dry matter; yield is the final weight, not
    // a factor.
    float weight, water, alcohol, proximates, yield;
    float expectedWeight, expectedWater, expectedAlcohol, energyDrop;
    const char* report;
};

void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.name; }

class YieldTest : public CompositionFixture, public ::testing::WithParamInterface<YieldCase> {};

// Protein, fat and CarbohydrateSE make the weight of proximates (1000) with
// water and alcohol, so the dry matter is set through protein.
TEST_P(YieldTest, TakesTheLossFromAlcoholThenWater)
{
    const YieldCase& p = GetParam();
    // For proximates of 900 with 100 of water and no alcohol, protein becomes 800.
    const float dryMatter = p.proximates < 0 ? 0.0f : p.proximates - p.water - p.alcohol;
    // The energies start at 3000, above the largest drop in the cases, 1450, so they stay
    // positive.
    CompositionRef c = Make(p.weight, {{kWater, p.water}, {kAlcohol, p.alcohol}, {3, dryMatter},
                                       {1, 3000}, {112, 3000}, {111, 3000}});
    c->ApplyYield(p.yield);
    EXPECT_EQ(c->Weight(), p.expectedWeight);
    EXPECT_EQ(c->nutrient(kWater), p.expectedWater);
    EXPECT_EQ(c->nutrient(kAlcohol), p.expectedAlcohol);
    for (int32_t id : kEnergies)
        EXPECT_FLOAT_EQ(c->nutrient(id), 3000 - p.energyDrop) << "energy " << id;
    // Whatever the outcome, the yield must not touch the dry matter.
    EXPECT_EQ(c->nutrient(3), dryMatter);
    EXPECT_EQ(Report(*c), QString::fromUtf8(p.report));
}

// Going from 1000 to 980 loses 20 g, all from the 50 g of alcohol, and costs 20 x 29 = 580. Going
// to 900 loses 100 g: 50 of alcohol, costing 1450, then 50 of water. A yield of 500 against a
// calculated dry matter of 800 is an error and makes the weight unknown; against one of 300 it is
// only a warning, since the 1000 g less 100 g of water would leave 900, and the weight is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, YieldTest,
    ::testing::Values(
        YieldCase{"LossFromWater", 1000, 600, 0, -1, 800, 800, 400, 0, 0, ""},
        YieldCase{"LossFromAlcoholFirst", 1000, 600, 50, -1, 980, 980, 600, 30, 580, ""},
        YieldCase{"LossTakesAllAlcoholThenWater", 1000, 600, 50, -1, 900, 900, 550, 0, 1450, ""},
        YieldCase{"LossJustAboveTheWater", 1000, 100, 0, -1, 895, 895, 0, 0, 0,
                  "Warning: Yield factor is less than dry weight"},
        YieldCase{"LossBelowCalculatedDryWeight", 1000, 100, 0, 900, 500, kUnknown, 0, 0, 0,
                  "Error: Yield factor is less than calculated dry weight"},
        YieldCase{"LossBelowDryWeightByWater", 1000, 100, 0, 400, 500, 500, 0, 0, 0,
                  "Warning: Yield factor is less than dry weight (based on water content)"},
        YieldCase{"Gain", 1000, 600, 0, -1, 1100, 1100, 700, 0, 0, ""},
        YieldCase{"NoChange", 1000, 600, 50, -1, 1000, 1000, 600, 50, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositionFixture, AnUnknownYieldMakesWeightWaterAndAlcoholUnknown)
{
    CompositionRef c = Make(1000, {{kWater, 600}, {kAlcohol, 50}, {1, 3000}, {112, 3000}, {111, 3000}});
    c->ApplyYield(kUnknown);
    EXPECT_EQ(c->Weight(), kUnknown);
    EXPECT_EQ(c->nutrient(kWater), kUnknown);
    EXPECT_EQ(c->nutrient(kAlcohol), kUnknown);
    // The alcohol lost is at least nothing: the energies keep a lower bound.
    const float lost = MultiplyValues(SubtractValues(50, kUnknown), 29);
    // The expectation goes through the same value arithmetic as the yield, because a bound is
    // stored in coded form and cannot be compared with a plain number.
    for (int32_t id : kEnergies)
        EXPECT_EQ(c->nutrient(id), SubtractValues(3000, lost)) << id;
    EXPECT_TRUE(IsUnknown(c->nutrient(1)));
}

TEST_F(CompositionFixture, ALossBeyondTheAlcoholWithUnknownWaterWarns)
{
    CompositionRef c = Make(1000, {{kWater, kUnknown}, {kAlcohol, 10}});
    // The loss is 200 g but the alcohol holds only 10, so 190 g would have to come from water of
    // unknown amount: the water stays unknown, and the weight is still set.
    c->ApplyYield(800);
    EXPECT_EQ(c->Weight(), 800.0f);
    EXPECT_EQ(c->nutrient(kWater), kUnknown);
    EXPECT_EQ(c->nutrient(kAlcohol), 0.0f);
    EXPECT_EQ(Report(*c), QStringLiteral("Warning: Unknown water value"));
}

TEST_F(CompositionFixture, AWordInTheAlcoholTakesNoPartInTheYield)
{
    CompositionRef c = Make(1000, {{kWater, 600}, {kAlcohol, Code::Trace}, {1, 3000}});
    // With no amount of alcohol to draw on, the whole 200 g comes from water, 600 to 400; the word
    // survives and the energy does not change.
    c->ApplyYield(800);
    EXPECT_EQ(c->nutrient(kWater), 400.0f);
    EXPECT_EQ(c->nutrient(kAlcohol), Code::Trace);
    EXPECT_EQ(c->nutrient(1), 3000.0f);
}

// ---- The water entries of the ingredient list --------------------------------

class WaterEntriesTest : public CompositionFixture
{
protected:
    // A recipe of the given water entries and 300 g of flour.
    CompositionRef Recipe(std::initializer_list<float> waterWeights, float water)
    {
        CompositionRef total = Make(0);
        // Water goes in before the flour, so the water entries hold the first positions and the
        // flour the last.
        for (float w : waterWeights)
            total->Add(Ingredient(QStringLiteral("Water"), w, {{kWater, w}}, IList::kSimpleIngredient));
        total->Add(Ingredient(QStringLiteral("Flour"), 300, {{3, 30}}));
        // Replaces the water summed from the entries, so the total can hold more water than they
        // do, as when other ingredients bring some.
        total->SetNutrient(kWater, water);
        return total;
    }
    static float EntryWeight(const Composition& c, int32_t position)
    {
        return c.IList()->ItemComposition(position)->Weight();
    }
};

TEST_F(WaterEntriesTest, OneWaterEntryLosesTheWholeLoss)
{
    CompositionRef c = Recipe({500}, 600);
    // The weight is set after the entries are added, because adding them changes it; the loss is
    // then 1000 - 800 = 200 g, and the entry keeps (500 - 200) / 500 = 0.6.
    c->SetNutrient(0, 1000);
    c->ApplyYield(800);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 300.0f);  // scaled by 0.6
    EXPECT_FLOAT_EQ(EntryWeight(*c, 1), 300.0f);  // the flour is not water
}

TEST_F(WaterEntriesTest, ALossTheAlcoholTakesStillScalesTheWaterEntries)
{
    CompositionRef c = Recipe({500}, 600);
    c->SetNutrient(0, 1000);
    c->SetNutrient(kAlcohol, 50);
    // The 20 g lost come out of the alcohol, so the total water stays at 600, yet the entry is
    // scaled by (500 - 20) / 500 = 0.96. The entries follow the change in weight, not the change
    // in water.
    c->ApplyYield(980);
    EXPECT_EQ(c->nutrient(kWater), 600.0f);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 480.0f);
}

TEST_F(WaterEntriesTest, SeveralWaterEntriesShareTheLossByWeight)
{
    CompositionRef c = Make(1000, {{kWater, 600}});
    CompositionRef tap = Ingredient(QStringLiteral("Water"), 300, {{kWater, 300}});
    CompositionRef stock = Ingredient(QStringLiteral("water"), 100, {{kWater, 100}});
    // The group sets this entry apart from the first, whose name differs only in case; the
    // assertion below makes sure that two entries remain to share the loss.
    stock->IList()->SetDeclarationGroup(QStringLiteral("Liquids"));
    c->IList()->AddIngredient(tap);
    c->IList()->AddIngredient(stock);
    ASSERT_EQ(c->IList()->Count(), 2);

    // The entries weigh 400 g together, so each keeps (400 - 200) / 400 = half of its weight.
    c->ApplyYield(800);  // 200 g of water lost

    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 150.0f);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 1), 50.0f);
}

TEST_F(WaterEntriesTest, AGainIsSharedTheSameWay)
{
    CompositionRef c = Make(1000, {{kWater, 600}});
    CompositionRef tap = Ingredient(QStringLiteral("WATER"), 150, {{kWater, 150}});
    CompositionRef stock = Ingredient(QStringLiteral("Water"), 50, {{kWater, 50}});
    stock->IList()->SetAdditiveCode(QStringLiteral("x"));
    c->IList()->AddIngredient(tap);
    c->IList()->AddIngredient(stock);

    // The entries weigh 200 g together and take up 100 g, so both grow by 1.5, whatever the case
    // of their names.
    c->ApplyYield(1100);  // 100 g of water taken up

    EXPECT_EQ(c->nutrient(kWater), 700.0f);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 225.0f);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 1), 75.0f);
}

TEST_F(WaterEntriesTest, AGainOnASingleEntryScalesItByTheWholeGain)
{
    CompositionRef c = Recipe({200}, 600);
    c->SetNutrient(0, 1000);
    // The factor is (200 + 100) / 200, based on the entry's own weight and not on the 600 g of
    // total water.
    c->ApplyYield(1100);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 300.0f);  // scaled by 1.5
}

TEST_F(WaterEntriesTest, ALossBeyondTheWaterEntriesEmptiesThem)
{
    CompositionRef c = Recipe({50}, 600);
    c->SetNutrient(0, 1000);
    // The loss of 200 g exceeds the 50 g entry, so its weight stops at 0 and does not turn
    // negative.
    c->ApplyYield(800);
    EXPECT_EQ(EntryWeight(*c, 0), 0.0f);
}

TEST_F(WaterEntriesTest, AnUnknownYieldLeavesTheWaterEntriesAlone)
{
    CompositionRef c = Recipe({500}, 600);
    c->SetNutrient(0, 1000);
    // An unknown loss gives no factor to scale by, so the entry keeps both its weight and its
    // water.
    c->ApplyYield(kUnknown);
    EXPECT_EQ(EntryWeight(*c, 0), 500.0f);
    EXPECT_EQ(c->IList()->ItemComposition(0)->nutrient(kWater), 500.0f);
}

// ---- Final moisture --------------------------------------------------------------

struct MoistureCase {
    const char* name;
    // The wp is the wanted water content in percent of the final weight.
    float weight, water, wp;
    float expectedWeight, expectedWater;
};

void PrintTo(const MoistureCase& c, std::ostream* os) { *os << c.name; }

class MoistureTest : public CompositionFixture, public ::testing::WithParamInterface<MoistureCase> {};

TEST_P(MoistureTest, KeepsTheDryMatter)
{
    const MoistureCase& p = GetParam();
    CompositionRef c = Make(p.weight, {{kWater, p.water}, {kAlcohol, 5}, {1, 900}, {3, 20}});
    c->ApplyMoistureFactor(p.wp, true);
    EXPECT_FLOAT_EQ(c->Weight(), p.expectedWeight);
    EXPECT_FLOAT_EQ(c->nutrient(kWater), p.expectedWater);
    // The requested moisture is recorded even when the resulting weight is unknown.
    EXPECT_EQ(c->MoistureCorrection(), p.wp);
    EXPECT_EQ(c->nutrient(kAlcohol), 5.0f);
    EXPECT_EQ(c->nutrient(1), 900.0f);
    EXPECT_EQ(c->nutrient(3), 20.0f);
}

// The new weight is (weight - water) / (1 - wp / 100). For 200 g with 100 g of water at 75 % that
// is 100 / 0.25 = 400, of which 300 is water; for a dry 200 g at 20 % it is 250 with 50. At 100 %
// or more no weight can satisfy this, and with more water than weight there is no dry matter to
// keep, so both results are unknown, as they are when an input is unknown or a word.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoistureTest,
    ::testing::Values(MoistureCase{"SameMoisture", 200, 100, 50, 200, 100},
                      MoistureCase{"MoreMoisture", 200, 100, 75, 400, 300},
                      MoistureCase{"AllWater", 200, 100, 100, kUnknown, kUnknown},
                      MoistureCase{"AboveAllWater", 200, 100, 120, kUnknown, kUnknown},
                      MoistureCase{"DryFoodTakesUpWater", 200, 0, 20, 250, 50},
                      MoistureCase{"MoreWaterThanWeight", 100, 150, 20, kUnknown, kUnknown},
                      MoistureCase{"UnknownMoisture", 200, 100, kUnknown, kUnknown, kUnknown},
                      MoistureCase{"UnknownWater", 200, kUnknown, 50, kUnknown, kUnknown},
                      MoistureCase{"WordForWater", 200, Code::Trace, 50, kUnknown, kUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterEntriesTest, FinalMoistureScalesTheWaterEntriesByTheWaterChange)
{
    CompositionRef c = Recipe({100}, 100);
    c->SetNutrient(0, 200);
    // The dry matter of 100 g at 75 % makes 400 g, so the water rises from 100 to 300 and the
    // entry, which held all of it, rises with it.
    c->ApplyMoistureFactor(75, true);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 300.0f);  // 200 g more water
}

TEST_F(WaterEntriesTest, FinalMoistureCanLeaveTheWaterEntriesAlone)
{
    CompositionRef c = Recipe({100}, 100);
    c->SetNutrient(0, 200);
    // The second argument decides whether the entries follow; with false only the composition's
    // own values change.
    c->ApplyMoistureFactor(75, false);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 100.0f);
}

TEST_F(WaterEntriesTest, AnImpossibleMoistureLeavesTheWaterEntriesAlone)
{
    CompositionRef c = Recipe({100}, 100);
    c->SetNutrient(0, 200);
    // Scaling is requested here, but at 100 % there is no finite weight and so no water change to
    // pass on.
    c->ApplyMoistureFactor(100, true);
    EXPECT_EQ(c->Weight(), kUnknown);
    EXPECT_FLOAT_EQ(EntryWeight(*c, 0), 100.0f);
}

}  // namespace
